/*
 * Keeps the values of one column or parameter for a batch of rows in one contiguous block of
 * equally wide elements, with one indicator per row beside it. For a select, LoadRow copies a row
 * into the bound column, whose own conversion then finishes the value. For parameters, StoreRow
 * and StoreID copy values in. The element width is fixed when the array is made and governs every
 * copy.
 */
#include "SQLColumnArray.h"

#include "SQLNullIndicator.h"
#include "SQLValueSlot.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// A width of 0 marks a column that the array does not carry; LoadRow then leaves the bound column
// untouched.
std::int32_t ColumnWidth(const SQLBoundColumn& prmColumn)
{
    // A long binary value is read by the single-row select only.
    if (prmColumn.Type() == SQLBOUND_BINARY)
        return 0;
    return SQLSlotOf(prmColumn.Type(), prmColumn.Output(), prmColumn.Size()).itsWidth;
}

} // namespace

// Both factors are widened before they are multiplied, so that a large batch does not overflow 32
// bits: 4000 bytes by 1000000 rows is 4000000000.
SQLColumnArray::SQLColumnArray(SQLBoundType prmType, std::int32_t prmElementWidth, std::int32_t prmRows)
    : itsType(prmType), itsElementWidth(prmElementWidth),
      itsValues(static_cast<std::size_t>(prmElementWidth) * static_cast<std::size_t>(prmRows)),
      itsIndicators(static_cast<std::size_t>(prmRows), 0)
{
}

SQLColumnArray SQLColumnArray::ForColumn(const SQLBoundColumn& prmColumn, std::int32_t prmRows)
{
    return SQLColumnArray(prmColumn.Type(), ColumnWidth(prmColumn), prmRows);
}

SQLColumnArray SQLColumnArray::ForParameter(const SQLBindVariable& prmParameter, std::int32_t prmRows)
{
    SQLColumnArray theArray(prmParameter.Type(),
                            SQLSlotOf(prmParameter.Type(), prmParameter.Data(), prmParameter.Length()).itsWidth, prmRows);
    // A binary value is never read up to a terminator: its length travels beside it.
    if (prmParameter.Type() == SQLBOUND_BINARY)
        theArray.itsIndicators.assign(theArray.itsIndicators.size(), prmParameter.Length());
    return theArray;
}

// Rows count from 0 and prmRow must be below the number of rows the array was made for. With a
// width of 8, row 3 starts at byte 24.
unsigned char* SQLColumnArray::Row(std::int32_t prmRow)
{
    return itsValues.data() + static_cast<std::size_t>(prmRow) * static_cast<std::size_t>(itsElementWidth);
}

const unsigned char* SQLColumnArray::Row(std::int32_t prmRow) const
{
    return itsValues.data() + static_cast<std::size_t>(prmRow) * static_cast<std::size_t>(itsElementWidth);
}

void SQLColumnArray::LoadRow(std::int32_t prmRow, SQLBoundColumn& prmColumn) const
{
    if (itsElementWidth == 0)
        return;
    // The indicator goes into the column's own indicator, since ConvertAfterFetch decides by that
    // one whether the value is NULL.
    SQLIndicator& theIndicator = *prmColumn.IndicatorP();
    theIndicator = itsIndicators.at(prmRow);
    // A NULL column takes its NULL value when the fetched columns are converted.
    if (!SQLIsNullIndicator(theIndicator))
        std::memcpy(SQLSlotOf(itsType, prmColumn.Output(), prmColumn.Size()).itsDataP, Row(prmRow), itsElementWidth);
}

// A full element is copied whatever the value's real length, so prmValueP must have
// itsElementWidth readable bytes. Without an indicator the row keeps the one it had, such as the
// length that ForParameter set for a binary value.
void SQLColumnArray::Store(std::int32_t prmRow, const void* prmValueP, const SQLIndicator* prmIndicatorP)
{
    std::memcpy(Row(prmRow), prmValueP, itsElementWidth);
    if (prmIndicatorP != nullptr)
        itsIndicators.at(prmRow) = *prmIndicatorP;
}

