// The data run's batches and transactions on the test database: when queued
// statements run, when the run commits, and what the error file holds when
// work is skipped, rolled back or left over. The statements are carried out
// by a recorder that writes "run #n" into the log (and fails the numbers it is
// told to, as statement execution does), so that the log shows the order of
// execution and commits; the transactions themselves are the library's.
#include "DataRun.h"
#include "DatabaseFixture.h"
#include "FreshProcess.h"
#include "ImportFileTestSupport.h"
#include "ImportSettings.h"
#include "ImportTransactions.h"
#include "PrematureDatabaseFlusher.h"
#include "QuillonException.h"
#include "StatementTestSupport.h"
#include "ToolSessionTest.h"
#include "UncommittedWork.h"
#include "orvane.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kDataRunImport = "[Format]\n"
                                "ClassDef=ItemClass:Code,Description\n"
                                "ItemDef=Item:Code,Description\n"
                                "ItemUomDef=ItemUOM:UOMID,Multiplier\n"
                                "[Data]\n";

// The session that the tool's piece tests share, one per suite.
struct SuiteSession : ToolSessionTest {
    using ToolSessionTest::SetUpTestSuite;
    using ToolSessionTest::TearDownTestSuite;
    using ToolSessionTest::theSession;
};

int& theSession = SuiteSession::theSession;

class DataRunTest : public ImportFilesTest {
protected:
    static void SetUpTestSuite() { SuiteSession::SetUpTestSuite(); }
    static void TearDownTestSuite() { SuiteSession::TearDownTestSuite(); }

    void SetUp() override
    {
        ImportFilesTest::SetUp();
        ASSERT_NE(theSession, 0) << BRGetLastError(0);
        ImportSettings::Get().itsSession = theSession;
        WriteImportFile(kDataRunImport);
        itsDefinitions = ReadDefinitions();
        ImportTransactions::Get().InstallHook();
    }

    void TearDown() override
    {
        ImportTransactions& transactions = ImportTransactions::Get();
        transactions.EndAllWithoutCommit();
        transactions.RemoveHook();
        transactions.SetSkip(false);
        UncommittedWork::Get().Forget();
        ImportFilesTest::TearDown();
    }

    // The lines through a run whose recorder fails the given statement
    // numbers; true when the run went to its end.
    bool Run(const std::vector<std::string>& prmLines, const std::set<int>& prmFailing = {})
    {
        StatementList queue;
        DataRun run(queue, itsDefinitions, [&prmFailing](ImportStatement& prmStatement) {
            Record(prmStatement, prmFailing.contains(prmStatement.itsNumber));
        });
        for (const std::string& line : prmLines) {
            if (!run.ReadLine(line.c_str()))
                return false;
        }
        run.Finish();
        return true;
    }

    // What statement execution does for the data run: skips while the skip
    // flag is set, carries out BEGIN and END, and sets the skip flag on a
    // failure of a statement outside a batch.
    static void Record(ImportStatement& prmStatement, bool prmFails)
    {
        ImportTransactions& transactions = ImportTransactions::Get();
        if (transactions.IsSkipping() && prmStatement.itsKind != KIND_END)
            return;
        std::ostream& log = ImportSettings::Get().itsLogFile;
        log << "run #" << prmStatement.itsNumber << (prmFails ? " fails" : "") << '\n';
        if (prmFails) {
            transactions.SetSkip(!prmStatement.itsBatch);
            throw QuillonException("Refused");
        }
        if (prmStatement.itsKind == KIND_BEGIN)
            transactions.ExecuteBegin(prmStatement);
        else if (prmStatement.itsKind == KIND_END)
            transactions.ExecuteEnd(prmStatement);
    }

    // The log's lines of execution and transactions, one per line.
    std::string Events()
    {
        std::istringstream log(LogText());
        std::string events;
        for (std::string line; std::getline(log, line);) {
            if (line.rfind("run #", 0) == 0 || line.find("transaction...") != std::string::npos)
                events += line + '\n';
        }
        return events;
    }

    DefinitionTable itsDefinitions;
};

std::vector<std::string> Inserts(int prmCount, int prmFirst = 1)
{
    std::vector<std::string> lines;
    for (int number = prmFirst; number < prmFirst + prmCount; ++number)
        lines.push_back("INSERT(ClassDef): C" + std::to_string(number));
    return lines;
}

