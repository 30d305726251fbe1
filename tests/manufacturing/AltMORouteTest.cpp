// An MO's alternative step groups, routes and links: the validation of a
// route, the fixing of a group's route (AltMOSType 2), which takes what is
// left to process off the steps of its inactive routes, and the links kept
// back until their plain MO steps have the IDs they are stored with.
#include "AltMORecordFixture.h"
#include "BRAltMOSSuccPred.h"
#include "BRAltMOStepGroup.h"
#include "BRAltMOStepRoute.h"
#include "BRBaseObj.h"
#include "BRMOStep.h"
#include "BRVectorMgr.h"
#include "DBTransaction.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// The alternative rows are not part of the set-up: each test calls StoreAlternatives before it
// uses them.
class AltMORouteTest : public AltMOTest {
protected:
    // The error text of the route's validation; "" when it passes.
    static std::string Validation(BRAltMOStepRoute& prmRoute)
    {
        return prmRoute.Validate() ? "" : ErrorText(prmRoute);
    }

    // The route exists in memory only and has no ID, so its validation cannot depend on a row of
    // its own.
    MCEnvelope<BRAltMOStepRoute> NewRoute(std::int32_t prmGroupID, std::int32_t prmBlockRouteID, std::int32_t prmActive)
    {
        const MCEnvelope<BRAltMOStepRoute> theRouteE(BRAltMOStepRoute::Create(Session()));
        theRouteE->SetAltMOStepGroupID(SQLNullableLong(prmGroupID));
        theRouteE->SetAltBlockRouteID(SQLNullableLong(prmBlockRouteID));
        theRouteE->SetActiveRoute(prmActive);
        return theRouteE;
    }

    MCEnvelope<BRAltMOStepGroup> LoadGroup()
    {
        const MCEnvelope<BRAltMOStepGroup> theGroupE = BRAltMOStepGroup::GetByID(ID(ALT_GROUP), Session());
        EXPECT_FALSE(theGroupE.IsNull());
        return theGroupE;
    }
};

TEST_F(AltMORouteTest, ARouteNamesAnExistingGroupAndBlockRouteAndIsActiveOrNot)
{
    StoreAlternatives();
    struct Case {
        const char* itsNameP;
        std::int32_t itsGroupID;
        std::int32_t itsBlockRouteID;
        std::int32_t itsActive;
        int itsMessage;
    };
    // A message of 0 means that the route passes. The last case also has an invalid active value,
    // 3, yet expects the block route's message: the active value is looked at after both
    // references.
    const Case theCases[] = {
        {"Active", ALT_GROUP, BLOCK_ROUTE_B, 1, 0},
        {"Inactive", ALT_GROUP, BLOCK_ROUTE_C, 0, 0},
        {"ActiveTwo", ALT_GROUP, BLOCK_ROUTE_B, 2, 237001},
        // The group is looked at before the block route.
        {"NoGroup", INV_ID, INV_ID, 1, 230017},
        {"GroupWithoutRow", 769999, BLOCK_ROUTE_B, 1, 230017},
        {"NoBlockRoute", ALT_GROUP, INV_ID, 1, 232005},
        {"BlockRouteWithoutRow", ALT_GROUP, 769999, 3, 232005},
    };
    for (const Case& theCase : theCases) {
        const MCEnvelope<BRAltMOStepRoute> theRouteE =
            NewRoute(theCase.itsGroupID, theCase.itsBlockRouteID, theCase.itsActive);
        const std::string theError = Validation(*theRouteE.GetPtr());
        if (theCase.itsMessage == 0)
            EXPECT_EQ(theError, "") << theCase.itsNameP;
        else
            EXPECT_TRUE(HasMessage(theError.c_str(), theCase.itsMessage)) << theCase.itsNameP << ": " << theError;
    }
}

