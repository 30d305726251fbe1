/*
 * Gives a SQLite connection the look of an Oracle one: temporary views compute the catalog from
 * SQLite's own schema, and SQL functions handle dates, numbers and nulls. Install has to run
 * first, since the other methods query what it creates. Disabled constraints are rows of a
 * temporary table, which RecordStatus writes and the STATUS column of user_constraints and
 * AnyForeignKeyDisabled read. The functions get the session through SQLite's user data pointer, so
 * a date call without a format follows the session's current one.
 */
#include "StandInCatalog.h"

#include "StandInDate.h"
#include "StandInSession.h"

#include <sqlite3.h>

#include <cstdlib>
#include <initializer_list>

namespace {

// Everything here is TEMP, so it lives on this connection alone and leaves the main database
// unchanged. The ESCAPE makes the underscore literal, so only names beginning "sqlite_" are left
// out. SQLite counts cid, seq and seqno from 0 and Oracle from 1, hence the + 1; pk already starts
// at 1. A foreign key with id 0 on table orders becomes ORDERS_FK0, and its R_CONSTRAINT_NAME is
// the parent's _PK name. A constraint over two columns has two rows in standin_constraint_columns,
// which is why user_constraints needs DISTINCT.
constexpr const char* theCatalogSQL = R"SQL(
CREATE TEMP TABLE standin_disabled_constraints (CONSTRAINT_NAME TEXT PRIMARY KEY, TABLE_NAME TEXT NOT NULL);
CREATE TEMP VIEW Dual AS SELECT 'X' AS DUMMY;
CREATE TEMP VIEW "V$VERSION" AS
  SELECT 'Oracle8i Release 8.1.7 - stand-in client on SQLite ' || sqlite_version() AS BANNER;
CREATE TEMP VIEW standin_tables AS
  SELECT name FROM main.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\_%' ESCAPE '\';
CREATE TEMP VIEW user_tables AS SELECT upper(name) AS TABLE_NAME FROM standin_tables;
CREATE TEMP VIEW user_tab_columns AS
  SELECT upper(t.name) AS TABLE_NAME, upper(c.name) AS COLUMN_NAME, c.cid + 1 AS COLUMN_ID,
         upper(c.type) AS DATA_TYPE, CASE WHEN c."notnull" THEN 'N' ELSE 'Y' END AS NULLABLE,
         c.dflt_value AS DATA_DEFAULT
  FROM standin_tables t JOIN pragma_table_info(t.name) c;
CREATE TEMP VIEW standin_constraint_columns AS
  SELECT upper(t.name) || '_PK' AS CONSTRAINT_NAME, 'P' AS CONSTRAINT_TYPE, upper(t.name) AS TABLE_NAME,
         NULL AS R_CONSTRAINT_NAME, upper(c.name) AS COLUMN_NAME, c.pk AS POSITION
  FROM standin_tables t JOIN pragma_table_info(t.name) c WHERE c.pk > 0
  UNION ALL
  SELECT upper(t.name) || '_FK' || f.id, 'R', upper(t.name), upper(f."table") || '_PK', upper(f."from"), f.seq + 1
  FROM standin_tables t JOIN pragma_foreign_key_list(t.name) f
  UNION ALL
  SELECT upper(i.name), 'U', upper(t.name), NULL, upper(k.name), k.seqno + 1
  FROM standin_tables t JOIN pragma_index_list(t.name) i JOIN pragma_index_info(i.name) k WHERE i.origin = 'u';
CREATE TEMP VIEW user_cons_columns AS
  SELECT CONSTRAINT_NAME, TABLE_NAME, COLUMN_NAME, POSITION FROM standin_constraint_columns;
CREATE TEMP VIEW user_constraints AS
  SELECT DISTINCT c.CONSTRAINT_NAME, c.CONSTRAINT_TYPE, c.TABLE_NAME, c.R_CONSTRAINT_NAME,
         CASE WHEN d.CONSTRAINT_NAME IS NULL THEN 'ENABLED' ELSE 'DISABLED' END AS STATUS
  FROM standin_constraint_columns c
  LEFT JOIN standin_disabled_constraints d ON d.CONSTRAINT_NAME = c.CONSTRAINT_NAME;
CREATE TEMP VIEW user_indexes AS
  SELECT upper(i.name) AS INDEX_NAME, upper(t.name) AS TABLE_NAME,
         CASE WHEN i."unique" THEN 'UNIQUE' ELSE 'NONUNIQUE' END AS UNIQUENESS,
         'USERS' AS TABLESPACE_NAME, 0 AS PCT_INCREASE
  FROM standin_tables t JOIN pragma_index_list(t.name) i;
CREATE TEMP VIEW user_ind_columns AS
  SELECT upper(i.name) AS INDEX_NAME, upper(t.name) AS TABLE_NAME, upper(k.name) AS COLUMN_NAME,
         k.seqno + 1 AS COLUMN_POSITION
  FROM standin_tables t JOIN pragma_index_list(t.name) i JOIN pragma_index_info(i.name) k;
)SQL";

