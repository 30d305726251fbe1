/*
 * Runs the built quillon as a separate process and checks what a user or a calling script would
 * see: console text, exit code, and the error, log and summary files. Most tests write an import
 * file into the fixture's folder, run quillon there, and then read back the output and files.
 * Tests that differ only in their input or expected text are driven by tables of cases. The signal
 * tests replace the import file with a FIFO, so that quillon stays waiting for input until the
 * test feeds it. Exit code 0 stands for a clean import, 1 for a refused or impossible one, and 2
 * for a failed connection.
 */
#include "QuillonRunFixture.h"

#include "ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

// Compared with the whole console output, so a change of wording, spacing or blank lines in
// quillon's usage text has to be made here too. The leading blank line is part of it.
constexpr const char* kUsage =
    "\n"
    "USAGE : <Quillon.Exe> {SCHEMA DATA} [Complete Import File] [Options]\n"
    " {Complete Import File} is a file name that contains the [Config], [Format] and [Data] sections.\n"
    "\n"
    "Option list:\n"
    " /DSN:<datasource name>          - The Data Source Name.\n"
    " /USER:<user name>               - The Database User Name.\n"
    " /PSW:<user password>            - The Database User Password.\n"
    " /DBTYPE:<database type>         - The Database type (ORACLE, SQLSERVER).\n"
    " /DB:<database name>             - The Database name. (For SQLServer only)\n"
    "\n"
    " /SCHEMA                         - Display available objects and fields.\n"
    " /HTMLSCHEMA                     - Generate the schema in HTML format.\n"
    "\n"
    " /DEFINITION                     - Display a default FORMAT Section.\n"
    " /CONFIG:{Config File Name}      - File that contain the [Config] section.\n"
    " /FORMAT:{Format File Name}      - File that contain the [Format] section.\n"
    " /DATA:{Data File Name}          - File that contain the [Data] section.\n"
    " /NOBATCH                        - Bypass batching commands.\n"
    " /ERRDIR:{path}                  - Path to put the error file (if none in config file).\n"
    " /LOGDIR:{path}                  - Path to put the log file (if none in config file).\n"
    " /NOERRORONDELETE:{true,false}   - Do not output delete errors.\n"
    " /LANGUAGE:{DAN,DEU,ESP,FRA,JPN,NLD,PTB} - Set the language (Default: ENU).\n";

// Imports cleanly, also a second time into the same database.
constexpr const char* kCleanImport =
    "[Format]\n"
    "ClassDef=ItemClass:Code,Description\n"
    "[Data]\n"
    "CREATE(ClassDef, Code): KG, Kilogram\n"
    "CREATE(ClassDef, Code): GR, \"Gram, \"\"small\"\"\"\n";

// The signal test counts how often this line appears, once for SIGINT and once more for SIGTERM.
constexpr const char* kInterruptLine = "Cannot exit while the import is executing!\n";

using QuillonRunTest = QuillonRunFixture;

TEST_F(QuillonRunTest, NoArgumentShowsTheUsageAndExitsWithOne)
{
    // No login is added here, since any argument at all would make this a different case.
    const QuillonRun run = RunQuillon(itsFolder, {});
    // Equality rather than a search: the usage text must be the only output, with no connect line
    // before or after it.
    EXPECT_EQ(run.itsOutput, kUsage);
    EXPECT_EQ(run.itsExitCode, 1);
}

// One row of the table below. itsOutput leaves out the newline that must come before it, because
// the test adds that itself.
struct NoImportCase {
    const char* itsName;
    std::vector<std::string> itsArguments;
    bool itsWithLogin;
    const char* itsOutput;
    int itsExitCode;
};

