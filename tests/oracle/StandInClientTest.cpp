#include "StandInTestSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

// The number in the first column of a query's first row; -1 when none.
int QueryInt(StandInTestSession& prmSession, const std::string& prmSQL)
{
    StandInTestCursor theCursor(prmSession);
    // No indicator is defined, so a NULL in the first row makes Fetch return a code other than 0
    // and also ends in -1. A caller that expects -1 as a value could not tell the cases apart.
    std::int32_t theValue = -1;
    EXPECT_EQ(theCursor.Parse(prmSQL), 0);
    EXPECT_EQ(theCursor.Define(1, &theValue, sizeof theValue, ORACLE_TYPE_INTEGER), 0);
    EXPECT_EQ(theCursor.Execute(), 0) << prmSQL;
    return theCursor.Fetch() == 0 ? theValue : -1;
}

// The text in the first column of a query's first row; "(no row)" when none.
std::string QueryText(StandInTestSession& prmSession, const std::string& prmSQL)
{
    StandInTestCursor theCursor(prmSession);
    char theText[200] = {};
    OracleIndicator theIndicator = 0;
    EXPECT_EQ(theCursor.Parse(prmSQL), 0);
    EXPECT_EQ(theCursor.Define(1, theText, sizeof theText, ORACLE_TYPE_STRING, &theIndicator), 0);
    EXPECT_EQ(theCursor.Execute(), 0) << prmSQL;
    const int theResult = theCursor.Fetch();
    // The end of the data is a normal answer here, and any other code but 0 is reported as a test
    // failure. The caller gets "(no row)" for a missing row and "(null)" for a row whose column is
    // NULL.
    if (theResult == ORACLE_NO_DATA)
        return "(no row)";
    EXPECT_EQ(theResult, 0);
    return theIndicator < 0 ? "(null)" : theText;
}

constexpr const char* theRowsTableP =
    "create table T_ROWS (ID number(10) not null primary key, NAME varchar2(40)) tablespace KXV_DATA storage "
    "(pctincrease 50)";

// 31 December 1999 23:59:59 as an Oracle DATE.
constexpr unsigned char theLastSecondOf1999[ORACLE_DATE_SIZE] = {119, 199, 12, 31, 24, 60, 60};

using StandInLogonTest = StandInClientTest;

TEST_F(StandInLogonTest, LogsOnThroughTheDataSourceOrAPathAndOff)
{
    StandInTestSession theSession;
    ASSERT_EQ(theSession.LogOn(theDataSourceP), 0);
    EXPECT_EQ(QueryText(theSession, "SELECT VERSION FROM M_KXVVERSION"), "KXV_633");
    EXPECT_EQ(theSession.LogOff(), 0);
    // A commit on the logged-off session must fail with 1012, which shows that LogOff really ended
    // it.
    EXPECT_EQ(StandInTestSession::Client().itsOcom(&theSession.LDA()), 1012);

    // The same session object logs on a second time, now with the path of the database file in
    // place of a data source name.
    ASSERT_EQ(theSession.LogOn(DatabaseFile()), 0);
    EXPECT_EQ(QueryInt(theSession, "SELECT COUNT(*) FROM m_dummy"), 1);
}

TEST_F(StandInLogonTest, AnUnknownDataSourceIsRefused)
{
    StandInTestSession theSession;
    EXPECT_EQ(theSession.LogOn("nosuchsource"), 12154);
    EXPECT_EQ(theSession.LDA().itsReturnCode, 12154);
    EXPECT_EQ(theSession.ErrorText(12154), "ORA-12154: TNS:could not resolve the connect identifier specified\n");
    // A name that is no data source gives 12154, while a path to a file that does not exist gives
    // 1034.
    EXPECT_EQ(theSession.LogOn(DatabaseFile() + ".missing"), 1034);
}

TEST_F(StandInClientTest, CommitAndRollbackDecideWhatOtherSessionsSee)
{
    const auto theWriterP = LogOn();
    const auto theReaderP = LogOn();
    // The definition commits by itself, so the reader already finds the table and counts 0 rows
    // instead of failing with 942.
    ASSERT_EQ(theWriterP->Run(theRowsTableP), 0);
    ASSERT_EQ(theWriterP->Run("INSERT INTO T_ROWS (ID,NAME) VALUES (1,'one')"), 0);
    EXPECT_EQ(QueryInt(*theWriterP, "SELECT COUNT(*) FROM T_ROWS"), 1);
    EXPECT_EQ(QueryInt(*theReaderP, "SELECT COUNT(*) FROM T_ROWS"), 0);
    ASSERT_EQ(StandInTestSession::Client().itsOrol(&theWriterP->LDA()), 0);
    EXPECT_EQ(QueryInt(*theWriterP, "SELECT COUNT(*) FROM T_ROWS"), 0);

    ASSERT_EQ(theWriterP->Run("INSERT INTO T_ROWS (ID,NAME) VALUES (2,'two')"), 0);
    ASSERT_EQ(StandInTestSession::Client().itsOcom(&theWriterP->LDA()), 0);
    EXPECT_EQ(QueryText(*theReaderP, "SELECT NAME FROM T_ROWS WHERE ID = 2"), "two");

    // From here on the writer commits each statement by itself, so the reader sees the DELETE
    // without a call of itsOcom.
    StandInTestSession::Client().itsOcon(&theWriterP->LDA());
    ASSERT_EQ(theWriterP->Run("DELETE FROM T_ROWS"), 0);
    EXPECT_EQ(QueryInt(*theReaderP, "SELECT COUNT(*) FROM T_ROWS"), 0);
}

