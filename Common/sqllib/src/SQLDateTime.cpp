/*
 * Holds a date in the buffer layout of one database kind, with an indicator for the database and a
 * flag for the program that both tell whether it is NULL. SetKind chooses the functions that read
 * and write the buffer, so it must run before a date is stored. Times enter and leave as UTC
 * fields, and texts and literals are made from the time that GetTime returns. Time 0 stands for
 * NULL in both directions.
 */
#include "SQLDateTime.h"

#include "DBBackEnd.h"
#include "DatabaseConnection.h"
#include "MCOREdatetime.h"
#include "SQLDateTimeOperations.h"
#include "SQLException.h"
#include "SQLNullIndicator.h"

#include <cstdio>
#include <cstring>

namespace {

// The buffer length of the kind of the value made last; the back ends bind with it.
std::int32_t theDateBufferLength = SQLDateTime::ORACLE_BUFFER_LENGTH;

// Without a connection the default one decides, and without a default the Oracle layout is used.
int DBMSIndexOf(const DatabaseConnection* prmConnectionP)
{
    if (prmConnectionP == nullptr)
        prmConnectionP = DatabaseConnection::GetDefault();
    return prmConnectionP != nullptr ? prmConnectionP->GetDBMSIndex() : SQLDBMS_ORACLE;
}

// An empty literal would be read as NULL: a date outside the range of the
// library's dates is refused, naming the date it holds.
MCString UnwritableDateText(const SQLDateTime& prmDate)
{
    // The fields are read straight from the buffer, because Format returns an empty text for just
    // the dates reported here.
    std::tm theFields{};
    prmDate.GetFields(theFields);
    char theText[160];
    std::snprintf(theText, sizeof theText,
                  "The date %04d-%02d-%02d %02d:%02d:%02d cannot be written into an SQL text: "
                  "it lies outside the range 1970-01-01 to 2038-01-18.",
                  theFields.tm_year + 1900, theFields.tm_mon + 1, theFields.tm_mday, theFields.tm_hour,
                  theFields.tm_min, theFields.tm_sec);
    return MCString(theText);
}

} // namespace

SQLDateTime::SQLDateTime(const DatabaseConnection* prmConnectionP)
{
    SetKind(DBMSIndexOf(prmConnectionP));
    SetNull();
}

SQLDateTime::SQLDateTime(const std::time_t& prmTime)
{
    SetKind(DBMSIndexOf(nullptr));
    SetTime(prmTime);
}

// The kind is set first, since storing the time needs its functions. The value travels as a time:
// a NULL source yields 0, which makes the copy NULL too.
SQLDateTime::SQLDateTime(const SQLDateTime& prmOther)
{
    SetKind(prmOther.itsDBMSIndex);
    SetTime(prmOther.GetTime());
}

// The target keeps its own kind, so assigning between kinds converts the buffer's layout instead
// of copying its bytes.
SQLDateTime& SQLDateTime::operator=(const SQLDateTime& prmOther)
{
    if (this != &prmOther)
        SetTime(prmOther.GetTime());
    return *this;
}

void SQLDateTime::SetKind(int prmDBMSIndex)
{
    itsDBMSIndex = prmDBMSIndex;
    itsOperationsP = DBBackEndOfKind(prmDBMSIndex).itsDateTimeP;
    // This length is shared by all dates in the process. Making a date of one of these two kinds,
    // even by copying, changes it; other kinds leave it as it was.
    if (prmDBMSIndex == SQLDBMS_ORACLE || prmDBMSIndex == SQLDBMS_ODBC)
        theDateBufferLength = itsOperationsP->itsBufferLength;
}

std::int32_t SQLDateTime::BufferLength() { return theDateBufferLength; }

void SQLDateTime::SetNull()
{
    std::memset(itsBuffer, 0, sizeof itsBuffer);
    SQLSetNullIndicator(itsIndicator);
    itsNotNull = false;
}

void SQLDateTime::MarkNotNull()
{
    SQLSetNotNullIndicator(itsIndicator);
    itsNotNull = true;
}

void SQLDateTime::SetTime(std::time_t prmTime)
{
    std::tm theFields{};
    // Time 0, which is midnight on 1970-01-01, cannot be held as a date: it becomes NULL, as does
    // a time that gmtime_r cannot break down.
    if (prmTime == 0 || gmtime_r(&prmTime, &theFields) == nullptr) {
        SetNull();
        return;
    }
    SetFields(theFields);
}

void SQLDateTime::SetFields(std::tm prmFields)
{
    itsOperationsP->StoreFields(itsBuffer, prmFields);
    MarkNotNull();
}

bool SQLDateTime::GetFields(std::tm& prmFields) const
{
    if (itsNotNull) {
        itsOperationsP->LoadFields(itsBuffer, prmFields);
        prmFields.tm_wday = 0;
        prmFields.tm_yday = 0;
        prmFields.tm_isdst = -1;
    }
    return itsNotNull;
}

std::time_t SQLDateTime::GetTime() const
{
    std::tm theFields{};
    if (!GetFields(theFields))
        return 0;
    // The stored fields are UTC fields: their exact inverse, whatever the local zone.
    return timegm(&theFields);
}

std::time_t& SQLDateTime::GetTime(std::time_t& prmTime) const
{
    prmTime = GetTime();
    return prmTime;
}

MCString SQLDateTime::Format(const char* prmPatternP) const
{
    const std::time_t theTime = GetTime();
    // The range is tested before the time is narrowed to 32 bits, where a later date would turn
    // into a different one.
    if (IsNull() || theTime < MCDateTime::MinValue.Value() || theTime > MCDateTime::MaxValue.Value())
        return MCString();
    return MCString(MCDateTime(static_cast<std::int32_t>(theTime)).Format(prmPatternP));
}

// NULL is written as a bare keyword, without the prefix and suffix that surround a date.
MCString SQLDateTime::GetLiteral() const
{
    if (IsNull())
        return MCString("NULL");
    const MCString theDate = Format(itsOperationsP->itsLiteralPatternP);
    if (theDate.Len() == 0)
        throw SQLException(UnwritableDateText(*this).CStr(), 0, MCString());
    return itsOperationsP->itsLiteralPrefixP + theDate + itsOperationsP->itsLiteralSuffixP;
}

// Two NULL dates count as the same day, since both format to an empty text.
bool SQLDateTime::IsSameDay(const SQLDateTime& prmOther) const { return Format("%x") == prmOther.Format("%x"); }

bool SQLDateTime::SetFromText(const char* prmTextP, const char* prmPatternP)
{
    if (prmTextP == nullptr || *prmTextP == '\0')
        return IsNull();
    SetTime(MCDateTime(prmTextP, prmPatternP, false).Value());
    // The parsed date is formatted back and compared with the input, so a text spelled differently
    // from what the pattern writes gives false. The parsed time stays stored even then.
    return Format(prmPatternP) == prmTextP;
}