// The pointer is the one Install registered, so the session must stay at its address for as long
// as the connection can call these functions.
StandInSession& SessionOf(sqlite3_context* prmContextP)
{
    return *static_cast<StandInSession*>(sqlite3_user_data(prmContextP));
}

// SQL NULL comes back as an empty string, so callers that must tell the two apart test the value
// type first.
std::string TextArgument(sqlite3_value* prmValueP)
{
    const unsigned char* theTextP = sqlite3_value_text(prmValueP);
    return theTextP != nullptr ? reinterpret_cast<const char*>(theTextP) : "";
}

// A format in the call wins; otherwise the session's format at the moment of the call applies.
std::string FormatArgument(sqlite3_context* prmContextP, int prmCount, sqlite3_value** prmValuesP)
{
    return prmCount > 1 ? TextArgument(prmValuesP[1]) : SessionOf(prmContextP).DateFormat();
}

void ResultText(sqlite3_context* prmContextP, const std::string& prmText)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, which it must because callers pass strings that
    // die when they return.
    sqlite3_result_text(prmContextP, prmText.c_str(), static_cast<int>(prmText.size()), SQLITE_TRANSIENT);
}

// TO_DATE(text [, format]): the stored form of the date.
void ToDate(sqlite3_context* prmContextP, int prmCount, sqlite3_value** prmValuesP)
{
    if (sqlite3_value_type(prmValuesP[0]) == SQLITE_NULL)
        return sqlite3_result_null(prmContextP);
    const auto theDateP = StandInDate::Parse(TextArgument(prmValuesP[0]), FormatArgument(prmContextP, prmCount, prmValuesP));
    // An error result fails the whole statement that called the function, not just the row.
    if (!theDateP)
        return sqlite3_result_error(prmContextP, "ORA-01861: literal does not match format string", -1);
    ResultText(prmContextP, theDateP->Stored());
}

// TO_CHAR(value [, format]): a date in the format, anything else as text.
void ToChar(sqlite3_context* prmContextP, int prmCount, sqlite3_value** prmValuesP)
{
    if (sqlite3_value_type(prmValuesP[0]) == SQLITE_NULL)
        return sqlite3_result_null(prmContextP);
    const std::string theText = TextArgument(prmValuesP[0]);
    const auto theDateP = sqlite3_value_type(prmValuesP[0]) == SQLITE_TEXT ? StandInDate::FromStored(theText)
                                                                            : std::nullopt;
    // A text that is no stored date comes back unchanged and its format argument is never looked
    // at.
    ResultText(prmContextP, theDateP ? theDateP->Format(FormatArgument(prmContextP, prmCount, prmValuesP)) : theText);
}

void ToNumber(sqlite3_context* prmContextP, int, sqlite3_value** prmValuesP)
{
    if (sqlite3_value_type(prmValuesP[0]) == SQLITE_NULL)
        return sqlite3_result_null(prmContextP);
    const std::string theText = TextArgument(prmValuesP[0]);
    char* theEndP = nullptr;
    const double theNumber = std::strtod(theText.c_str(), &theEndP);
    // strtod has to consume the whole text: "12.5" gives 12.5, while "12abc" stops at the "a" and
    // is refused. The empty text needs its own test, because strtod stops at its end too and would
    // pass it as 0.
    if (theText.empty() || *theEndP != '\0')
        return sqlite3_result_error(prmContextP, "ORA-01722: invalid number", -1);
    sqlite3_result_double(prmContextP, theNumber);
}

void Nvl(sqlite3_context* prmContextP, int, sqlite3_value** prmValuesP)
{
    // Handing on the value itself keeps its type, so an integer stays an integer and is not turned
    // into text.
    sqlite3_result_value(prmContextP, sqlite3_value_type(prmValuesP[0]) != SQLITE_NULL ? prmValuesP[0] : prmValuesP[1]);
}

// The argument count is also a guarantee to the function: Nvl reads prmValuesP[1] without looking
// at the count.
struct SQLFunction {
    const char* itsNameP;
    int itsArguments;
    void (*itsFunctionP)(sqlite3_context*, int, sqlite3_value**);
};

// SQLite tells functions apart by name and argument count, so an optional format takes two rows
// with the same function.
constexpr SQLFunction theFunctions[] = {
    {"to_date", 1, ToDate}, {"to_date", 2, ToDate},     {"to_char", 1, ToChar},
    {"to_char", 2, ToChar}, {"to_number", 1, ToNumber}, {"nvl", 2, Nvl},
};