TEST_F(StandInClientTest, LogOffCommitsTheOpenWork)
{
    const auto theReaderP = LogOn();
    {
        // The writer lives only in this block and never calls commit. The reader must find row 7
        // once the block has ended.
        const auto theWriterP = LogOn();
        ASSERT_EQ(theWriterP->Run(theRowsTableP), 0);
        ASSERT_EQ(theWriterP->Run("INSERT INTO T_ROWS (ID) VALUES (7)"), 0);
    }
    EXPECT_EQ(QueryInt(*theReaderP, "SELECT ID FROM T_ROWS"), 7);
}

// Every external type the back end binds and defines, with values and NULLs.
class StandInValuesTest : public StandInClientTest {
protected:
    void SetUp() override
    {
        StandInClientTest::SetUp();
        // The session is opened anew for each test and shared by InsertRow and the test body, so
        // both work in the same transaction and the rows need no commit to be seen.
        itsSessionP = LogOn();
        ASSERT_EQ(itsSessionP->Run("create table T_VALUES (ID number(10) not null, I number(10), F float(126), "
                                   "S varchar2(40), D date)"),
                  0);
    }

    // Inserts one row through binds of every type; a negative indicator makes
    // that value NULL.
    int InsertRow(std::int32_t prmId, std::int32_t prmInt, double prmDouble, const char* prmTextP,
                  const unsigned char* prmDateP, OracleIndicator prmNull)
    {
        // ID and the text are bound without an indicator: ID is never NULL, and the text becomes
        // NULL only by being empty. One negative prmNull therefore makes I, F and D NULL together.
        // The return value is the code of the execute, and the row count is checked against it.
        StandInTestCursor theCursor(*itsSessionP);
        char theText[41] = {};
        // One byte less than the buffer is copied, so the last byte stays zero and a text of more
        // than 40 characters is cut, not left unterminated.
        std::strncpy(theText, prmTextP, sizeof theText - 1);
        unsigned char theDate[ORACLE_DATE_SIZE] = {};
        // Without a date the buffer stays all zero, which is no valid date, so a caller that
        // passes null must also pass a negative indicator.
        if (prmDateP != nullptr)
            std::memcpy(theDate, prmDateP, sizeof theDate);
        std::int32_t theIndicatorWord = prmNull; // the library's 32-bit word; the client reads 16 bits of it
        theCursor.Parse("INSERT INTO T_VALUES (ID,I,F,S,D) VALUES (:1,:2,:3,:4,:5)");
        theCursor.Bind(1, &prmId, sizeof prmId, ORACLE_TYPE_INTEGER);
        theCursor.Bind(2, &prmInt, sizeof prmInt, ORACLE_TYPE_INTEGER, &prmNull);
        theCursor.Bind(3, &prmDouble, sizeof prmDouble, ORACLE_TYPE_FLOAT, &prmNull);
        theCursor.Bind(4, theText, sizeof theText, ORACLE_TYPE_STRING);
        theCursor.Bind(5, theDate, ORACLE_DATE_SIZE, ORACLE_TYPE_DATE, reinterpret_cast<OracleIndicator*>(&theIndicatorWord));
        const int theResult = theCursor.Execute();
        EXPECT_EQ(theCursor.RowsProcessed(), theResult == 0 ? 1u : 0u);
        return theResult;
    }

    std::unique_ptr<StandInTestSession> itsSessionP;
};

TEST_F(StandInValuesTest, EveryBindAndDefineTypeCarriesValuesAndNulls)
{
    ASSERT_EQ(InsertRow(1, -42, 0.25, "it's text", theLastSecondOf1999, 0), 0);
    // The second row is NULL in all four columns: I, F and D through the indicator -1, S through
    // its empty text.
    ASSERT_EQ(InsertRow(2, 0, 0, "", nullptr, -1), 0);

    StandInTestCursor theCursor(*itsSessionP);
    std::int32_t theInt = 0;
    double theDouble = 0;
    char theText[41] = {};
    unsigned char theDate[ORACLE_DATE_SIZE] = {};
    std::int32_t theIndicators[4] = {}; // the library's 32-bit words
    // Hands out the address of a 32-bit word as that of a 16-bit indicator, the way the library
    // does it.
    auto theIndicator = [&](int prmIndex) { return reinterpret_cast<OracleIndicator*>(&theIndicators[prmIndex]); };
    ASSERT_EQ(theCursor.Parse("SELECT I,F,S,D FROM T_VALUES ORDER BY ID"), 0);
    theCursor.Define(1, &theInt, sizeof theInt, ORACLE_TYPE_INTEGER, theIndicator(0));
    theCursor.Define(2, &theDouble, sizeof theDouble, ORACLE_TYPE_FLOAT, theIndicator(1));
    theCursor.Define(3, theText, sizeof theText, ORACLE_TYPE_STRING, theIndicator(2));
    theCursor.Define(4, theDate, sizeof theDate, ORACLE_TYPE_DATE, theIndicator(3));
    ASSERT_EQ(theCursor.Execute(), 0);

    ASSERT_EQ(theCursor.Fetch(), 0);
    EXPECT_EQ(theInt, -42);
    EXPECT_EQ(theDouble, 0.25);
    EXPECT_STREQ(theText, "it's text");
    EXPECT_EQ(std::memcmp(theDate, theLastSecondOf1999, sizeof theDate), 0);
    // Only the low 16 bits are compared, because that is all the client writes. For a NULL the
    // word would hold 65535 on a little-endian machine, and only the cast turns that into -1.
    for (const std::int32_t theWord : theIndicators)
        EXPECT_EQ(static_cast<std::int16_t>(theWord), 0);

    // The empty text is NULL, as on Oracle.
    ASSERT_EQ(theCursor.Fetch(), 0);
    for (const std::int32_t theWord : theIndicators)
        EXPECT_EQ(static_cast<std::int16_t>(theWord), -1);
    // The count runs over the whole cursor and not over the last fetch; the fetch that finds no
    // more data leaves it at 2.
    EXPECT_EQ(theCursor.RowsProcessed(), 2u);

    EXPECT_EQ(theCursor.Fetch(), ORACLE_NO_DATA);
    EXPECT_EQ(theCursor.ReturnCode(), ORACLE_NO_DATA);
    EXPECT_EQ(theCursor.RowsProcessed(), 2u);
}

