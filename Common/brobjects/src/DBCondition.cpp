/*
 * A condition is a tree: each node may compare one field with a value and carries lists of AND and
 * OR children. The setters fill in operator, value kind and value, and the tree is then used in
 * two ways, as SQL text through AppendSQL or on an object in memory through Matches. Both ways
 * have to give the same answer, which is why the evaluation in memory imitates the treatment of
 * NULL in SQL. A change to an operator or a value kind therefore needs to be made on both sides.
 */
#include "DBCondition.h"

#include "BRAPIObj.h"
#include "BRFieldEntry.h"
#include "DBConditionParser.h"
#include "MCOREclib.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "SQLDateTime.h"
#include "SQLTextBuilders.h"

#include <algorithm>
#include <ctime>
#include <string>

namespace {

// The SQL text written between the column and the value, by operator code.
const char* OperatorText(DBCondition::Operator prmOperator)
{
    // The operator is the index, so the texts must stay in the order of the enumeration; there is
    // no range check.
    static const char* const theTexts[] = {"", "=", "!=", ">", "<", ">=", "<=", " IN ", " LIKE ", " IS ", " IS NOT "};
    return theTexts[prmOperator];
}

// The comparisons 1 to 6 of a field's value with the condition's; the other
// operators leave the node's result to its children.
template <typename Value>
bool Compare(DBCondition::Operator prmOperator, const Value& prmField, const Value& prmCondition)
{
    switch (prmOperator) {
    case DBCondition::EQUAL:
        return prmField == prmCondition;
    case DBCondition::NOT_EQUAL:
        // All six comparisons are built from equality and less-than, so a value type needs no
        // other operators.
        return !(prmField == prmCondition);
    case DBCondition::GREATER:
        return prmCondition < prmField;
    case DBCondition::LESS:
        return prmField < prmCondition;
    case DBCondition::GREATER_OR_EQUAL:
        return !(prmField < prmCondition);
    case DBCondition::LESS_OR_EQUAL:
        return !(prmCondition < prmField);
    default:
        return true;
    }
}

bool IsOrderingOperator(DBCondition::Operator prmOperator)
{
    // This relies on the six comparison codes being consecutive in the enumeration.
    return prmOperator >= DBCondition::EQUAL && prmOperator <= DBCondition::LESS_OR_EQUAL;
}

template <typename Value>
const Value& FieldValue(const BRFieldEntry& prmEntry)
{
    // The caller has to choose the type that matches the field's type code, since nothing is
    // checked here.
    return *static_cast<const Value*>(prmEntry.GetLocalValueBufP());
}

// A field that reads as NULL in the database: an ID or nullable long without a
// value, a date-time of 0. SQL compares NULL with nothing, and neither does
// the evaluation in memory.
bool IsNullField(const BRFieldEntry& prmEntry)
{
    switch (prmEntry.GetType()) {
    case BRField::BR_ID:
        return FieldValue<SQLNullableLong>(prmEntry).IsNull();
    case BRField::BR_NULLABLELONG:
        return FieldValue<SQLIntWithIndicator>(prmEntry).itsIndicator < 0;
    case BRField::BR_DATETIME:
        return FieldValue<std::time_t>(prmEntry) == 0;
    default:
        return false;
    }
}

long double FieldNumber(const BRFieldEntry& prmEntry)
{
    switch (prmEntry.GetType()) {
    case BRField::BR_INT:
    case BRField::BR_LONG:
        // A long double holds 32-bit integers, signed or unsigned, and doubles without loss, so
        // fields of different types can be compared through one type.
        return FieldValue<std::int32_t>(prmEntry);
    case BRField::BR_ID:
        return FieldValue<SQLNullableLong>(prmEntry).Value();
    case BRField::BR_ULONG:
        return FieldValue<std::uint32_t>(prmEntry);
    case BRField::BR_DOUBLE:
        return FieldValue<double>(prmEntry);
    case BRField::BR_QTY:
        return static_cast<double>(MCDouble(FieldValue<double>(prmEntry)));
    case BRField::BR_BOOL:
        // Its first byte, the one a store writes.
        return FieldValue<unsigned char>(prmEntry) != 0 ? 1 : 0;
    case BRField::BR_NULLABLELONG:
        return FieldValue<SQLIntWithIndicator>(prmEntry).itsValue;
    default:
        MCDEFAULTASSERT();
        return 0;
    }
}

// The value of an int, ID, long or unsigned long field as a 32-bit long, for
// IN, IS and IS NOT; -1 is NULL.
std::int32_t FieldLong(const BRFieldEntry& prmEntry)
{
    const int theType = prmEntry.GetType();
    if (theType >= BRField::BR_INT && theType <= BRField::BR_ULONG)
        return static_cast<std::int32_t>(static_cast<std::int64_t>(FieldNumber(prmEntry)));
    MCDEFAULTASSERT();
    return -1;
}

bool FieldHasType(const BRFieldEntry& prmEntry, int prmType)
{
    if (prmEntry.GetType() == prmType)
        return true;
    MCDEFAULTASSERT();
    return false;
}

// The SQL wildcard "%" is the matcher's "*"; the condition keeps its text.
bool MatchesLike(const char* prmFieldTextP, const MCString& prmPattern)
{
    std::string thePattern = prmPattern.CStr();
    std::replace(thePattern.begin(), thePattern.end(), '%', '*');
    return mcstrptn(prmFieldTextP, thePattern.c_str(), false);
}

} // namespace

