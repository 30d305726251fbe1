#include "SQLArrayInsert.h"
#include "SQLException.h"
#include "StatementTestTable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

std::vector<std::int32_t> Values(const std::vector<SQLNullableLong>& prmIDs)
{
    std::vector<std::int32_t> theValues;
    for (const SQLNullableLong& theID : prmIDs)
        theValues.push_back(theID.Value());
    return theValues;
}

// T_STMT rows through an array insert with an identity column: the text "row
// <n>" and the number n of each row.
class ArrayInsertTest : public StatementTest {
protected:
    void SetUp() override
    {
        StatementTest::SetUp();
        itsInsertP = std::make_unique<SQLArrayInsert>(itsConnectionP.get());
        itsInsertP->AddTable("T_STMT");
        itsInsertP->SetIdentityColumn("T_STMT.ID");
        itsInsertP->BindString("T_STMT.TXT", itsText, sizeof itsText);
        itsInsertP->BindInt("T_STMT.NUM", &itsNumber);
    }

    void TearDown() override
    {
        itsInsertP.reset();
        StatementTest::TearDown();
    }

    void AddRows(std::int32_t prmFirst, std::int32_t prmCount, std::int32_t prmRowsPerBatch)
    {
        for (std::int32_t n = prmFirst; n < prmFirst + prmCount; ++n) {
            itsNumber = n;
            std::snprintf(itsText, sizeof itsText, "row %d", n);
            itsInsertP->AddRow(prmRowsPerBatch, &itsIDs);
        }
    }

    // A summary of the committed rows (no ORDER BY, which an aggregate refuses).
    std::string Summary(const std::string& prmColumns)
    {
        itsConnectionP->Commit();
        return Database().RunClient("SELECT " + prmColumns + " FROM T_STMT;");
    }

    std::unique_ptr<SQLArrayInsert> itsInsertP;
    char itsText[20] = {};
    std::int32_t itsNumber = 0;
    std::vector<SQLNullableLong> itsIDs;
};

// Batches of 4: two written by AddRow, the last two rows by Flush. An ID taken
// between the batches shows that each batch reserves its IDs when it is written.
TEST_F(ArrayInsertTest, EachBatchTakesConsecutiveIDsFromOneReservation)
{
    Database().RunClient("INSERT INTO T_STMT (ID) VALUES (40);");
    AddRows(0, 4, 4);
    const SQLNullableLong theOtherID =
        itsConnectionP->GetSequenceConnection()->GetNextSequenceNumber("T_STMT", 1);
    AddRows(4, 6, 4);
    EXPECT_EQ(itsIDs.size(), 8u);
    itsInsertP->Flush(&itsIDs);

    EXPECT_EQ(theOtherID.Value(), 45);
    EXPECT_EQ(Values(itsIDs), (std::vector<std::int32_t>{41, 42, 43, 44, 46, 47, 48, 49, 50, 51}));
    EXPECT_EQ(itsInsertP->GetRowsProcessed(), 10);
    MCString theText;
    itsInsertP->GetText(theText, true);
    EXPECT_EQ(std::string(theText), Database().Placeholders("INSERT INTO T_STMT (TXT,NUM,ID) VALUES (:1,:2,:3)\nROW PROCESSED COUNT: 10"));
    EXPECT_EQ(CommittedRows("ID, TXT, NUM", "ID > 40"),
              "41|row 0|0\n42|row 1|1\n43|row 2|2\n44|row 3|3\n46|row 4|4\n"
              "47|row 5|5\n48|row 6|6\n49|row 7|7\n50|row 8|8\n51|row 9|9\n");
    EXPECT_EQ(Database().RunClient("SELECT CURVAL FROM M_SEQUENCE WHERE TABLENAME = 'T_STMT';"), "52\n");
}

