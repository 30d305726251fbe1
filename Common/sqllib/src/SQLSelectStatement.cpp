/*
 * Builds a select from its bound columns, fetches rows into the caller's variables and tells
 * whether those rows can be locked. The Bind methods go through AddResultColumn, which extends the
 * column list and itsResultColumns together. BuildText turns the list into SQL and then binds the
 * outputs, after which Fetch fills and converts them. What differs between databases is left to
 * Operations().
 */
#include "SQLSelectStatement.h"

#include "SQLNullIndicator.h"
#include "SQLStatementOperations.h"
#include "SQLTextScan.h"

#include <algorithm>
#include <iterator>

namespace {

// The functions that make a select read groups of rows, which cannot be locked.
constexpr const char* theAggregateFunctions[] = {"AVG",   "COUNT", "MAX",  "MIN",      "SUM",
                                                 "GLB",   "LUB",   "STDDEV", "VARIANCE", "GROUP_CONCAT",
                                                 "STRING_AGG"};
// Words are compared one at a time, so GROUP alone stands for GROUP BY.
constexpr const char* theGroupingKeywords[] = {"GROUP", "HAVING", "UNION", "INTERSECT", "EXCEPT", "MINUS"};

// The array size is deduced from the argument, so a list can grow without a count to keep in step.
template <std::size_t N>
bool IsOneOf(const MCString& prmWord, const char* const (&prmList)[N])
{
    return std::any_of(std::begin(prmList), std::end(prmList),
                       [&](const char* prmEntryP) { return prmWord == prmEntryP; });
}

// Only a word used as a call counts: MAX(PRICE) is an aggregate, a plain column named MAX is not.
bool HasAggregateCall(const MCString& prmColumns)
{
    const std::vector<SQLWord> theWords = SQLWordsOutsideLiterals(prmColumns);
    return std::any_of(theWords.begin(), theWords.end(), [](const SQLWord& prmWord) {
        return prmWord.itsIsCall && IsOneOf(prmWord.itsText, theAggregateFunctions);
    });
}

bool HasGroupingKeyword(const MCString& prmText)
{
    const std::vector<SQLWord> theWords = SQLWordsOutsideLiterals(prmText);
    return std::any_of(theWords.begin(), theWords.end(),
                       [](const SQLWord& prmWord) { return IsOneOf(prmWord.itsText, theGroupingKeywords); });
}

} // namespace

SQLSelectStatement::SQLSelectStatement(DatabaseConnection* prmConnectionP) : SQLStatement(prmConnectionP) {}

SQLSelectStatement::~SQLSelectStatement() = default;

// ClearStatement handles the base class; the fields reset here are the select's own. Leaving one
// out would carry columns, ordering or locking over into the next query.
void SQLSelectStatement::Clear()
{
    ClearStatement();
    itsResultColumns.clear();
    itsColumnList = "";
    itsOrderBy = "";
    itsDistinct = false;
    itsForUpdate = false;
}

void SQLSelectStatement::GetText(MCString& prmOut, bool prmTextOnly) const
{
    // The base class is asked for the bare text in both cases, since the details that follow are
    // specific to a select.
    SQLStatement::GetText(prmOut, true);
    if (prmTextOnly)
        return;
    prmOut += "\nDETAILLED SELECT:\n";
    prmOut += "TABLE(S):         " + GetTableList() + "\n";
    prmOut += "COLUMN(S):        " + itsColumnList + "\n";
    if (GetWhereText().Len() > 0) {
        prmOut += "WHERE CLAUSE:     ";
        // No assignments come ahead of the where clause in a select, so the count of parameters
        // before it is 0.
        DumpWhere(prmOut, 0);
    }
}

const void* SQLSelectStatement::GetLongBuffer() const
{
    const SQLBoundColumn* theColumnP = FirstBinaryColumn();
    return theColumnP == nullptr ? nullptr : theColumnP->Output();
}

// Looks up the same column as GetLongBuffer, so the size belongs to that buffer; it is 0 when no
// binary column is bound.
std::int32_t SQLSelectStatement::GetLongSize() const
{
    const SQLBoundColumn* theColumnP = FirstBinaryColumn();
    return theColumnP == nullptr ? 0 : theColumnP->Size();
}

