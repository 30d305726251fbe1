// The places of a statement line where its statement reads a value: each
// value after the ':' with its field, each key value among the arguments of
// its head with its key field, and each value that a GETID call at one of
// them matches with a field. A record gives a variable's value at these
// places only: any other text stays as the file wrote it.
#ifndef VALUEPLACES_H
#define VALUEPLACES_H

#include "MCOREstring.h"
#include "TextOperations.h"

#include <vector>

struct ValuePlace {
    // The text that the statement reads, as it stands in the line.
    TextSpan itsSpan;
    // The field it is read for; empty where the line's definition is not known.
    MCString itsField;
};

// prmFields: the fields of the line's definition, in the order of its values.
std::vector<ValuePlace> ValuePlacesOf(const MCString& prmLine, const std::vector<MCString>& prmFields);

#endif