TEST_F(ArrayInsertTest, AFullBatchIsWrittenByAddRowAndTheRestByFlush)
{
    AddRows(0, 2500, 1000);
    EXPECT_EQ(itsInsertP->GetRowsProcessed(), 2000);
    itsInsertP->Flush(&itsIDs);
    EXPECT_EQ(itsInsertP->GetRowsProcessed(), 2500);
    ASSERT_EQ(itsIDs.size(), 2500u);
    EXPECT_EQ(itsIDs.front().Value(), 1);
    EXPECT_EQ(itsIDs.back().Value(), 2500);
    EXPECT_EQ(Summary("COUNT(*), MIN(ID), MAX(ID), SUM(NUM)"), "2500|1|2500|3123750\n");
}

// More rows in one batch than one insert of many rows takes on SQLite (three
// parameters a row): they go in more than one execution, each row once, in order.
TEST_F(ArrayInsertTest, ABatchOfMoreParametersThanOneStatementTakesIsWrittenWhole)
{
    AddRows(0, 11000, 11000);
    EXPECT_EQ(itsInsertP->GetRowsProcessed(), 11000);
    ASSERT_EQ(itsIDs.size(), 11000u);
    EXPECT_EQ(itsIDs.back().Value(), 11000);
    EXPECT_EQ(Summary("COUNT(*), MIN(ID), MAX(ID), SUM(NUM), SUM(ID - NUM)"), "11000|1|11000|60494500|11000\n");
}

TEST_F(ArrayInsertTest, DestroyingTheInsertWritesTheRowsItStillHolds)
{
    AddRows(0, 3, 25);
    EXPECT_EQ(Summary("COUNT(*)"), "0\n");
    itsInsertP.reset();
    EXPECT_EQ(CommittedRows("ID, TXT"), "1|row 0\n2|row 1\n3|row 2\n");
}

// A refused row fails its whole batch: the exception reaches the caller, the
// batch is dropped and the earlier batches stay counted; the next batch goes in.
// What stays of the refused batch in the database differs by driver.
class ArrayInsertDriverTest : public ArrayInsertTest {
protected:
    // The committed IDs after a batch of 1 to 3, a refused batch of 4, 2 and 5,
    // then 6.
    std::string CommittedAfterARefusedBatch()
    {
        itsInsertP = std::make_unique<SQLArrayInsert>(itsConnectionP.get());
        std::int32_t theID = 0;
        itsInsertP->AddTable("T_STMT");
        itsInsertP->BindInt("T_STMT.ID", &theID);
        const auto theAdd = [&](std::int32_t prmID) {
            theID = prmID;
            itsInsertP->AddRow(3);
        };
        theAdd(1);
        theAdd(2);
        theAdd(3);
        theAdd(4);
        theAdd(2);
        try {
            theAdd(5);
            ADD_FAILURE() << "a duplicate key was inserted";
        } catch (const SQLException& prmError) {
            EXPECT_TRUE(prmError.IsUniqueViolation()) << prmError.what();
            EXPECT_EQ(prmError.GetRefusedRow(), 1) << "the second row of the batch of 4, 2 and 5";
        }
        EXPECT_EQ(itsInsertP->GetRowsProcessed(), 3);
        theAdd(6);
        itsInsertP->Flush();
        EXPECT_EQ(itsInsertP->GetRowsProcessed(), 4);
        return CommittedRows("ID");
    }
};

// The whole execution is the statement that is rolled back.
TEST_F(ArrayInsertDriverTest, PostgreSQLDriverDropsTheWholeRefusedBatch)
{
    if (!Database().IsPostgreSQL())
        GTEST_SKIP() << "checks psqlODBC";
    EXPECT_EQ(CommittedAfterARefusedBatch(), "1\n2\n3\n6\n");
}

// SQLite and the Oracle back end stop at the refused row and keep the rows
// before it.
TEST_F(ArrayInsertDriverTest, SQLiteAndOracleKeepTheRowsBeforeTheRefusedOne)
{
    if (Database().IsPostgreSQL())
        GTEST_SKIP() << "checks SQLite and the Oracle back end";
    EXPECT_EQ(CommittedAfterARefusedBatch(), "1\n2\n3\n4\n6\n");
}

