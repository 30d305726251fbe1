/*
 * Runs a helper program over two pipes, one to its standard input and one from its standard
 * output. The constructor spawns it with the test's environment plus the login. ReadAnswer and
 * ReadUntilLine take text out of itsPending, which ReadMore refills while it holds no match. Both
 * consume what they pass over, so calls must follow the order in which the helper writes. Wait
 * closes the pipes and reaps the process, and the destructor calls it too.
 */
#include "TestSubprocess.h"

#include "DatabaseFixture.h"

#include <cerrno>
#include <fcntl.h>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::vector<std::string> Environment(const TestDatabase& prmDatabase)
{
    std::vector<std::string> theEnvironment;
    // Inherited login entries are dropped by their 13-character prefix, so the fixture's values
    // added below do not stand beside older ones of the same name.
    for (char** theEntryP = environ; *theEntryP != nullptr; ++theEntryP)
        if (std::strncmp(*theEntryP, "ORVANE_LOGIN_", 13) != 0)
            theEnvironment.emplace_back(*theEntryP);
    theEnvironment.push_back(std::string(LOGIN_USER_VARIABLE) + "=" + prmDatabase.User());
    theEnvironment.push_back(std::string(LOGIN_PASSWORD_VARIABLE) + "=" + prmDatabase.Password());
    theEnvironment.push_back(std::string(LOGIN_DATA_SOURCE_VARIABLE) + "=" + prmDatabase.DataSource());
    theEnvironment.push_back(std::string(LOGIN_DATABASE_VARIABLE) + "=" + prmDatabase.Database());
    theEnvironment.push_back(std::string(LOGIN_DBTYPE_VARIABLE) + "=" + (prmDatabase.IsOracle() ? "ORACLE" : "ODBC"));
    return theEnvironment;
}

// The result points into prmTexts, which must outlive its use unchanged; the closing null ends the
// list as posix_spawn expects.
std::vector<char*> Pointers(std::vector<std::string>& prmTexts)
{
    std::vector<char*> thePointers;
    for (std::string& theText : prmTexts)
        thePointers.push_back(theText.data());
    thePointers.push_back(nullptr);
    return thePointers;
}

void MakePipe(int (&prmEnds)[2])
{
    // O_CLOEXEC keeps the test's own pipe ends out of the helper. With a copy of its input's write
    // end, the helper would never see end of file when the test closes that input.
    if (pipe2(prmEnds, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
}

} // namespace

TestSubprocess::TestSubprocess(const TestDatabase& prmDatabase, const std::string& prmProgram,
                               const std::vector<std::string>& prmArguments)
{
    int theInput[2];
    int theOutput[2];
    MakePipe(theInput);
    MakePipe(theOutput);
    posix_spawn_file_actions_t theActions;
    posix_spawn_file_actions_init(&theActions);
    posix_spawn_file_actions_adddup2(&theActions, theInput[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&theActions, theOutput[1], STDOUT_FILENO);
    std::vector<std::string> theArguments{prmProgram};
    theArguments.insert(theArguments.end(), prmArguments.begin(), prmArguments.end());
    std::vector<std::string> theEnvironment = Environment(prmDatabase);
    const int theError = posix_spawn(&itsPid, prmProgram.c_str(), &theActions, nullptr, Pointers(theArguments).data(),
                                     Pointers(theEnvironment).data());
    posix_spawn_file_actions_destroy(&theActions);
    // The helper's ends are closed on this side: while the test held the output's write end, read
    // would never report that the helper has ended.
    close(theInput[0]);
    close(theOutput[1]);
    itsInput = theInput[1];
    itsOutput = theOutput[0];
    if (theError != 0) {
        itsPid = -1;
        throw std::runtime_error("cannot start " + prmProgram + ": " + std::strerror(theError));
    }
}

TestSubprocess::~TestSubprocess()
{
    Wait();
}

void TestSubprocess::WriteLine(const std::string& prmLine)
{
    const std::string theLine = prmLine + "\n";
    // A helper that already ended must not end the test with SIGPIPE.
    const auto theOldHandler = std::signal(SIGPIPE, SIG_IGN);
    const ssize_t theWritten = write(itsInput, theLine.data(), theLine.size());
    std::signal(SIGPIPE, theOldHandler);
    if (theWritten != static_cast<ssize_t>(theLine.size()))
        throw std::runtime_error("the helper program no longer reads its input");
}

std::string TestSubprocess::ReadAnswer()
{
    for (;;) {
        std::string::size_type theEnd;
        while ((theEnd = itsPending.find('\n')) != std::string::npos) {
            const std::string theLine = itsPending.substr(0, theEnd);
            itsPending.erase(0, theEnd + 1);
            // The mark may stand anywhere in the line: "trace@42" answers "42", while a line
            // without it is dropped.
            const std::string::size_type theMark = theLine.find('@');
            if (theMark != std::string::npos)
                return theLine.substr(theMark + 1);
        }
        if (!ReadMore())
            throw std::runtime_error("the helper program ended before it answered");
    }
}

std::string TestSubprocess::ReadUntilLine(const std::string& prmLine)
{
    const std::string theLine = "\n" + prmLine + "\n";
    for (;;) {
        // Searched from a line start of its own before the first line.
        const std::string::size_type theAt = ("\n" + itsPending).find(theLine);
        if (theAt != std::string::npos) {
            // With "a\nb\nEND\n" pending and prmLine "END", theAt is 4: the text is "a\nb\n", and
            // 4 + 5 - 1 = 8 characters are erased. The minus one makes up for the newline put in
            // front for the search.
            std::string theText = itsPending.substr(0, theAt);
            itsPending.erase(0, theAt + theLine.size() - 1);
            return theText;
        }
        if (!ReadMore())
            throw std::runtime_error("the helper program ended before it wrote " + prmLine);
    }
}

bool TestSubprocess::ReadMore()
{
    char theBuffer[4096];
    ssize_t theRead;
    while ((theRead = read(itsOutput, theBuffer, sizeof theBuffer)) < 0 && errno == EINTR) {
    }
    if (theRead <= 0)
        return false;
    itsPending.append(theBuffer, static_cast<std::size_t>(theRead));
    return true;
}

int TestSubprocess::Wait()
{
    // Input is closed before the wait, because a helper that reads until end of file ends only
    // then. The members are -1 afterwards, so a second call does nothing and returns -1.
    if (itsInput >= 0) {
        close(itsInput);
        itsInput = -1;
    }
    int theStatus = 0;
    if (itsPid >= 0) {
        while (waitpid(itsPid, &theStatus, 0) < 0 && errno == EINTR) {
        }
    }
    const bool theEnded = itsPid >= 0;
    itsPid = -1;
    if (itsOutput >= 0) {
        close(itsOutput);
        itsOutput = -1;
    }
    return theEnded && WIFEXITED(theStatus) ? WEXITSTATUS(theStatus) : -1;
}

std::string EnginePlayerProgram()
{
    return ORVANE_ENGINE_PLAYER;
}
