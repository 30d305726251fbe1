#include "DatabaseFixture.h"

#include "MessageLib.h"
#include "TestSubprocess.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <fcntl.h>
#include <odbcinst.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

std::string Quoted(const std::string& prmText)
{
    std::string theQuoted = "'";
    for (const char theChar : prmText) {
        if (theChar == '\'')
            theQuoted += "'\\''";
        else
            theQuoted += theChar;
    }
    return theQuoted + "'";
}

void Run(const std::string& prmCommand)
{
    if (std::system(prmCommand.c_str()) != 0)
        throw std::runtime_error("test database: command failed: " + prmCommand);
}

std::string Output(const std::string& prmCommand)
{
    std::string theOutput;
    FILE* thePipeP = ::popen(prmCommand.c_str(), "r");
    if (thePipeP == nullptr)
        throw std::runtime_error("test database: cannot run " + prmCommand);
    std::array<char, 512> theBuffer{};
    while (std::fgets(theBuffer.data(), theBuffer.size(), thePipeP) != nullptr)
        theOutput += theBuffer.data();
    if (::pclose(thePipeP) != 0)
        throw std::runtime_error("test database: command failed: " + prmCommand);
    return theOutput;
}

std::string Environment(const char* prmNameP)
{
    const char* theValueP = std::getenv(prmNameP);
    return theValueP != nullptr ? theValueP : "";
}

std::string FileText(const std::filesystem::path& prmPath)
{
    std::ifstream theFile(prmPath, std::ios::binary);
    std::stringstream theText;
    theText << theFile.rdbuf();
    return theText.str();
}

std::vector<std::filesystem::path> SQLFiles(const std::filesystem::path& prmFolder)
{
    std::vector<std::filesystem::path> theFiles;
    for (const auto& theEntry : std::filesystem::directory_iterator(prmFolder)) {
        if (theEntry.path().extension() == ".sql")
            theFiles.push_back(theEntry.path());
    }
    std::sort(theFiles.begin(), theFiles.end());
    return theFiles;
}

// Names what a fresh database is made of: the database's own scripts, the test
// tables and the script that runs them. A change to any makes a new template.
std::string SchemaKey()
{
    std::vector<std::filesystem::path> theFiles = SQLFiles(ORVANE_DB_DIR);
    const std::vector<std::filesystem::path> theTestTables = SQLFiles(ORVANE_TEST_TABLES_DIR);
    theFiles.insert(theFiles.end(), theTestTables.begin(), theTestTables.end());
    theFiles.emplace_back(ORVANE_CREATEDB);
    std::uint64_t theHash = 14695981039346656037ULL;
    const auto theAdd = [&theHash](const std::string& prmText) {
        for (const unsigned char theChar : prmText + '\0')
            theHash = (theHash ^ theChar) * 1099511628211ULL;
    };
    for (const auto& theFile : theFiles) {
        theAdd(theFile.filename().string());
        theAdd(FileText(theFile));
    }
    std::ostringstream theKey;
    theKey << std::hex << theHash;
    return theKey.str();
}

