/*
 * Starts quillon on a data file and gathers its effects as plain text, so that tests can compare
 * strings. SetUp makes the folder and empties the first database, and has to come before the other
 * fixture calls, as Path builds on itsFolder. Import then runs the tool. ErrorFile and LogFile
 * read what it left in that folder, and Query reaches either database through its command-line
 * client. The free functions cut an error file into records and lines, and Replaced turns it into
 * a corrected input for a further import.
 */
#include "QuillonImportSupport.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <sstream>
#include <stdexcept>

namespace {

// The imported tables, children first so that they can be emptied in order,
// each with its own identity column ("" when it has none).
struct ImportedTable {
    const char* itsName;
    // ImportedRows leaves this column out, as generated IDs may differ between two databases that
    // hold the same data.
    const char* itsIdentity;
};

// The order serves twice: EmptyImportedTables deletes in it and ImportedRows prints in it.
// M_SETUPDURATION also stands in kResourceTables, since its rows have to go before the resources;
// the second delete then finds it empty.
constexpr std::array<ImportedTable, 13> kImportedTables{{{"M_SETUPDURATION", ""},
                                                        {"M_CLASSRESET", ""},
                                                        {"M_SETUP", "SETUPID"},
                                                        {"M_SETUPCLASS", "SETUPCLASSID"},
                                                        {"M_PERIOD", ""},
                                                        {"M_WORKSHIFT", "WORKSHIFTID"},
                                                        {"M_CALENDAR", "CALENDARID"},
                                                        {"M_ITEMUOM", ""},
                                                        {"M_ITEM", "ITEMID"},
                                                        {"M_ITEMCLASS", "ITEMCLASSID"},
                                                        {"M_UOM", "UOMID"},
                                                        {"M_UOMSYSTEM", "UOMSYSTEMID"},
                                                        {"M_UOMCLASS", "UOMCLASSID"}}};

// The resources, their rows, models and the organisation tree, emptied before
// the imported tables, as resources name calendars and setups.
constexpr std::array<const char*, 19> kResourceTables{
    "M_RSCMODELSETUPRSP", "M_RSCMODELLIST", "M_QUALTEAMLIST", "M_QUALIFIEDTEAM",
    "M_RSCSEQUENCE", "M_ALLOWED",        "M_DENIED",         "M_RSCDOWNTIME",      "M_DEFRSCSETUPCLASS",
    "M_DEFRSCSETUP", "M_RSCSETUP",       "M_RSCSPECIFICSETUP", "M_SETUPDURATION",  "M_RESOURCE",
    "M_RSCMODEL",    "M_WORKCENTER",     "M_SCHANALYST",     "M_DEPARTMENT",       "M_AREA"};

// A foreign ID column shown as what it names in its parent table.
struct ForeignColumn {
    const char* itsParent;
    const char* itsParentIdentity;
    // The parent's column whose value stands in for the ID, such as CODE, or NOTE for a note.
    const char* itsShown;
};

// The key is the bare column name, without its table, so a name must point to the same parent in
// every imported table that has it. The names are upper case, as Columns returns them.
const std::map<std::string, ForeignColumn>& ForeignColumns()
{
    static const std::map<std::string, ForeignColumn> columns{
        {"UOMCLASSID", {"M_UOMCLASS", "UOMCLASSID", "CODE"}},
        {"UOMSYSTEMID", {"M_UOMSYSTEM", "UOMSYSTEMID", "CODE"}},
        {"UOMID", {"M_UOM", "UOMID", "CODE"}},
        {"ALTERNATIVEUOMID", {"M_UOM", "UOMID", "CODE"}},
        {"ITEMCLASSID", {"M_ITEMCLASS", "ITEMCLASSID", "CODE"}},
        {"ITEMID", {"M_ITEM", "ITEMID", "CODE"}},
        {"NOTEID", {"M_NOTE", "NOTEID", "NOTE"}},
        {"CALENDARID", {"M_CALENDAR", "CALENDARID", "CODE"}},
        {"WORKSHIFTID", {"M_WORKSHIFT", "WORKSHIFTID", "STARTDATE"}},
        {"SETUPCLASSID", {"M_SETUPCLASS", "SETUPCLASSID", "CODE"}},
        {"AFFECTEDBYID", {"M_SETUPCLASS", "SETUPCLASSID", "CODE"}},
        {"AFFECTSID", {"M_SETUPCLASS", "SETUPCLASSID", "CODE"}},
        {"SETUPFROMID", {"M_SETUP", "SETUPID", "CODE"}},
        {"SETUPTOID", {"M_SETUP", "SETUPID", "CODE"}},
    };
    return columns;
}

// These dates depend on when an import ran, so two equal imports would differ in them.
bool IsStampedDate(const std::string& prmColumn)
{
    return prmColumn == "CREATIONDATE" || prmColumn == "MODIFICATIONDATE";
}

// Makes the text one literal word for the shell. A single quote cannot stand inside single quotes,
// so each one closes the quoting, adds an escaped quote and opens it again: it's becomes
// 'it'\''s'.
std::string Quoted(const std::string& prmText)
{
    std::string quoted = "'";
    for (const char ch : prmText)
        quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return quoted + "'";
}

// Runs the command through the shell and returns its standard output; standard error is not
// captured. A command that cannot be started or does not end with status 0 throws, and the output
// read until then is dropped.
std::string CommandOutput(const std::string& prmCommand)
{
    FILE* pipeP = ::popen(prmCommand.c_str(), "r");
    if (pipeP == nullptr)
        throw std::runtime_error("cannot run " + prmCommand);
    std::string output;
    std::array<char, 4096> buffer{};
    // A line longer than the buffer arrives in pieces of up to 4095 characters, which the
    // appending joins again.
    while (std::fgets(buffer.data(), buffer.size(), pipeP) != nullptr)
        output += buffer.data();
    if (::pclose(pipeP) != 0)
        throw std::runtime_error("command failed: " + prmCommand);
    return output;
}

// Removes leading tabs and leaves those further on in the line.
std::string WithoutTabs(const std::string& prmLine)
{
    // For an empty line or one of tabs alone the search gives npos, and substr would throw on it.
    // The minimum turns it into the line's size, which gives "".
    return prmLine.substr(std::min(prmLine.find_first_not_of('\t'), prmLine.size()));
}

} // namespace