TEST_F(StandInValuesTest, ANullWithoutIndicatorIsFetchedWith1405)
{
    ASSERT_EQ(InsertRow(1, 0, 0, "", nullptr, -1), 0);
    StandInTestCursor theCursor(*itsSessionP);
    // The 99 is a marker: a NULL without an indicator counts as a fetched row but must leave the
    // variable as it was.
    std::int32_t theInt = 99;
    ASSERT_EQ(theCursor.Parse("SELECT I FROM T_VALUES"), 0);
    theCursor.Define(1, &theInt, sizeof theInt, ORACLE_TYPE_INTEGER);
    ASSERT_EQ(theCursor.Execute(), 0);
    EXPECT_EQ(theCursor.Fetch(), ORACLE_NULL_FETCHED);
    EXPECT_EQ(theCursor.RowsProcessed(), 1u);
    EXPECT_EQ(theInt, 99);
}

TEST_F(StandInValuesTest, TextsAreCutToTheBufferWithTheFullLengthInTheIndicator)
{
    ASSERT_EQ(InsertRow(1, 0, 0, "abcdefghij", theLastSecondOf1999, 0), 0);
    StandInTestCursor theCursor(*itsSessionP);
    // Five bytes hold four characters and the closing zero, so "abcdefghij" arrives as "abcd".
    // Fetch still returns 0, and the indicator gives the full length of 10 as the only sign of the
    // cut.
    char theText[5] = {};
    OracleIndicator theIndicator = 0;
    ASSERT_EQ(theCursor.Parse("SELECT S FROM T_VALUES"), 0);
    theCursor.Define(1, theText, sizeof theText, ORACLE_TYPE_STRING, &theIndicator);
    ASSERT_EQ(theCursor.Execute(), 0);
    EXPECT_EQ(theCursor.Fetch(), 0);
    EXPECT_STREQ(theText, "abcd");
    EXPECT_EQ(theIndicator, 10);
}

TEST_F(StandInValuesTest, DatesFollowTheSessionsFormat)
{
    // No TO_DATE is used, so text and date are converted by the session's own format, here on
    // insert, on fetch and in the comparison below.
    ASSERT_EQ(itsSessionP->Run("INSERT INTO T_VALUES (ID,D) VALUES (1,'31/12/1999 23:59:59')"), 0);
    EXPECT_EQ(QueryText(*itsSessionP, "SELECT D FROM T_VALUES"), "31/12/1999 23:59:59");
    EXPECT_EQ(QueryInt(*itsSessionP, "SELECT ID FROM T_VALUES WHERE D = '31/12/1999 23:59:59'"), 1);
    EXPECT_EQ(QueryInt(*itsSessionP, "SELECT ID FROM T_VALUES WHERE D < TO_DATE('2000-01-01','YYYY-MM-DD')"), 1);
    EXPECT_EQ(QueryText(*itsSessionP, "SELECT TO_CHAR(D,'YYYY-MM-DD') FROM T_VALUES"), "1999-12-31");
    // The two-digit year 03 is read as 2003 by RR, and the result comes back in the session's
    // format with the time at midnight.
    EXPECT_EQ(QueryText(*itsSessionP, "SELECT TO_DATE('01-FEB-03','DD-MON-RR') FROM Dual"), "01/02/2003 00:00:00");

    StandInTestCursor theCursor(*itsSessionP);
    // Month 13 passes the parse, because the value is looked at only when the statement runs.
    ASSERT_EQ(theCursor.Parse("SELECT TO_DATE('2000-13-01','YYYY-MM-DD') FROM Dual"), 0);
    EXPECT_EQ(theCursor.Execute(), 1861);
}

TEST_F(StandInValuesTest, SysdateIsTheLocalWallClock)
{
    StandInTestCursor theCursor(*itsSessionP);
    unsigned char theDate[ORACLE_DATE_SIZE] = {};
    ASSERT_EQ(theCursor.Parse("SELECT SYSDATE FROM Dual"), 0);
    theCursor.Define(1, theDate, sizeof theDate, ORACLE_TYPE_DATE);
    ASSERT_EQ(theCursor.Execute(), 0);
    ASSERT_EQ(theCursor.Fetch(), 0);
    // The clock is read after the fetch, so it can be slightly ahead of the fetched date.
    const std::time_t theNow = std::time(nullptr);
    std::tm theLocal{};
    localtime_r(&theNow, &theLocal);
    // Century and year of the century are each stored with 100 added: 119 and 199 give (119 - 100)
    // * 100 + 199 - 100 = 1999. Month and day are stored as they are.
    EXPECT_EQ((theDate[0] - 100) * 100 + theDate[1] - 100, theLocal.tm_year + 1900);
    EXPECT_EQ(theDate[2], theLocal.tm_mon + 1);
    EXPECT_EQ(theDate[3], theLocal.tm_mday);
    // The hour is stored with 1 added, so 24 means 23. The tolerance of one allows for an hour
    // that turns between the query and the reading of the clock.
    EXPECT_NEAR(theDate[4] - 1, theLocal.tm_hour, 1);
}

TEST_F(StandInValuesTest, NumbersUseThePointAsDecimalSeparator)
{
    StandInTestCursor theCursor(*itsSessionP);
    double theValue = 0;
    ASSERT_EQ(theCursor.Parse("SELECT 0.5 FROM Dual"), 0);
    theCursor.Define(1, &theValue, sizeof theValue, ORACLE_TYPE_FLOAT);
    ASSERT_EQ(theCursor.Execute(), 0);
    ASSERT_EQ(theCursor.Fetch(), 0);
    EXPECT_EQ(theValue, 0.5);
}

