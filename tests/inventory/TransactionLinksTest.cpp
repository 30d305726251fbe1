// The objects a transaction names, loaded once and kept, and the alternative
// step group that a transaction of an alternative MO step fixes.
#include "BRAltMOStep.h"
#include "BRMO.h"
#include "BRMOStep.h"
#include "DBTransaction.h"
#include "TransactionFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// MO 800001 of BOLT with a group 800001 of two routes: 800001 active, whose
// alternative step 800001 step 800001 realises, and 800002 inactive, with the
// alternative steps 800002 (5 to process) and 800003 (nothing to process).
// Step 800002 realises no alternative step.
constexpr const char* theAlternativeRows =
    "INSERT INTO M_MO (MOID, ITEMID, UOMID, CODE) VALUES (800001, 800001, 800001, 'MO-1');"
    "INSERT INTO M_ALTMOSTEPGROUP (ALTMOSTEPGROUPID, MOID, ALTMOSTYPE) VALUES (800001, 800001, 0);"
    "INSERT INTO M_ALTMOSTEPROUTE (ALTMOSTEPROUTEID, ALTMOSTEPGROUPID, ACTIVEROUTE) VALUES (800001, 800001, 1),"
    " (800002, 800001, 0);"
    "INSERT INTO M_ALTMOSTEP (ALTMOSTEPID, MOID, ALTMOSTEPROUTEID, STEPNUMBER, MOCODE, TOTALQTY, TOPROCESSQTY) VALUES"
    " (800001, 800001, 800001, 1, 'MO-1', 5, 5), (800002, 800001, 800002, 1, 'MO-1', 5, 5),"
    " (800003, 800001, 800002, 2, 'MO-1', 5, 0);"
    "INSERT INTO M_MOSTEP (MOSTEPID, MOID, ALTMOSTEPID, STEPNUMBER, MOCODE) VALUES (800001, 800001, 800001, 1, 'MO-1'),"
    " (800002, 800001, NULL, 2, 'MO-1');";

class TransactionLinksTest : public TransactionTest {
protected:
    void SetUp() override
    {
        // The base rows must exist first, since the MO inserted below names item and unit 800001.
        TransactionTest::SetUp();
        // Registered before the insert, so that a script that stops halfway is covered too. Rows
        // go before those they name: step, alternative step, route, group. The MO itself is left
        // to the fixture, which removes it by its item.
        RunAfterwards("DELETE FROM M_MOSTEP WHERE MOSTEPID BETWEEN 800001 AND 800002;"
                      "DELETE FROM M_ALTMOSTEP WHERE ALTMOSTEPID BETWEEN 800001 AND 800003;"
                      "DELETE FROM M_ALTMOSTEPROUTE WHERE ALTMOSTEPROUTEID BETWEEN 800001 AND 800002;"
                      "DELETE FROM M_ALTMOSTEPGROUP WHERE ALTMOSTEPGROUPID = 800001");
        Database().RunClient(theAlternativeRows);
    }

    // UpdateAltMOSType on a planned production of the step, committed.
    void UpdateOnStep(std::int32_t prmStepID, std::int32_t prmType)
    {
        // The transaction is never posted; it only carries the links from which UpdateAltMOSType
        // finds its way to the group.
        MCEnvelope<BRTransaction> theTransactionE = NewTransaction(BRTransaction::TRN_TO_PRODUCE, 5);
        theTransactionE->Record().MOID = 800001;
        theTransactionE->Record().MOStepID = prmStepID;
        DBTransaction theScope(Session());
        // EXPECT rather than ASSERT, so the commit is still tried after an error.
        EXPECT_EQ(ErrorOf([&] { theTransactionE->UpdateAltMOSType(prmType); }), "");
        EXPECT_TRUE(theScope.Commit());
    }

