// A helper program of a test (the program that plays the engine, a racing
// client) run in its own process. It inherits the test's environment (ODBCINI,
// MSGLIBINI, the log folder) and gets the fixture's login in environment
// variables of its own, never on its command line, where other users could
// read the password. Lines go to its standard input; its answers are the
// lines of its standard output that begin with '@', each read without the '@'.
#ifndef TESTSUBPROCESS_H
#define TESTSUBPROCESS_H

#include <string>
#include <sys/types.h>
#include <vector>

class TestDatabase;

// The variables that name the fixture's login to a helper program.
constexpr const char* LOGIN_USER_VARIABLE = "ORVANE_LOGIN_USER";
constexpr const char* LOGIN_PASSWORD_VARIABLE = "ORVANE_LOGIN_PSW";
constexpr const char* LOGIN_DATA_SOURCE_VARIABLE = "ORVANE_LOGIN_DSN";
constexpr const char* LOGIN_DATABASE_VARIABLE = "ORVANE_LOGIN_DB";
constexpr const char* LOGIN_DBTYPE_VARIABLE = "ORVANE_LOGIN_DBTYPE";

class TestSubprocess {
public:
    TestSubprocess(const TestDatabase& prmDatabase, const std::string& prmProgram,
                   const std::vector<std::string>& prmArguments);
    // Closes its input and waits for it to end.
    ~TestSubprocess();
    TestSubprocess(const TestSubprocess&) = delete;
    TestSubprocess& operator=(const TestSubprocess&) = delete;

    void WriteLine(const std::string& prmLine);
    // The next answer; throws when the program ended first.
    std::string ReadAnswer();
    // Everything it writes before the line prmLine, which is read too; throws
    // when the program ended first.
    std::string ReadUntilLine(const std::string& prmLine);
    // Closes its input and waits: the exit code, or -1 when a signal ended it.
    int Wait();

private:
    // Appends what the program writes next to itsPending; false once it ended.
    bool ReadMore();

    pid_t itsPid = -1;
    int itsInput = -1;
    int itsOutput = -1;
    std::string itsPending;
};

// The program that plays the scheduling engine: engineplayer COMMAND [ARGUMENT...]
// runs one command; without a command it reads one command a line.
std::string EnginePlayerProgram();

#endif
