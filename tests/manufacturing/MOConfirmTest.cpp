// The confirmation of an MO made by recommendations: the MO, its steps, the
// MOs linked to its steps and their steps become not started at the date
// given; an MO linked one level further down keeps its status.
#include "DBTransaction.h"
#include "MOFixture.h"

#include <ctime>
#include <string>

namespace {

constexpr std::int32_t DEEPER_MO = 760003;

class MOConfirmTest : public MOTest {
protected:
    void SetUp() override
    {
        MOTest::SetUp();
        RunAfterwards("UPDATE M_MO SET LINKEDTOMOSTEPID = NULL WHERE ITEMID BETWEEN 760001 AND 760005");
        for (const std::int32_t theMOID : {MO, OTHER_MO, DEEPER_MO}) {
            StoreMO(theMOID, 10.0, "C-" + std::to_string(theMOID));
            StoreSteps(theMOID, 10.0);
        }
        Rows("UPDATE M_MO SET MOSTATUS = 10, CREATEDBYRCM = 1 WHERE MOID BETWEEN 760001 AND 760003;"
             "UPDATE M_MOSTEP SET MOSTEPSTATUS = 7 WHERE MOID BETWEEN 760001 AND 760003;"
             "UPDATE M_MO SET LINKEDTOMOSTEPID = 760104 WHERE MOID = 760002;"
             "UPDATE M_MO SET LINKEDTOMOSTEPID = 760204 WHERE MOID = 760003");
    }
};

TEST_F(MOConfirmTest, TheMOItsStepsAndItsLinkedMOsAreConfirmedOneLevelDown)
{
    const std::time_t theDate = 1790000000;
    {
        DBTransaction theScope(Session());
        BRMO::UpdateMO(Session(), ID(MO), theDate);
        BRMO::UpdateMOStep(Session(), ID(MO), theDate);
        ASSERT_TRUE(theScope.Commit());
    }
    EXPECT_EQ(Rows("SELECT MOID, MOSTATUS FROM M_MO WHERE MOID BETWEEN 760001 AND 760003 ORDER BY MOID"),
              "760001|0\n760002|0\n760003|10\n");
    EXPECT_EQ(Rows("SELECT MOID, MIN(MOSTEPSTATUS), MAX(MOSTEPSTATUS) FROM M_MOSTEP WHERE MOID BETWEEN 760001 AND"
                   " 760003 GROUP BY MOID ORDER BY MOID"),
              "760001|0|0\n760002|0|0\n760003|7|7\n");
    // One date for the whole run, on every row it confirmed.
    EXPECT_EQ(Count("M_MO", "MOID IN (760001, 760002) AND STATUSDATE = (SELECT STATUSDATE FROM M_MO WHERE MOID ="
                            " 760001) AND STATUSDATE <> (SELECT STATUSDATE FROM M_MO WHERE MOID = 760003)"),
              "2\n");
    EXPECT_EQ(Count("M_MOSTEP", "MOID IN (760001, 760002) AND STATUSDATE = (SELECT STATUSDATE FROM M_MO WHERE MOID"
                                " = 760001)"),
              "10\n");
    EXPECT_EQ(LoadMO()->Record().StatusDate, theDate);
}

} // namespace