void QuillonImportTest::SetUp()
{
    itsFolder = FreshTestFolder();
    // The second database is left as it is: a test that imports into it empties it by its own
    // call.
    EmptyImportedTables(ImportTarget::First);
}

std::vector<std::string> QuillonImportTest::LoginArguments(ImportTarget prmTarget)
{
    std::vector<std::string> arguments = Database().LoginArguments();
    // The fixture's first element is not passed on. The list must hold at least one, as erasing
    // from an empty vector is undefined.
    arguments.erase(arguments.begin());
    if (prmTarget == ImportTarget::Second) {
        // The first database's /DB: argument is taken out before the other is added, so that the
        // list names one database. The rfind from position 0 tests for a prefix.
        std::erase_if(arguments, [](const std::string& prmArgument) { return prmArgument.rfind("/DB:", 0) == 0; });
        arguments.push_back("/DB:" + Database().SecondDatabase());
    }
    return arguments;
}

// The checks here are EXPECTs, so a run that fails them is still returned. The exit code is left
// to the caller, because many tests want a refusal.
QuillonRun QuillonImportTest::Import(const std::string& prmDataFile, ImportTarget prmTarget,
                                     const std::vector<std::string>& prmOptions)
{
    std::vector<std::string> arguments = LoginArguments(prmTarget);
    arguments.push_back("data:" + prmDataFile);
    arguments.insert(arguments.end(), prmOptions.begin(), prmOptions.end());
    QuillonRun run = RunQuillon(itsFolder, arguments, std::chrono::seconds(600));
    EXPECT_FALSE(run.itsTimedOut) << run.itsOutput;
    EXPECT_FALSE(run.itsEndedBySignal) << run.itsOutput;
    // A sanitizer build reports its faults in the output.
    EXPECT_EQ(run.itsOutput.find("Sanitizer"), std::string::npos) << run.itsOutput;
    // The undefined-behaviour sanitizer can report a fault with these words alone, without its own
    // name, so the check above would not catch it.
    EXPECT_EQ(run.itsOutput.find("runtime error:"), std::string::npos) << run.itsOutput;
    return run;
}