TEST_F(DataRunTest, StatementsRunOneLineLateAndCommitEveryBatchSizeLines)
{
    ImportSettings::Get().itsBatchSize = 2;
    ASSERT_TRUE(Run(Inserts(5)));
    EXPECT_EQ(Events(), "run #0\n"
                        "Committing transaction...OK.\n"
                        "run #1\n"
                        "run #2\n"
                        "Committing transaction...OK.\n"
                        "run #3\n"
                        "run #4\n"
                        "Committing transaction...OK.\n");
    EXPECT_TRUE(ImportTransactions::Get().Stack().empty());
    EXPECT_EQ(ErrorFileText(), "");
}

// The INSERT waits for the next main line, so that its element and memo
// lines reach it first.
TEST_F(DataRunTest, MainStatementRunsWithItsElementAndMemoLines)
{
    std::string described;
    StatementList queue;
    DataRun run(queue, itsDefinitions, [&described](ImportStatement& prmStatement) {
        described += Describe(prmStatement) + "\n";
    });
    for (const char* line : {"INSERT(ClassDef): C1, Tools", "M_INSERT(ItemList, ItemDef): A1, Hammer",
                             "M_INSERT(ItemList, ItemDef): A2, Saw", R"(MEMO(Note, "steel"))"}) {
        ASSERT_TRUE(run.ReadLine(line));
        EXPECT_EQ(described, "") << "nothing runs before the next main line";
    }
    ASSERT_TRUE(run.ReadLine("INSERT(ClassDef): C2"));
    EXPECT_EQ(described, "#0 1 ClassDef:ItemClass (C1|Tools|ITEMLIST) batch {ITEMLIST: #1 1 ItemDef:Item (A1|Hammer) "
                         "[M_INSERT(ITEMLIST, ITEMDEF): A1, Hammer]; #1 1 ItemDef:Item (A2|Saw|STEEL) "
                         "[M_INSERT(ITEMLIST, ITEMDEF): A2, Saw];}\n");
    run.Finish();
}

// A refused UPDATE in a block: nothing runs before the END line; the rest of
// the block is skipped, the transaction ends without commit, and every line
// of the block is in the error file, in its order, so that the corrected file
// imports the block as one transaction again.
TEST_F(DataRunTest, FailureInATransactionBlockSkipsTheRestAndKeepsTheBlock)
{
    const std::vector<std::string> lines = {"BEGIN_TRANSACTION", "UPDATE(ClassDef, Code, C1): C1, x",
                                            "UPDATE(ClassDef, Code, C2): C2, y", "UPDATE(ClassDef, Code, C3): C3, z",
                                            "END_TRANSACTION"};
    StatementList queue;
    DataRun run(queue, itsDefinitions, [](ImportStatement& prmStatement) {
        Record(prmStatement, prmStatement.itsNumber == 2);
    });
    for (std::size_t index = 0; index + 1 < lines.size(); ++index)
        ASSERT_TRUE(run.ReadLine(lines[index].c_str()));
    EXPECT_EQ(Events(), "") << "a block waits for its END";
    ASSERT_TRUE(run.ReadLine(lines.back().c_str()));
    run.Finish();

    EXPECT_EQ(Events(), "run #0\nrun #1\nrun #2 fails\nrun #4\nEnding transaction...OK.\n");
    EXPECT_EQ(ErrorRecords(), ";*ERROR: Rolled back with the failure of statement 2; not imported.\n"
                              "BEGIN_TRANSACTION\n\n"
                              ";*ERROR: Rolled back with the failure of statement 2; not imported.\n"
                              "UPDATE(ClassDef, Code, C1): C1, x\n\n"
                              ";*ERROR: Refused\n"
                              "UPDATE(ClassDef, Code, C2): C2, y\n\n"
                              ";*ERROR: Skipped: an earlier statement of its transaction failed; not imported.\n"
                              "UPDATE(ClassDef, Code, C3): C3, z\n\n"
                              ";*ERROR: Rolled back with the failure of statement 2; not imported.\n"
                              "END_TRANSACTION\n\n");
    EXPECT_FALSE(ImportTransactions::Get().IsSkipping()) << "the END clears the flag";
}