// The back end's loop for a long value: pieces of at most 64000 bytes, the last
// one marked; the piece types the client asked for are recorded.
std::vector<int> WriteLongInPieces(StandInTestCursor& prmCursor, const std::string& prmValue)
{
    // The cursor must be parsed and bound piecewise before the call. Execute is called again after
    // each piece: it returns one of the two piece codes as long as it wants more data, and 0 when
    // the statement is done. A real error also ends the loop and then fails the check of the
    // result.
    std::vector<int> theAsked;
    OracleClientTable& theClient = StandInTestSession::Client();
    int theResult = prmCursor.Execute();
    std::size_t theOffset = 0;
    while (theResult == ORACLE_NEXT_PIECE || theResult == ORACLE_PIECE_BUFFER) {
        unsigned char thePiece = 0;
        void* theContextP = nullptr;
        std::uint32_t theIteration = 0;
        std::uint32_t theIndex = 0;
        theClient.itsOgetpi(&prmCursor.CDA(), &thePiece, &theContextP, &theIteration, &theIndex);
        // Recorded before the type is changed below, so the list holds what the client asked for
        // and not what it was given.
        theAsked.push_back(thePiece);
        const std::size_t theRemaining = prmValue.size() - theOffset;
        // The client cannot know where the value ends, so the caller marks the last piece. A value
        // of exactly 64000 bytes is already the last piece on the first round.
        if (theRemaining <= 64000)
            thePiece = ORACLE_LAST_PIECE;
        // 150000 bytes go as 64000, 64000 and 22000.
        std::uint32_t theLength = static_cast<std::uint32_t>(std::min<std::size_t>(theRemaining, 64000));
        // Hands over the address of the data and of its length, and the next Execute takes them.
        // Both must therefore stay valid until that call.
        theClient.itsOsetpi(&prmCursor.CDA(), thePiece, const_cast<char*>(prmValue.data() + theOffset), &theLength);
        theOffset += theLength;
        theResult = prmCursor.Execute();
    }
    EXPECT_EQ(theResult, 0);
    // Catches a client that reports success before it has asked for the whole value.
    EXPECT_EQ(theOffset, prmValue.size());
    return theAsked;
}

TEST_F(StandInClientTest, ALongValueGoesInPieces)
{
    const auto theSessionP = LogOn();
    ASSERT_EQ(theSessionP->Run("create table T_NOTES (ID number(10) not null, NOTE long)"), 0);
    // The first size needs three pieces. The second fills one piece exactly and must not lead to a
    // request for an empty second one.
    const struct {
        std::size_t itsSize;
        std::vector<int> itsAsked;
    } theCases[] = {{150000, {ORACLE_FIRST_PIECE, ORACLE_NEXT_PIECE_TYPE, ORACLE_NEXT_PIECE_TYPE}},
                    {64000, {ORACLE_FIRST_PIECE}}};
    std::int32_t theId = 0;
    for (const auto& theCase : theCases) {
        std::string theValue(theCase.itsSize, ' ');
        // The alphabet does not divide 64000 evenly, so the pieces start with different letters:
        // 'a', then 'o' at 64000 and 'c' at 128000. A lost, repeated or swapped piece thus changes
        // the text that is read back.
        for (std::size_t thePos = 0; thePos < theValue.size(); ++thePos)
            theValue[thePos] = static_cast<char>('a' + thePos % 26);
        ++theId;
        StandInTestCursor theInsert(*theSessionP);
        ASSERT_EQ(theInsert.Parse("INSERT INTO T_NOTES (ID,NOTE) VALUES (:1,:2)"), 0);
        theInsert.Bind(1, &theId, sizeof theId, ORACLE_TYPE_INTEGER);
        // The bind gives the total size but no buffer, since the data come later through
        // itsOsetpi.
        ASSERT_EQ(StandInTestSession::Client().itsObindps(&theInsert.CDA(), ORACLE_BIND_PIECEWISE, ":2", -1, nullptr,
                                                          static_cast<std::int32_t>(theValue.size()), ORACLE_TYPE_LONG,
                                                          0, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0, nullptr,
                                                          nullptr, 0, 0),
                  0);
        EXPECT_EQ(WriteLongInPieces(theInsert, theValue), theCase.itsAsked) << theCase.itsSize;
        EXPECT_EQ(theInsert.RowsProcessed(), 1u);

        StandInTestCursor theSelect(*theSessionP);
        // One byte more than the value, for the closing zero of the string type.
        std::vector<char> theRead(theValue.size() + 1);
        ASSERT_EQ(theSelect.Parse("SELECT NOTE FROM T_NOTES WHERE ID = :1"), 0);
        theSelect.Bind(1, &theId, sizeof theId, ORACLE_TYPE_INTEGER);
        theSelect.Define(1, theRead.data(), static_cast<int>(theRead.size()), ORACLE_TYPE_STRING);
        ASSERT_EQ(theSelect.Execute(), 0);
        ASSERT_EQ(theSelect.Fetch(), 0);
        EXPECT_EQ(std::string(theRead.data()), theValue);
    }
}