void QuillonImportTest::ImportCorrected(const std::string& prmErrors,
                                        const std::vector<CorrectableRefusal>& prmRefusals,
                                        const std::string& prmBaseName)
{
    // The corrections are applied in the order of the refusals, each to the text that the earlier
    // ones left.
    WriteWholeFile(Path(prmBaseName + ".txt"), Replaced(prmErrors, CorrectionsOf(prmRefusals)));
    const QuillonRun corrected = Import(Path(prmBaseName + ".txt"));
    EXPECT_EQ(corrected.itsExitCode, 0) << corrected.itsOutput << ErrorFile(prmBaseName);
    EXPECT_FALSE(HasErrorFile(prmBaseName));
}

std::string QuillonImportTest::KeptOrMadeFile(const std::string& prmKeptFolder, const char* prmFileP,
                                              const std::string& prmName, std::string (*prmMakerP)()) const
{
    // A kept file is used where it lies, without a copy, and the maker is not called; it is needed
    // only when prmFileP is null.
    if (prmFileP != nullptr)
        return ImportFileOfTests(prmKeptFolder + "/" + prmFileP);
    const std::string path = Path(prmName + ".txt");
    WriteWholeFile(path, prmMakerP());
    return path;
}

// Here prmName is the whole file name with its ending, whereas ErrorFile and LogFile take the name
// without it.
QuillonRun QuillonImportTest::ImportText(const std::string& prmName, const std::string& prmText,
                                         ImportTarget prmTarget)
{
    WriteWholeFile(Path(prmName), prmText);
    return Import(Path(prmName), prmTarget);
}

std::string QuillonImportTest::ErrorFile(const std::string& prmBaseName) const
{
    // For statements.txt this reads statementsERR.txt in the test's folder, even when the data
    // file itself lies elsewhere.
    return ReadWholeFile(Path(prmBaseName + "ERR.txt"));
}

// Tells a missing error file from an empty one, which the text from ErrorFile cannot do.
bool QuillonImportTest::HasErrorFile(const std::string& prmBaseName) const
{
    return FileExists(Path(prmBaseName + "ERR.txt"));
}

std::string QuillonImportTest::LogFile(const std::string& prmBaseName) const
{
    return ReadWholeFile(Path(prmBaseName + "LOG.txt"));
}

std::string QuillonImportTest::Query(const std::string& prmSQL, ImportTarget prmTarget)
{
    if (prmTarget == ImportTarget::First)
        return Database().RunClient(prmSQL);
    const std::string script = Path("second-client.sql");
    // The SQL goes to the client as its standard input, so it needs no shell quoting. Each query
    // on the second database overwrites the same script.
    WriteWholeFile(script, prmSQL);
    const std::string& second = Database().SecondDatabase();
    // With sqlite3 the second database's name is the file to open, and -bail ends the client at
    // the first failing statement, so that CommandOutput throws instead of returning part of an
    // answer.
    const std::string client = Database().IsPostgreSQL() ? std::string(ORVANE_CREATEDB) + " --client postgresql " +
                                                               Quoted(Database().DataSource()) + " " + Quoted(second)
                                                         : "sqlite3 -bail -batch " + Quoted(second);
    return CommandOutput(client + " < " + Quoted(script));
}

// The condition is SQL without its WHERE, put into the statement as it stands; an empty one counts
// the whole table.
int QuillonImportTest::Count(const std::string& prmTable, const std::string& prmCondition, ImportTarget prmTarget)
{
    const std::string where = prmCondition.empty() ? "" : " WHERE " + prmCondition;
    // The client's answer ends in a line end, as in "12\n"; stoi stops there and gives 12. An
    // answer that does not start with a number throws.
    return std::stoi(Query("SELECT COUNT(*) FROM " + prmTable + where + ";", prmTarget));
}