// The pointer leads into itsResultColumns, so binding another column or calling Clear can
// invalidate it.
const SQLBoundColumn* SQLSelectStatement::FirstBinaryColumn() const
{
    const auto theColumnP = std::find_if(itsResultColumns.begin(), itsResultColumns.end(), [](const SQLBoundColumn& prmColumn) {
        return prmColumn.Type() == SQLBOUND_BINARY;
    });
    return theColumnP == itsResultColumns.end() ? nullptr : &*theColumnP;
}

// The column list must be complete by now: a column bound later is missing from both the text and
// this binding.
void SQLSelectStatement::BuildText()
{
    BuildFrom(Operations().SelectText(*this));
    BindColumns();
}

SQLCursorKind SQLSelectStatement::CursorKind() const
{
    return itsForUpdate ? SQLCursorKind::LockedRows : SQLCursorKind::Rows;
}

// A step has three outcomes here: Failed goes to CheckStep, Done means a row arrived, and anything
// else ends the rows with false. The conversion runs in the last case too and is told that there
// was no row.
bool SQLSelectStatement::Fetch()
{
    const DBStep theStep = Operations().Fetch(*this);
    CheckStep(theStep != DBStep::Failed);
    const bool theRowFetched = theStep == DBStep::Done;
    SQLConvertFetchedColumns(itsResultColumns, theRowFetched);
    return theRowFetched;
}

void SQLSelectStatement::BindColumns() { CheckStep(Operations().BindColumns(*this)); }

// A count of 1 takes the path of Fetch, with its column conversion, and leaves prmCount at 1 even
// when no row comes, so callers must go by the return value. Other counts go to the operations as
// a block.
bool SQLSelectStatement::FetchRows(int& prmCount)
{
    if (prmCount == 1)
        return Fetch();
    return FetchBlockRows(prmCount);
}

bool SQLSelectStatement::FetchBlockRows(int& prmCount)
{
    const DBStep theStep = Operations().FetchRows(*this, prmCount);
    CheckStep(theStep != DBStep::Failed);
    return theStep == DBStep::Done;
}

// The pointer must not be null. How the indicator is read depends on the kind last set through
// SQLSetIndicatorKind, which all statements share.
bool SQLSelectStatement::IsColumnNull(const SQLIndicator* prmIndicatorP) const
{
    return SQLIsNullIndicator(*prmIndicatorP);
}

// Columns count from 1, so column 1 is entry 0. Column 0 wraps around to a huge index, which at()
// rejects with an exception, as it does a number past the last column.
bool SQLSelectStatement::IsColumnNull(std::size_t prmColumn)
{
    return IsColumnNull(itsResultColumns.at(prmColumn - 1).IndicatorP());
}

// The comma goes in only when something is already listed: A and then B give A,B.
void SQLSelectStatement::AddColumn(const char* prmExpressionP)
{
    if (itsColumnList.Len() > 0)
        itsColumnList += ",";
    itsColumnList += prmExpressionP;
}

// Both lists grow in the same call, which keeps each expression paired with its output. Adding to
// only one of them would shift later values into the wrong variables.
void SQLSelectStatement::AddResultColumn(const char* prmColumnP, SQLBoundColumn prmColumn)
{
    AddColumn(prmColumnP);
    itsResultColumns.push_back(std::move(prmColumn));
}

void SQLSelectStatement::BindString(const char* prmColumnP, char* prmBufferP, std::int32_t prmSize)
{
    AddResultColumn(prmColumnP, SQLBoundColumn(SQLBOUND_TEXT, prmBufferP, prmSize, GetDBMSIndex()));
}

// The default for NULL is read during this call, so prmNullDefaultP must not be null. The output
// is filled by later fetches, so prmOutP must stay valid until they are done.
void SQLSelectStatement::BindInt(const char* prmColumnP, std::int32_t* prmOutP, const std::int32_t* prmNullDefaultP)
{
    SQLBoundColumn theColumn(SQLBOUND_INT, prmOutP, 0, GetDBMSIndex());
    theColumn.SetNullDefault(*prmNullDefaultP);
    AddResultColumn(prmColumnP, std::move(theColumn));
}

