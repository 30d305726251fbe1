// An operation with its tool requirements and their members through the
// exports, as the C client (client/ToolReqClient.c) keeps and reads them, on
// the program's database of the kind under test.
#include "ApiTestSession.h"
#include "DatabaseFixture.h"
#include "ToolReqClient.h"
#include "orvane.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Takes one operation through create, read, change, remove and destroy by way of the C client, and
// checks each stage through the client's own read and through SQL run beside it. SetUp picks the
// database kind before it builds the login, then writes the model and the tools that the members
// name. Read turns the client's text into a sorted form that can be compared whole, and hands back
// the report instead when the read fails, so the failure shows in the comparison. TearDown clears
// by code prefix and model ID, so it needs nothing from a test that stopped half way.
constexpr std::int32_t FIRST_TOOL_ID = 900441;
// The same number as the first tool, but a row of M_RSCMODEL and not of M_RESOURCE, so the two do
// not collide. A member line shows a tool in its first field and a model in its second.
constexpr std::int32_t TOOL_MODEL_ID = 900441;

const std::string CLIENT_OPERATIONS = "SELECT OPERATIONID FROM M_OPERATION WHERE CODE LIKE 'TQCLIENT%'";
// Built from the string above at start-up, so it must stay below it: strings at this level are
// initialised in the order they are defined.
const std::string CLIENT_TOOL_REQS = "SELECT TOOLREQID FROM M_TOOLREQ WHERE OPERATIONID IN (" + CLIENT_OPERATIONS + ")";

class ToolReqClientTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        // The call takes no login, so the setting reaches beyond this test; TearDown puts it back
        // to ODBC.
        BRSetDBMSType(Database().IsOracle() ? BR_DBMS_ORACLE : BR_DBMS_ODBC);
        itsLogin = ClientLogin(Database());
        Rows("INSERT INTO M_RSCMODEL (RSCMODELID, CODE, RSCMODELTYPE) VALUES (" + std::to_string(TOOL_MODEL_ID)
             + ", 'TQCLIENTMODEL', 2)");
        // Writes the tools 900441 to 900443, with codes from TQCLIENTRSC900441 on.
        for (std::int32_t theID = FIRST_TOOL_ID; theID < FIRST_TOOL_ID + 3; ++theID)
            Rows("INSERT INTO M_RESOURCE (RESOURCEID, CODE, RSCTYPE) VALUES (" + std::to_string(theID)
                 + ", 'TQCLIENTRSC" + std::to_string(theID) + "', 2)");
    }

    void TearDown() override
    {
        BRSetDBMSType(BR_DBMS_ODBC);
        // The leading 0 keeps the IN list filled: without notes it reads "IN (0)", with note 57
        // "IN (0, 57)". The IDs are collected before the operations go, as nothing else here leads
        // to the notes.
        std::string theNotes = "0";
        std::istringstream theNoteIDs(Rows("SELECT NOTEID FROM M_OPERATION WHERE CODE LIKE 'TQCLIENT%'"));
        for (std::string theNoteID; std::getline(theNoteIDs, theNoteID);)
            theNotes += theNoteID.empty() ? "" : ", " + theNoteID;
        // Members and requirements are found through their operation, so they are deleted before
        // it; the notes follow once no operation names them.
        Database().RunClient("DELETE FROM M_RSCMODELLIST WHERE TOOLREQID IN (" + CLIENT_TOOL_REQS
                             + ") OR RSCMODELID = " + std::to_string(TOOL_MODEL_ID) + "; DELETE FROM M_TOOLREQ WHERE "
                             "TOOLREQID IN (" + CLIENT_TOOL_REQS + "); DELETE FROM M_OPERATION WHERE CODE LIKE "
                             "'TQCLIENT%'; DELETE FROM M_NOTE WHERE NOTEID IN (" + theNotes + "); DELETE FROM "
                             "M_RESOURCE WHERE CODE LIKE 'TQCLIENTRSC%'; DELETE FROM M_RSCMODEL WHERE RSCMODELID = "
                             + std::to_string(TOOL_MODEL_ID) + ";");
    }

    // Adds the closing semicolon, so the last statement passed in carries none. The answer has a
    // line for each row, such as "0\n" for a count.
    std::string Rows(const std::string& prmSelect) { return Database().RunClient(prmSelect + ";"); }

    // The operation as the client reads it: its first line, then each tool
    // requirement with its members, requirements and members sorted, as the
    // lists keep no order.
    std::string Read(std::int32_t prmID)
    {
        std::array<char, 4096> theText{};
        if (ToolReqClientRead(&itsLogin, prmID, theText.data(), static_cast<int>(theText.size()), Report(),
                              ReportSize())
            != 0)
            return Report();
        std::istringstream theLines(theText.data());
        std::string theResult;
        std::getline(theLines, theResult);
        std::vector<std::vector<std::string>> theToolReqs;
        for (std::string theLine; std::getline(theLines, theLine);) {
            // The test for an empty list lets back() work even if the first line after the
            // operation is not a "toolreq" line.
            if (theLine.starts_with("toolreq") || theToolReqs.empty())
                theToolReqs.emplace_back();
            theToolReqs.back().push_back(theLine);
        }
        for (auto& theToolReq : theToolReqs)
            std::sort(theToolReq.begin() + 1, theToolReq.end());
        // Groups compare line by line from their head, so "toolreq 1|1|1" comes before "toolreq
        // 3|1|1".
        std::sort(theToolReqs.begin(), theToolReqs.end());
        for (const auto& theToolReq : theToolReqs) {
            for (const std::string& theLine : theToolReq)
                theResult += "\n" + theLine;
        }
        return theResult + "\n";
    }

    ApiClientLogin itsLogin{};
    std::array<char, 1024> itsReport{};
    char* Report() { return itsReport.data(); }
    int ReportSize() const { return static_cast<int>(itsReport.size()); }
};