// The BEGIN_BATCH line counts: the queue runs and commits at the 25th and
// 50th accepted line, and the rest at END_BATCH.
TEST_F(DataRunTest, BatchBlockRunsInChunksOfTheBatchSize)
{
    std::vector<std::string> lines = {"BEGIN_BATCH"};
    for (const std::string& line : Inserts(60))
        lines.push_back(line);
    lines.push_back("END_BATCH");
    ASSERT_TRUE(Run(lines));

    std::string expected;
    const auto runs = [&expected](int prmFirst, int prmLast) {
        for (int number = prmFirst; number <= prmLast; ++number)
            expected += "run #" + std::to_string(number) + "\n";
    };
    runs(0, 23);
    expected += "Committing transaction...OK.\n";
    runs(24, 48);
    expected += "Committing transaction...OK.\n";
    runs(49, 61);
    expected += "Committing transaction...OK.\n";
    EXPECT_EQ(Events(), expected);
}

// An END_TRANSACTION without its BEGIN is refused and leaves the depth at 0,
// so the next BEGIN_TRANSACTION opens a block.
TEST_F(DataRunTest, EndWithoutBeginIsRefusedAndTheNextBeginOpensABlock)
{
    ASSERT_TRUE(Run({"END_TRANSACTION", "BEGIN_TRANSACTION", "INSERT(ClassDef): C1", "INSERT(ClassDef): C2",
                     "END_TRANSACTION"}, {2}));
    EXPECT_EQ(Events(), "run #0\nrun #1\nrun #2 fails\nrun #3\nEnding transaction...OK.\n");
    EXPECT_EQ(ErrorRecords(), ";*SYNTAX ERROR: END_TRANSACTION without BEGIN_TRANSACTION\n;END_TRANSACTION\n\n"
                              ";*ERROR: Rolled back with the failure of statement 2; not imported.\n"
                              "BEGIN_TRANSACTION\n\n"
                              ";*ERROR: Rolled back with the failure of statement 2; not imported.\n"
                              "INSERT(ClassDef): C1\n\n"
                              ";*ERROR: Refused\nINSERT(ClassDef): C2\n\n"
                              ";*ERROR: Rolled back with the failure of statement 2; not imported.\n"
                              "END_TRANSACTION\n\n");
}

// The file ends inside a block: nothing of the block runs, the statements
// before it do, and the block's lines are recorded with the reason.
TEST_F(DataRunTest, BlockThatTheFileEndsInsideIsNotExecuted)
{
    ASSERT_TRUE(Run({"INSERT(ClassDef): C0", "BEGIN_TRANSACTION", "INSERT(ClassDef): C1", "BEGIN_TRANSACTION",
                     "INSERT(ClassDef): C2", "END_TRANSACTION"}));
    EXPECT_EQ(Events(), "run #0\nCommitting transaction...OK.\n");
    const std::string reason =
        ";*ERROR: Not executed: the file ended inside its transaction (no END_TRANSACTION); not imported.\n";
    EXPECT_EQ(ErrorRecords(), reason + "BEGIN_TRANSACTION\n\n" + reason + "INSERT(ClassDef): C1\n\n" + reason +
                                  "INSERT(ClassDef): C2\n\n");
}

TEST_F(DataRunTest, NestedBeginOnlyRaisesTheDepth)
{
    ASSERT_TRUE(Run({"BEGIN_TRANSACTION", "BEGIN_TRANSACTION", "INSERT(ClassDef): C1", "END_TRANSACTION",
                     "INSERT(ClassDef): C2", "END_TRANSACTION"}));
    EXPECT_EQ(Events(), "run #0\nrun #2\nrun #3\nrun #4\nCommitting transaction...OK.\n");
}

// Without batching no transaction is opened and BEGIN and END lines are
// ignored; after the first failure every later statement is skipped, each
// with its record.
TEST_F(DataRunTest, WithoutBatchingTheFirstFailureSkipsTheRest)
{
    ImportSettings& settings = ImportSettings::Get();
    settings.itsNoBatch = true;
    settings.itsBatchSize = 0;
    ASSERT_TRUE(Run({"BEGIN_TRANSACTION", "INSERT(ClassDef): C1", "INSERT(ClassDef): C2", "INSERT(ClassDef): C3",
                     "END_TRANSACTION"},
                    {2}));
    EXPECT_EQ(Events(), "run #1\nrun #2 fails\n");
    EXPECT_EQ(ErrorRecords(), ";*ERROR: Refused\nINSERT(ClassDef): C2\n\n"
                              ";*ERROR: Skipped: an earlier statement failed while batching is off; not imported.\n"
                              "INSERT(ClassDef): C3\n\n");
}

