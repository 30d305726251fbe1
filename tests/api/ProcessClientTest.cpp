// A process written in SQL, read by ID with every vector of its routing
// through the exports, as the C client (client/ProcessClient.c) reads it, on
// the program's database of the kind under test.
#include "ProcessClient.h"
#include "ApiTestSession.h"
#include "DatabaseFixture.h"
#include "orvane.h"

#include <array>
#include <string>

namespace {

class ProcessClientTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        BRSetDBMSType(Database().IsOracle() ? BR_DBMS_ORACLE : BR_DBMS_ODBC);
        itsLogin = ClientLogin(Database());
        Rows("INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (900451, 'PCCLIENT');INSERT INTO M_UOMSYSTEM "
             "(UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (900451, 900451, 'PCCLIENT', 1);INSERT INTO M_UOM "
             "(UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (900451, 900451, 'PCCLIENT', 1);INSERT INTO M_ITEM "
             "(ITEMID, UOMID, CODE, ITEMTYPE) VALUES (900451, 900451, 'PCCLIENTDOUGH', 1), (900452, 900451, "
             "'PCCLIENTCAKE', 0);INSERT INTO M_PROCESS (PROCESSID, ITEMID, CODE, OPRCOUNT, VALIDATED, MINIMUMQTY, "
             "MAXIMUMQTY, DEFAULTRANGE, ASPECTRATIO) VALUES (900451, 900452, 'PCCLIENTBAKE', 3, 1, 2, 20, 0, "
             "100);INSERT INTO M_OPERATIONBLOCK (OPERATIONBLOCKID, PROCESSID, CODE, MULTIPLIER, PARENTOPRBLOCKID) "
             "VALUES (900451, 900451, 'KNEAD', 1, NULL), (900452, 900451, 'FOLD', 0.5, 900451), (900453, 900451, "
             "'OVEN', 2, NULL);INSERT INTO M_BOMITEM (BOMITEMID, UOMID, ITEMID, OPERATIONBLOCKID, QTY, PCTREQUIRED, "
             "BOMITEMTYPE, CONSUMPTIONTYPE, MULQTYUOM, MULTIPLEITEMS, ALTSELTYPE) VALUES (900451, 900451, 900451, "
             "900451, 4, 100, 0, 0, 1, 0, 0), (900452, 900451, 900452, 900453, 1, 100, 1, 2, 1, 0, 0)");
    }

    void TearDown() override
    {
        BRSetDBMSType(BR_DBMS_ODBC);
        Database().RunClient(
            "DELETE FROM M_BOMITEM WHERE BOMITEMID BETWEEN 900451 AND 900452; DELETE FROM M_OPERATIONBLOCK WHERE "
            "OPERATIONBLOCKID BETWEEN 900451 AND 900453; DELETE FROM M_PROCESS WHERE PROCESSID = 900451; DELETE FROM "
            "M_ITEM WHERE ITEMID BETWEEN 900451 AND 900452; DELETE FROM M_UOM WHERE UOMID = 900451; DELETE FROM "
            "M_UOMSYSTEM WHERE UOMSYSTEMID = 900451; DELETE FROM M_UOMCLASS WHERE UOMCLASSID = 900451;");
    }

    std::string Rows(const std::string& prmSQL) { return Database().RunClient(prmSQL + ";"); }

    std::string Read(std::int32_t prmID)
    {
        std::array<char, 4096> theText{};
        if (ProcessClientRead(&itsLogin, prmID, theText.data(), static_cast<int>(theText.size()), itsReport.data(),
                              static_cast<int>(itsReport.size()))
            != 0)
            return itsReport.data();
        return WithSortedElements(theText.data());
    }

    ApiClientLogin itsLogin{};
    std::array<char, 1024> itsReport{};
};

TEST_F(ProcessClientTest, AProcessIsReadByIDWithItsRouting)
{
    EXPECT_EQ(Read(900451), "PCCLIENTBAKE|900452|2|20|1|3\n"
                            "block 900451|KNEAD|0|1|0|0\n"
                            "block 900452|FOLD|900451|0.5|0|0\n"
                            "block 900453|OVEN|0|2|0|0\n"
                            "line 900451|900451|4|0\n"
                            "line 900453|900452|1|1\n");
}

} // namespace