MCString StripTablePrefix(const MCString& prmName)
{
    // The cut is at the point that Find returns: M_ITEM.CODE gives CODE, and a name without a
    // point comes back unchanged.
    const std::uint32_t thePoint = prmName.Find('.');
    return thePoint == MCNPOS ? prmName : prmName.SubString(thePoint + 1);
}

DBCondition::DBCondition(const MCString& prmFieldName) : itsFieldName(prmFieldName) {}

// The base part starts afresh and takes nothing over from the other condition; Copy does the rest.
DBCondition::DBCondition(const DBCondition& prmOther) : MCLetter() { Copy(prmOther); }

DBCondition& DBCondition::operator=(const DBCondition& prmOther) { return Copy(prmOther); }

// Both copying and assignment come through here, so a new member has to be added to this list or
// it is lost in either case.
DBCondition& DBCondition::Copy(const DBCondition& prmOther)
{
    if (this == &prmOther)
        return *this;
    itsFieldName = prmOther.itsFieldName;
    itsOperator = prmOther.itsOperator;
    itsValueKind = prmOther.itsValueKind;
    itsValueText = prmOther.itsValueText;
    itsValue = prmOther.itsValue;
    itsDoubleValue = prmOther.itsDoubleValue;
    itsValueList = prmOther.itsValueList;
    andV = prmOther.andV;
    orV = prmOther.orV;
    return *this;
}

DBCondition& DBCondition::SetLong(Operator prmOperator, ValueKind prmKind, std::int32_t prmValue)
{
    // The value members of other kinds keep their old contents, which does no harm because
    // itsValueKind decides which one is read.
    itsOperator = prmOperator;
    itsValueKind = prmKind;
    itsValue = prmValue;
    return *this;
}

DBCondition& DBCondition::SetDate(Operator prmOperator, const MCDateTime& prmDate)
{
    // A date of 0 stands for NULL, with which an ordering comparison could never succeed.
    if (prmDate.Value() == 0)
        MCASSERTTEXT("!prmDate.IsNull()");
    return SetLong(prmOperator, DATE_VALUE, prmDate.Value());
}

DBCondition& DBCondition::SetDouble(Operator prmOperator, double prmValue)
{
    itsOperator = prmOperator;
    itsValueKind = DOUBLE_VALUE;
    itsDoubleValue = prmValue;
    return *this;
}

DBCondition& DBCondition::EqualID(const SQLNullableLong& prmID)
{
    // SQL finds nothing with an equals sign and NULL, so a null ID switches the operator to IS.
    return SetLong(prmID.IsNull() ? IS : EQUAL, ID_VALUE, prmID.Value());
}

DBCondition& DBCondition::NotEqualID(const SQLNullableLong& prmID)
{
    // The counterpart for a null ID: IS NOT finds the rows that have a value.
    return SetLong(prmID.IsNull() ? IS_NOT : NOT_EQUAL, ID_VALUE, prmID.Value());
}

DBCondition& DBCondition::EqualLong(std::int32_t prmValue) { return SetLong(EQUAL, LONG_VALUE, prmValue); }
DBCondition& DBCondition::NotEqualLong(std::int32_t prmValue) { return SetLong(NOT_EQUAL, LONG_VALUE, prmValue); }
DBCondition& DBCondition::GreaterLong(std::int32_t prmValue) { return SetLong(GREATER, LONG_VALUE, prmValue); }
DBCondition& DBCondition::LessLong(std::int32_t prmValue) { return SetLong(LESS, LONG_VALUE, prmValue); }

DBCondition& DBCondition::EqualString(const MCString& prmValue)
{
    itsOperator = EQUAL;
    itsValueKind = TEXT_VALUE;
    itsValueText = prmValue;
    return *this;
}

