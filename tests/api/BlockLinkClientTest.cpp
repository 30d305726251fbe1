// The generic table objects of a routing saved through the exports, as the C
// client (client/BlockLinkClient.c) saves them: validated, and no row written.
#include "ApiTestSession.h"
#include "BlockLinkClient.h"
#include "DatabaseFixture.h"
#include "orvane.h"

#include <array>
#include <string>

namespace {

class BlockLinkClientTest : public DatabaseTest {
protected:
    void SetUp() override { BRSetDBMSType(Database().IsOracle() ? BR_DBMS_ORACLE : BR_DBMS_ODBC); }
    void TearDown() override { BRSetDBMSType(BR_DBMS_ODBC); }
};

TEST_F(BlockLinkClientTest, ASavedLinkOrGroupIsValidatedAndWritesNoRow)
{
    const ApiClientLogin theLogin = ClientLogin(Database());
    std::array<char, 1024> theReport{};
    EXPECT_EQ(BlockLinkClientSave(&theLogin, 900801, 900802, theReport.data(), static_cast<int>(theReport.size())), 0)
        << theReport.data();
    EXPECT_EQ(Database().RunClient("SELECT COUNT(*) FROM M_OPRBLKSUCCPRED WHERE OPRBLKPREDID = 900801;"), "0\n");
}

} // namespace