TEST_F(AltMORouteTest, AStoredRouteWhoseRowIsGoneIsRefused)
{
    StoreAlternatives();
    // Loaded and found valid while its row still exists, so that the later refusal can only come
    // from the deletion.
    const MCEnvelope<BRAltMOStepRoute> theRouteE = BRAltMOStepRoute::GetByID(ID(ALT_ROUTE_C), Session());
    ASSERT_FALSE(theRouteE.IsNull());
    EXPECT_EQ(Validation(*theRouteE.GetPtr()), "");
    // The alternative step goes first because it names the route that is deleted after it.
    Rows("DELETE FROM M_ALTMOSTEP WHERE ALTMOSTEPID = 760002;"
         "DELETE FROM M_ALTMOSTEPROUTE WHERE ALTMOSTEPROUTEID = 760002");
    DBTransaction::EndIdleRead(Session());
    // The object itself is unchanged. Validate must look for the stored route's row again, a check
    // that the new routes of the test above, having no ID, pass without.
    const std::string theError = Validation(*theRouteE.GetPtr());
    EXPECT_TRUE(HasMessage(theError.c_str(), 230013)) << theError;
}

// ALT_C has 100 to process on the inactive route of C; a second step there
// has nothing left, and the step of the active route B keeps its quantity.
class AltMOGroupTypeTest : public AltMORouteTest, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(AltMOGroupTypeTest, OnlyFixingARouteEmptiesTheStepsOfTheOtherRoutes)
{
    const std::int32_t theType = GetParam();
    StoreAlternatives();
    // This step lies on the inactive route with 0 to process and an old modification date, which
    // would change if the step were written again.
    Rows("INSERT INTO M_ALTMOSTEP (ALTMOSTEPID, MOID, OPERATIONBLOCKID, OPERATIONID, ALTMOSTEPROUTEID, MULTIPLIER,"
         " MULTIPLIERTYPE, TOTALQTY, TOPROCESSQTY, MODIFICATIONDATE, STEPNUMBER, MOCODE) VALUES (760003, 760001,"
         " 760004, 760001, 760002, 1, 0, 100, 0, '2026-01-05 08:00:00', 40, 'MO-1')");
    {
        DBTransaction theScope(Session());
        const MCEnvelope<BRAltMOStepGroup> theGroupE = LoadGroup();
        ASSERT_FALSE(theGroupE.IsNull());
        // The test posts nothing itself: setting the type to ROUTE_FIXED is what writes the steps
        // of the inactive routes, inside the scope that is committed below.
        theGroupE->SetAltMOSType(theType);
        EXPECT_EQ(theGroupE->GetAltMOSType(), theType);
        EXPECT_TRUE(theScope.Commit());
    }
    // Only type 2 takes ALT_C from 100 to 0; with 0 or 1 it keeps its 100. ALT_B on the active
    // route stays at 100 for all three types.
    const std::string theLeft = theType == BRAltMOStepGroup::ROUTE_FIXED ? "0" : "100";
    EXPECT_EQ(Rows("SELECT ALTMOSTEPID, CAST(TOPROCESSQTY AS INTEGER) FROM M_ALTMOSTEP WHERE MOID = 760001"
                   " ORDER BY ALTMOSTEPID"),
              "760001|100\n760002|" + theLeft + "\n760003|0\n");
    // The step that had nothing left is not written again.
    EXPECT_EQ(Count("M_ALTMOSTEP", "ALTMOSTEPID = 760003 AND MODIFICATIONDATE = '2026-01-05 08:00:00'"), "1\n");
}

// Type 1, which generation gives to the group of a permanent block group, has to leave the
// quantities alone just as 0 does.
INSTANTIATE_TEST_SUITE_P(Types, AltMOGroupTypeTest, ::testing::Values(0, 1, 2));