    // One text for the whole state: the group's type on the first line, then "ID|quantity" for
    // each alternative step in ID order. The cast keeps decimals out of the expected strings. The
    // second query has no filter, so a row from elsewhere in M_ALTMOSTEP would show up as well.
    std::string Stored()
    {
        return Database().RunClient("SELECT ALTMOSTYPE FROM M_ALTMOSTEPGROUP WHERE ALTMOSTEPGROUPID = 800001;"
                                    "SELECT ALTMOSTEPID, CAST(TOPROCESSQTY AS INTEGER) FROM M_ALTMOSTEP ORDER BY 1;");
    }
};

// Step 800001 leads to alternative step 800001, its route 800001 and so to the group, whose type
// goes from 0 to 2. The step's own route keeps its 5, while 800002 on the other route drops from 5
// to 0; 800003 was 0 from the start.
TEST_F(TransactionLinksTest, AStepOnAnAlternativeRouteFixesItsGroupAndEmptiesTheOtherRoutes)
{
    UpdateOnStep(800001, 2);
    EXPECT_EQ(Stored(), "2\n800001|5\n800002|0\n800003|0\n");
}

TEST_F(TransactionLinksTest, AGroupOfTheTypeAlreadyAndAStepOfNoAlternativeAreLeftAlone)
{
    // Step 800002 has a NULL ALTMOSTEPID, so no group is reached and the type stays 0.
    UpdateOnStep(800002, 2);
    EXPECT_EQ(Stored(), "0\n800001|5\n800002|5\n800003|0\n") << "no alternative step";
    // Set directly, so that the next call finds the type it is asked to write. That 800002 still
    // holds 5 afterwards shows the other routes aren't emptied a second time.
    Database().RunClient("UPDATE M_ALTMOSTEPGROUP SET ALTMOSTYPE = 2;");
    UpdateOnStep(800001, 2);
    EXPECT_EQ(Stored(), "2\n800001|5\n800002|5\n800003|0\n") << "the group has the type already";
}

TEST_F(TransactionLinksTest, AnotherTypeThanTwoIsWrittenWithoutTouchingTheSteps)
{
    // The same step as in the first test, so the type alone makes the difference: 1 is stored in
    // the group, yet 800002 keeps its 5.
    UpdateOnStep(800001, 1);
    EXPECT_EQ(Stored(), "1\n800001|5\n800002|5\n800003|0\n");
}

TEST_F(TransactionLinksTest, AnEmptyLinkGivesANewObjectAndAMissingRowIs100087)
{
    MCEnvelope<BRTransaction> theTransactionE = NewTransaction(BRTransaction::TRN_ADJUSTMENT, 1);
    // A null link still gives an object that can be used, recognisable by its null ID.
    EXPECT_TRUE(theTransactionE->MOStep().GetID().IsNull());
    EXPECT_EQ(theTransactionE->MO().Record().ProcessedQty, 0.0);
    // A fresh transaction, because the first one has already been asked for its step, and an
    // object once held isn't replaced when the ID changes.
    MCEnvelope<BRTransaction> theOrphanE = NewTransaction(BRTransaction::TRN_CONSUMPTION, 1);
    theOrphanE->Record().MOStepID = 800009;
    // Setting the unknown ID raises nothing; the error comes when the step is asked for. Only the
    // number is matched, so the rest of the message may change.
    EXPECT_NE(ErrorOf([&] { theOrphanE->MOStep(); }).find("100087"), std::string::npos);
}

TEST_F(TransactionLinksTest, AnObjectHandedOverServesWithoutALoad)
{
    MCEnvelope<BRMOStep> theStepE = BRMOStep::GetByID(SQLNullableLong(800002), Session());
    // Stops the test before an empty envelope could be handed over.
    ASSERT_FALSE(theStepE.IsNull());
    MCEnvelope<BRTransaction> theTransactionE = NewTransaction(BRTransaction::TRN_TO_CONSUME, 1);
    // The ID deliberately disagrees with the object handed over, 800001 against 800002. A load by
    // ID would give another object, and the address comparison below would fail.
    theTransactionE->Record().MOStepID = 800001;
    theTransactionE->SetMOStep(theStepE);
    EXPECT_EQ(&theTransactionE->MOStep(), theStepE.GetPtr()) << "the cache is not refreshed by the ID";
}

} // namespace
