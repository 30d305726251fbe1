// Reads a client's condition text into a DBCondition: comparisons of a field,
// an operator ("=", "<>", "<", "<=", ">", ">=", "LIKE") and a value, joined by
// " AND " and " OR ", AND binding tighter. Everything outside single quotes is
// upper-cased; blanks inside quotes belong to their token, and the search for
// " AND " and " OR " skips quoted stretches. The object's field types decide
// how each value is read. A text is read whole or refused: never in part.
#ifndef DBCONDITIONPARSER_H
#define DBCONDITIONPARSER_H

#include "DBCondition.h"

#include <string>
#include <vector>

class DBConditionParser {
public:
    explicit DBConditionParser(BRAPIObj& prmObject) : itsObject(prmObject) {}

    // False when the text does not parse; the condition is then filled only
    // in part and must be discarded.
    bool Parse(DBCondition& prmCondition, const MCString& prmText);

private:
    struct Segment {
        bool itsOrBefore;
        std::string itsText;
    };

    static void Split(const std::string& prmText, std::vector<Segment>& prmSegments);
    static bool Tokenize(const std::string& prmText, std::vector<std::string>& prmTokens);
    bool ParseComparison(DBCondition& prmCondition, const std::string& prmText);
    static bool ReadValue(DBCondition& prmCondition, DBCondition::Operator prmOperator, int prmFieldType,
                          const std::string& prmToken);

    BRAPIObj& itsObject;
};

#endif
