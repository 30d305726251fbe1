// The floor of the array insert benchmark: the same rows, bound the same way,
// written through the driver manager directly, with the IDs numbered by the
// program instead of reserved in M_SEQUENCE.
#ifndef RAWODBCINSERT_H
#define RAWODBCINSERT_H

#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

class RawODBCInsert {
public:
    // prmDatesAsText: the dates travel as "YYYY-MM-DD HH:MM:SS" (as the library
    // sends them to SQLite), else as timestamps.
    RawODBCInsert(const std::string& prmDataSource, const std::string& prmUser, const std::string& prmPassword,
                  const std::string& prmDatabase, bool prmDatesAsText);
    ~RawODBCInsert();
    RawODBCInsert(const RawODBCInsert&) = delete;
    RawODBCInsert& operator=(const RawODBCInsert&) = delete;

    // Prepares the insert and binds column arrays of prmRowsPerBatch rows.
    void Prepare(std::int32_t prmRowsPerBatch);
    // The values of row prmRow of the batch.
    void SetRow(std::int32_t prmRow, std::int32_t prmID, const char* prmCodeP, const char* prmDescriptionP,
                double prmQuantity, std::time_t prmDueDate, std::int32_t prmGroup);
    // One execution of the first prmRows rows.
    void Execute(std::int32_t prmRows);
    void Commit();

private:
    void Check(SQLRETURN prmResult, SQLSMALLINT prmHandleType, SQLHANDLE prmHandle, const char* prmWhatP) const;
    void BindArray(SQLUSMALLINT prmNumber, SQLSMALLINT prmCType, SQLSMALLINT prmSQLType, SQLULEN prmColumnSize,
                   void* prmValuesP, SQLLEN prmWidth, SQLLEN* prmIndicatorsP);

    bool itsDatesAsText;
    SQLHENV itsEnvironment = SQL_NULL_HENV;
    SQLHDBC itsConnection = SQL_NULL_HDBC;
    SQLHSTMT itsStatement = SQL_NULL_HSTMT;
    std::vector<char> itsCodes;
    std::vector<char> itsDescriptions;
    std::vector<double> itsQuantities;
    std::vector<SQL_TIMESTAMP_STRUCT> itsDueDates;
    std::vector<char> itsDueDateTexts;
    std::vector<SQLLEN> itsDueDateIndicators;
    std::vector<SQLINTEGER> itsGroups;
    std::vector<SQLLEN> itsGroupIndicators;
    std::vector<SQLINTEGER> itsIDs;
    std::vector<SQLLEN> itsIDIndicators;
};

#endif