DBCondition& DBCondition::EqualDate(const MCDateTime& prmDate) { return SetDate(EQUAL, prmDate); }
DBCondition& DBCondition::NotEqualDate(const MCDateTime& prmDate) { return SetDate(NOT_EQUAL, prmDate); }
DBCondition& DBCondition::GreaterDate(const MCDateTime& prmDate) { return SetDate(GREATER, prmDate); }
DBCondition& DBCondition::LessDate(const MCDateTime& prmDate) { return SetDate(LESS, prmDate); }
DBCondition& DBCondition::GreaterOrEqualDate(const MCDateTime& prmDate) { return SetDate(GREATER_OR_EQUAL, prmDate); }
DBCondition& DBCondition::LessOrEqualDate(const MCDateTime& prmDate) { return SetDate(LESS_OR_EQUAL, prmDate); }

DBCondition& DBCondition::InList(const std::vector<std::int32_t>& prmValues)
{
    itsOperator = IN_LIST;
    itsValueKind = ID_VALUE;
    itsValueList = prmValues;
    return *this;
}

DBCondition& DBCondition::InIDs(const std::vector<SQLNullableLong>& prmIDs)
{
    std::vector<std::int32_t> theValues;
    theValues.reserve(prmIDs.size());
    for (const SQLNullableLong& theID : prmIDs)
        theValues.push_back(theID.Value());
    return InList(theValues);
}

DBCondition& DBCondition::And(const DBCondition& prmOther)
{
    // The child is a copy, so changing the argument afterwards has no effect on this condition. Or
    // does the same.
    andV.emplace_back(new DBCondition(prmOther));
    return *this;
}

DBCondition& DBCondition::Or(const DBCondition& prmOther)
{
    orV.emplace_back(new DBCondition(prmOther));
    return *this;
}

void DBCondition::AppendSQL(MCString& prmText, bool prmJoinWithAnd) const
{
    const bool theOwnComparison = itsOperator != NO_OPERATOR;
    if (theOwnComparison) {
        if (prmText.Len() != 0 && prmJoinWithAnd)
            prmText.Append(" AND ");
        // The bracket stays open until the children are written. A=1 with an AND child B=2 and an
        // OR child C=3 gives (A=1 AND (B=2) OR (C=3)), and as AND binds tighter than OR, this
        // reads as ChildrenHold evaluates it.
        prmText.Append('(');
        prmText.Append(itsFieldName);
        prmText.Append(OperatorText(itsOperator));
        AppendValue(prmText);
    }
    for (const MCEnvelope<DBCondition>& theChildE : andV)
        theChildE->AppendSQL(prmText, true);
    for (const MCEnvelope<DBCondition>& theChildE : orV) {
        if (prmText.Len() != 0)
            prmText.Append(" OR ");
        // The joining OR has just been written, so the child must not put an AND in front of
        // itself.
        theChildE->AppendSQL(prmText, false);
    }
    if (theOwnComparison)
        prmText.Append(')');
}

void DBCondition::AppendValue(MCString& prmText) const
{
    // The value is written according to its kind, which must suit the operator set with it; the
    // switch does not check the pair except for IN lists.
    switch (itsValueKind) {
    case TEXT_VALUE:
        SQLAppendQuotedString(prmText, itsValueText);
        break;
    case LONG_VALUE:
        SQLAppendInt(prmText, itsValue);
        break;
    case DOUBLE_VALUE:
        SQLAppendDouble(prmText, itsDoubleValue);
        break;
    case ID_VALUE:
        if (itsOperator != IN_LIST)
            SQLAppendNullableLong(prmText, SQLNullableLong(itsValue));
        else if (itsValueList.empty())
            // A valid list that no row's value is in: nothing matches, as in memory.
            prmText.Append("(NULL)");
        else
            SQLAppendIdInList(prmText, itsValueList, false, itsFieldName.CStr());
        break;
    case DATE_VALUE:
        SQLAppendDate(prmText, SQLDateTime(static_cast<std::time_t>(itsValue)));
        break;
    case NO_VALUE:
        if (andV.size() == 1 && orV.empty())
            andV.front()->AppendValue(prmText);
        else
            MCASSERTTEXT("andV.size() == 1 && orV.size() == 0");
        break;
    default:
        MCDEFAULTASSERT();
        break;
    }
}

const MCString* DBCondition::EqualTextOf(const char* prmColumnP) const
{
    // Just a lone text equality qualifies, because children could widen or narrow what the
    // condition accepts and the text alone would then mislead the caller.
    if (itsOperator != EQUAL || itsValueKind != TEXT_VALUE || !andV.empty() || !orV.empty())
        return nullptr;
    // Table prefixes are left aside on both sides, so M_ITEM.CODE also answers for CODE. The
    // returned pointer leads into this condition and lasts no longer than it does.
    return MCStrICmp(StripTablePrefix(itsFieldName).CStr(), StripTablePrefix(MCString(prmColumnP)).CStr()) == 0
               ? &itsValueText
               : nullptr;
}