// A flush rule commits the batch right after the statement it names and opens
// a new batch transaction.
TEST_F(DataRunTest, FlushRuleCommitsTheBatchAfterItsStatement)
{
    PrematureDatabaseFlusher flusher;
    flusher.AddRule("itemclass", KIND_UPDATE);
    flusher.AddRule("ITEMCLASS", KIND_INSERT);
    flusher.AddRule("ITEMCLASS", KIND_DELETE);
    ImportTransactions& transactions = ImportTransactions::Get();
    transactions.Begin(theSession, BR_TRANSACTION_CLIENT);
    ASSERT_EQ(transactions.Stack().size(), 1u);
    const int first = transactions.Stack().back();

    flusher.CheckForFlush("Item", KIND_UPDATE, transactions.Stack(), theSession);
    EXPECT_EQ(transactions.Stack(), std::vector<int>{first}) << "no rule names the type";
    flusher.CheckForFlush("ItemClass", KIND_CREATE, transactions.Stack(), theSession);
    EXPECT_EQ(transactions.Stack(), std::vector<int>{first}) << "no rule names the kind";
    EXPECT_EQ(LogText(), "");

    flusher.CheckForFlush("ItemClass", KIND_UPDATE, transactions.Stack(), theSession);
    ASSERT_EQ(transactions.Stack().size(), 1u);
    EXPECT_NE(transactions.Stack().back(), first) << "a new batch transaction";
    EXPECT_EQ(LogText(), "Committing transaction...OK.\n") << "one rule acts, once";

    std::vector<int> empty;
    flusher.CheckForFlush("ItemClass", KIND_UPDATE, empty, theSession);
    EXPECT_TRUE(empty.empty()) << "without a transaction nothing happens";
}

// A refused commit: its lines are comments after the error file's header,
// the log says where to look, and the failure is "Commit Error".
TEST_F(DataRunTest, RefusedCommitWritesItsLinesAsComments)
{
    constexpr int kNoSuchTransaction = 987654;
    try {
        CommitTransaction(kNoSuchTransaction, true);
        FAIL() << "a refused commit throws";
    } catch (const QuillonException& failure) {
        EXPECT_EQ(failure.GetMessage(), "Commit Error");
    }
    const std::string records = ErrorRecords();
    EXPECT_EQ(records.rfind(";Error during commit:\n", 0), 0u) << records;
    std::istringstream lines(records);
    for (std::string line; std::getline(lines, line);)
        EXPECT_EQ(line.rfind(';', 0), 0u) << "every line is a comment: " << records;
    EXPECT_EQ(LogText(), "Committing transaction...An error occured, see error file.\n");
}

// A commit that the library refuses stops the run: its lines are comments,
// the statements it took with it and the one still queued are records.
TEST_F(DataRunTest, RefusedBatchCommitReportsTheBatchAndTheQueue)
{
    ImportSettings::Get().itsBatchSize = 3;
    StatementList queue;
    DataRun run(queue, itsDefinitions, [](ImportStatement& prmStatement) { Record(prmStatement, false); });
    ASSERT_TRUE(run.ReadLine("INSERT(ClassDef): C1"));
    std::vector<int>& stack = ImportTransactions::Get().Stack();
    ASSERT_EQ(stack.size(), 1u);
    const int batch = stack.back();
    constexpr int kNoSuchTransaction = 987654;
    stack.back() = kNoSuchTransaction;
    ASSERT_TRUE(run.ReadLine("INSERT(ClassDef): C2"));
    EXPECT_THROW(run.ReadLine("INSERT(ClassDef): C3"), QuillonException);
    BREndTransaction(batch, 0);

    EXPECT_EQ(ErrorRecords(), ";Error during commit:\n"
                              ";*ERROR: Rolled back with the failed commit at statement 2; not imported.\n"
                              "INSERT(ClassDef): C1\n\n"
                              ";*ERROR: Rolled back with the failed commit at statement 2; not imported.\n"
                              "INSERT(ClassDef): C2\n\n"
                              ";*ERROR: Not executed: the import stopped at statement 2 (Commit Error); not imported.\n"
                              "INSERT(ClassDef): C3\n\n");
    EXPECT_EQ(run.StopReason(), "the import stopped at statement 2 (Commit Error)");
    EXPECT_TRUE(queue.empty());
}

