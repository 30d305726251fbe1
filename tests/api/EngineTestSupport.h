// What the engine tests share: a session opened from the fixture's login
// arguments (so the Oracle kind goes through its back end), short waits
// between the status reads of a start, the message texts by number, and the
// job rows as the database's own client sees them.
#ifndef ENGINETESTSUPPORT_H
#define ENGINETESTSUPPORT_H

#include "ApiTestSession.h"
#include "MessageLib.h"
#include "ScopedEnvironment.h"
#include "TestSubprocess.h"

#include <string>
#include <vector>

// The argument texts a start reads at most.
constexpr int BR_ENGINE_START_ARGUMENTS = 50;
// The test build's wait between two status reads of a start: ten of them
// must leave a slow engine player (a sanitizer build on a busy machine) time to
// take its job.
constexpr const char* ENGINE_TEST_WAIT_MS = "500";

inline const char* MonitorTable(int prmKind)
{
    static const char* const theTables[] = {"M_SCHMONITOR", "M_LVLMONITOR", "M_RCMMONITOR"};
    return theTables[prmKind];
}

inline const char* MonitorIDColumn(int prmKind)
{
    static const char* const theColumns[] = {"SCHMONITORID", "LVLMONITORID", "RCMMONITORID"};
    return theColumns[prmKind];
}

// The player's word for each engine kind.
inline const char* PlayerKind(int prmKind)
{
    static const char* const theWords[] = {"schedule", "level", "recommendation"};
    return theWords[prmKind];
}

// Arguments that each kind's start accepts.
inline std::vector<const char*> ValidArguments(int prmKind)
{
    switch (prmKind) {
    case BR_ENGINE_SCHEDULE:
        return {"/SCHTYPE:COMPLETE"};
    case BR_ENGINE_LEVEL:
        return {"/STARTDATE:01/02/2024 08:00:00"};
    default:
        return {"/STARTDATE:01/02/2024 00:00:00", "/ENDDATE:01/03/2024 00:00:00", "/RCMTYPE:PURCHASE"};
    }
}

// The program that plays the engine, in its own process on the test database:
// it runs the commands in order, each as soon as the one before has ended.
// Made once it is logged in: a start waits for the engine only a few seconds,
// less than a sanitizer build's start and login on a busy machine may take.
class EnginePlayer {
public:
    explicit EnginePlayer(const TestDatabase& prmDatabase) : itsProcess(prmDatabase, EnginePlayerProgram(), {})
    {
        itsProcess.WriteLine("commit");
        itsProcess.ReadAnswer();
    }

    void Send(const std::vector<std::string>& prmCommands)
    {
        for (const std::string& theCommand : prmCommands)
            itsProcess.WriteLine(theCommand);
    }

    // The answers of the next commands, one a line.
    std::string Answers(int prmCount)
    {
        std::string theAnswers;
        for (int i = 0; i < prmCount; ++i)
            theAnswers += itsProcess.ReadAnswer() + "\n";
        return theAnswers;
    }

    std::string Answer() { return itsProcess.ReadAnswer(); }

private:
    TestSubprocess itsProcess;
};

inline std::string MessageText(int prmNumber)
{
    return MessageLib::GetDefault()->GetMessageText(prmNumber).CStr();
}

class EngineDatabaseTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        itsSession = Connect();
        ASSERT_NE(itsSession, 0) << LastAPIError();
    }

    void TearDown() override
    {
        if (itsSession != 0)
            BRDBDisconnect(itsSession);
        BRSetContext(BR_CONTEXT_DEFAULT);
    }

    // A session of the fixture's login through the database kind under test.
    int Connect()
    {
        std::vector<std::string> theArguments = Database().LoginArguments();
        std::vector<char*> theArgv;
        for (std::string& theArgument : theArguments)
            theArgv.push_back(theArgument.data());
        return BRDBConnectFromCmdLineArg(static_cast<int>(theArgv.size()), theArgv.data());
    }

    int Session() const { return itsSession; }

    std::string JobRowCount(int prmKind)
    {
        return Database().RunClient(std::string("SELECT COUNT(*) FROM ") + MonitorTable(prmKind) + ";");
    }

    std::string ClientLockRows()
    {
        return Database().RunClient("SELECT COUNT(*) FROM M_LOCK WHERE ENGINE = 'ZQV';");
    }

    int itsSession = 0;

private:
    ScopedEnvironment itsWait{"ORVANE_TEST_ENGINE_WAIT_MS", ENGINE_TEST_WAIT_MS};
};

#endif