TEST_F(StandInClientTest, ArrayInsertUpdateAndBlockFetch)
{
    const auto theSessionP = LogOn();
    ASSERT_EQ(theSessionP->Run(theRowsTableP), 0);
    // 60 rows are no multiple of the block of 25 used below, so the last block is a partial one.
    constexpr int theRows = 60;
    constexpr int theNameSize = 16;
    std::int32_t theIds[theRows];
    char theNames[theRows][theNameSize] = {};
    OracleIndicator theNameIndicators[theRows] = {};
    for (int theRow = 0; theRow < theRows; ++theRow) {
        theIds[theRow] = theRow + 1;
        std::snprintf(theNames[theRow], theNameSize, "name %d", theRow + 1);
        // Marks the rows whose ID is a multiple of 7 as NULL: row 6 has ID 7. The check after the
        // fetch uses the same rule on the ID.
        theNameIndicators[theRow] = theRow % 7 == 6 ? -1 : 0;
    }
    StandInTestCursor theInsert(*theSessionP);
    ASSERT_EQ(theInsert.Parse("INSERT INTO T_ROWS (ID,NAME) VALUES (:1,:2)"), 0);
    theInsert.Bind(1, theIds, sizeof theIds[0], ORACLE_TYPE_INTEGER);
    // The size of one element is also the distance from one row to the next, so it must match the
    // second dimension of theNames.
    theInsert.Bind(2, theNames, theNameSize, ORACLE_TYPE_STRING, theNameIndicators);
    ASSERT_EQ(theInsert.ExecuteArray(theRows), 0);
    EXPECT_EQ(theInsert.RowsProcessed(), static_cast<std::uint32_t>(theRows));

    constexpr int theBlock = 25;
    std::int32_t theReadIds[theBlock] = {};
    char theReadNames[theBlock][theNameSize] = {};
    OracleIndicator theReadIndicators[theBlock] = {};
    StandInTestCursor theSelect(*theSessionP);
    ASSERT_EQ(theSelect.Parse("SELECT ID,NAME FROM T_ROWS ORDER BY ID"), 0);
    theSelect.Define(1, theReadIds, sizeof theReadIds[0], ORACLE_TYPE_INTEGER);
    theSelect.Define(2, theReadNames, theNameSize, ORACLE_TYPE_STRING, theReadIndicators);
    ASSERT_EQ(theSelect.Execute(), 0);
    const struct {
        int itsResult;
        std::uint32_t itsTotal;
    } theBlocks[] = {{0, 25}, {0, 50}, {ORACLE_NO_DATA, 60}};
    for (int theBlockIndex = 0; theBlockIndex < 3; ++theBlockIndex) {
        EXPECT_EQ(theSelect.Fetch(theBlock), theBlocks[theBlockIndex].itsResult) << theBlockIndex;
        EXPECT_EQ(theSelect.RowsProcessed(), theBlocks[theBlockIndex].itsTotal) << theBlockIndex;
        // Rows of this block alone: 25, 25, and for the last one 60 - 2 * 25 = 10. Buffer entries
        // beyond that are left over from the block before.
        const int theFetched = static_cast<int>(theBlocks[theBlockIndex].itsTotal) - theBlockIndex * theBlock;
        for (int theRow = 0; theRow < theFetched; ++theRow) {
            const int theId = theBlockIndex * theBlock + theRow + 1;
            EXPECT_EQ(theReadIds[theRow], theId);
            EXPECT_EQ(theReadIndicators[theRow], theId % 7 == 0 ? -1 : 0) << theId;
            // The name buffer is not checked for a NULL, where only the indicator counts.
            if (theId % 7 != 0) {
                EXPECT_EQ(std::string(theReadNames[theRow]), "name " + std::to_string(theId));
            }
        }
    }

    // Rows whose condition matches nothing count as not processed, without an error.
    std::int32_t theUpdateIds[10] = {1, 2, 3, 4, 5, 6, 7, 1001, 1002, 1003};
    StandInTestCursor theUpdate(*theSessionP);
    ASSERT_EQ(theUpdate.Parse("UPDATE T_ROWS SET NAME='changed' WHERE ID=:1"), 0);
    theUpdate.Bind(1, theUpdateIds, sizeof theUpdateIds[0], ORACLE_TYPE_INTEGER);
    EXPECT_EQ(theUpdate.ExecuteArray(10), 0);
    EXPECT_EQ(theUpdate.RowsProcessed(), 7u);
    EXPECT_EQ(QueryInt(*theSessionP, "SELECT COUNT(*) FROM T_ROWS WHERE NAME='changed'"), 7);
}

TEST_F(StandInClientTest, AnArrayInsertStopsAtTheFirstFailingRow)
{
    const auto theSessionP = LogOn();
    ASSERT_EQ(theSessionP->Run(theRowsTableP), 0);
    // The third element repeats the key 2. The two rows before it stay inserted and the 3 after it
    // is not tried, so the count of 2 is also the zero-based index of the failing element.
    std::int32_t theIds[4] = {1, 2, 2, 3};
    StandInTestCursor theInsert(*theSessionP);
    ASSERT_EQ(theInsert.Parse("INSERT INTO T_ROWS (ID) VALUES (:1)"), 0);
    theInsert.Bind(1, theIds, sizeof theIds[0], ORACLE_TYPE_INTEGER);
    EXPECT_EQ(theInsert.ExecuteArray(4), ORACLE_UNIQUE_KEY);
    EXPECT_EQ(theInsert.RowsProcessed(), 2u);
    EXPECT_EQ(QueryInt(*theSessionP, "SELECT COUNT(*) FROM T_ROWS"), 2);
}

// One failing statement with its expected code. The text is compared only at its start, so a case
// can leave out whatever follows. The name becomes part of the test's name.
struct FailureCase {
    const char* itsNameP;
    const char* itsSQLP;
    int itsCode;
    const char* itsTextStartP;
};

// GoogleTest finds this by its name and parameter types and prints the SQL for a failing case,
// where it would otherwise print the raw bytes of the struct.
void PrintTo(const FailureCase& prmCase, std::ostream* prmStreamP) { *prmStreamP << prmCase.itsSQLP; }

class StandInFailureTest : public StandInClientTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(StandInFailureTest, AFailingStatementGivesOraclesCodeAndText)
{
    const auto theSessionP = LogOn();
    // The cases rely on exactly these rows: parent 1, and child 10 that refers to it.
    ASSERT_EQ(theSessionP->Run("create table T_PARENT (PARENTID number(10) not null primary key, NAME varchar2(20) not null)"), 0);
    ASSERT_EQ(theSessionP->Run("create table T_CHILD (CHILDID number(10) not null primary key, PARENTID number(10) "
                               "references T_PARENT (PARENTID))"),
              0);
    ASSERT_EQ(theSessionP->Run("INSERT INTO T_PARENT (PARENTID,NAME) VALUES (1,'one')"), 0);
    ASSERT_EQ(theSessionP->Run("INSERT INTO T_CHILD (CHILDID,PARENTID) VALUES (10,1)"), 0);