TEST_F(ToolReqClientTest, AnOperationsToolRequirementsAreCreatedReadChangedAndDeleted)
{
    const ToolReqClientOperation theOperation{"TQCLIENT1", "Drilling", 0, 10, 60, "Bench 4"};
    // The first member names a tool and no model, the second a model and no tool.
    const std::array<ToolReqClientMember, 2> theMembers{
        {{FIRST_TOOL_ID, 0, 1, 0, 0}, {0, TOOL_MODEL_ID, 2, 1, 1}}};
    std::int32_t theID = 0;
    ASSERT_EQ(ToolReqClientCreate(&itsLogin, &theOperation, 2, theMembers.data(), static_cast<int>(theMembers.size()),
                                  &theID, Report(), ReportSize()),
              0)
        << Report();
    ASSERT_GT(theID, 0);
    EXPECT_EQ(Read(theID), "TQCLIENT1|Drilling|0|10|60|Bench 4\ntoolreq 2|1|1\n"
                           "member 0|900441|2|1|1|1|1|1\nmember 900441|0|1|0|0|1|1|1\n");

    // Both members give way to the tools 900442 and 900443, while tool 900441 moves to a
    // requirement that the same call adds.
    const std::array<ToolReqClientMember, 2> theChanged{
        {{FIRST_TOOL_ID + 1, 0, 1, 0, 0}, {FIRST_TOOL_ID + 2, 0, 1, 1, 2}}};
    const ToolReqClientMember theAdded{FIRST_TOOL_ID, 0, 1, 0, 0};
    ASSERT_EQ(ToolReqClientChange(&itsLogin, theID, 3, theChanged.data(), static_cast<int>(theChanged.size()),
                                  &theAdded, Report(), ReportSize()),
              0)
        << Report();
    EXPECT_EQ(Read(theID), "TQCLIENT1|Drilling|0|10|60|Bench 4\ntoolreq 1|1|1\nmember 900441|0|1|0|0|1|1|1\n"
                           "toolreq 3|1|1\nmember 900442|0|1|0|0|1|1|1\nmember 900443|0|1|1|2|1|1|1\n");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_RSCMODELLIST WHERE RSCMODELID = " + std::to_string(TOOL_MODEL_ID)), "0\n")
        << "the member replaced is deleted";

    // The text "1" picks the added requirement; the one changed to 3 must stay untouched with both
    // its members.
    ASSERT_EQ(ToolReqClientRemove(&itsLogin, theID, "1", Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(Read(theID), "TQCLIENT1|Drilling|0|10|60|Bench 4\ntoolreq 3|1|1\nmember 900442|0|1|0|0|1|1|1\n"
                           "member 900443|0|1|1|2|1|1|1\n");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_RSCMODELLIST WHERE RESOURCEID = " + std::to_string(FIRST_TOOL_ID)), "0\n")
        << "the removed requirement's member is deleted";

    // Read before the destroy, because the query goes through M_OPERATION and finds nothing once
    // the operation is gone. One requirement is left by now, so the first line is its ID.
    const std::string theToolReqs = Rows(CLIENT_TOOL_REQS);
    ASSERT_EQ(ToolReqClientDestroy(&itsLogin, theID, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_OPERATION WHERE CODE LIKE 'TQCLIENT%'"), "0\n");
    const std::string theToolReqID = theToolReqs.substr(0, theToolReqs.find('\n'));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_TOOLREQ WHERE TOOLREQID = " + theToolReqID), "0\n");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_RSCMODELLIST WHERE TOOLREQID = " + theToolReqID), "0\n");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_RESOURCE WHERE CODE LIKE 'TQCLIENTRSC%'"), "3\n") << "the tools stay";
}

} // namespace
