// Tests of the tool's pieces on a session of the program's database: one
// session per test suite, connected with the fixture's login as the tool's
// command line connects, and made the tool's session for each test.
#ifndef TOOLSESSIONTEST_H
#define TOOLSESSIONTEST_H

#include "DatabaseFixture.h"
#include "ImportFileTestSupport.h"
#include "ImportSettings.h"
#include "orvane.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ToolSessionTest : public ImportFileTest {
protected:
    static void SetUpTestSuite()
    {
        std::vector<std::string> arguments = TestDatabase::Get().LoginArguments();
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        theSession = BRDBConnectFromCmdLineArg(static_cast<int>(argv.size()), argv.data());
    }

    static void TearDownTestSuite()
    {
        if (theSession != 0)
            BRDBDisconnect(theSession);
        theSession = 0;
    }

    void SetUp() override
    {
        ImportFileTest::SetUp();
        ASSERT_NE(theSession, 0) << BRGetLastError(0);
        ImportSettings::Get().itsSession = theSession;
    }

    static inline int theSession = 0;
};

#endif