    StandInTestCursor theCursor(*theSessionP);
    // The parse must succeed even for the case with broken syntax; the code is expected from
    // Execute.
    ASSERT_EQ(theCursor.Parse(GetParam().itsSQLP), 0);
    EXPECT_EQ(theCursor.Execute(), GetParam().itsCode);
    EXPECT_EQ(theCursor.ReturnCode(), GetParam().itsCode);
    const std::string theText = theSessionP->ErrorText(GetParam().itsCode);
    // A search that may match only at position 0, which makes it a test for the start of the text.
    EXPECT_EQ(theText.rfind(GetParam().itsTextStartP, 0), 0u) << theText;
    // The session must still be usable after the error, and the failed statement must have left
    // the child row alone.
    EXPECT_EQ(QueryInt(*theSessionP, "SELECT COUNT(*) FROM T_CHILD"), 1);
}

// Each entry breaks one rule of the tables set up in the test: parent 1 exists already, parent 5
// does not, and parent 1 cannot be deleted while child 10 refers to it. Statements against missing
// tables or columns, with an unbound variable or with a wrong keyword follow the constraint cases.
const FailureCase theFailures[] = {
    {"UniqueKey", "INSERT INTO T_PARENT (PARENTID,NAME) VALUES (1,'again')", ORACLE_UNIQUE_KEY,
     "ORA-00001: unique constraint violated (UNIQUE constraint failed: T_PARENT.PARENTID)"},
    {"ParentKeyMissing", "INSERT INTO T_CHILD (CHILDID,PARENTID) VALUES (11,5)", ORACLE_PARENT_KEY_MISSING,
     "ORA-02291: integrity constraint violated - parent key not found"},
    {"ChildRecordFound", "DELETE FROM T_PARENT", ORACLE_CHILD_RECORD_FOUND,
     "ORA-02292: integrity constraint violated - child record found"},
    {"NotNull", "INSERT INTO T_PARENT (PARENTID) VALUES (2)", 1400, "ORA-01400: cannot insert NULL"},
    {"NoTable", "SELECT X FROM T_NOWHERE", 942, "ORA-00942: table or view does not exist"},
    {"NoColumn", "SELECT NOWHERE FROM T_PARENT", 904, "ORA-00904: invalid identifier"},
    {"UnboundVariable", "SELECT NAME FROM T_PARENT WHERE PARENTID = :1", 1008, "ORA-01008: not all variables bound"},
    {"Syntax", "SELEKT 1 FROM Dual", 900, "ORA-00900: invalid SQL statement"},
};

INSTANTIATE_TEST_SUITE_P(Statements, StandInFailureTest, ::testing::ValuesIn(theFailures),
                         [](const ::testing::TestParamInfo<FailureCase>& prmInfo) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs each name to be unique within the suite.
                             return std::string(prmInfo.param.itsNameP);
                         });

TEST_F(StandInClientTest, ALockedRowFailsAtOnceWithNowaitAndAfterTheTimeOutWithout)
{
    const auto theHolderP = LogOn();
    const auto theOtherP = LogOn();
    ASSERT_EQ(theHolderP->Run(theRowsTableP), 0);
    ASSERT_EQ(theHolderP->Run("INSERT INTO T_ROWS (ID) VALUES (1)"), 0);
    // The commit makes the row visible to the other session and ends the insert's transaction, so
    // the lock taken next is the only thing that stands in its way.
    ASSERT_EQ(StandInTestSession::Client().itsOcom(&theHolderP->LDA()), 0);
    ASSERT_EQ(theHolderP->Run("SELECT ID FROM T_ROWS WHERE ID = 1 FOR UPDATE NOWAIT"), 0);

    const auto theStart = std::chrono::steady_clock::now();
    EXPECT_EQ(theOtherP->Run("SELECT ID FROM T_ROWS WHERE ID = 1 FOR UPDATE NOWAIT"), ORACLE_ROW_LOCKED);
    EXPECT_EQ(theOtherP->Run("lock table T_ROWS in exclusive mode nowait"), ORACLE_ROW_LOCKED);
    // Both refused NOWAIT statements together must stay under a second, which shows that neither
    // of them waited.
    EXPECT_LT(std::chrono::steady_clock::now() - theStart, std::chrono::milliseconds(1000));
    EXPECT_EQ(theOtherP->ErrorText(ORACLE_ROW_LOCKED).rfind("ORA-00054: resource busy and acquire with NOWAIT", 0), 0u);
    // A plain read is not held up by the lock.
    EXPECT_EQ(QueryInt(*theOtherP, "SELECT COUNT(*) FROM T_ROWS"), 1);
    // Without NOWAIT the statement waits for the lock and gives up with 30006, a different code
    // from the refusal at once.
    EXPECT_EQ(theOtherP->Run("UPDATE T_ROWS SET NAME='x'"), 30006);
    // Measured from the same start as above, so the two seconds include the short NOWAIT attempts.
    EXPECT_GE(std::chrono::steady_clock::now() - theStart, std::chrono::milliseconds(2000));

    // The holder's commit releases the lock, and the same two statements that were refused now
    // succeed.
    ASSERT_EQ(StandInTestSession::Client().itsOcom(&theHolderP->LDA()), 0);
    EXPECT_EQ(theOtherP->Run("SELECT ID FROM T_ROWS WHERE ID = 1 FOR UPDATE NOWAIT"), 0);
    EXPECT_EQ(theOtherP->Run("lock table T_ROWS in exclusive mode nowait"), 0);
    // A table that does not exist gives 942 and not the code for a lock.
    EXPECT_EQ(theOtherP->Run("lock table T_NOWHERE in exclusive mode nowait"), 942);
}