bool DBCondition::Matches(const MCEnvelope<BRAPIObj>& prmObjectE) const
{
    if (prmObjectE.IsNull())
        MCASSERTTEXT("!prmObjectE.IsNull()");
    return ChildrenHold(OwnComparisonHolds(*prmObjectE.GetPtr()), prmObjectE);
}

bool DBCondition::ChildrenHold(bool prmOwnResult, const MCEnvelope<BRAPIObj>& prmObjectE) const
{
    bool theResult = prmOwnResult;
    // The own result and the AND children form one group, which stops at the first failure.
    for (auto theChildI = andV.begin(); theResult && theChildI != andV.end(); ++theChildI)
        theResult = (*theChildI)->Matches(prmObjectE);
    if (theResult)
        return true;
    // An OR child can rescue a failed group: with A false, B true and C true, A AND B OR C holds
    // through C.
    return std::any_of(orV.begin(), orV.end(),
                       [&prmObjectE](const MCEnvelope<DBCondition>& prmChildE) { return prmChildE->Matches(prmObjectE); });
}

bool DBCondition::OwnComparisonHolds(BRAPIObj& prmObject) const
{
    // A node without a comparison is neutral for its AND children, so they decide the group.
    if (itsOperator == NO_OPERATOR)
        return true;
    const BRFieldEntry* theFieldP = prmObject.FindField(StripTablePrefix(itsFieldName).CStr(), false, true);
    if (theFieldP == nullptr) {
        MCASSERTTEXT("fieldP != 0");
        // An unknown field fails this comparison, though an OR child may still let the object
        // match.
        return false;
    }
    const BRFieldEntry& theField = *theFieldP;
    // These three operators come before the NULL test below because they deal with NULL
    // themselves; IS would otherwise never hold for an empty ID.
    switch (itsOperator) {
    case IN_LIST: {
        const std::int32_t theValue = FieldLong(theField);
        // A NULL field is in no list, even if the list contains -1.
        return theValue != -1 && std::find(itsValueList.begin(), itsValueList.end(), theValue) != itsValueList.end();
    }
    case IS:
        return FieldLong(theField) == -1;
    case IS_NOT:
        return FieldLong(theField) != -1;
    default:
        break;
    }
    // Without this test an empty ID, read as -1, would count as different from 5, whereas SQL
    // leaves such a row out for every one of these comparisons, NOT_EQUAL included.
    if (IsOrderingOperator(itsOperator) && IsNullField(theField))
        return false;
    switch (itsValueKind) {
    case TEXT_VALUE: {
        if (!FieldHasType(theField, BRField::BR_STRING))
            return false;
        // The buffer holds the characters themselves, so the address of the first one is the text.
        const char* theTextP = &FieldValue<char>(theField);
        // LIKE has to be caught before Compare, which answers true for operators it does not know.
        if (itsOperator == LIKE)
            return MatchesLike(theTextP, itsValueText);
        return Compare(itsOperator, MCString(theTextP), itsValueText);
    }
    case LONG_VALUE:
        // The field is not cut to an integer first: a quantity of 2.5 is greater than a condition
        // value of 2.
        return Compare<long double>(itsOperator, FieldNumber(theField), itsValue);
    case DOUBLE_VALUE:
        return Compare<long double>(itsOperator, FieldNumber(theField), itsDoubleValue);
    case ID_VALUE:
        // A field of another type fails here instead of being read through the wrong type.
        return FieldHasType(theField, BRField::BR_ID)
               && Compare(itsOperator, FieldValue<SQLNullableLong>(theField).Value(), itsValue);
    case DATE_VALUE:
        return FieldHasType(theField, BRField::BR_DATETIME)
               && Compare<std::time_t>(itsOperator, FieldValue<std::time_t>(theField), itsValue);
    default:
        // Without a value there is nothing to compare, so the result is left to the children.
        return true;
    }
}

DBCondition& DBCondition::ParseCondition(const MCEnvelope<BRAPIObj>& prmObjectE, const MCString& prmText, bool& prmOk)
{
    MCASSERT(!prmObjectE.IsNull());
    // The parser works directly on this condition, and the reference comes back whether or not
    // parsing succeeded, so callers have to look at prmOk before using it.
    prmOk = DBConditionParser(*prmObjectE.GetPtr()).Parse(*this, prmText);
    return *this;
}
