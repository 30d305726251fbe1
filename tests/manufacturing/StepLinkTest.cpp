// Links between MO steps and indivisible sets of them: plain rows that the MO
// writes, read back by ID, with the field flags clients see.
#include "DBTransaction.h"
#include "IndvisMOStep.h"
#include "MOFixture.h"
#include "MOStepSuccPred.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace {

class StepLinkTest : public MOTest {
protected:
    // The steps refer to the MO, so the MO is stored first, and both only after the base fixture
    // is set up.
    void SetUp() override
    {
        MOTest::SetUp();
        StoreMO();
        StoreSteps();
    }

    // Works for links and sets alike. A failed assertion in here leaves only this helper, not the
    // calling test, so callers check the object's ID afterwards before they build a query from it.
    template <class T> void Post(T& prmObject)
    {
        DBTransaction theScope(Session());
        ASSERT_TRUE(prmObject.Post());
        ASSERT_TRUE(theScope.Commit());
    }
};

TEST_F(StepLinkTest, APostedLinkGetsAnIDAndReadsBackItsStepsAndMO)
{
    const MCEnvelope<MOStepSuccPred> theLinkE(MOStepSuccPred::Create(Session()));
    // A created link has no ID yet; Post assigns it. This is what makes the check after Post
    // meaningful.
    ASSERT_TRUE(theLinkE->GetID().IsNull());
    // The arguments are MO, predecessor, successor. E, the last step, is made the predecessor of
    // A, so a mix-up of the two columns would show in the row 760101|760105|760001, which lists
    // the successor first.
    theLinkE->SetLink(ID(MO), ID(STEP_E), ID(STEP_A));
    Post(*theLinkE.GetPtr());
    ASSERT_FALSE(theLinkE->GetID().IsNull());
    const std::string theID = std::to_string(theLinkE->GetID().Value());
    EXPECT_EQ(Rows("SELECT MOSTEPSUCCID, MOSTEPPREDID, MOID FROM M_MOSTEPSUCCPRED WHERE MOSTEPSUCCPREDID = " + theID),
              "760101|760105|760001\n");
    // Read through the other session, so that the values come from the stored row and not from the
    // object just posted.
    const MCEnvelope<MOStepSuccPred> theReadE = MOStepSuccPred::GetByID(theLinkE->GetID(), Reader());
    ASSERT_FALSE(theReadE.IsNull());
    EXPECT_EQ(theReadE->GetSuccID(), ID(STEP_A));
    EXPECT_EQ(theReadE->GetPredID(), ID(STEP_E));
    EXPECT_EQ(theReadE->GetMOID(), ID(MO));
}

TEST_F(StepLinkTest, ASetWithOnlyItsMOIsValidAndStepsJoinItByItsID)
{
    const MCEnvelope<IndvisMOStep> theSetE(IndvisMOStep::Create(Session()));
    theSetE->SetMOID(ID(MO));
    Post(*theSetE.GetPtr());
    ASSERT_FALSE(theSetE->GetID().IsNull());
    const std::string theID = std::to_string(theSetE->GetID().Value());
    EXPECT_EQ(Rows("SELECT MOID FROM M_INDVISMOSTEP WHERE INDVISMOSTEPID = " + theID), "760001\n");
    // The set itself holds no list of steps. Membership is the column INDVISMOSTEPID of the step's
    // row, which is why a set without steps is valid and the update below is enough to add two.
    EXPECT_EQ(Count("M_MOSTEP", "INDVISMOSTEPID = " + theID), "0\n");
    Rows("UPDATE M_MOSTEP SET INDVISMOSTEPID = " + theID + " WHERE MOSTEPID IN (760102, 760104)");
    EXPECT_EQ(LoadStep(STEP_B)->Record().IndvisMOStepID, theSetE->GetID());
    const MCEnvelope<IndvisMOStep> theReadE = IndvisMOStep::GetByID(theSetE->GetID(), Reader());
    ASSERT_FALSE(theReadE.IsNull());
    EXPECT_EQ(theReadE->GetMOID(), ID(MO));
}

// MOID is a foreign key of a set but only mandatory in a link.
TEST_F(StepLinkTest, ClientsSeeEachFieldWithItsFlagsAndForeignType)
{
    struct Case {
        const char* itsFieldP;
        std::uint32_t itsFlags;
        const char* itsForeignTypeP;
    };
    // The tables must list their fields in the alphabetical order of the upper-case names, because
    // they are compared by position with the sorted names of the object.
    const Case theLinkFields[] = {
        {"MOID", 0x200, ""},
        {"MOStepPredID", 0x300, "MOStep"},
        {"MOStepSuccID", 0x300, "MOStep"},
        {"MOStepSuccPredID", 0x8, ""},
    };
    const Case theSetFields[] = {
        {"IndvisMOStepID", 0x8, ""},
        {"MOID", 0x300, "MO"},
    };
    // The map names its fields in upper case, in an order of its own.
    const auto theCheck = [](BRAPIObj& prmObject, const auto& prmFields) {
        std::vector<MCString> theMapNames;
        // Must stay an assertion that ends the check: the loop below indexes theNames by the size
        // of the table and would run past its end if the object had fewer fields.
        ASSERT_EQ(prmObject.GetFieldNames(theMapNames), static_cast<int>(std::size(prmFields)));
        std::vector<std::string> theNames;
        for (const MCString& theName : theMapNames)
            theNames.emplace_back(theName.CStr());
        std::sort(theNames.begin(), theNames.end());
        for (std::size_t theIndex = 0; theIndex < std::size(prmFields); ++theIndex) {
            const Case& theField = prmFields[theIndex];
            // Only the comparison with the map needs the upper-case name. Flags and foreign type
            // are asked for with the mixed-case name, so those lookups have to accept it too.
            MCString theName(theField.itsFieldP);
            theName.ToUpper();
            EXPECT_EQ(theNames[theIndex], theName.CStr());
            EXPECT_EQ(prmObject.GetBRFieldFlagsMask(theField.itsFieldP), theField.itsFlags) << theField.itsFieldP;
            EXPECT_STREQ(prmObject.GetForeignObjectType(theField.itsFieldP).CStr(), theField.itsForeignTypeP)
                << theField.itsFieldP;
        }
    };
    // The temporary envelope lives until the end of the statement, so the object stays valid for
    // the whole check.
    theCheck(*MCEnvelope<BRAPIObj>(MOStepSuccPred::Create(Session())).GetPtr(), theLinkFields);
    theCheck(*MCEnvelope<BRAPIObj>(IndvisMOStep::Create(Session())).GetPtr(), theSetFields);
}

} // namespace