void SQLSelectStatement::BindNullableInt(const char* prmColumnP, SQLIntWithIndicator* prmOutP)
{
    AddResultColumn(prmColumnP, SQLBoundColumn(SQLBOUND_INTINDICATOR, prmOutP, 0, GetDBMSIndex()));
}

void SQLSelectStatement::BindULong(const char* prmColumnP, std::uint32_t* prmOutP,
                                   const std::uint32_t* prmNullDefaultP)
{
    SQLBoundColumn theColumn(SQLBOUND_ULONG, prmOutP, 0, GetDBMSIndex());
    // The conversion is exact, as a double holds any 32-bit unsigned number without rounding.
    theColumn.SetNullDefault(static_cast<double>(*prmNullDefaultP));
    AddResultColumn(prmColumnP, std::move(theColumn));
}

void SQLSelectStatement::BindLong(const char* prmColumnP, std::int32_t* prmOutP, const std::int32_t* prmNullDefaultP)
{
    SQLBoundColumn theColumn(SQLBOUND_LONG, prmOutP, 0, GetDBMSIndex());
    theColumn.SetNullDefault(*prmNullDefaultP);
    AddResultColumn(prmColumnP, std::move(theColumn));
}

void SQLSelectStatement::BindDouble(const char* prmColumnP, double* prmOutP, const double* prmNullDefaultP)
{
    BindDoubleDefault(prmColumnP, prmOutP, *prmNullDefaultP);
}

// Takes the default by value, so a caller can pass a constant; BindDouble ends here as well.
void SQLSelectStatement::BindDoubleDefault(const char* prmColumnP, double* prmOutP, double prmNullDefault)
{
    SQLBoundColumn theColumn(SQLBOUND_DOUBLE, prmOutP, 0, GetDBMSIndex());
    theColumn.SetNullDefault(prmNullDefault);
    AddResultColumn(prmColumnP, std::move(theColumn));
}

void SQLSelectStatement::BindDate(const char* prmColumnP, SQLDateTime* prmOutP)
{
    AddResultColumn(prmColumnP, SQLBoundColumn(SQLBOUND_DATETIME, prmOutP, 0, GetDBMSIndex()));
}

void SQLSelectStatement::BindNullableLong(const char* prmColumnP, SQLNullableLong* prmOutP)
{
    AddResultColumn(prmColumnP, SQLBoundColumn(SQLBOUND_NULLABLELONG, prmOutP, 0, GetDBMSIndex()));
}

void SQLSelectStatement::BindBinary(const char* prmColumnP, void* prmBufferP, std::int32_t prmSize)
{
    AddResultColumn(prmColumnP, SQLBoundColumn(SQLBOUND_BINARY, prmBufferP, prmSize, GetDBMSIndex()));
}

void SQLSelectStatement::BindTime(const char* prmColumnP, std::time_t* prmOutP)
{
    AddResultColumn(prmColumnP, SQLBoundColumn::ForTime(prmOutP, GetDBMSIndex()));
}

// Unlike BindInt, this takes no default for NULL; the column comes from ForInt instead of the
// plain constructor.
void SQLSelectStatement::BindIntFromNullableLong(const char* prmColumnP, std::int32_t* prmOutP)
{
    AddResultColumn(prmColumnP, SQLBoundColumn::ForInt(prmOutP, GetDBMSIndex()));
}

void SQLSelectStatement::AddOuterJoin(const char* prmTable1P, const char* prmTable2P, const char* prmColumn1P,
                                      const char* prmColumn2P)
{
    const MCString theJoin = Operations().OuterJoin(*this, prmTable1P, prmTable2P, prmColumn1P, prmColumn2P);
    // The operations may return an empty text, which must not enter the table list as a table.
    if (theJoin.Len() > 0)
        AddTable(theJoin);
}

// Rows can be locked only when each result row stands for a single stored row, which DISTINCT,
// aggregates and grouping or set operations prevent. A condition ending in GROUP BY NOTEID
// therefore gives false.
bool SQLSelectStatement::AllowsRowLock() const
{
    // The blanks between the parts keep words at the seams apart: a table list ending in M_NOTE
    // and a text starting with GROUP would otherwise read as M_NOTEGROUP and be missed.
    return !itsDistinct && !HasAggregateCall(itsColumnList)
           && !HasGroupingKeyword(GetTableList() + " " + GetWhereText() + " " + itsOrderBy);
}
