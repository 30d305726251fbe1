// The bound values that every statement shares: the type codes, a parameter of
// a statement (SQLBindVariable) and a result column of a select (SQLBoundColumn).
#ifndef SQLBOUNDVALUES_H
#define SQLBOUNDVALUES_H

#include "SQLDateTime.h"
#include "SQLNullableLong.h"
#include "SQLTypes.h"

#include <cstdint>
#include <ctime>
#include <memory>
#include <variant>
#include <vector>

// What a bound value is in memory; 32-bit numbers keep their specified width.
enum SQLBoundType : int {
    SQLBOUND_TEXT = 0,          // char buffer of a given length
    SQLBOUND_INT = 1,           // std::int32_t
    SQLBOUND_ULONG = 2,         // std::uint32_t
    SQLBOUND_DOUBLE = 3,        // double
    SQLBOUND_DATETIME = 4,      // SQLDateTime
    SQLBOUND_NULLABLELONG = 5,  // SQLNullableLong
    SQLBOUND_INTINDICATOR = 6,  // SQLIntWithIndicator
    SQLBOUND_BINARY = 7,        // byte buffer of a given length
    SQLBOUND_TIME = 8,          // std::time_t, carried by an internal SQLDateTime
    SQLBOUND_LONG = 9,          // std::int32_t
};

struct SQLIntWithIndicator {
    std::int32_t itsValue = -1;
    SQLIndicator itsIndicator = -1;
};

// One parameter of a statement. The caller owns the value; a time parameter owns
// the date that carries the caller's time_t to the database.
class SQLBindVariable {
public:
    SQLBindVariable() = default;
    // prmLength: the buffer length of text and binary values; -1 for the others.
    SQLBindVariable(SQLBoundType prmType, void* prmDataP, std::int32_t prmLength);
    SQLBindVariable(const SQLBindVariable& prmOther);
    SQLBindVariable& operator=(const SQLBindVariable& prmOther);
    SQLBindVariable(SQLBindVariable&&) noexcept = default;
    SQLBindVariable& operator=(SQLBindVariable&&) noexcept = default;
    ~SQLBindVariable() = default;

    SQLBoundType Type() const { return itsType; }
    void* Data() const { return itsDataP; }
    std::int32_t Length() const { return itsLength; }
    std::int32_t Position() const { return itsPosition; }
    void SetPosition(std::int32_t prmPosition) { itsPosition = prmPosition; }
    // The date a time parameter hands to the database; null for other types.
    SQLDateTime* TimeValue() const { return itsTimeP.get(); }

    // Before each execution: the date takes the caller's time_t (0: NULL).
    void RefreshTime();

private:
    void* itsDataP = nullptr;
    std::int32_t itsPosition = 0;
    SQLBoundType itsType = SQLBOUND_TEXT;
    std::int32_t itsLength = -1;
    std::unique_ptr<SQLDateTime> itsTimeP;
};

void SQLRefreshTimeParameters(std::vector<SQLBindVariable>& prmParameters);

// One result column of a select. The value that a NULL (or no row) gives is the
// column's own copy; converting binds (a time_t, an int) read through an
// internal value that the column owns.
class SQLBoundColumn {
public:
    // Type 5 with nothing bound; the indicator kind of the default connection.
    SQLBoundColumn();
    // prmSize: the buffer size of text and binary columns.
    SQLBoundColumn(SQLBoundType prmType, void* prmOutputP, std::int32_t prmSize, int prmDBMSIndex);
    // A date column whose value goes to the caller's time_t after each fetch.
    static SQLBoundColumn ForTime(std::time_t* prmOutputP, int prmDBMSIndex);
    // An ID column whose value goes to the caller's int after each fetch.
    static SQLBoundColumn ForInt(std::int32_t* prmOutputP, int prmDBMSIndex);
    SQLBoundColumn(SQLBoundColumn&&) noexcept = default;
    SQLBoundColumn& operator=(SQLBoundColumn&&) noexcept = default;

    void SetNullDefault(std::int32_t prmValue) { itsNullDefault = prmValue; }
    void SetNullDefault(double prmValue) { itsNullDefault = prmValue; }

    SQLBoundType Type() const { return itsType; }
    void* Output() const { return itsOutputP; }
    std::int32_t Size() const { return itsSize; }
    // Where the back end writes the column's null indicator.
    SQLIndicator* IndicatorP();

    // After a fetch (prmRowFetched false: the end of data): a NULL column or no
    // row gives the NULL value; otherwise the value is settled (trailing blanks
    // of text removed, indicators re-established) and handed to the time or int
    // output.
    void ConvertAfterFetch(bool prmRowFetched);

private:
    void SetNullValue();
    void SettleValue();

    SQLBoundType itsType = SQLBOUND_NULLABLELONG;
    void* itsOutputP = nullptr;
    std::int32_t itsSize = 0;
    SQLIndicator itsIndicator = 0;
    std::variant<std::monostate, std::int32_t, double> itsNullDefault;
    std::time_t* itsTimeOutputP = nullptr;
    std::int32_t* itsIntOutputP = nullptr;
    std::unique_ptr<SQLDateTime> itsInternalDateP;
    std::unique_ptr<SQLNullableLong> itsInternalIDP;
};

void SQLConvertFetchedColumns(std::vector<SQLBoundColumn>& prmColumns, bool prmRowFetched);

#endif
