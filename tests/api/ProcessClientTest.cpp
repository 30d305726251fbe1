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
        Rows("INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (900451, 'PCCLIENT');"
             "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (900451, 900451, 'PCCLIENT', "
             "1);"
             "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (900451, 900451, 'PCCLIENT', 1);"
             "INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ITEMTYPE) VALUES (900451, 900451, 'PCCLIENTDOUGH', 1),"
             " (900452, 900451, 'PCCLIENTCAKE', 0);"
             "INSERT INTO M_PROCESS (PROCESSID, ITEMID, CODE, OPRCOUNT, VALIDATED, MINIMUMQTY, MAXIMUMQTY,"
             " DEFAULTRANGE, ASPECTRATIO) VALUES (900451, 900452, 'PCCLIENTBAKE', 7, 0, 2, 20, 0, 100);"
             "INSERT INTO M_INDVISOPRBLK (INDVISOPRBLKID, PROCESSID) VALUES (900451, 900451);"
             "INSERT INTO M_ALTBLOCKGROUP (ALTBLOCKGROUPID, PROCESSID, CODE, ISPERMANENT) VALUES"
             " (900451, 900451, 'PCCLIENTALT', 0);"
             "INSERT INTO M_ALTBLOCKROUTE (ALTBLOCKROUTEID, ALTBLOCKGROUPID, ALTROUTENUMBER, DEFAULTROUTE) VALUES"
             " (900451, 900451, 1, 1), (900452, 900451, 2, 0);"
             "INSERT INTO M_OPERATIONBLOCK (OPERATIONBLOCKID, PROCESSID, CODE, MULTIPLIER, PARENTOPRBLOCKID,"
             " INDVISOPRBLKID, ALTBLOCKROUTEID) VALUES"
             " (900451, 900451, 'KNEAD', 1, NULL, NULL, NULL), (900452, 900451, 'FOLD', 0.5, 900451, NULL, NULL),"
             " (900453, 900451, 'OVEN', 2, NULL, NULL, NULL), (900454, 900451, 'PROOF', 1, NULL, 900451, NULL),"
             " (900455, 900451, 'REST', 1, NULL, 900451, NULL), (900456, 900451, 'GAS', 1, NULL, NULL, 900451),"
             " (900457, 900451, 'WOOD', 1, NULL, NULL, 900452);"
             "INSERT INTO M_OPRBLKSUCCPRED (OPRBLKSUCCPREDID, PROCESSID, OPRBLKPREDID, OPRBLKSUCCID) VALUES"
             " (900451, 900451, 900451, 900454), (900452, 900451, 900454, 900455), (900453, 900451, 900455, 900453);"
             "INSERT INTO M_BOMITEM (BOMITEMID, UOMID, ITEMID, OPERATIONBLOCKID, QTY, PCTREQUIRED, BOMITEMTYPE,"
             " CONSUMPTIONTYPE, MULQTYUOM, MULTIPLEITEMS, ALTSELTYPE) VALUES"
             " (900451, 900451, 900451, 900451, 4, 100, 0, 0, 1, 0, 0),"
             " (900452, 900451, 900452, 900453, 1, 100, 1, 2, 1, 0, 0)");
    }

    void TearDown() override
    {
        BRSetDBMSType(BR_DBMS_ODBC);
        Database().RunClient(
            "DELETE FROM M_BOMITEM WHERE BOMITEMID BETWEEN 900451 AND 900452;"
            " DELETE FROM M_OPRBLKSUCCPRED WHERE PROCESSID = 900451;"
            " DELETE FROM M_OPERATIONBLOCK WHERE PROCESSID = 900451;"
            " DELETE FROM M_ALTBLOCKROUTE WHERE ALTBLOCKGROUPID = 900451;"
            " DELETE FROM M_ALTBLOCKGROUP WHERE PROCESSID = 900451;"
            " DELETE FROM M_INDVISOPRBLK WHERE PROCESSID = 900451;"
            " DELETE FROM M_PROCESS WHERE PROCESSID = 900451;"
            " DELETE FROM M_ITEM WHERE ITEMID BETWEEN 900451 AND 900452;"
            " DELETE FROM M_UOM WHERE UOMID = 900451; DELETE FROM M_UOMSYSTEM WHERE UOMSYSTEMID = 900451;"
            " DELETE FROM M_UOMCLASS WHERE UOMCLASSID = 900451;");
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
    EXPECT_EQ(Read(900451),
              "PCCLIENTBAKE|900452|2|20|0|7\n"
              "altgroup PCCLIENTALT|1:900456|2:900457\n"
              "block 900451|KNEAD|0|1|0|0\n"
              "block 900452|FOLD|900451|0.5|0|0\n"
              "block 900453|OVEN|0|2|0|0\n"
              "block 900456|GAS|0|1|0|900451\n"
              "block 900457|WOOD|0|1|0|900452\n"
              "group 900451|900454,900455\n"
              "line 900451|900451|4|0\n"
              "line 900453|900452|1|1\n"
              "link 900451|900454\n"
              "link 900454|900455\n"
              "link 900455|900453\n");
}

} // namespace