// Runs prmWork while holding the lock file prmPath: the test programs that
// start together make a template once, not each its own.
template <typename Work> void Locked(const std::filesystem::path& prmPath, Work prmWork)
{
    const int theFile = ::open(prmPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (theFile < 0)
        throw std::runtime_error("test database: cannot open " + prmPath.string());
    if (::flock(theFile, LOCK_EX) != 0) {
        ::close(theFile);
        throw std::runtime_error("test database: cannot lock " + prmPath.string());
    }
    try {
        prmWork();
    } catch (...) {
        ::close(theFile);
        throw;
    }
    ::close(theFile);
}

// The full name of a program that the shell would run as prmName.
std::string ProgramOnPath(const std::string& prmName)
{
    std::istringstream theFolders(Environment("PATH"));
    for (std::string theFolder; std::getline(theFolders, theFolder, ':');) {
        const std::filesystem::path theProgram = std::filesystem::path(theFolder) / prmName;
        if (::access(theProgram.c_str(), X_OK) == 0)
            return theProgram.string();
    }
    throw std::runtime_error("test database: " + prmName + " is not on the PATH");
}

// PostgreSQL's client. Debian's psql on the PATH is a Perl wrapper that
// picks a version at each start, a quarter second a call: the newest
// installed client is taken directly where the wrapper stands.
std::string PostgreSQLClient()
{
    const std::string theOnPath = ProgramOnPath("psql");
    std::error_code theError;
    if (std::filesystem::canonical(theOnPath, theError).filename() != "pg_wrapper")
        return theOnPath;
    std::string theNewest = theOnPath;
    int theNewestVersion = 0;
    for (const auto& theEntry : std::filesystem::directory_iterator("/usr/lib/postgresql", theError)) {
        const std::string theVersion = theEntry.path().filename().string();
        const std::filesystem::path theClient = theEntry.path() / "bin" / "psql";
        if (std::isdigit(static_cast<unsigned char>(theVersion.front())) == 0 || ::access(theClient.c_str(), X_OK) != 0)
            continue;
        if (std::stoi(theVersion) > theNewestVersion) {
            theNewestVersion = std::stoi(theVersion);
            theNewest = theClient.string();
        }
    }
    return theNewest;
}

std::filesystem::path TemplateFolder()
{
    std::filesystem::create_directories(ORVANE_TEST_TEMPLATE_DIR);
    return ORVANE_TEST_TEMPLATE_DIR;
}

// A value of the data source as the driver manager reads it (odbc.ini);
// prmDefault when the data source does not give it.
std::string DataSourceValue(const std::string& prmDataSource, const char* prmKeyP, const char* prmDefaultP)
{
    std::array<char, 512> theValue{};
    ::SQLGetPrivateProfileString(prmDataSource.c_str(), prmKeyP, "", theValue.data(), static_cast<int>(theValue.size()),
                                 "odbc.ini");
    return theValue[0] != '\0' ? theValue.data() : prmDefaultP;
}

} // namespace

TestDatabase& TestDatabase::Get()
{
    static TestDatabase theDatabase;
    return theDatabase;
}

TestDatabase::TestDatabase()
{
    std::string theTemplate = (std::filesystem::temp_directory_path() / "orvane-db.XXXXXX").string();
    if (::mkdtemp(theTemplate.data()) == nullptr)
        throw std::runtime_error("test database: no temporary folder");
    itsFolder = theTemplate;
    MessageLib::StartDefault("enu", "");
    const std::string theDataSource = Environment("ORVANE_TEST_DSN");
    if (Environment("ORVANE_TEST_DBTYPE") == "ORACLE") {
        itsDBMSIndex = SQLDBMS_ORACLE;
        CreateSQLite();
    } else if (theDataSource.empty())
        CreateSQLite();
    else
        CreatePostgreSQL(theDataSource.c_str());
}

void TestDatabase::ApplyTestTables(const std::string& prmClientCommand) const
{
    for (const auto& theScript : SQLFiles(ORVANE_TEST_TABLES_DIR))
        RunClientCommand(prmClientCommand, FileText(theScript));
}

std::string TestDatabase::SQLiteTemplate() const
{
    const std::filesystem::path theFolder = TemplateFolder();
    const std::string theKey = SchemaKey();
    const std::string theTemplate = (theFolder / ("orvane-" + theKey + ".db")).string();
    Locked(theFolder / ("orvane-" + theKey + ".lock"), [&] {
        if (std::filesystem::exists(theTemplate))
            return;
        // Made under another name and renamed when whole: a program that stopped
        // halfway leaves no template behind (its copy under its process number
        // is replaced by the next program of that number).
        const std::string theMaking = theTemplate + "." + std::to_string(::getpid());
        Run("ODBCINI=" + Quoted(itsFolder + "/template.ini") + " " + ORVANE_CREATEDB + " --replace sqlite orvanetemplate "
            + Quoted(theMaking));
        ApplyTestTables("sqlite3 -bail -batch " + Quoted(theMaking));
        std::filesystem::rename(theMaking, theTemplate);
    });
    return theTemplate;
}