void SQLColumnArray::StoreRow(std::int32_t prmRow, const SQLBindVariable& prmParameter)
{
    // A plain time is first turned into the database's own date layout. A time of 0 becomes a NULL
    // date on the way, and its NULL indicator is stored with the row.
    if (itsType == SQLBOUND_TIME) {
        const SQLDateTime theDate(*static_cast<const std::time_t*>(prmParameter.Data()));
        Store(prmRow, theDate.Buffer(), &theDate.Indicator());
        return;
    }
    const SQLValueSlot theSlot = SQLSlotOf(itsType, prmParameter.Data(), prmParameter.Length());
    // A text is read up to its terminator: the rest of its element is never looked at.
    if (itsType == SQLBOUND_TEXT) {
        const char* theTextP = static_cast<const char*>(theSlot.itsDataP);
        const auto theWidth = static_cast<std::size_t>(itsElementWidth);
        // With a width of 10, "abc" copies 4 bytes including the terminator. A text of 10 or more
        // characters copies exactly 10 bytes and leaves no terminator in the element, so readers
        // must stop at the width.
        std::memcpy(Row(prmRow), theTextP, std::min(strnlen(theTextP, theWidth) + 1, theWidth));
        return;
    }
    Store(prmRow, theSlot.itsDataP, theSlot.itsIndicatorP);
}

void SQLColumnArray::StoreID(std::int32_t prmRow, SQLNullableLong& prmID)
{
    Store(prmRow, prmID.ValueP(), prmID.IndicatorP());
}

SQLDateTime SQLColumnArray::DateAt(std::int32_t prmRow) const
{
    // A new date starts as NULL and stays so for a NULL row. Otherwise the raw bytes are copied in
    // first and the date is marked afterwards, because filling the buffer alone does not change
    // its state.
    SQLDateTime theDate;
    if (!SQLIsNullIndicator(itsIndicators.at(prmRow))) {
        std::memcpy(theDate.Buffer(), Row(prmRow), itsElementWidth);
        theDate.MarkNotNull();
    }
    return theDate;
}

MCString SQLColumnArray::Dump(std::int32_t prmRow) const
{
    const unsigned char* theRowP = Row(prmRow);
    // The bytes are copied instead of read through a cast pointer, as a row may start at an
    // address that is not aligned for an integer. An element narrower than a word leaves 0.
    std::int32_t theWord = 0;
    if (itsElementWidth >= SQL_WORD_WIDTH)
        std::memcpy(&theWord, theRowP, SQL_WORD_WIDTH);
    switch (itsType) {
    case SQLBOUND_TEXT: {
        const char* theTextP = reinterpret_cast<const char*>(theRowP);
        // The search for the terminator stops at the width, since a text that fills its element
        // has none.
        return std::string(theTextP, strnlen(theTextP, static_cast<std::size_t>(itsElementWidth))).c_str();
    }
    case SQLBOUND_INT:
    case SQLBOUND_LONG:
    case SQLBOUND_NULLABLELONG:
    case SQLBOUND_INTINDICATOR:
        return MCFormatString("%d", theWord);
    case SQLBOUND_ULONG:
        return MCFormatString("%u", static_cast<std::uint32_t>(theWord));
    case SQLBOUND_DOUBLE: {
        double theValue = 0;
        std::memcpy(&theValue, theRowP, sizeof theValue);
        return MCFormatString("%lf", theValue);
    }
    case SQLBOUND_DATETIME:
    case SQLBOUND_TIME: {
        const SQLDateTime theDate = DateAt(prmRow);
        return theDate.IsNull() ? MCString("Nul") : theDate.Format("%d/%m/%Y %H:%M:%S");
    }
    default:
        return MCString();
    }
}