// Builds one script and hands it to the client in a single call. Where rows refer to each other in
// a circle, the link is set to NULL first: MOs drop LINKEDTOMOSTEPID before the steps go, and the
// steps go before the MOs. A table added here has to stand ahead of those its rows name.
void QuillonImportTest::EmptyImportedTables(ImportTarget prmTarget)
{
    // Operations with their tool requirements go ahead of the resources and
    // models that the requirements' members name.
    // The reported teams and their resources go first, as they name steps
    // and resources; then the transactions of the items, with their
    // allocations; then the customers' order lines (the MOs made for them
    // let go of them first), orders, cross references and customers; the
    // suppliers' change recommendations, purchase recommendations, order
    // lines, orders, cross references and suppliers; then
    // the recommendations, follow-ups, moves and step groups
    // with the MOs, children first (the steps name their groups, the groups
    // their machines and operations); then the processes, children first, as
    // their rows name items, operations and setups, and the items name their
    // default processes.
    std::string sql = "DELETE FROM M_HSTRSC;\nDELETE FROM M_HSTWORKTEAM;\n"
                      "DELETE FROM M_TEMPALLOCATION;\nDELETE FROM M_FIRMALLOCATION;\nDELETE FROM M_TRANSACTION;\n"
                      "UPDATE M_MO SET COLINEITEMID = NULL;\nDELETE FROM M_COLINEITEM;\nDELETE FROM M_COHEADER;\n"
                      "DELETE FROM M_CROSSREFCUST;\nDELETE FROM M_CUSTOMER;\n"
                      "DELETE FROM M_POCHANGERCM;\nDELETE FROM M_PURCHASERCM;\nDELETE FROM M_POLINEITEM;\n"
                      "DELETE FROM M_POHEADER;\nDELETE FROM M_CROSSREFSUP;\nDELETE FROM M_SUPPLIER;\n"
                      "DELETE FROM M_MOCHANGERCM;\nDELETE FROM M_RSCMOSTEP;\n"
                      "DELETE FROM M_USERMOSTEPMOVE;\nDELETE FROM M_MOSTEPGROUPSP;\n"
                      "DELETE FROM M_ALTTRANSACTION;\nDELETE FROM M_ALTMOSSUCCPRED;\nDELETE FROM M_MOSTEPSUCCPRED;\n"
                      "UPDATE M_MO SET LINKEDTOMOSTEPID = NULL;\nDELETE FROM M_MOSTEP;\nDELETE FROM M_ALTMOSTEP;\n"
                      "DELETE FROM M_INDVISMOSTEP;\nDELETE FROM M_ALTMOSTEPROUTE;\nDELETE FROM M_ALTMOSTEPGROUP;\n"
                      "DELETE FROM M_MO;\nDELETE FROM M_MOSTEPGROUP;\n"
                      "DELETE FROM M_BOMALTITEM;\nDELETE FROM M_BOMITEM;\nDELETE FROM M_OPRBLKSETUP;\n"
                      "DELETE FROM M_OPRBLKOPR;\nDELETE FROM M_OPRBLKSUCCPRED;\nUPDATE M_ITEM SET PROCESSID = NULL;\n"
                      "DELETE FROM M_OPERATIONBLOCK;\nDELETE FROM M_INDVISOPRBLK;\nDELETE FROM M_ALTBLOCKROUTE;\n"
                      "DELETE FROM M_ALTBLOCKGROUP;\nDELETE FROM M_PROCESS;\n"
                      "DELETE FROM M_RSCMODELSETUPRSP WHERE RSCMODELLISTID IN (SELECT RSCMODELLISTID FROM"
                      " M_RSCMODELLIST WHERE TOOLREQID IS NOT NULL);\n"
                      "DELETE FROM M_RSCMODELLIST WHERE TOOLREQID IS NOT NULL;\n"
                      "DELETE FROM M_TOOLREQ;\nDELETE FROM M_QUALTEAMLIST;\nDELETE FROM M_DEFAULTSETUPS;\n"
                      "DELETE FROM M_OPERATION;\n";
    for (const char* table : kResourceTables)
        sql += std::string("DELETE FROM ") + table + ";\n";
    for (const ImportedTable& table : kImportedTables)
        sql += std::string("DELETE FROM ") + table.itsName + ";\n";
    Query(sql, prmTarget);
}