// What the run builds on: inside a batch transaction a refused save rolls
// back only its own scope (the hook hears 0) and the batch's earlier saves
// are still written by the commit; a refused field value rolls back nothing;
// a transaction ended without commit is heard by its number.
int theHookCalls = 0;
std::vector<int> theRolledBack;

void CountRollback(int prmTransaction)
{
    ++theHookCalls;
    theRolledBack.push_back(prmTransaction);
}

int SaveClass(const char* prmCodeP)
{
    const int handle = BRGetNewObjectHandle(theSession, "ItemClass");
    BRSetFieldValueAsString(handle, "Code", prmCodeP);
    const int result = BRSaveObject(handle);
    BRReleaseHandle(handle);
    return result;
}

std::string StoredClasses(const char* prmPatternP)
{
    return TestDatabase::Get().RunClient(std::string("SELECT CODE FROM M_ITEMCLASS WHERE CODE LIKE '") + prmPatternP +
                                         "' ORDER BY CODE;");
}

class LibraryTransactionTest : public DataRunTest {
protected:
    void SetUp() override
    {
        DataRunTest::SetUp();
        BRSetRollbackHook(&CountRollback);
        theHookCalls = 0;
        theRolledBack.clear();
    }
};

TEST_F(LibraryTransactionTest, RefusedSaveInABatchKeepsTheBatchsEarlierSaves)
{
    const int batch = BRBeginTransaction(theSession, BR_TRANSACTION_CLIENT);
    ASSERT_NE(batch, 0);
    for (const char* code : {"LB1", "LB2", "LB3"})
        ASSERT_EQ(SaveClass(code), 0);
    EXPECT_EQ(SaveClass(""), 2);
    EXPECT_EQ(theRolledBack, std::vector<int>{0}) << "only the save's own scope";
    ASSERT_EQ(SaveClass("LB5"), 0);
    ASSERT_EQ(BREndTransaction(batch, 1), 0) << BRGetLastError(0);
    EXPECT_EQ(StoredClasses("LB%"), "LB1\nLB2\nLB3\nLB5\n");
}

TEST_F(LibraryTransactionTest, RefusedFieldValueRollsBackNothing)
{
    const int batch = BRBeginTransaction(theSession, BR_TRANSACTION_CLIENT);
    ASSERT_EQ(SaveClass("LF1"), 0);
    const int handle = BRGetNewObjectHandle(theSession, "ItemClass");
    EXPECT_NE(BRSetFieldValueAsString(handle, "NoSuchField", "x"), 0);
    EXPECT_NE(BRSetFieldValueAsDouble(handle, "Code", 1.0), 0);
    BRReleaseHandle(handle);
    EXPECT_EQ(theHookCalls, 0);
    ASSERT_EQ(BREndTransaction(batch, 1), 0);
    EXPECT_EQ(StoredClasses("LF%"), "LF1\n");
}

TEST_F(LibraryTransactionTest, TransactionEndedWithoutCommitIsHeardByItsNumber)
{
    const int block = BRBeginTransaction(theSession, BR_TRANSACTION_SCOPE);
    ASSERT_EQ(SaveClass("LE1"), 0);
    ASSERT_EQ(BREndTransaction(block, 0), 0);
    EXPECT_EQ(theRolledBack, std::vector<int>{block});
    EXPECT_EQ(StoredClasses("LE%"), "");
}

// The header once per process, then each percentage after a carriage
// return in three columns; a total of 0 reads as done.
TEST_F(DataRunTest, ProgressLineShowsThePercentageInPlace)
{
    // A folder that the test's fresh process finds too.
    const std::string console = RunInFreshProcess(CurrentTestLogFolder(), [] {
        const ConsoleCapture capture;
        ShowProgress(200, 50);
        ShowProgress(200, 5);
        ShowProgress(200, 200);
        ShowProgress(0, 0);
        ShowProgress(100, 150);
        ShowProgress(4'000'000'000'000'000'000LL, 3'000'000'000'000'000'000LL);
        return capture.Text();
    });
    EXPECT_EQ(console, "\n   % completed\r 25\r  2\r100\r100\r100\r 75");
}

} // namespace