// Every parameter type, with NULLs where a type has them, across two batches.
TEST_F(ArrayInsertTest, EveryParameterTypeIsWrittenRowByRow)
{
    if (Database().IsOracle())
        GTEST_SKIP() << "writes a long binary value: Oracle sends a LONG in pieces, one row at a time, and its array insert leaves it unbound";
    std::int32_t theID = 0, theLong = 0;
    std::uint32_t theUnsigned = 0;
    double theDouble = 0;
    std::time_t theTime = 0;
    SQLNullableLong theRef;
    SQLIntWithIndicator thePair;
    SQLDateTime theDate(itsConnectionP.get());
    char theText[8] = {};
    unsigned char theBytes[2] = {};
    {
        SQLArrayInsert theInsert(itsConnectionP.get());
        theInsert.AddTable("T_STMT");
        theInsert.BindInt("T_STMT.ID", &theID);
        theInsert.BindString("T_STMT.TXT", theText, sizeof theText);
        theInsert.BindULong("T_STMT.UNUM", &theUnsigned);
        theInsert.BindDouble("T_STMT.DBL", &theDouble);
        theInsert.BindNullableLong("T_STMT.REF", &theRef);
        theInsert.BindBinary("T_STMT.BIN", theBytes, sizeof theBytes);
        for (std::int32_t n = 1; n <= 3; ++n) {
            theID = n;
            std::snprintf(theText, sizeof theText, "t%d", n);
            theUnsigned = 1000000000u + static_cast<std::uint32_t>(n);
            theDouble = n + 0.25;
            theRef = n == 2 ? -1 : n * 10;
            theBytes[0] = static_cast<unsigned char>(n);
            theBytes[1] = 0xAB;
            theInsert.AddRow(2);
        }
    }
    SQLArrayInsert theInsert(itsConnectionP.get());
    theInsert.AddTable("T_STMT");
    theInsert.BindInt("T_STMT.ID", &theID);
    theInsert.BindLong("T_STMT.NUM", &theLong);
    theInsert.BindTime("T_STMT.TS", &theTime);
    for (std::int32_t n = 4; n <= 5; ++n) {
        theID = n;
        theLong = -n;
        theTime = n == 4 ? 0 : 1715000000;
        theInsert.AddRow(2);
    }
    SQLArrayInsert theSecond(itsConnectionP.get());
    theSecond.AddTable("T_STMT");
    theSecond.BindInt("T_STMT.ID", &theID);
    theSecond.BindNullableInt("T_STMT.NUM", &thePair);
    theSecond.BindDate("T_STMT.TS", &theDate);
    for (std::int32_t n = 6; n <= 7; ++n) {
        theID = n;
        thePair = n == 6 ? SQLIntWithIndicator{} : SQLIntWithIndicator{n, 0};
        theDate.SetTime(n == 6 ? 1715000060 : 0);
        theSecond.AddRow(5);
    }
    theSecond.Flush();
    const std::string theHex = Database().IsPostgreSQL() ? "encode(BIN, 'hex')" : "lower(hex(BIN))";
    EXPECT_EQ(CommittedRows("ID, TXT, COALESCE(NUM, -99), UNUM, DBL, TS, COALESCE(REF, -1), " + theHex),
              "1|t1|-99|1000000001|1.25||10|01ab\n"
              "2|t2|-99|1000000002|2.25||-1|02ab\n"
              "3|t3|-99|1000000003|3.25||30|03ab\n"
              "4||-4||||-1|\n"
              "5||-5|||2024-05-06 12:53:20|-1|\n"
              "6||-99|||2024-05-06 12:54:20|-1|\n"
              "7||7||||-1|\n");
}

} // namespace
