// Plays the scheduling engine in a process of its own, on the test database:
// it does to the database what the engine does, command by command.
//
//   engineplayer COMMAND [WORD...]   runs one command
//   engineplayer                     runs one command per line of its input
//
// Each command answers one line "@" followed by its answer, or "@error " and
// the reason. The login comes from the ORVANE_LOGIN_ variables of the test.
#include "DBLoginArguments.h"
#include "DatabaseConnection.h"
#include "EnginePlayerCommands.h"
#include "MessageLib.h"
#include "SQLException.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The map lives inside the function so that it exists before its first use. Static
// EnginePlayerCommand objects in other source files enter their commands before main runs, and C++
// fixes no order between files for that. A map at namespace scope might not be built yet.
std::map<std::string, EnginePlayerAction>& Commands()
{
    static std::map<std::string, EnginePlayerAction> theCommands;
    return theCommands;
}

// An unset variable reads as an empty string, so callers can't tell it from one set to nothing.
std::string Variable(const char* prmNameP)
{
    const char* theValueP = std::getenv(prmNameP);
    return theValueP != nullptr ? theValueP : "";
}

// Builds the login as a command line, with the program name in first place, since both the parser
// and the connection take their settings in that form.
std::unique_ptr<DatabaseConnection> Connect()
{
    std::vector<std::string> theArguments{"engineplayer", "/DBTYPE:" + Variable("ORVANE_LOGIN_DBTYPE"),
                                          "/USER:" + Variable("ORVANE_LOGIN_USER"),
                                          "/PSW:" + Variable("ORVANE_LOGIN_PSW"),
                                          "/DSN:" + Variable("ORVANE_LOGIN_DSN")};
    // Only the database name is left out when empty; the other four settings are passed even
    // without a value.
    if (!Variable("ORVANE_LOGIN_DB").empty())
        theArguments.push_back("/DB:" + Variable("ORVANE_LOGIN_DB"));
    // The pointers are taken after the last push_back, because a growing vector may move its
    // strings. theArguments must not change while thePointers is in use.
    std::vector<const char*> thePointers;
    for (const std::string& theArgument : theArguments)
        thePointers.push_back(theArgument.c_str());
    const int theCount = static_cast<int>(thePointers.size());
    const DBLoginArguments theLogin = DBLoginArguments::Parse(theCount, thePointers.data());
    auto theConnectionP = std::make_unique<DatabaseConnection>(true, theLogin.SelectDBMSIndex(SQLDBMS_ODBC), false);
    theConnectionP->ConnectFromArgs(theCount, thePointers.data());
    return theConnectionP;
}

// Runs the command and prints its answer; false when it failed.
bool Run(DatabaseConnection& prmConnection, const std::vector<std::string>& prmWords)
{
    std::string theAnswer;
    bool theDone = false;
    try {
        // An empty word list makes at() throw, which is answered as an error like any other.
        const EnginePlayerAction* theActionP = EnginePlayerCommand::Find(prmWords.at(0));
        if (theActionP == nullptr)
            throw std::runtime_error("unknown command " + prmWords[0]);
        // The action doesn't see its own name: "take schedule 1" reaches it as {"schedule", "1"}.
        theAnswer = (*theActionP)(prmConnection, std::vector<std::string>(prmWords.begin() + 1, prmWords.end()));
        theDone = true;
    } catch (const SQLException& prmError) {
        // The connection is shared by all commands of a run, so this also undoes what earlier
        // commands wrote since the last commit.
        prmConnection.Rollback();
        theAnswer = "error " + std::string(prmError.GetText().CStr());
    } catch (const std::exception& prmError) {
        prmConnection.Rollback();
        theAnswer = "error " + std::string(prmError.what());
    }
    // The leading newline puts "@" at the start of a line even after other unfinished output, and
    // std::endl flushes so that a waiting reader gets the answer at once.
    std::cout << "\n@" << theAnswer << std::endl;
    return theDone;
}

// Any run of blanks separates words, so no word is empty or holds a space. A blank line gives an
// empty list, which main skips.
std::vector<std::string> Words(const std::string& prmLine)
{
    std::vector<std::string> theWords;
    std::istringstream theStream(prmLine);
    for (std::string theWord; theStream >> theWord;)
        theWords.push_back(theWord);
    return theWords;
}

} // namespace

EnginePlayerCommand::EnginePlayerCommand(const char* prmNameP, EnginePlayerAction prmAction)
{
    // A second command of the same name replaces the first.
    Commands()[prmNameP] = std::move(prmAction);
}

const EnginePlayerAction* EnginePlayerCommand::Find(const std::string& prmName)
{
    // The returned pointer stays good when more commands are entered, as std::map doesn't move its
    // elements.
    const auto theFound = Commands().find(prmName);
    return theFound != Commands().end() ? &theFound->second : nullptr;
}

int EnginePlayerStopKind(const std::vector<std::string>& prmWords, std::size_t prmPosition)
{
    // The position in this list is the answer, so the order must stay: "level" gives 2. A missing
    // word throws just like an unknown one.
    static const char* const theNames[] = {"schedule", "recommendation", "level"};
    for (int theKind = 0; theKind < 3; ++theKind)
        if (prmWords.size() > prmPosition && prmWords[prmPosition] == theNames[theKind])
            return theKind;
    throw std::runtime_error("an engine kind must be named: schedule, recommendation or level");
}

int main(int prmArgc, char** prmArgvP)
{
    try {
        MessageLib::StartDefault("enu", "");
        const std::unique_ptr<DatabaseConnection> theConnectionP = Connect();
        // With a command in the arguments, its success decides the exit code.
        if (prmArgc > 1)
            return Run(*theConnectionP, std::vector<std::string>(prmArgvP + 1, prmArgvP + prmArgc)) ? 0 : 1;
        // A failed command doesn't end the loop or change the exit code; the reader learns of it
        // from the answer line. Uncommitted work carries over from one line to the next.
        for (std::string theLine; std::getline(std::cin, theLine);) {
            const std::vector<std::string> theWords = Words(theLine);
            if (!theWords.empty())
                Run(*theConnectionP, theWords);
        }
        return 0;
    } catch (const SQLException& prmError) {
        // Reached by failures outside a command's own handling, such as a refused login, and
        // answered in the same form.
        std::cout << "\n@error " << prmError.GetText().CStr() << std::endl;
    } catch (const std::exception& prmError) {
        std::cout << "\n@error " << prmError.what() << std::endl;
    }
    return 1;
}