TEST_F(AltMORouteTest, FixingTheRouteOfANewGroupOnlySetsItsType)
{
    StoreAlternatives();
    const MCEnvelope<BRAltMOStepGroup> theGroupE(BRAltMOStepGroup::Create(Session()));
    // The new group names the same MO and block group as the stored one. Finding steps by these
    // two instead of by the group's own row would wrongly empty ALT_C.
    theGroupE->SetGroupOf(ID(MO), ID(BLOCK_GROUP));
    theGroupE->SetAltMOSType(BRAltMOStepGroup::ROUTE_FIXED);
    EXPECT_EQ(theGroupE->GetAltMOSType(), BRAltMOStepGroup::ROUTE_FIXED);
    EXPECT_EQ(Count("M_ALTMOSTEP", "MOID = 760001 AND TOPROCESSQTY = 100"), "2\n");
}

// A link made while its plain step was new: the step's ID once it is posted.
TEST_F(AltMORouteTest, KeptBackLinksTakeTheIDsOfTheirPlainSteps)
{
    StoreAlternatives();
    // Not posted yet, so it has no ID that a link could store.
    const MCEnvelope<BRMOStep> theNewStepE(BRMOStep::Create(Session()));
    BRMOStepStruct& theRecord = theNewStepE->Record();
    theRecord.MOID = ID(MO);
    theRecord.OperationBlockID = ID(A);
    theRecord.OperationID = ID(STANDARD);
    theRecord.Multiplier = 1.0;
    theRecord.TotalQty = 100.0;
    theRecord.ToProcessQty = 100.0;
    theRecord.MOStepStatus = 0;
    theRecord.StepNumber = 5;
    std::snprintf(theRecord.MOCode, sizeof(theRecord.MOCode), "MO-1");
    BRVectorMgr<BRAltMOSSuccPred> theLinks;
    const MCEnvelope<BRAltMOSSuccPred> theBeforeE(BRAltMOSSuccPred::Create(Session()));
    // The link is given the step itself and not an ID, so the ID can still be fetched once the
    // step has one.
    theBeforeE->SetPredMOStep(theNewStepE);
    theBeforeE->SetAltMOSSuccID(ID(ALT_B));
    theBeforeE->SetMOID(ID(MO));
    const MCEnvelope<BRAltMOSSuccPred> theAfterE(BRAltMOSSuccPred::Create(Session()));
    theAfterE->SetAltMOSPredID(ID(ALT_B));
    // The other link leads to a step already stored, so the list holds both a new and a stored
    // plain step, one as predecessor and one as successor.
    theAfterE->SetSuccMOStep(LoadStep(STEP_D));
    theAfterE->SetMOID(ID(MO));
    ASSERT_TRUE(theLinks.AddElement(theBeforeE));
    ASSERT_TRUE(theLinks.AddElement(theAfterE));
    EXPECT_TRUE(theBeforeE->GetMOStepPredID().IsNull());
    {
        DBTransaction theScope(Session());
        // The step has to be posted before the fetch, since the post gives it the ID that the
        // first link needs. The fetch also stores the links, as the test never posts them itself.
        theNewStepE->InternalPost(false, BRBaseObj::SKIP_VALIDATIONS);
        BRAltMOSSuccPred::PerformMOStepIDFetch(theLinks);
        EXPECT_TRUE(theScope.Commit());
    }
    const std::string theNewID = std::to_string(theNewStepE->GetID().Value());
    // Here -1 stands for an empty column. Each row fills one alternative and one plain side: ALT_B
    // after the new step, then STEP_D after ALT_B.
    EXPECT_EQ(Rows("SELECT COALESCE(ALTMOSPREDID, -1), COALESCE(ALTMOSSUCCID, -1), COALESCE(MOSTEPPREDID, -1),"
                   " COALESCE(MOSTEPSUCCID, -1), MOID FROM M_ALTMOSSUCCPRED WHERE MOID = 760001"
                   " ORDER BY ALTMOSSUCCPREDID"),
              "-1|760001|" + theNewID + "|-1|760001\n760001|-1|-1|760104|760001\n");
}

} // namespace
