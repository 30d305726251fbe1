#include "ODBCVendor.h"

#include "SQLException.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

struct ODBCAcceptedDBMS {
    const char* itsNameP;
    int itsVendor;
};

constexpr ODBCAcceptedDBMS theAcceptedDBMS[] = {
    {"MICROSOFT SQL SERVER", SQLVENDOR_SQLSERVER},
    {"POSTGRESQL", SQLVENDOR_POSTGRESQL},
    {"SQLITE", SQLVENDOR_SQLITE},
};

MCString ZoneAfterZoneinfo(const std::string& prmPath)
{
    const std::string::size_type thePosition = prmPath.find("zoneinfo/");
    return thePosition == std::string::npos ? MCString() : MCString(prmPath.substr(thePosition + 9).c_str());
}

// The host's zone name (TZ, /etc/localtime, /etc/timezone); "" when none is found.
MCString HostTimeZoneName()
{
    if (const char* theTZP = std::getenv("TZ"); theTZP != nullptr && *theTZP != '\0') {
        const std::string theZone(theTZP[0] == ':' ? theTZP + 1 : theTZP);
        return theZone.front() == '/' ? ZoneAfterZoneinfo(theZone) : MCString(theZone.c_str());
    }
    char theLink[PATH_MAX] = {};
    if (::readlink("/etc/localtime", theLink, sizeof theLink - 1) > 0)
        return ZoneAfterZoneinfo(theLink);
    std::ifstream theFile("/etc/timezone");
    std::string theZone;
    std::getline(theFile, theZone);
    return theZone.c_str();
}

// The zone as its offset now, for a server that does not know the zone's name.
DBQuery TimeZoneOffsetSetting()
{
    const std::time_t theNow = std::time(nullptr);
    std::tm theFields{};
    localtime_r(&theNow, &theFields);
    const long theMinutes = theFields.tm_gmtoff / 60;
    char theText[80];
    std::snprintf(theText, sizeof theText, "SET TIME ZONE INTERVAL '%c%02ld:%02ld' HOUR TO MINUTE",
                  theMinutes < 0 ? '-' : '+', std::labs(theMinutes) / 60, std::labs(theMinutes) % 60);
    return DBQuery{theText, {}};
}

} // namespace

int ODBCVendorOfDBMSName(const char* prmDBMSNameP)
{
    MCString theName(prmDBMSNameP != nullptr ? prmDBMSNameP : "");
    theName.ToUpper();
    for (const ODBCAcceptedDBMS& theAccepted : theAcceptedDBMS) {
        if (theName == theAccepted.itsNameP)
            return theAccepted.itsVendor;
    }
    throw SQLException("DBMS Vendor not supported.", 0, MCString());
}

MCString ODBCCurrentTimeExpression(int prmVendor)
{
    switch (prmVendor) {
    case SQLVENDOR_SQLITE:
        // SQLite's own now is UTC; the library keeps the local wall clock.
        return "datetime('now','localtime')";
    case SQLVENDOR_POSTGRESQL:
        // PostgreSQL's now() is the start of the transaction: inside a long
        // transaction it would stand still.
        return "statement_timestamp()";
    default:
        return "{fn NOW()}";
    }
}

MCString ODBCSelectForUpdate(int prmVendor, const char* prmColumnsP, const char* prmTableP, const char* prmWhereP)
{
    MCString theText = MCString("SELECT ") + prmColumnsP + " FROM " + prmTableP;
    switch (prmVendor) {
    case SQLVENDOR_SQLSERVER:
        return theText + " (UPDLOCK) " + " WHERE " + prmWhereP;
    case SQLVENDOR_POSTGRESQL:
        return theText + " WHERE " + prmWhereP + " FOR UPDATE NOWAIT";
    default:
        // SQLite locks the whole database for the writing transaction.
        return theText + " WHERE " + prmWhereP;
    }
}

MCString ODBCColumnNameQuery(int prmVendor)
{
    switch (prmVendor) {
    case SQLVENDOR_SQLITE:
        return "SELECT name FROM pragma_table_info(?) WHERE cid = ? - 1";
    case SQLVENDOR_POSTGRESQL:
        return "SELECT column_name FROM INFORMATION_SCHEMA.COLUMNS WHERE table_schema = current_schema() AND "
               "table_name = lower(?) AND ordinal_position = ?";
    default:
        return "SELECT column_name FROM INFORMATION_SCHEMA.COLUMNS WHERE table_name = ? AND ordinal_position = ?";
    }
}

// It waits for a row locked by another session as long as the lock time-out,
// then fails with the lock error.
MCString ODBCReserveQuery(int prmVendor)
{
    return prmVendor == SQLVENDOR_POSTGRESQL
               ? "UPDATE M_SEQUENCE SET CURVAL = CURVAL + ? WHERE TABLENAME = ? RETURNING CURVAL"
               : "";
}