std::string TestDatabase::PostgreSQLTemplate() const
{
    if (!itsTemplate.empty())
        return itsTemplate;
    const std::string theTemplate = "orvane_template_" + SchemaKey();
    const auto theExists = [&] {
        return OnServer("SELECT COUNT(*) FROM pg_database WHERE datname = '" + theTemplate + "'") != "0\n";
    };
    if (theExists()) {
        itsTemplate = theTemplate;
        return theTemplate;
    }
    Locked(TemplateFolder() / (theTemplate + ".lock"), [&] {
        if (theExists())
            return;
        // Made under another name and renamed when whole, so that no program
        // copies it half made; when two builds make it at once on one server,
        // the later rename fails and its copy is dropped.
        const std::string theMaking = theTemplate + "_" + std::to_string(::getpid());
        Run(std::string(ORVANE_CREATEDB) + " --replace postgresql " + Quoted(itsDataSource) + " " + theMaking);
        ApplyTestTables(std::string(ORVANE_CREATEDB) + " --client postgresql " + Quoted(itsDataSource) + " "
                        + theMaking);
        try {
            OnServer("ALTER DATABASE " + theMaking + " RENAME TO " + theTemplate);
        } catch (const std::runtime_error&) {
            OnServer("DROP DATABASE IF EXISTS " + theMaking);
            if (!theExists())
                throw;
        }
    });
    itsTemplate = theTemplate;
    return theTemplate;
}

void TestDatabase::CopyPostgreSQLTemplate(const std::string& prmDatabase) const
{
    const std::string theTemplate = PostgreSQLTemplate();
    // Copied file by file, as before PostgreSQL 15: its newer default also
    // writes the whole copy to the write-ahead log, most of a copy's cost.
    const bool theChoosesStrategy = std::stoi(OnServer("SHOW server_version_num")) >= 150000;
    OnServer("DROP DATABASE IF EXISTS " + prmDatabase);
    OnServer("CREATE DATABASE " + prmDatabase + " TEMPLATE " + theTemplate
             + (theChoosesStrategy ? " STRATEGY FILE_COPY" : ""));
}

// One session of the server's own client serves the program's statements on
// the maintenance database: a client started for each cost two processes and
// a server process, most of a suite's set-up.
std::string TestDatabase::OnServer(const std::string& prmSQL) const
{
    return InSession(itsServerP, itsServerArguments, prmSQL);
}

const std::string& TestDatabase::SecondDatabase()
{
    if (!itsSecondDatabase.empty())
        return itsSecondDatabase;
    if (!itsPostgreSQL) {
        // The driver takes the file named at connect over the data source's own.
        const std::string theFile = itsFolder + "/second.db";
        std::filesystem::copy_file(SQLiteTemplate(), theFile);
        itsSecondDatabase = theFile;
        return itsSecondDatabase;
    }
    const std::string theDatabase = itsDatabase + "_second";
    CopyPostgreSQLTemplate(theDatabase);
    itsSecondDatabase = theDatabase;
    return itsSecondDatabase;
}

TestDatabase::~TestDatabase()
{
    itsClientP.reset();
    if (itsPostgreSQL) {
        for (const std::string& theDatabase : {itsSecondDatabase, itsDatabase}) {
            try {
                if (!theDatabase.empty())
                    OnServer("DROP DATABASE IF EXISTS " + theDatabase + " WITH (FORCE)");
            } catch (const std::runtime_error&) {
                // A database left behind goes with the cluster; a destructor throws nothing.
            }
        }
        itsServerP.reset();
    }
    std::error_code theIgnored;
    std::filesystem::remove_all(itsFolder, theIgnored);
}

void TestDatabase::CreateSQLite()
{
    // The program's own odbc.ini, read by the driver manager from the first connect on.
    const std::string theIni = itsFolder + "/odbc.ini";
    ::setenv("ODBCINI", theIni.c_str(), 1);
    const std::string theFile = itsFolder + "/orvane.db";
    itsDataSource = "orvanetest";
    itsUser = "orvane";
    itsPassword = "orvane";
    std::filesystem::copy_file(SQLiteTemplate(), theFile);
    // The data source as scripts/createdb writes it; written here, as a copy
    // needs no script run in each test process.
    std::ofstream(theIni) << "[" << itsDataSource << "]\nDriver=SQLite3\nDatabase=" << theFile
                          << "\nTimeout=2000\nJournalMode=WAL\nFKSupport=1\n";
    itsClientProgram = ProgramOnPath("sqlite3");
    itsClientArguments = {"-bail", "-batch", theFile};
    itsClientPrint = ".print ";
}