// GoogleTest finds this overload through the type of its argument and shows the case by name in a
// failure message. Without it the struct would be printed as raw bytes.
void PrintTo(const NoImportCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

// WithParamInterface adds only the parameter to a fixture that already derives from the GoogleTest
// base class. TestWithParam would bring in that base a second time.
class QuillonNoImportTest : public QuillonRunTest, public ::testing::WithParamInterface<NoImportCase> {};

// Jobs that end before an import runs: these lines last (after the library's
// connect line when it connects), no file left behind. An import that could
// not run imported nothing: exit code 1; the schema jobs end with 0.
TEST_P(QuillonNoImportTest, EndsWithItsLinesAndExitCode)
{
    const NoImportCase& noImport = GetParam();
    // Written for every case, so that a refusal comes from the arguments and not from a missing
    // items.txt. MissingDataFile therefore names another file.
    WriteWholeFile(Path("items.txt"), kCleanImport);
    const QuillonRun run =
        RunQuillon(itsFolder, noImport.itsWithLogin ? WithLogin(noImport.itsArguments) : noImport.itsArguments);
    // The added newline makes the expected text start on a line of its own, so a longer line that
    // merely ends in the same words does not match.
    const std::string lines = std::string("\n") + noImport.itsOutput;
    EXPECT_EQ(run.itsOutput.rfind("\n", 0), 0u) << run.itsOutput;
    // Stops the test before the subtraction below: the sizes are unsigned, so an output shorter
    // than the expected text would wrap round to a huge offset and make substr throw.
    ASSERT_GE(run.itsOutput.size(), lines.size()) << run.itsOutput;
    EXPECT_EQ(run.itsOutput.substr(run.itsOutput.size() - lines.size()), lines) << run.itsOutput;
    // Checked in both directions: the output may say "Not connected" only if the case's own text
    // does, and must say it if the case's text does.
    const bool notConnected = lines.find("Not connected") != std::string::npos;
    EXPECT_EQ(run.itsOutput.find("Not connected") != std::string::npos, notConnected) << run.itsOutput;
    EXPECT_EQ(run.itsExitCode, noImport.itsExitCode);
    EXPECT_FALSE(FileExists(Path("itemsERR.txt")));
}

// In BareFileName the file exists, but its name lacks the "data:" prefix and is refused.
// NoDataFileGiven passes the same file as the configuration only. The two folder cases name a
// folder that is not there, which shows that quillon is expected to refuse it rather than create
// it.
INSTANTIATE_TEST_SUITE_P(
    Jobs, QuillonNoImportTest,
    ::testing::Values(NoImportCase{"BareFileName", {"items.txt"}, true, "Invalid file name specified.\n", 1},
                      NoImportCase{"MissingDataFile", {"data:missing.txt"}, true, "Invalid file name specified.\n", 1},
                      NoImportCase{"ErrorFileCannotBeCreated", {"data:items.txt", "/errdir:no/such/folder"}, true,
                                   "Failed to open log/error file\n", 1},
                      NoImportCase{"LogFileCannotBeCreated", {"data:items.txt", "/logdir:no/such/folder"}, true,
                                   "Failed to open log/error file\n", 1},
                      NoImportCase{"NoDataFileGiven", {"config:items.txt", "/nobatch"}, true,
                                   "Invalid file name specified.\n", 1}),
    [](const auto& prmInfo) { return std::string(prmInfo.param.itsName); });

// The library's connect line comes before these; the driver's reason follows
// "Error: " on its line.
void ExpectConnectionFailure(const QuillonRun& prmRun, const std::string& prmPassword, const std::string& prmReason)
{
    // 2 tells a failed connection apart from the 1 of an import that was refused.
    EXPECT_EQ(prmRun.itsExitCode, 2);
    const std::string lines = "\nConnection failed:\nError: ";
    const std::size_t at = prmRun.itsOutput.find(lines);
    // An ASSERT leaves only this helper, not the test that called it, so the caller's later checks
    // still run. It also keeps the offset below from being computed from npos.
    ASSERT_NE(at, std::string::npos) << prmRun.itsOutput;
    // The searched text is 27 characters long, so a match at 40 puts the start of the reason at
    // 67.
    const std::size_t reasonAt = at + lines.size();
    // Cuts out just the rest of the "Error: " line, so that the reason has to stand there and not
    // somewhere else in the output. If no newline follows, the count is very large and substr
    // stops at the end of the text.
    const std::string errorLine = prmRun.itsOutput.substr(reasonAt, prmRun.itsOutput.find('\n', reasonAt) - reasonAt);
    EXPECT_NE(errorLine.find(prmReason), std::string::npos) << prmRun.itsOutput;
    EXPECT_EQ(prmRun.itsOutput.find(prmPassword), std::string::npos) << prmRun.itsOutput;
}

// An unknown data source fails on every database. The password never shows.
TEST_F(QuillonRunTest, FailedConnectionSaysWhyAndExitsWithTwo)
{
    // A sound import file, so that the connection is the only thing that can fail.
    WriteWholeFile(Path("items.txt"), kCleanImport);
    // An unusual text, so that finding it in the output can only mean that the password was
    // printed.
    const std::string password = "Hidden-7Zq";
    const QuillonRun run = RunQuillon(itsFolder, {"data:items.txt", "/DBTYPE:ODBC", "/USER:" + Database().User(),
                                                  "/PSW:" + password, "/DSN:no_such_source"});
    ExpectConnectionFailure(run, password, "Data source name not found");
    EXPECT_FALSE(FileExists(Path("itemsERR.txt")));
}

// A SQLite file that does not exist is named on the console, with the script
// that makes it, and is not made: no "Connected", exit code 2.
TEST_F(QuillonRunTest, AMissingSQLiteFileIsNamedAndNotMade)
{
    // The fixture's database is SQLite when it is neither of these two.
    if (Database().IsPostgreSQL() || Database().IsOracle())
        GTEST_SKIP() << "a SQLite data source";
    WriteWholeFile(Path("items.txt"), kCleanImport);
    const std::string password = "Hidden-7Zq";
    // The data source is the fixture's working one and only /DB points to a file that is not
    // there, so the failure is about the file and not about the data source.
    const QuillonRun run =
        RunQuillon(itsFolder, {"data:items.txt", "/DBTYPE:SQLITE", "/USER:planner", "/PSW:" + password,
                               "/DSN:" + Database().DataSource(), "/DB:" + Path("missing.db")});
    ExpectConnectionFailure(run, password,
                            "The database file " + Path("missing.db") + " does not exist: scripts/createdb creates it");
    // The capital C and the full word matter: neither "Connection failed" nor "Not connected"
    // matches this search.
    EXPECT_EQ(run.itsOutput.find("Connected"), std::string::npos) << run.itsOutput;
    // SQLite by default creates a missing database file when it opens one, so a mistyped name
    // could otherwise leave an empty database behind.
    EXPECT_FALSE(FileExists(Path("missing.db")));
    EXPECT_FALSE(FileExists(Path("itemsERR.txt")));
}

// A port on which no server listens.
int UnusedPort()
{
    // The address keeps port 0, which makes the system choose a free port at bind; getsockname
    // then reads back which one it was. The socket is never put into listening state, and it is
    // closed before the port is used.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool bound = bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    close(probe);
    // The port is stored in network byte order and is returned in host order. 0 means that no port
    // could be obtained.
    return bound ? ntohs(address.sin_port) : 0;
}

// itsName is more than a label here: LoginFor and the test compare it to decide which part of the
// login to spoil, so renaming a case means changing those comparisons as well.
struct RefusedLoginCase {
    const char* itsName;
    const char* itsReason;
};

void PrintTo(const RefusedLoginCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

class QuillonRefusedLoginTest : public QuillonRunTest, public ::testing::WithParamInterface<RefusedLoginCase> {
protected:
    // The fixture's login with its password, its database or its server wrong.
    std::vector<std::string> LoginFor(const std::string& prmCase)
    {
        // Starts from the login that works and changes a single option, so that the refusal can be
        // traced to that option.
        std::vector<std::string> arguments = WithLogin({"data:items.txt"});
        for (std::string& argument : arguments) {
            // rfind with position 0 is a test for a prefix: it looks only at the start of the
            // argument, so a "/PSW:" further inside would not count.
            if (prmCase == "WrongPassword" && argument.rfind("/PSW:", 0) == 0)
                argument = "/PSW:" + itsPassword;
            if (prmCase == "UnknownDatabase" && argument.rfind("/DB:", 0) == 0)
                argument = "/DB:no_such_database";
            if (prmCase == "StoppedServer" && argument.rfind("/DSN:", 0) == 0)
                argument = "/DSN:stopped";
        }
        return arguments;
    }

    // Used twice: as the wrong password that LoginFor sends, and as the text that must not turn up
    // in the output.
    const std::string itsPassword = "not-the-Password";
};

// Each refusal names its reason; the password given never shows.
TEST_P(QuillonRefusedLoginTest, TheConnectionFailureNamesItsReason)
{
    if (!Database().IsPostgreSQL())
        GTEST_SKIP() << "only the PostgreSQL server checks logins and can be away";
    WriteWholeFile(Path("items.txt"), kCleanImport);
    const std::string stoppedIni = Path("stopped.ini");
    // Describes a data source on the local machine whose port has no listener, which the system
    // answers with a refused connection. The section name must match the "/DSN:stopped" that
    // LoginFor sets.
    WriteWholeFile(stoppedIni, "[stopped]\nDriver=PostgreSQL ANSI\nServername=127.0.0.1\nPort=" +
                                   std::to_string(UnusedPort()) + "\nDatabase=" + Database().Database() + "\n");
    const std::string caseName = GetParam().itsName;
    // ODBCINI tells unixODBC which file holds the user's data sources. Only StoppedServer points
    // it to the file written above; the other cases pass on the value it already has. The object
    // is named so that it lives until the run below has ended.
    const ScopedEnvironment odbcIni("ODBCINI", caseName == "StoppedServer" ? stoppedIni.c_str() : getenv("ODBCINI"));
    ExpectConnectionFailure(RunQuillon(itsFolder, LoginFor(caseName)), itsPassword, GetParam().itsReason);
}

INSTANTIATE_TEST_SUITE_P(PostgreSQL, QuillonRefusedLoginTest,
                         ::testing::Values(RefusedLoginCase{"WrongPassword", "password authentication failed"},
                                           RefusedLoginCase{"UnknownDatabase", "does not exist"},
                                           RefusedLoginCase{"StoppedServer", "Connection refused"}),
                         [](const auto& prmInfo) { return std::string(prmInfo.param.itsName); });

// Debian registers psqlODBC with its communication log on; the data sources
// and driver registrations that scripts/createdb writes keep it off, so a run
// leaves no psqlodbc_<program>_<user><pid>.log in /tmp, where the driver writes it.
TEST_F(QuillonRunTest, ARunLeavesNoDriverLog)
{
    if (!Database().IsPostgreSQL())
        GTEST_SKIP() << "psqlODBC's log";
    WriteWholeFile(Path("items.txt"), kCleanImport);
    // A log of an earlier process that had the same pid is not this run's.
    const auto runStart = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(1);
    // Started as a process object instead of through RunQuillon because the driver's log name
    // contains the process id, which is needed after the run.
    QuillonProcess process(itsFolder, WithLogin({"data:items.txt"}));
    ASSERT_TRUE(process.Wait(std::chrono::seconds(120))) << process.Output();
    EXPECT_EQ(process.ExitCode(), 0) << process.Output();
    const passwd* userP = getpwuid(getuid());
    // getpwuid returns null for a user id without an entry, and the name is read from the result
    // next.
    ASSERT_NE(userP, nullptr);
    // For a user planner and process id 4711 this gives /tmp/psqlodbc_quillon_planner4711.log.
    const std::string log = std::string("/tmp/psqlodbc_quillon_") + userP->pw_name + std::to_string(process.Pid()) + ".log";
    // With an error code last_write_time reports a missing file instead of throwing, and a missing
    // file is the expected outcome.
    std::error_code error;
    const auto written = std::filesystem::last_write_time(log, error);
    // Passes if the file's time cannot be read, as when there is no such file, or if its last
    // write lies more than a second before the start of the run.
    EXPECT_TRUE(error || written < runStart) << log;
}

// A clean import leaves its log (header and settings) and no error file.
TEST_F(QuillonRunTest, CleanImportLeavesTheLogAndNoErrorFile)
{
    // The folders have to be there before the run, since quillon refuses an error or log folder
    // that does not exist.
    std::filesystem::create_directories(Path("in"));
    std::filesystem::create_directories(Path("err"));
    std::filesystem::create_directories(Path("Log"));
    WriteWholeFile(Path("in/Items.data.txt"), kCleanImport);
    // The arguments mix upper and lower case, leave out the slash before DATA, and give one folder
    // with a closing slash and one without. All of these forms must be accepted.
    const QuillonRun run = RunQuillon(
        itsFolder, WithLogin({"DATA:in/Items.data.txt", "/ERRDIR:" + Path("err"), "/logdir:" + Path("Log") + "/"}));
    EXPECT_EQ(run.itsExitCode, 0) << run.itsOutput;
    // The base name loses its folder and everything from the first dot: in/Items.data.txt gives
    // ItemsERR.txt and ItemsLOG.txt, not Items.dataERR.txt.
    EXPECT_FALSE(FileExists(Path("err/ItemsERR.txt")));
    EXPECT_EQ(run.itsOutput.find("Some errors/warnings"), std::string::npos) << run.itsOutput;

    // The log is expected to show the user and data source in lower case, whatever case the login
    // uses. The cast to unsigned char is needed because tolower is undefined for negative values
    // other than EOF.
    std::string user = Database().User();
    std::string dataSource = Database().DataSource();
    for (std::string* textP : {&user, &dataSource})
        for (char& ch : *textP)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const std::string log = ReadWholeFile(Path("Log/ItemsLOG.txt"));
    const std::string header = "Connection informations\nUsername:  " + user + "\nData Source:  " + dataSource +
                               "\n\nOrvane.dll buildnumber:  ";
    // The header must open the log. It ends just before the build number, so a new build does not
    // break the test.
    EXPECT_EQ(log.rfind(header, 0), 0u) << log;
    // Both folders are logged with exactly one closing slash, although only the log folder was
    // given with one. The prefix character is a real NUL byte, added as a one-character string
    // because inside a literal it would end the text there. The configuration and format names
    // stay empty since only a data file is given.
    const std::string settings = std::string("** Configuration Options: **\n") +
                                 "-------------------------------------\n" + "ErrorFilePath:      " + Path("err") +
                                 "/\n" + "LogFilePath:        " + Path("Log") + "/\n" + "ForceCROnMemo:      FALSE\n" +
                                 "BatchSize         :25\n" + "VariablePrefixChar: " + std::string(1, '\0') + "\n\n" +
                                 "Configuration File: \nFormat File       : \nData File         : in/Items.data.txt\n\n";
    EXPECT_NE(log.find(settings), std::string::npos) << log;
    EXPECT_NE(log.find("** Record Definitions: **\n-------------------------------------\nClassDef\n"
                       "            Code\n            Description\n\n"),
              std::string::npos)
        << log;
}

// A refused line leaves <errdir>/<base>ERR.txt, the console line and exit code 1;
// LogInfo=false sends the log nowhere.
TEST_F(QuillonRunTest, RefusedLineLeavesTheErrorFileAndExitsWithOne)
{
    // The definition is sound and only the command name is unknown, so the refusal belongs to the
    // data line.
    WriteWholeFile(Path("items.txt"), "[Config]\nLogInfo=false\n[Format]\nUnitDef=UOM:Code,Description\n[Data]\n"
                                      "NOSUCHCOMMAND(UnitDef): KG, Kilogram\n");
    std::filesystem::create_directories(Path("err"));
    // The relative "err" is taken from the run's working folder, where the file is read back
    // below.
    const QuillonRun run = RunQuillon(itsFolder, WithLogin({"data:items.txt", "/errdir:err"}));
    EXPECT_EQ(run.itsExitCode, 1) << run.itsOutput;
    EXPECT_NE(run.itsOutput.find("Some errors/warnings have been generated. See Error File for more details.\n"),
              std::string::npos)
        << run.itsOutput;
    const std::string errors = ReadWholeFile(Path("err/itemsERR.txt"));
    EXPECT_NE(errors.find("Unsupported type"), std::string::npos) << errors;
    EXPECT_FALSE(FileExists(Path("itemsLOG.txt")));
}

// The parameter is the language itself, and an empty string is one of the values.
class QuillonMissingLanguageTest : public QuillonRunTest, public ::testing::WithParamInterface<const char*> {};

// A language that has no texts, or none at all, is refused: its line on the
// console and no report that the program stops or that an assertion failed.
// The run goes on in English: the library's connect line and its reason for
// a refused statement.
TEST_P(QuillonMissingLanguageTest, IsRefusedAndTheRunGoesOnInEnglish)
{
    const std::string language = GetParam();
    // Item class 999999 does not exist, so the record is refused. That gives a message whose
    // language can be checked in the error file, and it explains the exit code 1.
    WriteWholeFile(Path("items.txt"), "[Format]\nItemDef=Item:Code,Description,ItemClassID\n[Data]\n"
                                      "CREATE(ItemDef, Code): BOLT, Bolt, 999999\n");
    const QuillonRun run =
        RunQuillon(itsFolder, WithLogin({"data:items.txt", "/errdir:" + itsFolder, "/LANGUAGE:" + language}));
    EXPECT_EQ(run.itsExitCode, 1) << run.itsOutput;
    // For the empty language the expected text is "Setting language: ", a new line, and "Error
    // changing language to . (BRSetLanguage)".
    EXPECT_NE(run.itsOutput.find("Setting language: " + language + "\nError changing language to " + language
                                 + ". (BRSetLanguage)"),
              std::string::npos)
        << run.itsOutput;
    EXPECT_NE(run.itsOutput.find("... Connected\n"), std::string::npos) << run.itsOutput;
    const std::string errors = ReadWholeFile(Path("itemsERR.txt"));
    EXPECT_NE(errors.find(";*ERROR: ZENT [211011] The item class does not exist."), std::string::npos) << errors;
    // Both places are searched, because a report of a stop or a failed assertion could reach the
    // console or the error file.
    for (const std::string& text : {run.itsOutput, errors}) {
        EXPECT_EQ(text.find("Fatal Error"), std::string::npos) << text;
        EXPECT_EQ(text.find("stopping program execution"), std::string::npos) << text;
        EXPECT_EQ(text.find("Assertion failed"), std::string::npos) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, QuillonMissingLanguageTest, ::testing::Values("FRA", ""),
                         [](const ::testing::TestParamInfo<const char*>& prmInfo) {
                             // GoogleTest does not accept an empty test name, so the empty
                             // language needs a word of its own.
                             return *prmInfo.param != '\0' ? std::string(prmInfo.param) : std::string("Empty");
                         });

// The expected line is looked for in both the console output and the log, while
// itsDefinitionsListed concerns the log alone.
struct ImportRunCase {
    const char* itsName;
    const char* itsContent;
    int itsExitCode;
    const char* itsConsoleAndLogLine;  // null: none expected
    bool itsDefinitionsListed;
};

void PrintTo(const ImportRunCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

class QuillonImportRunTest : public QuillonRunTest, public ::testing::WithParamInterface<ImportRunCase> {};

// How the run ends after its definitions: listed in the log when there are
// any and they are sound; a data run that fails stops with the fatal line.
TEST_P(QuillonImportRunTest, EndsAsItsDefinitionsAndDataRunSay)
{
    const ImportRunCase& importRun = GetParam();
    WriteWholeFile(Path("items.txt"), importRun.itsContent);
    const QuillonRun run = RunQuillon(itsFolder, WithLogin({"data:items.txt"}));
    EXPECT_EQ(run.itsExitCode, importRun.itsExitCode) << run.itsOutput;
    const std::string log = ReadWholeFile(Path("itemsLOG.txt"));
    EXPECT_EQ(log.find("** Record Definitions: **") != std::string::npos, importRun.itsDefinitionsListed) << log;
    const std::string fatal = "FATAL ERROR: Stopping the execution\n";
    // The null check must come first, since comparing a string with a null pointer is undefined. A
    // case that expects another line, such as the duplicate definition, thereby also demands that
    // the fatal line is absent.
    const bool fatalExpected = importRun.itsConsoleAndLogLine != nullptr && fatal == importRun.itsConsoleAndLogLine;
    EXPECT_EQ(run.itsOutput.find(fatal) != std::string::npos, fatalExpected) << run.itsOutput;
    EXPECT_EQ(log.find(fatal) != std::string::npos, fatalExpected) << log;
    if (importRun.itsConsoleAndLogLine != nullptr) {
        EXPECT_NE(run.itsOutput.find(importRun.itsConsoleAndLogLine), std::string::npos) << run.itsOutput;
        EXPECT_NE(log.find(importRun.itsConsoleAndLogLine), std::string::npos) << log;
    }
}

// A and a count as duplicates, so definition names are compared without regard to case. That file
// also holds the DELETE(NoSuchType) that stops UnknownDeleteTypeStopsTheRun with the fatal line;
// the absence of that line shows that the data was not reached.
INSTANTIATE_TEST_SUITE_P(
    Runs, QuillonImportRunTest,
    ::testing::Values(ImportRunCase{"Clean", kCleanImport, 0, nullptr, true},
                      ImportRunCase{"UnknownDeleteTypeStopsTheRun",
                                    "[Format]\nUnitDef=UOM:Code\n[Data]\nDELETE(NoSuchType)\nINSERT(UnitDef): KG\n", 1,
                                    "FATAL ERROR: Stopping the execution\n", true},
                      ImportRunCase{"DuplicateDefinitionEndsBeforeTheData",
                                    "[Format]\nA=UOM:Code\na=Item:Code\n[Data]\nDELETE(NoSuchType)\n", 1,
                                    "Duplicate definition name: a\n", false},
                      ImportRunCase{"NoFormatSection", "[Data]\nDELETE_ALL(NoSuchType)\n", 1, nullptr, false}),
    [](const auto& prmInfo) { return std::string(prmInfo.param.itsName); });

// The summary log is written in the working folder only when summary.cfg is there.
TEST_F(QuillonRunTest, SummaryLogOnlyWithSummaryConfig)
{
    WriteWholeFile(Path("items.txt"), kCleanImport);
    // Counts by prefix, since the rest of the name is left open. summary.cfg does not begin with
    // "summary.log." and is not counted.
    const auto summaryLogs = [&] {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(itsFolder))
            count += entry.path().filename().string().rfind("summary.log.", 0) == 0 ? 1 : 0;
        return count;
    };
    EXPECT_EQ(RunQuillon(itsFolder, WithLogin({"data:items.txt"})).itsExitCode, 0);
    EXPECT_EQ(summaryLogs(), 0);
    WriteWholeFile(Path("summary.cfg"), "#101007\n");
    // The same import runs again in the same folder with only summary.cfg added, so the one new
    // log can be put down to that file.
    EXPECT_EQ(RunQuillon(itsFolder, WithLogin({"data:items.txt"})).itsExitCode, 0);
    EXPECT_EQ(summaryLogs(), 1);
}

// The data file is a FIFO that the test fills only after signalling, so the
// signals arrive while the run waits for its input.
class QuillonSignalTest : public QuillonRunTest {
protected:
    void SetUp() override
    {
        // Must come first, because it sets the folder in which the FIFO is made. If mkfifo fails,
        // the ASSERT keeps the test body from running.
        QuillonRunTest::SetUp();
        ASSERT_EQ(mkfifo(Path("items.txt").c_str(), 0600), 0);
    }

    // Starts quillon and opens the FIFO for writing, which returns once quillon has opened it.
    std::unique_ptr<QuillonProcess> Start()
    {
        // The process has to be started before the open below, which blocks until a reader has the
        // FIFO open.
        auto processP = std::make_unique<QuillonProcess>(itsFolder, WithLogin({"data:items.txt"}));
        itsFifo = open(Path("items.txt").c_str(), O_WRONLY);
        return processP;
    }

    void Feed(const std::string& prmText)
    {
        // If this fails, the function returns with the descriptor still open, and TearDown closes
        // it.
        ASSERT_EQ(write(itsFifo, prmText.data(), prmText.size()), static_cast<ssize_t>(prmText.size()));
        // Closing the only writing end gives quillon the end of its input; without it the run
        // would keep waiting for more data.
        close(itsFifo);
        // Marks the descriptor as closed, so that TearDown does not close the same number a second
        // time.
        itsFifo = -1;
    }

    void TearDown() override
    {
        if (itsFifo >= 0)
            close(itsFifo);
    }

    // Negative while no writing end is open: before Start, after Feed, or when open failed. The
    // tests check it after Start, whose return value does not show a failed open.
    int itsFifo = -1;
};

TEST_F(QuillonSignalTest, InterruptAndTerminationPrintTheLineAndTheRunGoesOn)
{
    std::unique_ptr<QuillonProcess> processP = Start();
    ASSERT_GE(itsFifo, 0);
    processP->Signal(SIGINT);
    // Waits for the first line before sending the next signal, so that each line can be matched to
    // its signal. The count covers the whole output so far, hence 2 after SIGTERM.
    ASSERT_TRUE(processP->WaitForOutput(kInterruptLine, 1, std::chrono::seconds(30))) << processP->Output();
    processP->Signal(SIGTERM);
    ASSERT_TRUE(processP->WaitForOutput(kInterruptLine, 2, std::chrono::seconds(30))) << processP->Output();
    // Only now does the run get its data. A clean end and the import line below show that neither
    // signal stopped it or damaged the import.
    Feed(kCleanImport);
    ASSERT_TRUE(processP->Wait(std::chrono::seconds(120))) << processP->Output();
    EXPECT_FALSE(processP->EndedBySignal()) << processP->Output();
    EXPECT_EQ(processP->ExitCode(), 0) << processP->Output();
    EXPECT_NE(processP->Output().find("Parsing Data and importing from:"), std::string::npos) << processP->Output();
    EXPECT_FALSE(FileExists(Path("itemsERR.txt")));
}

class QuillonFaultSignalTest : public QuillonSignalTest, public ::testing::WithParamInterface<int> {};

// The FIFO is never fed, so the process can end within the time limit only because of the signal,
// not because its input ran out.
TEST_P(QuillonFaultSignalTest, FaultSignalEndsTheProcess)
{
    std::unique_ptr<QuillonProcess> processP = Start();
    ASSERT_GE(itsFifo, 0);
    processP->Signal(GetParam());
    ASSERT_TRUE(processP->Wait(std::chrono::seconds(60))) << processP->Output();
    // The fault handler ends with 128 + the signal; a fault that strikes its
    // report (the signal may land inside the allocator) ends with the abort's.
    EXPECT_GT(processP->ExitCode(), 128) << processP->Output();
    // This line appears once an import goes on, as in the interrupt test, so its absence shows
    // that the run did not continue after the fault.
    EXPECT_EQ(processP->Output().find("Parsing Data and importing from:"), std::string::npos) << processP->Output();
}

// With Linux signal numbers, 128 plus the signal gives 139 for SIGSEGV, 136 for SIGFPE, 132 for
// SIGILL and 134 for SIGABRT. sigabbrev_np is a glibc function that returns the name without its
// SIG, so the tests are called SEGV, FPE, ILL and ABRT.
INSTANTIATE_TEST_SUITE_P(Faults, QuillonFaultSignalTest, ::testing::Values(SIGSEGV, SIGFPE, SIGILL, SIGABRT),
                         [](const auto& prmInfo) { return std::string(sigabbrev_np(prmInfo.param)); });

} // namespace
