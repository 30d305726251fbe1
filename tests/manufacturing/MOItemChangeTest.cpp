// An MO that changes its item together with its process is made anew: its
// steps with their material and linked MOs, its change recommendations and
// alternative rows go as in its delete, and the new process gives it its
// structure; the MO itself stays.
#include "BRMOChangeRcm.h"
#include "GenerationFixture.h"

#include <string>
#include <vector>

namespace {

class MOItemChangeTest : public GenerationTest {
protected:
    void SetUp() override
    {
        RunAfterwards("DELETE FROM M_MOCHANGERCM WHERE MOID = 760001");
        GenerationTest::SetUp();
        StoreAltGroup();
        ASSERT_EQ(Generate(), "");
    }
};

TEST_F(MOItemChangeTest, ANewItemAndProcessRemakeTheMOsStructure)
{
    ASSERT_EQ(MOTest::Count("M_MO", "ITEMID = 760005 AND LINKEDTOMOSTEPID IS NOT NULL"), "1\n");
    ASSERT_EQ(Count("M_ALTMOSTEP"), "2\n");
    const MCEnvelope<BRMOChangeRcm> theRcmE(BRMOChangeRcm::Create(Session()));
    theRcmE->Record().MOID = ID(MO);
    theRcmE->Record().InitialQty = 100.0;
    theRcmE->Record().RcmQty = 80.0;
    theRcmE->Record().RcmDate = 1790000000;
    ASSERT_EQ(MOTest::Save(*theRcmE.GetPtr()), "");

    // The MO's quantity, as its generation left it, is what H makes.
    const std::string theQty = Table("SELECT TOPROCESSQTY FROM M_MO WHERE MOID = 760001").front();
    const MCEnvelope<BRMO> theMOE = LoadMO();
    theMOE->Record().ItemID = ID(HUB);
    theMOE->Record().ProcessID = ID(HUB_MADE);
    ASSERT_EQ(MOTest::Save(*theMOE.GetPtr()), "");

    EXPECT_EQ(Steps(), (std::vector<std::string>{"760019|10|" + theQty + "|" + theQty + "|0|-"}));
    EXPECT_EQ(Table("SELECT T.ITEMID, T.TRANSACTIONTYPE, T.QTY FROM M_TRANSACTION T WHERE T.MOID = 760001"),
              (std::vector<std::string>{"760005|7|" + theQty}));
    EXPECT_EQ(MOTest::Count("M_MO", "ITEMID = 760005 AND LINKEDTOMOSTEPID IS NOT NULL"), "0\n");
    EXPECT_EQ(Count("M_MOSTEPSUCCPRED"), "0\n");
    EXPECT_EQ(Count("M_INDVISMOSTEP"), "0\n");
    EXPECT_EQ(Count("M_ALTMOSTEP"), "0\n");
    EXPECT_EQ(Count("M_ALTMOSTEPGROUP"), "0\n");
    EXPECT_EQ(Count("M_MOCHANGERCM"), "0\n");
    EXPECT_EQ(MOTest::Count("M_MO", "MOID = 760001 AND ITEMID = 760005 AND PROCESSID = 760009"), "1\n");
}

} // namespace