// Whether a query with text parameters returns a row; its first column into prmValueP.
bool QueryRow(StandInSession& prmSession, const char* prmSQLP, std::initializer_list<std::string> prmParameters,
              std::string* prmValueP = nullptr)
{
    sqlite3_stmt* theStatementP = nullptr;
    // A statement that does not compile counts as "no row", so a false result does not prove that
    // the data is absent.
    if (sqlite3_prepare_v2(prmSession.Database(), prmSQLP, -1, &theStatementP, nullptr) != SQLITE_OK)
        return false;
    int theIndex = 0;
    // SQLite numbers parameters from 1, hence the increment before use.
    for (const std::string& theParameter : prmParameters)
        sqlite3_bind_text(theStatementP, ++theIndex, theParameter.c_str(), -1, SQLITE_TRANSIENT);
    const bool theFound = sqlite3_step(theStatementP) == SQLITE_ROW;
    // The text belongs to the statement and must be copied before the finalize. Without a row the
    // caller's string keeps its old content. The column must not be NULL; CONSTRAINT_TYPE, the one
    // value read this way, is a literal in each branch of its view.
    if (theFound && prmValueP != nullptr)
        *prmValueP = reinterpret_cast<const char*>(sqlite3_column_text(theStatementP, 0));
    sqlite3_finalize(theStatementP);
    return theFound;
}

} // namespace

// Meant for one call per connection: the CREATE statements have no IF NOT EXISTS, so a second run
// would fail on the existing names.
StandInError StandInCatalog::Install(StandInSession& prmSession)
{
    for (const SQLFunction& theFunction : theFunctions) {
        sqlite3_create_function(prmSession.Database(), theFunction.itsNameP, theFunction.itsArguments,
                                SQLITE_UTF8 | SQLITE_DETERMINISTIC, &prmSession, theFunction.itsFunctionP, nullptr,
                                nullptr);
    }
    return prmSession.Run(theCatalogSQL);
}

bool StandInCatalog::ConstraintType(StandInSession& prmSession, const std::string& prmTable,
                                    const std::string& prmConstraint, std::string& prmType)
{
    // The views hold upper case names, so the parameters are raised to match: "orders" with
    // "orders_pk" finds P.
    return QueryRow(prmSession,
                    "SELECT CONSTRAINT_TYPE FROM user_constraints WHERE TABLE_NAME = upper(?) AND CONSTRAINT_NAME = upper(?)",
                    {prmTable, prmConstraint}, &prmType);
}

bool StandInCatalog::HasOrphans(StandInSession& prmSession, const std::string& prmTable)
{
    return QueryRow(prmSession, "SELECT 1 FROM pragma_foreign_key_check(?)", {prmTable});
}

// A row in the table means disabled and no row means enabled, so enabling deletes and disabling
// inserts. Repeating either call is harmless: OR IGNORE passes over a name already there, and a
// DELETE that finds nothing still succeeds. This only keeps the record; it does not change what
// SQLite enforces.
StandInError StandInCatalog::RecordStatus(StandInSession& prmSession, const std::string& prmTable,
                                          const std::string& prmConstraint, bool prmEnable)
{
    sqlite3_stmt* theStatementP = nullptr;
    const char* theSQLP = prmEnable
                              ? "DELETE FROM standin_disabled_constraints WHERE CONSTRAINT_NAME = upper(?1)"
                              : "INSERT OR IGNORE INTO standin_disabled_constraints VALUES (upper(?1), upper(?2))";
    int theResult = sqlite3_prepare_v2(prmSession.Database(), theSQLP, -1, &theStatementP, nullptr);
    if (theResult == SQLITE_OK) {
        sqlite3_bind_text(theStatementP, 1, prmConstraint.c_str(), -1, SQLITE_TRANSIENT);
        // The DELETE has no ?2, so a second bind would be out of range there.
        if (!prmEnable)
            sqlite3_bind_text(theStatementP, 2, prmTable.c_str(), -1, SQLITE_TRANSIENT);
        theResult = sqlite3_step(theStatementP) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(prmSession.Database());
    }
    // Finalizing a null statement does nothing, so this also serves the path where the prepare
    // failed.
    sqlite3_finalize(theStatementP);
    return theResult == SQLITE_OK ? StandInError()
                                  : StandInError::FromSQLite(prmSession.Database(), theResult, StandInWork::Other);
}

bool StandInCatalog::AnyForeignKeyDisabled(StandInSession& prmSession)
{
    // The join leaves out disabled primary and unique keys, and also recorded names whose table
    // has since gone from the catalog.
    return QueryRow(prmSession,
                    "SELECT 1 FROM standin_disabled_constraints d JOIN user_constraints c "
                    "ON c.CONSTRAINT_NAME = d.CONSTRAINT_NAME WHERE c.CONSTRAINT_TYPE = 'R'",
                    {});
}
