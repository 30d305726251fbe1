// An MO's delete: everything made for it goes, its steps each with their
// own cascade; what was reported stays, detached, and so does a pending
// cancel, applied; the process goes with its last MO where parameter 142
// asks for it. A made-to-order or linked MO is not a client's to delete.
#include "CleanUpFixture.h"
#include "ClientContextScope.h"
#include "SQLSystemParameters.h"

#include <ostream>

namespace {

constexpr std::int32_t LINKED_MO = 760003;
constexpr std::int32_t CO_LINE = 760001;

class MODeleteTest : public CleanUpTest {
protected:
    void SetUp() override
    {
        RunAfterwards("UPDATE M_MO SET LINKEDTOMOSTEPID = NULL, COLINEITEMID = NULL WHERE MOID IN (760001, 760002, "
                      "760003)");
        RemoveAfterwards("M_MOCHANGERCM", "MOCHANGERCMID", "MOCHANGERCMID IN (760001, 760002)");
        RemoveAfterwards("M_COLINEITEM", "COLINEITEMID", "COLINEITEMID = 760001");
        RemoveAfterwards("M_COHEADER", "COHEADERID", "COHEADERID = 760001");
        CleanUpTest::SetUp();
    }

    // A linked MO of HUB for the MO's step of D.
    void StoreLinkedMO()
    {
        StoreMO(LINKED_MO, 10.0, "MO-1.1");
        Rows("UPDATE M_MO SET ITEMID = 760005, LINKEDTOMOSTEPID = " + Text(STEP_D) + " WHERE MOID = "
             + Text(LINKED_MO));
    }

    // The planned material of the MO's first and last steps, a production of
    // 12 reported on the last step and one of nothing.
    void StoreMaterial(std::int32_t prmLastStepID)
    {
        Rows("UPDATE M_ITEM SET TOCONSUMEQTY = 200 WHERE ITEMID = 760002;"
             "UPDATE M_ITEM SET TOPRODUCEQTY = 100, ONHANDQTY = 12 WHERE ITEMID = 760001;"
             "INSERT INTO M_TRANSACTION (TRANSACTIONID, ITEMID, UOMID, MOSTEPID, MOID, QTY, TRANSACTIONTYPE,"
             " TRANSACTIONDATE, CONSUMPTIONTYPE, PCTREQUIRED, MULQTYUOM, ORGFIRMALLOCQTY, INVFIRMALLOCQTY,"
             " INVTEMPALLOCQTY, FIRMALLOCATIONQTY, TEMPALLOCATIONQTY, ALTERNATEITEM, LINKEDSUBASSEMBLY) VALUES"
             " (760001, 760002, 760001, " + Text(STEP_A) + ", 760001, 200, 5, '2026-05-04 08:00:00', 0, 100, 1,"
             " 0, 0, 0, 0, 0, 0, 0),"
             " (760002, 760001, 760001, " + Text(prmLastStepID) + ", 760001, 100, 7, '2026-05-04 08:00:00', NULL,"
             " 0, 1, 0, 0, 0, 0, 0, 0, 0),"
             " (760003, 760001, 760001, " + Text(prmLastStepID) + ", 760001, 12, 8, '2026-05-03 08:00:00', NULL,"
             " 0, 1, 0, 0, 0, 0, 0, 0, 0),"
             " (760004, 760001, 760001, " + Text(prmLastStepID) + ", 760001, 0, 8, '2026-05-03 09:00:00', NULL,"
             " 0, 1, 0, 0, 0, 0, 0, 0, 0)");
    }

    // Null IDs as -1, quantities in thousandths.
    std::string Transactions()
    {
        return Rows("SELECT TRANSACTIONID, COALESCE(MOID, -1), COALESCE(MOSTEPID, -1), SOURCEREFCODE, TRANSACTIONTYPE,"
                    " CAST(ROUND(QTY * 1000) AS INTEGER) FROM M_TRANSACTION WHERE TRANSACTIONID BETWEEN 760001 AND"
                    " 760004 ORDER BY TRANSACTIONID");
    }