TEST_F(StandInClientTest, AnOuterJoinKeepsTheRowsWithoutPartner)
{
    const auto theSessionP = LogOn();
    ASSERT_EQ(theSessionP->Run("create table T_PARENT (PARENTID number(10) not null primary key, NAME varchar2(20))"), 0);
    ASSERT_EQ(theSessionP->Run("create table T_CHILD (CHILDID number(10) not null, PARENTID number(10))"), 0);
    ASSERT_EQ(theSessionP->Run("INSERT INTO T_PARENT (PARENTID,NAME) VALUES (1,'one')"), 0);
    ASSERT_EQ(theSessionP->Run("INSERT INTO T_CHILD (CHILDID,PARENTID) VALUES (10,1)"), 0);
    // Child 20 has no parent, so it is the row that tells the outer join from the plain one.
    ASSERT_EQ(theSessionP->Run("INSERT INTO T_CHILD (CHILDID,PARENTID) VALUES (20,NULL)"), 0);
    // The (+) stands on the parent's side, so children without a parent are kept: 2 rows here,
    // against 1 for the same join without it at the end.
    EXPECT_EQ(QueryInt(*theSessionP, "SELECT COUNT(*) FROM T_CHILD,T_PARENT WHERE T_CHILD.PARENTID = T_PARENT.PARENTID(+)"), 2);
    EXPECT_EQ(QueryText(*theSessionP, "SELECT T_PARENT.NAME FROM T_CHILD,T_PARENT WHERE T_CHILD.CHILDID = 20 AND "
                                      "T_CHILD.PARENTID = T_PARENT.PARENTID(+)"),
              "(null)");
    EXPECT_EQ(QueryInt(*theSessionP, "SELECT COUNT(*) FROM T_CHILD,T_PARENT WHERE T_CHILD.PARENTID = T_PARENT.PARENTID"), 1);
}

TEST_F(StandInClientTest, TheCatalogViewsDescribeTheSchema)
{
    const auto theSessionP = LogOn();
    EXPECT_EQ(QueryText(*theSessionP, "SELECT COLUMN_NAME FROM USER_TAB_COLUMNS WHERE TABLE_NAME='M_SEQUENCE' AND COLUMN_ID=2"),
              "CURVAL");
    // Asking for a third column shows that M_SEQUENCE has two, and that a missing row is told
    // apart from a NULL.
    EXPECT_EQ(QueryText(*theSessionP, "SELECT COLUMN_NAME FROM USER_TAB_COLUMNS WHERE TABLE_NAME='M_SEQUENCE' AND COLUMN_ID=3"),
              "(no row)");
    // The views must be found under lower-case names too, and upper() must turn the given names
    // into the stored upper-case form.
    EXPECT_EQ(QueryInt(*theSessionP, "SELECT COUNT(*) FROM user_tab_columns WHERE table_name=upper('m_sequence') AND "
                                     "column_name=upper('curval')"),
              1);
    EXPECT_EQ(QueryInt(*theSessionP, "SELECT COUNT(*) FROM user_tables WHERE TABLE_NAME='M_NOTE'"), 1);
    EXPECT_NE(QueryText(*theSessionP, "SELECT BANNER FROM V$VERSION WHERE BANNER like '%Oracle%'").find("8.1"),
              std::string::npos);
    // The primary key's column is found in two steps: first the constraint's name by table, then
    // the column by that name.
    EXPECT_EQ(QueryText(*theSessionP, "SELECT constraint_name FROM user_constraints WHERE constraint_type = 'P' AND "
                                      "table_name = 'M_SEQUENCE'"),
              "M_SEQUENCE_PK");
    EXPECT_EQ(QueryText(*theSessionP, "SELECT column_name FROM user_cons_columns WHERE constraint_name = 'M_SEQUENCE_PK'"),
              "TABLENAME");
}

TEST_F(StandInClientTest, ForeignKeysCanBeDisabledAndEnabled)
{
    const auto theSessionP = LogOn();
    ASSERT_EQ(theSessionP->Run("create table T_PARENT (PARENTID number(10) not null primary key)"), 0);
    ASSERT_EQ(theSessionP->Run("create table T_CHILD (CHILDID number(10) not null, PARENTID number(10) references "
                               "T_PARENT (PARENTID))"),
              0);
    const std::string theName =
        QueryText(*theSessionP, "SELECT constraint_name FROM user_constraints WHERE constraint_type = 'R' AND "
                                "table_name = 'T_CHILD' ORDER BY constraint_type");
    ASSERT_EQ(theName, "T_CHILD_FK0");
    const std::string theStatus = "SELECT status FROM user_constraints WHERE constraint_name = '" + theName + "'";
    EXPECT_EQ(QueryText(*theSessionP, theStatus), "ENABLED");

    EXPECT_EQ(theSessionP->Run("alter table T_CHILD disable constraint " + theName + " cascade "), 0);
    EXPECT_EQ(QueryText(*theSessionP, theStatus), "DISABLED");
    // Parent 5 does not exist; the insert passes only because the constraint is disabled.
    EXPECT_EQ(theSessionP->Run("INSERT INTO T_CHILD (CHILDID,PARENTID) VALUES (1,5)"), 0);
    // Enabling checks the rows already stored. The orphan from the line above makes it fail with
    // 2298, and the constraint must stay disabled.
    EXPECT_EQ(theSessionP->Run("alter table t_child enable constraint " + theName), 2298);
    EXPECT_EQ(QueryText(*theSessionP, theStatus), "DISABLED");
    ASSERT_EQ(theSessionP->Run("DELETE FROM T_CHILD"), 0);
    EXPECT_EQ(theSessionP->Run("alter table t_child enable constraint " + theName), 0);
    EXPECT_EQ(QueryText(*theSessionP, theStatus), "ENABLED");
    // The same insert that passed before is now refused, so the status in the view matches what is
    // enforced.
    EXPECT_EQ(theSessionP->Run("INSERT INTO T_CHILD (CHILDID,PARENTID) VALUES (1,5)"), ORACLE_PARENT_KEY_MISSING);
    EXPECT_EQ(theSessionP->Run("alter table T_CHILD disable constraint NO_SUCH_CONSTRAINT"), 2431);
}