MCString ODBCKeyColumnQuery(int prmVendor)
{
    switch (prmVendor) {
    case SQLVENDOR_SQLITE:
        return "SELECT m.name, p.name FROM sqlite_master m, pragma_table_info(m.name) p "
               "WHERE m.type = 'table' AND upper(m.name) = upper(?) AND p.pk = 1";
    case SQLVENDOR_POSTGRESQL:
        return "SELECT k.table_name, k.column_name FROM INFORMATION_SCHEMA.TABLE_CONSTRAINTS c "
               "JOIN INFORMATION_SCHEMA.KEY_COLUMN_USAGE k ON k.constraint_name = c.constraint_name "
               "AND k.table_schema = c.table_schema AND k.table_name = c.table_name "
               "WHERE c.constraint_type = 'PRIMARY KEY' AND c.table_schema = current_schema() "
               "AND c.table_name = lower(?) ORDER BY k.ordinal_position";
    default:
        return "SELECT k.TABLE_NAME, k.COLUMN_NAME FROM INFORMATION_SCHEMA.TABLE_CONSTRAINTS c "
               "JOIN INFORMATION_SCHEMA.KEY_COLUMN_USAGE k ON k.CONSTRAINT_NAME = c.CONSTRAINT_NAME "
               "AND k.TABLE_NAME = c.TABLE_NAME WHERE c.CONSTRAINT_TYPE = 'PRIMARY KEY' AND c.TABLE_NAME = ? "
               "ORDER BY k.ORDINAL_POSITION";
    }
}

// The names of one scope that a PostgreSQL session locks each on its own
// before it locks the scope as a whole.
constexpr std::int32_t POSTGRESQL_NAMES_PER_SCOPE = 64;

ODBCNameLockForms ODBCNameLocks(int prmVendor)
{
    switch (prmVendor) {
    case SQLVENDOR_POSTGRESQL:
        // A lock per name would take an entry of the server's shared lock
        // table per new code until the transaction ends: an import of some
        // ten thousand codes would fill it, for every session of the server.
        return {"SELECT 0 FROM pg_advisory_lock(hashtext(?), hashtext(?))",
                "SELECT pg_advisory_unlock_all()",
                false,
                "SELECT row_id, row_text FROM m_rows_under_name_lock(?, ?, ?, ?, ?, ?)",
                "SELECT 1 WHERE to_regprocedure('m_rows_under_name_lock(text, text, integer, text, text, text)') "
                "IS NOT NULL",
                "SELECT 0 FROM pg_advisory_lock_shared(CAST(hashtext(?) AS BIGINT))",
                "SELECT 0 FROM pg_advisory_lock(CAST(hashtext(?) AS BIGINT))",
                POSTGRESQL_NAMES_PER_SCOPE};
    case SQLVENDOR_SQLSERVER:
        // A resource name holds at most 255 characters; a longer one is cut,
        // which can only make two names share a lock.
        return {"SET NOCOUNT ON; DECLARE @Result int, @Resource nvarchar(255) = "
                "LEFT(CAST(? AS nvarchar(255)) + N':' + CAST(? AS nvarchar(255)), 255); "
                "EXEC @Result = sp_getapplock @Resource = @Resource, @LockMode = N'Exclusive', "
                "@LockOwner = N'Session'; SELECT @Result",
                "SET NOCOUNT ON; DECLARE @Resource nvarchar(255) = "
                "LEFT(CAST(? AS nvarchar(255)) + N':' + CAST(? AS nvarchar(255)), 255); "
                "EXEC sp_releaseapplock @Resource = @Resource, @LockOwner = N'Session'",
                true};
    default:
        return {};
    }
}

std::vector<ODBCSessionSetting> ODBCSessionSettings(int prmVendor, bool prmIsChild)
{
    switch (prmVendor) {
    case SQLVENDOR_SQLSERVER:
        return {ODBCSessionSetting{DBQuery{"SET LOCK_TIMEOUT 2000", {}}, {}}};
    case SQLVENDOR_POSTGRESQL: {
        const MCString theZone = HostTimeZoneName();
        const DBQuery theOffset = TimeZoneOffsetSetting();
        std::vector<ODBCSessionSetting> theSettings = {
            ODBCSessionSetting{DBQuery{"SET lock_timeout = 2000", {}}, {}},
            theZone.Len() > 0
                ? ODBCSessionSetting{DBQuery{"SELECT set_config('TimeZone', ?, false)", {theZone}}, theOffset}
                : ODBCSessionSetting{theOffset, {}}};
        // A durable commit of rows that use the IDs flushes the log up to the
        // reservation: nothing that was used can be lost.
        if (prmIsChild)
            theSettings.push_back(ODBCSessionSetting{DBQuery{"SET synchronous_commit = off", {}}, {}});
        return theSettings;
    }
    default:
        // SQLite: the busy time-out is a driver option of the data source.
        return {};
    }
}