// Returns the column names in the order of the table's definition, upper-cased to match the
// identities and the keys of ForeignColumns.
std::vector<std::string> QuillonImportTest::Columns(const std::string& prmTable, ImportTarget prmTarget)
{
    std::string lowerTable = prmTable;
    // PostgreSQL folds unquoted names to lower case, and its catalog is searched for the exact
    // text.
    std::transform(lowerTable.begin(), lowerTable.end(), lowerTable.begin(), ::tolower);
    // Each database names its columns in a catalog of its own.
    const std::string sql =
        Database().IsPostgreSQL()
            ? "SELECT UPPER(column_name) FROM information_schema.columns WHERE table_name = '" + lowerTable +
                  "' ORDER BY ordinal_position;"
            : "SELECT UPPER(name) FROM pragma_table_info('" + prmTable + "') ORDER BY cid;";
    return Lines(Query(sql, prmTarget));
}

std::string QuillonImportTest::ImportedRows(ImportTarget prmTarget)
{
    std::string rows;
    for (const ImportedTable& table : kImportedTables) {
        std::string select;
        std::string header;
        for (const std::string& column : Columns(table.itsName, prmTarget)) {
            // Only the table's own identity is dropped: ITEMID is left out of M_ITEM but stays in
            // M_ITEMUOM, where it is shown as the item's code.
            if (column == table.itsIdentity || IsStampedDate(column))
                continue;
            const auto foreign = ForeignColumns().find(column);
            // UOMID in M_ITEM, for instance, becomes (SELECT p.CODE FROM M_UOM p WHERE p.UOMID =
            // t.UOMID). A column without an entry is shown by its own value.
            const std::string shown =
                foreign == ForeignColumns().end()
                    ? "t." + column
                    : std::string("(SELECT p.") + foreign->second.itsShown + " FROM " + foreign->second.itsParent +
                          " p WHERE p." + foreign->second.itsParentIdentity + " = t." + column + ")";
            // The columns are joined into one text per row. A single NULL would make the whole
            // joined text NULL, so each is replaced by '(null)'; the cast lets numbers and dates
            // take part.
            select += (select.empty() ? "" : " || '|' || ") + std::string("COALESCE(CAST(") + shown +
                      " AS VARCHAR(4000)), '(null)')";
            header += (header.empty() ? "" : "|") + column;
        }
        std::vector<std::string> lines =
            Lines(Query("SELECT " + select + " FROM " + table.itsName + " t;", prmTarget));
        // The query asks for no order, and the order of insertion or the collation may differ
        // between databases, so the finished lines are sorted by their bytes.
        std::sort(lines.begin(), lines.end());
        rows += std::string(table.itsName) + ": " + header + "\n";
        for (const std::string& line : lines)
            rows += "  " + line + "\n";
    }
    return rows;
}

std::string ImportFileOfTests(const std::string& prmName)
{
    return std::string(QUILLON_TEST_IMPORTS) + "/" + prmName;
}

// The order is kept because Replaced applies the pairs one after another.
std::vector<std::pair<std::string, std::string>> CorrectionsOf(const std::vector<CorrectableRefusal>& prmRefusals)
{
    std::vector<std::pair<std::string, std::string>> theCorrections;
    for (const CorrectableRefusal& theRefusal : prmRefusals)
        theCorrections.push_back(theRefusal.itsCorrection);
    return theCorrections;
}

std::string ExampleFile(const std::string& prmName)
{
    return std::string(ORVANE_EXAMPLES) + "/" + prmName;
}

