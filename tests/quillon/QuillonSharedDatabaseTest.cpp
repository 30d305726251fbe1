// quillon beside other sessions of the same database: another import at the
// same time, and a session that holds its write lock past the lock time-out.
#include "QuillonRunFixture.h"
#include "SQLStatement.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

constexpr int kClassesPerFile = 150;

// kClassesPerFile item classes whose codes begin with the prefix.
std::string ItemClassImport(const std::string& prmPrefix)
{
    std::string text = "[Format]\nClassDef=ItemClass:Code,Description\n[Data]\n";
    for (int i = 0; i < kClassesPerFile; ++i)
        text += "CREATE(ClassDef, Code): " + prmPrefix + std::to_string(1000 + i) + ", Class " + std::to_string(i) + "\n";
    return text;
}

using QuillonSharedDatabaseTest = QuillonRunFixture;

// Each waits for the other's commit: both complete and nothing is lost.
TEST_F(QuillonSharedDatabaseTest, TwoImportsAtOnceBothComplete)
{
    if (Database().IsOracle())
        GTEST_SKIP() << "the stand-in Oracle client does not order two writers of its SQLite file";
    WriteWholeFile(Path("first.txt"), ItemClassImport("RACEA"));
    WriteWholeFile(Path("second.txt"), ItemClassImport("RACEB"));
    QuillonProcess first(itsFolder, WithLogin({"data:first.txt"}));
    QuillonProcess second(itsFolder, WithLogin({"data:second.txt"}));
    ASSERT_TRUE(first.Wait(std::chrono::seconds(120))) << first.Output();
    ASSERT_TRUE(second.Wait(std::chrono::seconds(120))) << second.Output();
    EXPECT_EQ(first.ExitCode(), 0) << first.Output() << ReadWholeFile(Path("firstERR.txt"));
    EXPECT_EQ(second.ExitCode(), 0) << second.Output() << ReadWholeFile(Path("secondERR.txt"));
    const std::string counts = Database().RunClient(
        "SELECT COUNT(DISTINCT CODE), COUNT(DISTINCT ITEMCLASSID) FROM M_ITEMCLASS WHERE CODE LIKE 'RACE%';");
    const std::string all = std::to_string(2 * kClassesPerFile);
    EXPECT_EQ(counts, all + "|" + all + "\n");
}

// Once the first connect has configured the object log (M_LOGTABLECFG starts
// empty), a connect needs no write; the save that cannot have the lock is
// refused as any other record, with the lock message.
TEST_F(QuillonSharedDatabaseTest, ALockHeldPastTheTimeOutRefusesTheRecordNotTheConnect)
{
    WriteWholeFile(Path("first.txt"), "[Format]\nClassDef=ItemClass:Code\n[Data]\nCREATE(ClassDef, Code): FIRST1\n");
    ASSERT_EQ(RunQuillon(itsFolder, WithLogin({"data:first.txt"})).itsExitCode, 0);
    WriteWholeFile(Path("items.txt"), "[Format]\nClassDef=ItemClass:Code\n[Data]\nCREATE(ClassDef, Code): LOCKED1\n");
    std::unique_ptr<DatabaseConnection> holderP = Database().Connect(false, true);
    SQLStatement lock(holderP.get());
    // SQLite has one write lock for the whole database.
    lock.SetText(Database().IsPostgreSQL() ? "LOCK TABLE M_ITEMCLASS IN EXCLUSIVE MODE"
                                           : "DELETE FROM M_ITEMCLASS WHERE 0 = 1");
    lock.Execute();
    const QuillonRun run = RunQuillon(itsFolder, WithLogin({"data:items.txt"}));
    holderP->Rollback();
    EXPECT_EQ(run.itsExitCode, 1) << run.itsOutput;
    EXPECT_EQ(run.itsOutput.find("Connection failed"), std::string::npos) << run.itsOutput;
    const std::string errors = ReadWholeFile(Path("itemsERR.txt"));
    EXPECT_NE(errors.find("CREATE(ClassDef, Code): LOCKED1"), std::string::npos) << errors;
    // PostgreSQL writes the row at the commit and reports its own lock time-out.
    EXPECT_NE(errors.find(Database().IsPostgreSQL() ? "lock timeout" : "locked by another user"), std::string::npos)
        << errors;
}

} // namespace
