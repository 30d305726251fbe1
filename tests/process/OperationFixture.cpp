/*
 * Puts the rows an operation test needs into the database and registers their removal, then builds
 * operations, team links and default setups in memory for the test to change. SetUp inserts the
 * teams, resources and setups that the builders refer to by fixed id, so it must have run before a
 * built operation is saved. NewOperation gives a valid starting point, the link builders give
 * elements to add to it, and Posted saves the whole. TearDown resets the parameters collected by
 * SetSysParam.
 */
#include "OperationFixture.h"

#include "DefaultSetups.h"
#include "QualTeamListLink.h"
#include "SQLSysParam.h"

#include <cstring>

void OperationTest::SetUp()
{
    // The ids must agree with the constants of OperationTest and with the BETWEEN ranges below; a
    // row outside those ranges would stay behind after the test.
    Rows("INSERT INTO M_RESOURCE (RESOURCEID, CODE, RSCTYPE) VALUES (743001, 'OPPRESS', 0), (743002, 'OPBAKER', 1),"
         " (743003, 'OPOVEN', 0);"
         "INSERT INTO M_QUALIFIEDTEAM (QUALIFIEDTEAMID, CODE, NUMBEREMPREQ, NUMBERTOOLSREQ) VALUES"
         " (743001, 'PRESSERS', 0, 0), (743002, 'HANDS', 0, 0), (743003, 'OVENS', 0, 0);"
         "INSERT INTO M_RSCMODELLIST (RSCMODELLISTID, RESOURCEID, QUALIFIEDTEAMID, REQUIREDQTY, FOLLOWINGRSC, WORKTYPE)"
         " VALUES (743001, 743001, 743001, 1, 0, 0), (743002, 743002, 743002, 1, 0, 0), (743003, 743003, 743003, 1, 0, 0);"
         "INSERT INTO M_SETUPCLASS (SETUPCLASSID, CODE) VALUES (743001, 'COLOUR'), (743002, 'SIZE');"
         "INSERT INTO M_SETUP (SETUPID, SETUPCLASSID, CODE) VALUES (743001, 743001, 'RED'), (743002, 743001, 'BLUE'),"
         " (743003, 743002, 'LARGE')");
    // The condition finds rows through the codes in M_OPERATION, so it matches link rows only
    // while their operations still exist.
    const std::string theOperations = "OPERATIONID IN (SELECT OPERATIONID FROM M_OPERATION WHERE CODE LIKE 'OPT%')";
    RunAfterwards("DELETE FROM M_OPRBLKOPR WHERE " + theOperations);
    RunAfterwards("DELETE FROM M_QUALTEAMLIST WHERE " + theOperations);
    RunAfterwards("DELETE FROM M_DEFAULTSETUPS WHERE " + theOperations);
    // Blocks of the plant may point to the route or group a test has added. The references are
    // cleared for the whole process, so those rows can then go.
    RunAfterwards("UPDATE M_OPERATIONBLOCK SET ALTBLOCKROUTEID = NULL, INDVISOPRBLKID = NULL WHERE PROCESSID = 700001");
    RemoveAfterwards("M_TOOLREQ", "TOOLREQID", theOperations);
    RemoveAfterwards("M_OPERATION", "OPERATIONID", "CODE LIKE 'OPT%'", true);
    RemoveAfterwards("M_ALTBLOCKROUTE", "ALTBLOCKROUTEID", "ALTBLOCKROUTEID = 743001");
    RemoveAfterwards("M_ALTBLOCKGROUP", "ALTBLOCKGROUPID", "ALTBLOCKGROUPID = 743001");
    RemoveAfterwards("M_INDVISOPRBLK", "INDVISOPRBLKID", "INDVISOPRBLKID = 743001");
    RemoveAfterwards("M_SETUP", "SETUPID", "SETUPID BETWEEN 743001 AND 743003");
    RemoveAfterwards("M_SETUPCLASS", "SETUPCLASSID", "SETUPCLASSID BETWEEN 743001 AND 743002");
    RemoveAfterwards("M_RSCMODELLIST", "RSCMODELLISTID", "RSCMODELLISTID BETWEEN 743001 AND 743003");
    RemoveAfterwards("M_QUALIFIEDTEAM", "QUALIFIEDTEAMID", "QUALIFIEDTEAMID BETWEEN 743001 AND 743003");
    RemoveAfterwards("M_RESOURCE", "RESOURCEID", "RESOURCEID BETWEEN 743001 AND 743003");
    ProcessTest::SetUp();
}

