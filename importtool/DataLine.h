// A [Data] line cut into its parts: the variable name before '=', the head
// (upper case) with its keyword part and arguments, and the values after the
// first ':' outside double quotes (their case kept).
#ifndef DATALINE_H
#define DATALINE_H

#include "MCOREstring.h"
#include "TextOperations.h"

#include <vector>

class DataLine {
public:
    explicit DataLine(const MCString& prmLine);

    // The head holds both a '(' and a ')'.
    bool HasParentheses() const;
    // A line without any ':' whose head goes on after its last ')': values
    // whose ':' is missing. (A ':' inside an unclosed quote leaves the text
    // after the ')' to the head, as the line is read.)
    bool HasValuesWithoutColon() const;
    // The pieces between the first '(' and the last ')' of the head.
    std::vector<MCString> Arguments(SplitMode prmMode = {}) const;
    // The text that a nested statement shows: variable, head and values.
    MCString NestedText() const;

    MCString itsLine;
    MCString itsVariableName;
    MCString itsHead;
    MCString itsKeywordPart;
    MCString itsValues;
};

#endif