TEST_F(StandInClientTest, AnIndexCanBeReadDroppedAndCreatedAgain)
{
    const auto theSessionP = LogOn();
    ASSERT_EQ(theSessionP->Run(theRowsTableP), 0);
    ASSERT_EQ(theSessionP->Run("CREATE UNIQUE INDEX T_ROWS_NAME ON T_ROWS (NAME ASC, ID ASC) TABLESPACE USERS "
                               "STORAGE (PCTINCREASE 0)"),
              0);
    StandInTestCursor theCursor(*theSessionP);
    // Six columns of up to 30 characters each, with room for the closing zero. All are fetched as
    // text, also the number PCT_INCREASE.
    char theColumns[6][31] = {};
    ASSERT_EQ(theCursor.Parse("SELECT i.INDEX_NAME, i.TABLE_NAME, i.UNIQUENESS, i.TABLESPACE_NAME, i.PCT_INCREASE, "
                              "c.COLUMN_NAME FROM user_indexes i, user_ind_columns c WHERE i.INDEX_NAME='T_ROWS_NAME' "
                              "AND i.INDEX_NAME = c.INDEX_NAME"),
              0);
    for (int thePosition = 1; thePosition <= 6; ++thePosition)
        theCursor.Define(thePosition, theColumns[thePosition - 1], 31, ORACLE_TYPE_STRING);
    ASSERT_EQ(theCursor.Execute(), 0);
    std::string theRows;
    // The join gives one row for each column of the index, so the index on NAME and ID yields two
    // rows that differ only in the last field.
    while (theCursor.Fetch() == 0) {
        for (const char* theColumnP : theColumns)
            theRows += std::string(theColumnP) + " ";
        theRows += "| ";
    }
    EXPECT_EQ(theRows, "T_ROWS_NAME T_ROWS UNIQUE USERS 0 NAME | T_ROWS_NAME T_ROWS UNIQUE USERS 0 ID | ");

    // After the drop the index must also be gone from the catalog view, not only from the table.
    ASSERT_EQ(theSessionP->Run("DROP INDEX T_ROWS_NAME"), 0);
    EXPECT_EQ(QueryText(*theSessionP, "SELECT INDEX_NAME FROM user_indexes WHERE INDEX_NAME='T_ROWS_NAME'"), "(no row)");
    EXPECT_EQ(theSessionP->Run("TRUNCATE TABLE T_ROWS DROP STORAGE"), 0);
}

TEST_F(StandInClientTest, TheSchemaUpgradeDefinitionsRun)
{
    const auto theSessionP = LogOn();
    const std::string theExists = "SELECT COUNT(*) FROM user_tab_columns WHERE table_name=upper('m_oneshot') AND "
                                  "column_name=upper('EXTRA')";
    // This row is stored before the column is added, so that the default has an existing row to
    // fill; EXTRA is later read from it as 0.
    EXPECT_EQ(theSessionP->Run("INSERT INTO M_ONESHOT (ONESHOTNUMBER,APPLIED) VALUES (99,0)"), 0);
    EXPECT_EQ(theSessionP->Run("alter table M_ONESHOT add EXTRA number(10) default 0 not null"), 0);
    EXPECT_EQ(QueryInt(*theSessionP, theExists), 1);
    EXPECT_EQ(QueryInt(*theSessionP, "SELECT EXTRA FROM M_ONESHOT WHERE ONESHOTNUMBER = 99"), 0);
    EXPECT_EQ(theSessionP->Run("alter table M_ONESHOT drop column EXTRA"), 0);
    EXPECT_EQ(QueryInt(*theSessionP, theExists), 0);

    EXPECT_EQ(theSessionP->Run("create table T_OLD (A number(10) not null) tablespace KXV_DATA storage (pctincrease 50)"), 0);
    EXPECT_EQ(theSessionP->Run("rename T_OLD to T_OLD_TMP"), 0);
    EXPECT_EQ(theSessionP->Run("drop table T_OLD_TMP cascade constraints"), 0);
    // The pattern covers the old and the new name, so a table left behind by the rename or by the
    // drop would be counted.
    EXPECT_EQ(QueryInt(*theSessionP, "SELECT COUNT(*) FROM user_tables WHERE TABLE_NAME LIKE 'T_OLD%'"), 0);
    EXPECT_EQ(theSessionP->Run("SET TRANSACTION ISOLATION LEVEL SERIALIZABLE"), 0);
}

// A definition commits the open work first, as on Oracle.
TEST_F(StandInClientTest, ADefinitionCommitsTheOpenWork)
{
    const auto theSessionP = LogOn();
    // Left uncommitted on purpose: the definition that follows is what has to commit it.
    ASSERT_EQ(theSessionP->Run("INSERT INTO M_ONESHOT (ONESHOTNUMBER,APPLIED) VALUES (99,0)"), 0);
    ASSERT_EQ(theSessionP->Run(theRowsTableP), 0);
    // Nothing is left to roll back by now. If the row had been undone, the query below would
    // return -1 and not the stored 0.
    ASSERT_EQ(StandInTestSession::Client().itsOrol(&theSessionP->LDA()), 0);
    EXPECT_EQ(QueryInt(*theSessionP, "SELECT APPLIED FROM M_ONESHOT WHERE ONESHOTNUMBER = 99"), 0);
}

} // namespace
