// The copy of a process: its stored routing repeated under new identities,
// a block's operation duplicated under a formed code when the block asks
// for it, and the duplicate under a new code in the database.
#include "ProcessCopyFixture.h"

#include "BRAltBlockGroup.h"
#include "BRAltBlockRoute.h"
#include "BROperation.h"
#include "BRProcessRoutingView.h"
#include "DBTransaction.h"
#include "MCOREexception.h"
#include "ThrownText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <cstring>
#include <set>
#include <string>

namespace {

// Copies a process in three ways and compares the copy with its source. DatabaseDuplicate writes
// the copy to the database, and Duplicated runs it in a transaction that keeps the new process and
// a duplicated operation together or undoes both. GenerateCopy builds a new, unsaved process from
// the stored rows, while GenericClone also carries over what was set on the source object in
// memory. What a test expects unchanged is read before the copy is made, and rows changed by SQL
// are written before Load.
class ProcessDuplicateTest : public ProcessCopyTest {
protected:
    // In a transaction of its own, kept when the copy was made, as the
    // client's export runs it.
    bool Duplicated(BRProcess& prmSource, const char* prmCodeP, SQLNullableLong& prmNewID)
    {
        DBTransaction theScope(Session());
        const bool theMade = prmSource.DatabaseDuplicate(prmCodeP, prmNewID);
        if (theMade)
            theScope.Commit();
        else
            theScope.Rollback();
        return theMade;
    }
    // The operation's columns that a new operation takes from its defaults.
    std::string OperationValues(const std::string& prmWhere)
    {
        // Two operations are compared as text, so the ID and CODE, which differ anyway, are left
        // out. NOTEID is in: two operations with notes of their own would not match.
        return Rows("SELECT MFGPROCTYPEID, DESCRIPTION, STDCOST, REJECTMULTIPLIER, REJECTCONSTANT, PERISHWITHINOPR,"
                    " PERISHBETWEENOPR, TRANSFERLOTQTY, TRANSFERDELAY, STDRATEQTY, STDRATEDURATION, FIXEDDURATION,"
                    " WORKTEAMLOTSIZE, WORKTEAMMINQTY, MAXPRLLWORKTEAM, OPRTYPE, DELAYTYPE, SAVESETUP, CYCLETYPERATE,"
                    " QTYEACHLOT, WHOLEQTYLOT, NUMBEROFLOTS, COUNTPOINT, TRANSFERPERCENTAGE, CAPACITYUSED, ERPRATES,"
                    " NOTEID, PICTUREID FROM M_OPERATION WHERE " + prmWhere);
    }
    std::string TeamsOf(const std::string& prmOperationWhere)
    {
        return Rows("SELECT QUALIFIEDTEAMID, PRODRATEQTY, PRODRATEDURATION, FIXEDDURATION, SETUPDURATION, CAPACITYUSED"
                    " FROM M_QUALTEAMLIST WHERE OPERATIONID IN (SELECT OPERATIONID FROM M_OPERATION WHERE "
                    + prmOperationWhere + ") ORDER BY QUALIFIEDTEAMID");
    }
};

// Gives the structure expected of a copy, in which the block that asks for a duplicate performs it
// under another code. The bars on both sides make PPKNEAD match as a whole column and not inside
// BAKING-PPKNEAD. The first match alone is replaced, and a text without the code comes back
// unchanged.
std::string WithOperationCode(std::string prmStructure, const std::string& prmFrom, const std::string& prmTo)
{
    const std::string theFrom = "|" + prmFrom + "|";
    const std::size_t thePlace = prmStructure.find(theFrom);
    if (thePlace != std::string::npos)
        prmStructure.replace(thePlace, theFrom.size(), "|" + prmTo + "|");
    return prmStructure;
}

TEST_F(ProcessDuplicateTest, RepeatsTheStoredRoutingUnderTheNewCode)
{
    const std::string theStructure = Structure(ID(BAKING));
    const std::string theRecord = Record(ID(BAKING));
    const MCEnvelope<BRProcess> theSourceE = Load(BAKING);
    SQLNullableLong theNewID;
    ASSERT_TRUE(Duplicated(*theSourceE.GetPtr(), "PPCOPY", theNewID)) << ErrorText(*theSourceE.GetPtr());

    EXPECT_EQ(ProcessWithCode("PPCOPY"), theNewID);
    EXPECT_EQ(Structure(theNewID), WithOperationCode(theStructure, "PPKNEAD", "BAKING-PPKNEAD"))
        << "every row again, KNEAD performing the duplicate of its operation";
    EXPECT_EQ(Record(theNewID), theRecord);
    // The source has a DEFAULTRANGE of 1 and the copy starts at 0, so the column is checked apart
    // from the record.
    EXPECT_EQ(Rows("SELECT DEFAULTRANGE FROM M_PROCESS WHERE PROCESSID = " + std::to_string(theNewID.Value())), "0\n");
    // Joining on NOTEID pairs the two processes when they share a note, so a count of 0 means that
    // they do not. The next check does the same for every pair of a source block and a copied
    // block.
    EXPECT_EQ(Count("M_PROCESS p JOIN M_PROCESS c ON c.NOTEID = p.NOTEID",
                    "p.PROCESSID = 700001 AND c.PROCESSID = " + std::to_string(theNewID.Value())),
              "0\n")
        << "a note of its own";
    EXPECT_EQ(Count("M_OPERATIONBLOCK c JOIN M_OPERATIONBLOCK s ON s.NOTEID = c.NOTEID",
                    "s.PROCESSID = 700001 AND c.PROCESSID = " + std::to_string(theNewID.Value())),
              "0\n");

    EXPECT_EQ(Structure(ID(BAKING)), theStructure) << "the source stays as it was";
    EXPECT_EQ(Record(ID(BAKING)), theRecord);
    EXPECT_EQ(Rows("SELECT DEFAULTRANGE, CODE FROM M_PROCESS WHERE PROCESSID = 700001"), "1|BAKING\n");
}

TEST_F(ProcessDuplicateTest, DuplicatedOperationStartsFromDefaultsWithItsTeams)
{
    // PPFRESH gets nothing but a code, so its row holds what a new operation has by default. It is
    // the yardstick for the duplicate, which spares the test a list of default values.
    const MCEnvelope<BROperation> theFreshE(BROperation::Create(Session()));
    std::strcpy(theFreshE->Record().Code, "PPFRESH");
    ASSERT_TRUE(theFreshE->Post(BRBaseObj::SKIP_VALIDATIONS)) << ErrorText(*theFreshE.GetPtr());
    Session()->Commit();
    const MCEnvelope<BRProcess> theSourceE = Load(BAKING);
    SQLNullableLong theNewID;
    ASSERT_TRUE(Duplicated(*theSourceE.GetPtr(), "PPCOPY", theNewID)) << ErrorText(*theSourceE.GetPtr());

    EXPECT_EQ(OperationValues("CODE = 'BAKING-PPKNEAD'"), OperationValues("CODE = 'PPFRESH'"));
    // Team 746001 with 5 per 60, no fixed duration, a setup of 30 and a capacity of 1. The team
    // comes along, but the tool requirement and the default setup do not, and the source operation
    // keeps both.
    EXPECT_EQ(TeamsOf("CODE = 'BAKING-PPKNEAD'"), "746001|5|60|0|30|1\n");
    EXPECT_EQ(Count("M_TOOLREQ", "OPERATIONID IN (SELECT OPERATIONID FROM M_OPERATION WHERE CODE = 'BAKING-PPKNEAD')"),
              "0\n");
    EXPECT_EQ(Count("M_DEFAULTSETUPS",
                    "OPERATIONID IN (SELECT OPERATIONID FROM M_OPERATION WHERE CODE = 'BAKING-PPKNEAD')"),
              "0\n");
    EXPECT_EQ(Rows("SELECT COUNT(*), SUM(NUMBERTOOLSREQ) FROM M_TOOLREQ WHERE OPERATIONID = 746002"), "1|2\n");
    EXPECT_EQ(Count("M_DEFAULTSETUPS", "OPERATIONID = 746002"), "1\n");
    EXPECT_EQ(Count("M_OPRBLKOPR", "OPERATIONID = 746002"), "1\n") << "only KNEAD of the source performs it";
    // The copy has seven blocks; KNEAD performs the duplicate, which leaves six on 745001.
    EXPECT_EQ(Count("M_OPRBLKOPR", "OPERATIONID = 745001 AND OPERATIONBLOCKID IN (SELECT OPERATIONBLOCKID FROM"
                                   " M_OPERATIONBLOCK WHERE PROCESSID = " + std::to_string(theNewID.Value()) + ")"),
              "6\n")
        << "blocks without DuplicateOpr keep their operation";
}

// One source code and the code its duplicate must get. The members are pointers and own no text,
// so a string behind them has to outlive the tests.
struct DuplicateCodeCase {
    const char* itsName;
    // The source operation's code, and the codes that exist already.
    const char* itsOperationCode;
    // A comma-separated list, empty when no code is taken beforehand; the source operation's own
    // code exists besides.
    const char* itsTaken;
    // The duplicate's code; empty when the copy is refused with 207063.
    const char* itsDuplicateCode;
};

class DuplicateCodeTest : public ProcessDuplicateTest, public testing::WithParamInterface<DuplicateCodeCase> {};

TEST_P(DuplicateCodeTest, FormsTheFirstFreeCode)
{
    const DuplicateCodeCase& theCase = GetParam();
    Rows(std::string("UPDATE M_OPERATION SET CODE = '") + theCase.itsOperationCode + "' WHERE OPERATIONID = 746002");
    int theTakenID = 746010;
    std::string theTaken = theCase.itsTaken;
    // Cuts the list at its commas. Without a further comma find gives npos, and min turns that
    // into the end of the text; the start then lands past the end and stops the loop.
    // BAKING-PPKNEAD,BAKING-PPKNEAD-1 has 31 characters: the pieces run from 0 to 14 and from 15
    // to 31, and become operations 746010 and 746011.
    for (std::size_t theStart = 0; theStart < theTaken.size();) {
        const std::size_t theEnd = std::min(theTaken.find(',', theStart), theTaken.size());
        Rows("INSERT INTO M_OPERATION (OPERATIONID, CODE, CAPACITYUSED) VALUES (" + std::to_string(theTakenID++) + ", '"
             + theTaken.substr(theStart, theEnd - theStart) + "', 1)");
        theStart = theEnd + 1;
    }
    const MCEnvelope<BRProcess> theSourceE = Load(BAKING);
    SQLNullableLong theNewID;
    const bool theMade = Duplicated(*theSourceE.GetPtr(), "PPCOPY", theNewID);

    // A refusal leaves its message on the source process and, after the rollback, no process
    // PPCOPY. The return is needed because there is no copy whose KNEAD could be looked up.
    if (theCase.itsDuplicateCode[0] == '\0') {
        EXPECT_FALSE(theMade);
        EXPECT_TRUE(HasMessage(*theSourceE.GetPtr(), BRProcess::MSG_DUPLICATE_CODE_TOO_LONG))
            << ErrorText(*theSourceE.GetPtr());
        EXPECT_EQ(Count("M_PROCESS", "CODE = 'PPCOPY'"), "0\n");
        return;
    }
    ASSERT_TRUE(theMade) << ErrorText(*theSourceE.GetPtr());
    EXPECT_EQ(Rows("SELECT o.CODE FROM M_OPRBLKOPR r JOIN M_OPERATION o ON o.OPERATIONID = r.OPERATIONID"
                   " JOIN M_OPERATIONBLOCK b ON b.OPERATIONBLOCKID = r.OPERATIONBLOCKID WHERE b.CODE = 'KNEAD'"
                   " AND b.PROCESSID = " + std::to_string(theNewID.Value())),
              std::string(theCase.itsDuplicateCode) + "\n");
}

// With BAKING- in front, which is 7 characters, 118 make 125, the longest code these cases accept,
// and 119 make 126, which is refused. The strings stand outside the tests because the cases keep
// pointers into them.
const std::string theLong118(118, 'Q');
const std::string theLong119(119, 'Q');
const std::string theCode125 = "BAKING-" + theLong118;

// The code is BAKING, a hyphen and the rest of the operation's code, then -1 or -2 when that is
// taken. An operation BAKING-PPKNEAD loses its first 7 characters, gives BAKING-PPKNEAD again,
// finds that taken by itself and ends as BAKING-PPKNEAD-1. XBAKINGPPKNEAD also loses 7, XBAKING,
// and leaves PPKNEAD.
INSTANTIATE_TEST_SUITE_P(
    Codes, DuplicateCodeTest,
    testing::Values(DuplicateCodeCase{"Plain", "PPKNEAD", "", "BAKING-PPKNEAD"},
                    DuplicateCodeCase{"FirstTaken", "PPKNEAD", "BAKING-PPKNEAD", "BAKING-PPKNEAD-1"},
                    DuplicateCodeCase{"TwoTaken", "PPKNEAD", "BAKING-PPKNEAD,BAKING-PPKNEAD-1", "BAKING-PPKNEAD-2"},
                    // The source is itself a duplicate: its code is the base again.
                    DuplicateCodeCase{"DuplicateOfDuplicate", "BAKING-PPKNEAD", "", "BAKING-PPKNEAD-1"},
                    // The process code not at the start: the first characters go all the same.
                    DuplicateCodeCase{"ProcessCodeInside", "XBAKINGPPKNEAD", "", "BAKING-PPKNEAD"},
                    DuplicateCodeCase{"BaseOf125", theLong118.c_str(), "", theCode125.c_str()},
                    DuplicateCodeCase{"BaseOf126", theLong119.c_str(), "", ""}),
    [](const testing::TestParamInfo<DuplicateCodeCase>& prmInfo) { return std::string(prmInfo.param.itsName); });

TEST_F(ProcessDuplicateTest, ProcessWithoutBlocksGivesAnEmptyCopy)
{
    // The note goes in first because the process refers to it. DEFAULTRANGE is 1 so that the
    // copy's 0 shows.
    Rows("INSERT INTO M_NOTE (NOTEID, NOTELENGTH, NOTE) VALUES (746001, 5, 'Empty');"
         "INSERT INTO M_PROCESS (PROCESSID, ITEMID, CODE, DESCRIPTION, OPRCOUNT, VALIDATED, MINIMUMQTY, MAXIMUMQTY,"
         " DEFAULTRANGE, ASPECTRATIO, NOTEID) VALUES (746001, 745001, 'PPEMPTY', 'Nothing', 0, 0, 2, 9, 1, 90, 746001)");
    const MCEnvelope<BRProcess> theSourceE = Load(746001);
    SQLNullableLong theNewID;
    ASSERT_TRUE(Duplicated(*theSourceE.GetPtr(), "PPEMPTYCOPY", theNewID)) << ErrorText(*theSourceE.GetPtr());

    EXPECT_EQ(Structure(theNewID), Structure(ID(746001)));
    EXPECT_EQ(Structure(theNewID), "lines:\nalternates:\nsetups:\noperations:\nlinks:\nindivisible groups:\n"
                                   "alternative groups:\n");
    EXPECT_EQ(Record(theNewID), Record(ID(746001)));
    EXPECT_EQ(Rows("SELECT DEFAULTRANGE FROM M_PROCESS WHERE PROCESSID = " + std::to_string(theNewID.Value())), "0\n");
    EXPECT_EQ(Count("M_PROCESS", "NOTEID = 746001"), "1\n") << "the copy's note is a row of its own";
}

TEST_F(ProcessDuplicateTest, CodeInUseGivesNoRow)
{
    // Whole tables are counted, so a row left behind is noticed whatever its code or process.
    const std::string theProcesses = Count("M_PROCESS", "1 = 1");
    const std::string theOperations = Count("M_OPERATION", "1 = 1");
    const std::string theBlocks = Count("M_OPERATIONBLOCK", "1 = 1");
    const std::string theStructure = Structure(ID(BAKING));
    const MCEnvelope<BRProcess> theSourceE = Load(BAKING);
    SQLNullableLong theNewID;

    EXPECT_FALSE(Duplicated(*theSourceE.GetPtr(), "SHAPING", theNewID));
    EXPECT_FALSE(ErrorText(*theSourceE.GetPtr()).empty());
    EXPECT_EQ(Count("M_PROCESS", "1 = 1"), theProcesses);
    EXPECT_EQ(Count("M_OPERATION", "1 = 1"), theOperations) << "the duplicated operation went back too";
    EXPECT_EQ(Count("M_OPERATIONBLOCK", "1 = 1"), theBlocks);
    EXPECT_EQ(Structure(ID(BAKING)), theStructure);
}

// A clone repeats the rows, not what the process holds in memory, and
// puts the copies where the stored rows had them.
TEST_F(ProcessCopyTest, CopyRepeatsTheStoredRowsNotTheChangesHeld)
{
    DBTransaction theScope(Session());
    const MCEnvelope<BRProcess> theSourceE = Load(BAKING);
    // The new description and the block EXTRA stay in memory, unposted; neither may turn up in the
    // copy, which comes from the rows.
    ASSERT_TRUE(theSourceE->SetFieldValueAsString("Description", "Changed"));
    AddBlock(*theSourceE.GetPtr(), "EXTRA");
    BRVectorMgr<BROperationBlock> theOldBlocks;
    MCEnvelope<BRProcess> theCopyE;
    theSourceE->GenerateCopy(theCopyE, theOldBlocks);
    BRProcess& theCopy = *theCopyE.GetPtr();

    EXPECT_TRUE(theCopy.GetID().IsNull());
    EXPECT_FALSE(theCopy.ExistsInDB());
    EXPECT_STREQ(theCopy.Record().Description, "Loaves");
    EXPECT_STREQ(theCopy.Record().Code, "BAKING");
    EXPECT_EQ(theCopy.Record().DefaultRange, 0);
    std::set<std::int32_t> theOldIDs;
    for (const MCEnvelope<BRAPIObj>& theBlockE : theOldBlocks.Elements())
        theOldIDs.insert(theBlockE->GetID().Value());
    EXPECT_EQ(theOldIDs, (std::set<std::int32_t>{MIX, BAKE, CUT, PACK, GLAZE, DUST, KNEAD}));

    BRProcess::BlockList theBlocks;
    theCopy.GetAllOperationBlocks(theBlocks);
    std::map<std::string, MCEnvelope<BROperationBlock>> theByCode;
    for (const MCEnvelope<BROperationBlock>& theBlockE : theBlocks) {
        theByCode[theBlockE->Record().Code] = theBlockE;
        EXPECT_EQ(theOldIDs.count(theBlockE->GetID().Value()), 0U) << "a new identity";
        for (const MCEnvelope<BRAPIObj>& theLineE :
             BRProcessRoutingView::ElementsOf(*theBlockE.GetPtr(), BROperationBlock::BOM_ITEM_LIST)) {
            std::int32_t theConvert = -1;
            ASSERT_TRUE(theLineE->GetBRFieldValue("ConvertUOM", &theConvert, sizeof theConvert));
            EXPECT_EQ(theConvert, 0);
        }
    }
    ASSERT_EQ(theBlocks.size(), 7U);
    EXPECT_EQ(theByCode.count("EXTRA"), 0U);
    std::set<std::string> theGrouped;
    // Seven blocks less the two of the group leave five ungrouped, at 0 to 4, so the group is at 5
    // and 6, in either order.
    for (std::size_t theIndex = 5; theIndex < theBlocks.size(); ++theIndex)
        theGrouped.insert(theBlocks[theIndex]->Record().Code);
    EXPECT_EQ(theGrouped, (std::set<std::string>{"CUT", "PACK"})) << "ungrouped blocks first, then the group";
    int theGroups = 0;
    ASSERT_TRUE(theCopy.BRVectorGetElementCount(BRProcess::INDIVISIBLE_LIST, theGroups));
    EXPECT_EQ(theGroups, 1);
    // References inside the routing point to the copy's own blocks: KNEAD's parent is the new MIX,
    // not the stored one.
    EXPECT_EQ(theByCode["KNEAD"]->Record().ParentOprBlockID, theByCode["MIX"]->GetID());
    // The copied block names no route; the copied route holds the block in its list, which is
    // checked below.
    EXPECT_TRUE(theByCode["GLAZE"]->Record().AltBlockRouteID.IsNull());
    MCEnvelope<BRAPIObj> theGroupE;
    ASSERT_TRUE(theCopy.BRVectorGetElement(theGroupE, BRProcess::ALT_BLOCK_GROUP_LIST, 0));
    int theRoutes = 0;
    ASSERT_TRUE(theGroupE->BRVectorGetElementCount(BRAltBlockGroup::ROUTE_LIST, theRoutes));
    ASSERT_EQ(theRoutes, 2);
    // Pointers are collected, not IDs or codes, since the routes have to hold the same objects
    // that GetAllOperationBlocks gave.
    std::set<const BRAPIObj*> theRouteBlocks;
    for (int theRoute = 0; theRoute < theRoutes; ++theRoute) {
        MCEnvelope<BRAPIObj> theRouteE;
        ASSERT_TRUE(theGroupE->BRVectorGetElement(theRouteE, BRAltBlockGroup::ROUTE_LIST, theRoute));
        MCEnvelope<BRAPIObj> theRouteBlockE;
        ASSERT_TRUE(theRouteE->BRVectorGetElement(theRouteBlockE, BRAltBlockRoute::BLOCK_LIST, 0));
        theRouteBlocks.insert(theRouteBlockE.GetPtr());
    }
    EXPECT_EQ(theRouteBlocks, (std::set<const BRAPIObj*>{theByCode["GLAZE"].GetPtr(), theByCode["DUST"].GetPtr()}))
        << "GLAZE and DUST on the copies of their routes, the very blocks of the copy";
    theScope.Rollback();
}

std::string FieldText(BRAPIObj& prmObject, const char* prmNameP)
{
    // A field that cannot be read is reported by name, and the test goes on with whatever the
    // buffer holds; ASSERT cannot be used in a function that returns a value.
    char theText[300] = {};
    EXPECT_TRUE(prmObject.GetFieldValueAsString(prmNameP, theText, sizeof theText)) << prmNameP;
    return theText;
}

// Asked for everything without vectors, the clone is the same process: its
// record with its ID, its note and the members that steer its post.
TEST_F(ProcessCopyTest, WholeCloneCarriesTheRecordNoteAndSteeringMembers)
{
    const MCEnvelope<BRProcess> theSourceE = Load(BAKING);
    // Set in memory and not posted, so a clone made from the stored rows would miss them.
    ASSERT_TRUE(theSourceE->SetFieldValueAsString("KeepOldProcess", "0"));
    ASSERT_TRUE(theSourceE->SetFieldValueAsString("ApplyToDo", "1"));
    ASSERT_TRUE(theSourceE->SetFieldValueAsString("ApplyInProcess", "1"));
    ASSERT_TRUE(theSourceE->SetFieldValueAsString("ValidateRouting", "0"));
    ASSERT_TRUE(theSourceE->SetFieldValueAsString("NewCode", "PPNEW"));
    ASSERT_TRUE(theSourceE->SetFieldValueAsString("OldDescription", "Before"));
    const std::int32_t theDate = 5000;
    ASSERT_TRUE(theSourceE->SetBRFieldValue("DateToDo", &theDate));
    MCEnvelope<BRAPIObj> theCloneE;
    theSourceE->GenericClone(theCloneE, true, MCEnvelope<BRAPIObj>(), true);
    ASSERT_FALSE(theCloneE.IsNull());
    auto& theClone = static_cast<BRProcess&>(*theCloneE.GetPtr());

    EXPECT_EQ(theClone.GetID(), ID(BAKING));
    EXPECT_STREQ(theClone.Record().Description, "Loaves");
    EXPECT_EQ(theClone.Note().GetNoteID(), ID(BAKING_NOTE));
    // Compared with the source rather than with literals, which also covers OldCode, a field that
    // the test does not set.
    for (const char* theNameP : {"KeepOldProcess", "ApplyToDo", "ApplyInProcess", "ValidateRouting", "NewCode",
                                 "OldDescription", "OldCode"})
        EXPECT_EQ(FieldText(theClone, theNameP), FieldText(*theSourceE.GetPtr(), theNameP)) << theNameP;
    std::int32_t theClonedDate = 0;
    ASSERT_TRUE(theClone.GetBRFieldValue("DateToDo", &theClonedDate, sizeof theClonedDate));
    EXPECT_EQ(theClonedDate, theDate);
    // The third argument is the target to clone into. Given an operation as the target for a
    // process, the call must throw an MCException that has a text.
    EXPECT_NE(ThrownText<MCException>([&] {
                  MCEnvelope<BRAPIObj> theOutE;
                  theSourceE->GenericClone(theOutE, true, BROperation::Create(Session()), true);
              }),
              "")
        << "an object of another type is no target";
}

} // namespace