// Leaves out whatever precedes the [Data] line; a text without that line, such as that of a
// missing file, has no records.
std::vector<std::string> ErrorRecords(const std::string& prmErrorFile)
{
    std::vector<std::string> records;
    const std::size_t data = prmErrorFile.find("[Data]\n");
    if (data == std::string::npos)
        return records;
    std::string record;
    // A message that ends in a line end is followed by an empty line before
    // its statement: the record goes on until a statement line was seen.
    bool statementSeen = false;
    // The 7 is the length of "[Data]\n", so reading starts on the line after it.
    for (const std::string& line : Lines(prmErrorFile.substr(data + 7))) {
        if (!line.empty()) {
            record += line + "\n";
            // Lines that start with ;* after their tabs are messages. A statement commented out
            // with a plain semicolon counts as a statement and so lets the record end.
            statementSeen = statementSeen || WithoutTabs(line).rfind(";*", 0) != 0;
            continue;
        }
        // For a message, an empty line, a statement and another empty line, the first empty line
        // is skipped here and the second closes the record, which keeps message and statement
        // together. Repeated empty lines make no empty records.
        if (!statementSeen)
            continue;
        records.push_back(record);
        record.clear();
        statementSeen = false;
    }
    // The last record may end with the text instead of an empty line. It is kept even if it holds
    // messages alone.
    if (!record.empty())
        records.push_back(record);
    return records;
}

namespace {

// The first record with a statement line that the test accepts.
template <typename Test> std::string FirstRecord(const std::string& prmErrorFile, Test prmTest)
{
    // Message lines are not offered to the test, so a text that occurs only in a message finds
    // nothing. The record returned is whole, with its messages and tabs.
    for (const std::string& record : ErrorRecords(prmErrorFile))
        for (const std::string& line : Lines(record))
            if (WithoutTabs(line).rfind(";*", 0) != 0 && prmTest(WithoutTabs(line)))
                return record;
    return "";
}

} // namespace

// The line must match entirely, including the leading semicolon if the statement is commented out.
std::string RecordOf(const std::string& prmErrorFile, const std::string& prmStatementLine)
{
    return FirstRecord(prmErrorFile, [&](const std::string& prmLine) { return prmLine == prmStatementLine; });
}

// The first match in file order wins. A text without a semicolon also matches the commented-out
// form, so a test that means the latter has to include the semicolon.
std::string RecordWith(const std::string& prmErrorFile, const std::string& prmText)
{
    return FirstRecord(prmErrorFile,
                       [&](const std::string& prmLine) { return prmLine.find(prmText) != std::string::npos; });
}

// Empty lines are kept, which ErrorRecords needs to find the ends of records. A final line end
// adds no empty line: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> Lines(const std::string& prmText)
{
    std::vector<std::string> lines;
    std::istringstream stream(prmText);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

std::string SortedRows(const std::string& prmRows)
{
    std::vector<std::string> lines = Lines(prmRows);
    std::sort(lines.begin(), lines.end());
    std::string rows;
    for (const std::string& line : lines)
        rows += line + "\n";
    return rows;
}

std::vector<std::string> LiveLines(const std::string& prmErrorFile)
{
    std::vector<std::string> live;
    for (const std::string& record : ErrorRecords(prmErrorFile))
        for (const std::string& line : Lines(record)) {
            const std::string statement = WithoutTabs(line);
            // One semicolon test drops both the messages and the statements that were commented
            // out. The test for an empty line also covers lines of tabs alone.
            if (!statement.empty() && statement[0] != ';')
                live.push_back(statement);
        }
    return live;
}

// Each pair works on the result of the pairs before it, so a later pair can match text that an
// earlier one put in. The first text of a pair must not be empty, as it would be found at every
// position and the loop would not end.
std::string Replaced(std::string prmText, const std::vector<std::pair<std::string, std::string>>& prmPairs)
{
    // The search goes on behind the inserted text, so a replacement may contain what it replaces:
    // with X to ;X, "X X" becomes ";X X", the search resumes at 2, and the result is ";X ;X".
    for (const auto& [from, to] : prmPairs)
        for (std::size_t at = prmText.find(from); at != std::string::npos; at = prmText.find(from, at + to.size()))
            prmText.replace(at, from.size(), to);
    return prmText;
}
