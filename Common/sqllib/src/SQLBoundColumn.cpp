/*
 * Turns what a fetch left in a column's buffer into the value the caller sees. A column is bound
 * straight to the caller's variable or, when made by ForTime or ForInt, to an internal holder that
 * it owns and copies from afterwards. After a fetch, SQLConvertFetchedColumns has each column look
 * at its indicator and then either take its NULL value or settle the fetched one.
 */
#include "SQLBoundValues.h"

#include "DatabaseConnection.h"
#include "SQLNullIndicator.h"

#include <cstring>

SQLBoundColumn::SQLBoundColumn()
{
    if (const DatabaseConnection* theDefaultP = DatabaseConnection::GetDefault(); theDefaultP != nullptr)
        SQLSetIndicatorKind(theDefaultP->GetDBMSIndex());
}

SQLBoundColumn::SQLBoundColumn(SQLBoundType prmType, void* prmOutputP, std::int32_t prmSize, int prmDBMSIndex)
    : itsType(prmType), itsOutputP(prmOutputP), itsSize(prmSize)
{
    SQLSetIndicatorKind(prmDBMSIndex);
}

// The column is bound to the date on the heap, not to the caller's time. Moving the pointer or the
// whole column leaves that date at the same address, so the binding stays valid after the return.
SQLBoundColumn SQLBoundColumn::ForTime(std::time_t* prmOutputP, int prmDBMSIndex)
{
    auto theDateP = std::make_unique<SQLDateTime>();
    SQLBoundColumn theColumn(SQLBOUND_DATETIME, theDateP.get(), 0, prmDBMSIndex);
    theColumn.itsInternalDateP = std::move(theDateP);
    theColumn.itsTimeOutputP = prmOutputP;
    return theColumn;
}

SQLBoundColumn SQLBoundColumn::ForInt(std::int32_t* prmOutputP, int prmDBMSIndex)
{
    auto theIDP = std::make_unique<SQLNullableLong>();
    SQLBoundColumn theColumn(SQLBOUND_NULLABLELONG, theIDP.get(), 0, prmDBMSIndex);
    theColumn.itsInternalIDP = std::move(theIDP);
    theColumn.itsIntOutputP = prmOutputP;
    return theColumn;
}

// The casts rely on itsOutputP pointing at an object of exactly the class that itsType stands for.
SQLIndicator* SQLBoundColumn::IndicatorP()
{
    // Values that carry their own indicator are bound with it.
    switch (itsType) {
    case SQLBOUND_DATETIME:
        return static_cast<SQLDateTime*>(itsOutputP)->IndicatorP();
    case SQLBOUND_NULLABLELONG:
        return static_cast<SQLNullableLong*>(itsOutputP)->IndicatorP();
    case SQLBOUND_INTINDICATOR:
        return &static_cast<SQLIntWithIndicator*>(itsOutputP)->itsIndicator;
    default:
        return &itsIndicator;
    }
}

namespace {

// Without a default nothing is stored and the output keeps its earlier content. The number is
// converted to the output's type: a default of 2.7 for an integer column stores 2.
template <class T>
void StoreDefault(void* prmOutputP, const std::variant<std::monostate, std::int32_t, double>& prmDefault)
{
    if (const auto* theIntegerP = std::get_if<std::int32_t>(&prmDefault))
        *static_cast<T*>(prmOutputP) = static_cast<T>(*theIntegerP);
    else if (const auto* theDoubleP = std::get_if<double>(&prmDefault))
        *static_cast<T*>(prmOutputP) = static_cast<T>(*theDoubleP);
}

// The text ends before its last run of blanks; nothing before the buffer is read.
void TrimTrailingBlanks(char* prmTextP)
{
    std::size_t theLength = std::strlen(prmTextP);
    while (theLength > 0 && prmTextP[theLength - 1] == ' ')
        --theLength;
    prmTextP[theLength] = '\0';
}

} // namespace

void SQLBoundColumn::SetNullValue()
{
    switch (itsType) {
    case SQLBOUND_TEXT:
        // A buffer of size 0 has no room even for the terminator.
        if (itsSize > 0)
            static_cast<char*>(itsOutputP)[0] = '\0';
        break;
    case SQLBOUND_INT:
    case SQLBOUND_LONG:
        StoreDefault<std::int32_t>(itsOutputP, itsNullDefault);
        break;
    case SQLBOUND_ULONG:
        StoreDefault<std::uint32_t>(itsOutputP, itsNullDefault);
        break;
    case SQLBOUND_DOUBLE:
        StoreDefault<double>(itsOutputP, itsNullDefault);
        break;
    case SQLBOUND_DATETIME:
        static_cast<SQLDateTime*>(itsOutputP)->SetNull();
        if (itsTimeOutputP != nullptr)
            *itsTimeOutputP = 0;
        break;
    case SQLBOUND_NULLABLELONG:
        static_cast<SQLNullableLong*>(itsOutputP)->Assign(-1);
        break;
    case SQLBOUND_INTINDICATOR: {
        auto* thePairP = static_cast<SQLIntWithIndicator*>(itsOutputP);
        thePairP->itsValue = -1;
        SQLSetNullIndicator(thePairP->itsIndicator);
        break;
    }
    default:
        break;
    }
}

void SQLBoundColumn::SettleValue()
{
    switch (itsType) {
    case SQLBOUND_TEXT:
        if (itsSize > 0) {
            // The last byte is overwritten before the length is taken, because a value that fills
            // the buffer may have no terminator for strlen to find. With a size of 10, index 9
            // becomes the terminator and at most 9 characters remain.
            static_cast<char*>(itsOutputP)[itsSize - 1] = '\0';
            TrimTrailingBlanks(static_cast<char*>(itsOutputP));
        }
        break;
    case SQLBOUND_DATETIME:
        static_cast<SQLDateTime*>(itsOutputP)->MarkNotNull();
        break;
    case SQLBOUND_NULLABLELONG: {
        auto* theIDP = static_cast<SQLNullableLong*>(itsOutputP);
        theIDP->Assign(theIDP->Value());
        break;
    }
    case SQLBOUND_INTINDICATOR:
        SQLSetNotNullIndicator(static_cast<SQLIntWithIndicator*>(itsOutputP)->itsIndicator);
        break;
    default:
        break;
    }
    // This has to follow the switch: GetTime returns 0 for a date that has not yet been marked as
    // not NULL.
    if (itsTimeOutputP != nullptr)
        *itsTimeOutputP = static_cast<SQLDateTime*>(itsOutputP)->GetTime();
    if (itsIntOutputP != nullptr)
        *itsIntOutputP = static_cast<SQLNullableLong*>(itsOutputP)->Value();
}

void SQLBoundColumn::ConvertAfterFetch(bool prmRowFetched)
{
    // A missing row is handled like a NULL in every column. It is tested first, since the
    // indicator may then still hold the state of an earlier fetch.
    if (!prmRowFetched || SQLIsNullIndicator(*IndicatorP())) {
        SetNullValue();
        return;
    }
    SettleValue();
}

void SQLConvertFetchedColumns(std::vector<SQLBoundColumn>& prmColumns, bool prmRowFetched)
{
    for (SQLBoundColumn& theColumn : prmColumns)
        theColumn.ConvertAfterFetch(prmRowFetched);
}
