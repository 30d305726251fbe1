// The table that the statement tests read and write: one column per bound-value
// type, in each database's own column types.
#ifndef STATEMENTTESTTABLE_H
#define STATEMENTTESTTABLE_H

#include "DatabaseFixture.h"
#include "SQLSelectStatement.h"
#include "SQLTransaction.h"

#include <memory>
#include <string>

// SELECT ID FROM T_STMT, filled further by the test.
struct StatementIDSelect {
    explicit StatementIDSelect(DatabaseConnection* prmConnectionP) : itsSelect(prmConnectionP)
    {
        itsSelect.AddTable("T_STMT");
        itsSelect.BindInt("ID", &itsID, &NO_ID);
    }

    // The ID of the first row; NO_ID without a row.
    std::int32_t FirstID()
    {
        itsSelect.Execute();
        itsSelect.Fetch();
        return itsID;
    }

    static constexpr std::int32_t NO_ID = -1;
    SQLSelectStatement itsSelect;
    std::int32_t itsID = NO_ID;
};

class StatementTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        const bool thePostgreSQL = Database().IsPostgreSQL();
        const std::string theBinary = thePostgreSQL ? "BYTEA" : "BLOB";
        const std::string theDouble = thePostgreSQL ? "DOUBLE PRECISION" : "DOUBLE";
        Database().RunClient("DROP TABLE IF EXISTS T_STMT; CREATE TABLE T_STMT (ID INTEGER NOT NULL PRIMARY KEY, "
                             "TXT VARCHAR(40), NUM INTEGER, UNUM BIGINT, DBL "
                             + theDouble + ", TS TIMESTAMP, REF INTEGER, BIN " + theBinary + ");"
                             "DELETE FROM M_SEQUENCE WHERE TABLENAME = 'T_STMT';");
        itsConnectionP = Database().Connect();
    }

    void TearDown() override
    {
        if (itsConnectionP)
            itsConnectionP->Rollback();
    }

    // What another session sees once the connection commits.
    std::string CommittedRows(const std::string& prmColumns, const std::string& prmWhere = "1 = 1")
    {
        itsConnectionP->Commit();
        return Database().RunClient("SELECT " + prmColumns + " FROM T_STMT WHERE " + prmWhere + " ORDER BY ID;");
    }

    std::unique_ptr<DatabaseConnection> itsConnectionP;
};

#endif