    // The rows of the MO's structure, one count a table.
    std::string Structure(std::int32_t prmMOID)
    {
        const std::string theMO = Text(prmMOID);
        std::string theCounts;
        for (const char* theTableP : {"M_MO", "M_MOSTEP", "M_MOSTEPSUCCPRED", "M_INDVISMOSTEP", "M_ALTMOSTEP",
                                      "M_ALTMOSTEPGROUP"})
            theCounts += Count(theTableP, "MOID = " + theMO);
        return theCounts + Count("M_ALTMOSTEPROUTE", "ALTMOSTEPGROUPID IN (SELECT ALTMOSTEPGROUPID FROM"
                                                     " M_ALTMOSTEPGROUP WHERE MOID = " + theMO + ")");
    }

    // A client's delete of the MO, as BRDestroyObject runs it; the error
    // text, "" when it went.
    std::string DeleteMO(std::int32_t prmMOID)
    {
        const MCEnvelope<BRMO> theMOE = LoadMO(prmMOID);
        if (theMOE.IsNull())
            return "not found";
        return theMOE->Delete() ? "" : ErrorText(*theMOE.GetPtr());
    }
};

// The delete of one client context.
struct ContextCase {
    const char* itsName;
    int itsContext;
};

void PrintTo(const ContextCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

class MODeleteContextTest : public MODeleteTest, public ::testing::WithParamInterface<ContextCase> {};

// A pending cancel is fulfilled by the delete and stays, applied; a
// recommendation of a later end goes. The ZQV client's delete settles them
// and takes the alternative rows along too: none is left naming a deleted MO.
TEST_P(MODeleteContextTest, TheMOGoesWithEverythingMadeForIt)
{
    StoreAltRoute(100.0);
    Rows("INSERT INTO M_MOCHANGERCM (MOCHANGERCMID, MOID, APPLIED, DELETEDMO, INITIALDATE, RCMDATE, INITIALQTY,"
         " RCMQTY) VALUES (760001, 760001, 0, NULL, '2026-05-04 08:00:00', '2026-05-04 08:00:00', 100, 0),"
         " (760002, 760001, 0, NULL, '2026-05-04 08:00:00', '2026-05-05 08:00:00', 100, 100)");
    Rows("INSERT INTO M_NOTE (NOTEID, NOTELENGTH, NOTE) VALUES (760001, 4, 'Rush');"
         "UPDATE M_MO SET NOTEID = 760001 WHERE MOID = 760001");
    RunAfterwards("UPDATE M_MO SET NOTEID = NULL WHERE MOID = 760001; DELETE FROM M_NOTE WHERE NOTEID = 760001");
    StoreLinkedMO();
    StoreMaterial(STEP_E);
    StoreWork(STEP_C, StepID(OTHER_MO, C), WORK, true);
    StoreGroup(760001, {STEP_A});
    StoreGroup(760002, {STEP_B, StepID(OTHER_MO, B)});
    const std::string theOtherMO = Structure(OTHER_MO);

    {
        const ClientContextScope theContext(GetParam().itsContext);
        ASSERT_EQ(DeleteMO(MO), "");
    }
    EXPECT_EQ(Structure(MO), "0\n0\n0\n0\n0\n0\n0\n");
    EXPECT_EQ(Count("M_MO", "MOID = " + Text(LINKED_MO)), "0\n") << "the linked MO goes with its step";
    EXPECT_EQ(Count("M_NOTE", "NOTEID = 760001"), "0\n");
    EXPECT_EQ(Rows("SELECT MOCHANGERCMID, APPLIED, COALESCE(MOID, -1) FROM M_MOCHANGERCM WHERE MOCHANGERCMID IN"
                   " (760001, 760002)"),
              "760001|1|-1\n");
    EXPECT_EQ(Transactions(), "760003|-1|-1|MO-1.50|8|12000\n");
    EXPECT_EQ(Work(STEP_C), "0\n0\n0\n0\n0\n0\n0\n0\n0\n");
    EXPECT_EQ(Count("M_MOSTEPGROUP", "MOSTEPGROUPID = 760001"), "0\n") << "the group of the MO's steps only";
    EXPECT_EQ(Membership(StepID(OTHER_MO, B)), "760002|2\n");
    EXPECT_EQ(Structure(OTHER_MO), theOtherMO);
    EXPECT_EQ(Count("M_PROCESS", "PROCESSID = 760001"), "1\n");
}

const ContextCase theContextCases[] = {
    {"AClient", 0},
    {"TheZQVClient", BRClientContext::ZQV_CLIENT},
};

INSTANTIATE_TEST_SUITE_P(Contexts, MODeleteContextTest, ::testing::ValuesIn(theContextCases),
                         [](const ::testing::TestParamInfo<ContextCase>& prmInfo) {
                             return std::string(prmInfo.param.itsName);
                         });

// A reported production keeps the MO's code and the step number, or the code
// alone when both would not fit.
TEST_F(MODeleteTest, AReportedProductionKeepsTheMOCodeWhereTheStepNumberDoesNotFit)
{
    const std::string theCode(248, 'M');
    Rows("UPDATE M_MO SET CODE = '" + theCode + "' WHERE MOID = 760001;"
         "UPDATE M_MOSTEP SET MOCODE = '" + theCode + "', STEPNUMBER = 100 WHERE MOSTEPID = " + Text(LONE_STEP));
    StoreMaterial(LONE_STEP);
    ASSERT_EQ(DeleteMO(MO), "");
    EXPECT_EQ(Transactions(), "760003|-1|-1|" + theCode + "|8|12000\n");
}

// The refusals of a client's delete; nothing goes.
TEST_F(MODeleteTest, AMadeToOrderOrLinkedMOIsNotAClientsToDelete)
{
    StoreLinkedMO();
    Rows("INSERT INTO M_COHEADER (COHEADERID, CODE) VALUES (760001, 'CO-1');"
         "INSERT INTO M_COLINEITEM (COLINEITEMID, COHEADERID, ITEMID, UOMID, TOTALQTY) VALUES (760001, 760001, 760001,"
         " 760001, 100);"
         "UPDATE M_MO SET COLINEITEMID = 760001 WHERE MOID = 760001");
    const std::string theRows = Structure(MO) + Structure(LINKED_MO);
    const std::string theMadeToOrder = DeleteMO(MO);
    EXPECT_TRUE(HasMessage(theMadeToOrder.c_str(), BRMO::MSG_DELETE_MADE_TO_ORDER)) << theMadeToOrder;
    const std::string theLinked = DeleteMO(LINKED_MO);
    EXPECT_TRUE(HasMessage(theLinked.c_str(), BRMO::MSG_DELETE_LINKED)) << theLinked;
    EXPECT_EQ(Structure(MO) + Structure(LINKED_MO), theRows);
}

// With parameter 142 the process goes with the last MO made by it, and its
// blocks with it.
TEST_F(MODeleteTest, TheLastMOOfAProcessTakesItAlongWithParameter142)
{
    SetSysParam(SysParamNumber("MOD_DeleteLastProcess"), 1);
    ASSERT_EQ(DeleteMO(OTHER_MO), "");
    EXPECT_EQ(Count("M_PROCESS", "PROCESSID = 760001"), "1\n") << "MO still uses it";
    ASSERT_EQ(DeleteMO(MO), "");
    EXPECT_EQ(Count("M_PROCESS", "PROCESSID = 760001"), "0\n");
    EXPECT_EQ(Count("M_OPERATIONBLOCK", "PROCESSID = 760001"), "0\n");
}

} // namespace
