// A date and time in the form that a connection's database kind binds: an
// Oracle DATE or an ODBC timestamp, with a null indicator beside it. Every
// value converts to and from a time_t whose UTC fields are the stored fields;
// the time 0 is NULL.
#ifndef SQLDATETIME_H
#define SQLDATETIME_H

#include "MCOREstring.h"
#include "SQLTypes.h"

#include <cstdint>
#include <ctime>

class DatabaseConnection;
struct SQLDateTimeOperations;

class SQLDateTime {
public:
    static constexpr std::int32_t ORACLE_BUFFER_LENGTH = 7;
    static constexpr std::int32_t ODBC_BUFFER_LENGTH = 16;

    // NULL, of the connection's kind (null: the default connection's).
    explicit SQLDateTime(const DatabaseConnection* prmConnectionP = nullptr);
    // Of the default connection's kind.
    explicit SQLDateTime(const std::time_t& prmTime);
    // The other value's kind, whatever the default connection is.
    SQLDateTime(const SQLDateTime& prmOther);
    // Takes the other value's time; the kind stays.
    SQLDateTime& operator=(const SQLDateTime& prmOther);
    ~SQLDateTime() = default;

    void SetTime(std::time_t prmTime);
    std::time_t GetTime() const;
    std::time_t& GetTime(std::time_t& prmTime) const;
    void SetNull();
    bool IsNull() const { return !itsNotNull; }
    // The driver wrote a date into the buffer.
    void MarkNotNull();

    void SetFields(std::tm prmFields);
    // False, and the fields untouched, when NULL.
    bool GetFields(std::tm& prmFields) const;

    // strftime of the stored fields; "" when NULL or outside the MCDateTime range.
    MCString Format(const char* prmPatternP) const;
    // "NULL", or the literal of the value in its database's SQL; SQLException
    // for a date outside the range that Format writes.
    MCString GetLiteral() const;
    bool IsSameDay(const SQLDateTime& prmOther) const;
    // Parses the text with the pattern; true when the value formats back to it.
    bool SetFromText(const char* prmTextP, const char* prmPatternP);

    int DBMSIndex() const { return itsDBMSIndex; }
    // What a back end binds: the date buffer and the indicator.
    unsigned char* Buffer() { return itsBuffer; }
    const unsigned char* Buffer() const { return itsBuffer; }
    SQLIndicator* IndicatorP() { return &itsIndicator; }
    const SQLIndicator& Indicator() const { return itsIndicator; }

    // The buffer length of the kind of the value made last (7 Oracle, 16 ODBC).
    static std::int32_t BufferLength();

private:
    void SetKind(int prmDBMSIndex);

    alignas(8) unsigned char itsBuffer[ODBC_BUFFER_LENGTH] = {};
    SQLIndicator itsIndicator = -1;
    bool itsNotNull = false;
    int itsDBMSIndex = SQLDBMS_ORACLE;
    const SQLDateTimeOperations* itsOperationsP = nullptr;
};

#endif