void TestDatabase::CreatePostgreSQL(const char* prmDataSourceP)
{
    itsPostgreSQL = true;
    itsDataSource = prmDataSourceP;
    itsUser = Environment("ORVANE_TEST_USER");
    itsPassword = Environment("ORVANE_TEST_PSW");
    // The database's own client logs in as the test login too, unless told otherwise.
    ::setenv("PGPASSWORD", itsPassword.c_str(), 0);
    itsDatabase = "orvane_test_" + std::to_string(::getpid());
    // The server and its login as the data source names them, as
    // scripts/createdb reads them.
    const std::string theHost = DataSourceValue(itsDataSource, "Servername", "");
    const std::string thePort = DataSourceValue(itsDataSource, "Port", "5432");
    const std::string theUser = DataSourceValue(itsDataSource, "Username", "postgres");
    itsClientProgram = PostgreSQLClient();
    itsClientPrint = "\\echo ";
    std::vector<std::string> theLogin = {"-X", "-q", "-At", "-F", "|", "-v", "ON_ERROR_STOP=1",
                                         "-p", thePort, "-U", theUser};
    if (!theHost.empty())
        theLogin.insert(theLogin.end(), {"-h", theHost});
    itsServerArguments = theLogin;
    itsServerArguments.insert(itsServerArguments.end(), {"-d", "postgres"});
    itsClientArguments = theLogin;
    itsClientArguments.insert(itsClientArguments.end(), {"-d", itsDatabase});
    CopyPostgreSQLTemplate(itsDatabase);
}

std::unique_ptr<DatabaseConnection> TestDatabase::Connect(bool prmMakeDefault, bool prmNoChild) const
{
    auto theConnectionP = std::make_unique<DatabaseConnection>(prmMakeDefault, itsDBMSIndex, prmNoChild);
    theConnectionP->Connect(itsUser.c_str(), itsPassword.c_str(), itsDataSource.c_str(),
                            itsDatabase.empty() ? nullptr : itsDatabase.c_str());
    return theConnectionP;
}

std::string TestDatabase::Placeholders(const std::string& prmText) const
{
    return IsOracle() ? prmText : std::regex_replace(prmText, std::regex(":[0-9]+"), "?");
}

std::vector<std::string> TestDatabase::LoginArguments() const
{
    std::vector<std::string> theArguments{"test", IsOracle() ? "/DBTYPE:ORACLE" : "/DBTYPE:ODBC", "/USER:" + itsUser, "/PSW:" + itsPassword,
                                          "/DSN:" + itsDataSource};
    if (!itsDatabase.empty())
        theArguments.push_back("/DB:" + itsDatabase);
    return theArguments;
}

// One client session serves the program: a client started for each call cost
// a process and a login each time (on PostgreSQL a server process too), most
// of a test's time.
std::string TestDatabase::RunClient(const std::string& prmSQL) const
{
    return InSession(itsClientP, itsClientArguments, prmSQL);
}

std::string TestDatabase::InSession(std::unique_ptr<TestSubprocess>& prmClientP,
                                    const std::vector<std::string>& prmArguments, const std::string& prmSQL) const
{
    static const std::string theDone = "orvane-test-client-done";
    const std::lock_guard theLock(itsClientMutex);
    try {
        if (prmClientP == nullptr)
            prmClientP = std::make_unique<TestSubprocess>(*this, itsClientProgram, prmArguments);
        // The ';' runs a last statement left open, as the end of a script does;
        // on an error the client stops, and the next call starts another.
        prmClientP->WriteLine(prmSQL + "\n;\n" + itsClientPrint + theDone);
        return prmClientP->ReadUntilLine(theDone);
    } catch (const std::runtime_error&) {
        prmClientP.reset();
        throw std::runtime_error("test database: the client failed on: " + prmSQL);
    }
}

std::string TestDatabase::RunClientCommand(const std::string& prmClientCommand, const std::string& prmSQL) const
{
    const std::string theScript = itsFolder + "/client.sql";
    FILE* theFileP = std::fopen(theScript.c_str(), "w");
    if (theFileP == nullptr)
        throw std::runtime_error("test database: cannot write " + theScript);
    std::fputs(prmSQL.c_str(), theFileP);
    std::fclose(theFileP);
    return Output(prmClientCommand + " < " + Quoted(theScript));
}
