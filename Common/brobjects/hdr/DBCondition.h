// DBCondition: a selection condition over the fields of one object type, a
// small tree of comparisons of a column with a value joined by AND and OR. It
// is built in code (typed setters, And, Or) or parsed from a client's text,
// and used two ways with one meaning: written into the WHERE text of a
// statement for the rows in the database, and evaluated against an object in
// memory for the objects not yet written.
//
// A node holds when its own comparison holds (a node without one counts as
// true) and every AND child holds; otherwise it holds when any OR child does.
// The SQL text has the same meaning under SQL's precedence of AND over OR.
#ifndef DBCONDITION_H
#define DBCONDITION_H

#include "MCOREdatetime.h"
#include "MCORERefCount.h"
#include "MCOREletenv.h"
#include "MCOREstring.h"
#include "SQLNullableLong.h"

#include <cstdint>
#include <vector>

class BRAPIObj;

class DBCondition : public MCLetter {
public:
    enum Operator : std::int32_t {
        NO_OPERATOR = 0,
        EQUAL = 1,
        NOT_EQUAL = 2,
        GREATER = 3,
        LESS = 4,
        GREATER_OR_EQUAL = 5,
        LESS_OR_EQUAL = 6,
        IN_LIST = 7,
        LIKE = 8,
        IS = 9,
        IS_NOT = 10,
    };
    enum ValueKind : std::int32_t {
        NO_VALUE = 0,
        TEXT_VALUE = 1,
        LONG_VALUE = 2,
        ID_VALUE = 3,
        DATE_VALUE = 4,
        // A number with a fraction, from a client's text on a double field.
        DOUBLE_VALUE = 5,
    };

    DBCondition() = default;
    // The column usually in the form M_TABLE.COLUMN.
    explicit DBCondition(const MCString& prmFieldName);
    // A copy shares its children with the condition copied.
    DBCondition(const DBCondition& prmOther);
    DBCondition& operator=(const DBCondition& prmOther);
    DBCondition& Copy(const DBCondition& prmOther);
    ~DBCondition() override = default;

    // The setters give the node its comparison and value; the name and the
    // children stay. An ID of INV_ID compares with IS NULL or IS NOT NULL.
    DBCondition& EqualID(const SQLNullableLong& prmID);
    DBCondition& NotEqualID(const SQLNullableLong& prmID);
    DBCondition& EqualLong(std::int32_t prmValue);
    DBCondition& NotEqualLong(std::int32_t prmValue);
    DBCondition& GreaterLong(std::int32_t prmValue);
    DBCondition& LessLong(std::int32_t prmValue);
    DBCondition& EqualString(const MCString& prmValue);
    DBCondition& EqualDate(const MCDateTime& prmDate);
    DBCondition& NotEqualDate(const MCDateTime& prmDate);
    DBCondition& GreaterDate(const MCDateTime& prmDate);
    DBCondition& LessDate(const MCDateTime& prmDate);
    DBCondition& GreaterOrEqualDate(const MCDateTime& prmDate);
    DBCondition& LessOrEqualDate(const MCDateTime& prmDate);
    DBCondition& InList(const std::vector<std::int32_t>& prmValues);
    DBCondition& InIDs(const std::vector<SQLNullableLong>& prmIDs);

    // Join a copy of the other condition (its children shared) with AND or OR.
    DBCondition& And(const DBCondition& prmOther);
    DBCondition& Or(const DBCondition& prmOther);

    // Appends the SQL form to a WHERE text, with " AND " in front when asked
    // and the text is not empty. Text values go in as quoted literals.
    void AppendSQL(MCString& prmText, bool prmJoinWithAnd) const;
    // Whether the object's current field values satisfy the condition.
    bool Matches(const MCEnvelope<BRAPIObj>& prmObjectE) const;
    // Fills the condition from a client's text of comparisons (field, operator,
    // value) joined by AND and OR, AND binding tighter; the object gives the
    // types of the fields named. prmOk is false when the text does not parse,
    // and the condition must then be discarded. A date that does not fit
    // "%Y/%m/%d %H:%M:%S" raises MCDateException.
    DBCondition& ParseCondition(const MCEnvelope<BRAPIObj>& prmObjectE, const MCString& prmText, bool& prmOk);

    const MCString& GetFieldName() const { return itsFieldName; }
    // The text when the condition is nothing but the column (table prefix left
    // out, any case) equal to a text; null otherwise. Lookups by code use it.
    const MCString* EqualTextOf(const char* prmColumnP) const;

private:
    friend class DBConditionParser;

    DBCondition& SetLong(Operator prmOperator, ValueKind prmKind, std::int32_t prmValue);
    DBCondition& SetDate(Operator prmOperator, const MCDateTime& prmDate);
    DBCondition& SetDouble(Operator prmOperator, double prmValue);
    void AppendValue(MCString& prmText) const;
    bool OwnComparisonHolds(BRAPIObj& prmObject) const;
    bool ChildrenHold(bool prmOwnResult, const MCEnvelope<BRAPIObj>& prmObjectE) const;

    MCString itsFieldName;
    Operator itsOperator = NO_OPERATOR;
    ValueKind itsValueKind = NO_VALUE;
    MCString itsValueText;
    // The long, the ID (-1 for NULL) or the date's seconds.
    std::int32_t itsValue = 0;
    double itsDoubleValue = 0.0;
    std::vector<std::int32_t> itsValueList;
    std::vector<MCEnvelope<DBCondition>> andV;
    std::vector<MCEnvelope<DBCondition>> orV;
};

// The part after the first ".", or the whole text when it has none.
MCString StripTablePrefix(const MCString& prmName);

#endif