// Any type other than standard and duration gets the batching values. The record is reached by
// reference, so a caller can go on changing it until the post.
MCEnvelope<BROperation> OperationTest::NewOperation(const char* prmCodeP, std::int32_t prmOprType)
{
    MCEnvelope<BROperation> theOperationE(BROperation::Create(Session()));
    BROperationStruct& theRecord = theOperationE->Record();
    std::strcpy(theRecord.Code, prmCodeP);
    theRecord.OprType = prmOprType;
    if (prmOprType == BROperation::OPR_STANDARD) {
        theRecord.StdRateQty = 10;
        theRecord.StdRateDuration = 3600;
    } else if (prmOprType == BROperation::OPR_DURATION) {
        theRecord.FixedDuration = 300;
    } else {
        // Batching with a saved setup is refused, and so is batching without a team that has a
        // machine.
        theRecord.SaveSetup = 0;
        EXPECT_TRUE(theOperationE->BRVectorAddElement("QualTeamList", NewTeamLink(PRESSERS, 4, 600)));
    }
    return theOperationE;
}

// Fields are set by name as text. A field that is refused marks the test as failed, but the link
// is still returned. It carries no operation id; the operation's save supplies that.
MCEnvelope<BRAPIObj> OperationTest::NewTeamLink(std::int32_t prmTeamID, std::int32_t prmRateQty,
                                                std::int32_t prmRateDuration, std::int32_t prmFixedDuration,
                                                std::int32_t prmCapacity)
{
    const MCEnvelope<BRAPIObj> theLinkE = QualTeamListLink::Create(Session());
    EXPECT_TRUE(theLinkE->SetFieldValueAsString("QualifiedTeamId", std::to_string(prmTeamID).c_str()));
    EXPECT_TRUE(theLinkE->SetFieldValueAsString("ProdRateQty", std::to_string(prmRateQty).c_str()));
    EXPECT_TRUE(theLinkE->SetFieldValueAsString("ProdRateDuration", std::to_string(prmRateDuration).c_str()));
    EXPECT_TRUE(theLinkE->SetFieldValueAsString("FixedDuration", std::to_string(prmFixedDuration).c_str()));
    EXPECT_TRUE(theLinkE->SetFieldValueAsString("CapacityUsed", std::to_string(prmCapacity).c_str()));
    return theLinkE;
}

MCEnvelope<BRAPIObj> OperationTest::NewDefaultSetup(std::int32_t prmSetupID)
{
    const MCEnvelope<BRAPIObj> theDefaultE = DefaultSetups::Create(Session());
    EXPECT_TRUE(theDefaultE->SetFieldValueAsString("SetupId", std::to_string(prmSetupID).c_str()));
    return theDefaultE;
}

// The commit follows a refused post too, so rows a refusal had left pending would show up in the
// counts the tests make afterwards.
bool OperationTest::Posted(BROperation& prmOperation)
{
    const bool thePosted = prmOperation.Post(0);
    Session()->Commit();
    return thePosted;
}

// A parameter set twice is listed twice and simply reset twice.
void OperationTest::TearDown()
{
    for (const int theNumber : itsSetParams)
        SetSysParamInt(theNumber, 0);
    Session()->Commit();
    ProcessTest::TearDown();
}

void OperationTest::SetSysParam(int prmNumber, int prmValue)
{
    SetSysParamInt(prmNumber, prmValue);
    Session()->Commit();
    itsSetParams.push_back(prmNumber);
}

// Callers post the operation first, because the row refers to its id. The reject values 1.5 and 2
// differ from those the tests give the operation, so a rewritten row can be told from an untouched
// one.
void OperationTest::OfferOnBlock(const BROperation& prmOperation, std::int32_t prmBlockID, bool prmUseOprRejects)
{
    Rows("INSERT INTO M_OPRBLKOPR (OPERATIONID, OPERATIONBLOCKID, EFFECSTARTDATE, EFFECENDDATE, REJECTMULTIPLIER,"
         " REJECTCONSTANT, USEOPRREJECTS, PRIORITY) VALUES (" + IdText(prmOperation.GetID()) + ", "
         + std::to_string(prmBlockID) + ", NULL, NULL, 1.5, 2, " + (prmUseOprRejects ? "1" : "0") + ", 0)");
}
