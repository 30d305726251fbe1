// One transaction block of 30,000 new codes: the server's lock table, which
// every session of a PostgreSQL server shares and which by default has room
// for some thousands of locks, must hold the import's locks on its new codes
// and still the other sessions' work.
#include "QuillonImportSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int CODES = 30000;
// Past where a lock per code filled the lock table of a server with the
// default settings.
constexpr int MIDDLE = 15000;

class LargeTransactionImportTest : public QuillonImportTest {
protected:
    // The IDs of item classes that the import has reserved so far: it takes
    // them as it saves the classes, in blocks that it commits by themselves.
    std::int64_t ReservedClassIDs()
    {
        const std::string theCurrent = Query("SELECT CURVAL FROM M_SEQUENCE WHERE TABLENAME = 'M_ITEMCLASS';");
        return theCurrent.empty() ? 0 : std::stoll(theCurrent);
    }

    // Whether the import reserved the given number of IDs more than at the
    // start while it runs.
    bool ReachesReservedIDs(QuillonProcess& prmImport, std::int64_t prmCount)
    {
        const auto theLimit = std::chrono::steady_clock::now() + std::chrono::minutes(5);
        while (std::chrono::steady_clock::now() < theLimit) {
            if (ReservedClassIDs() >= prmCount)
                return true;
            if (!prmImport.IsRunning())
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return false;
    }
};

TEST_F(LargeTransactionImportTest, ThirtyThousandNewCodesInOneTransactionAreStoredWhileOthersConnect)
{
    if (!Database().IsPostgreSQL())
        GTEST_SKIP() << "only a PostgreSQL server shares one lock table between its sessions; SQLite orders "
                        "its writers by one lock on the whole file";
    std::string theFile = "[Config]\nBatchSize=1000\n[Format]\nClassDef=ItemClass:Code,Description\n[Data]\n"
                          "BEGIN_TRANSACTION\n";
    for (int i = 0; i < CODES; ++i)
        theFile += "INSERT(ClassDef): LT-" + std::to_string(i) + ", Class " + std::to_string(i) + "\n";
    theFile += "END_TRANSACTION\n";
    WriteWholeFile(Path("large.txt"), theFile);
    const std::int64_t theStart = ReservedClassIDs();

    std::vector<std::string> theArguments = LoginArguments();
    theArguments.push_back("data:large.txt");
    QuillonProcess theImport(itsFolder, theArguments);
    ASSERT_TRUE(ReachesReservedIDs(theImport, theStart + MIDDLE)) << theImport.Output() << ErrorFile("large");

    // Other sessions connect in the middle of it, through the library and the
    // server's own client, and are served; the import holds no more than 65
    // locks on its codes: 64 codes, then the whole table's codes.
    EXPECT_TRUE(Database().Connect(false, true)->IsConnected());
    const int theImportLocks =
        std::stoi(Query("SELECT COUNT(DISTINCT (classid, objid, objsubid)) FROM pg_locks WHERE locktype = 'advisory' "
                        "AND database = (SELECT oid FROM pg_database WHERE datname = current_database());"));
    EXPECT_GT(theImportLocks, 0);
    EXPECT_LE(theImportLocks, 65);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM M_ITEMCLASS WHERE CODE LIKE 'LT-%';"), "0\n");

    ASSERT_TRUE(theImport.Wait(std::chrono::minutes(10))) << theImport.Output();
    EXPECT_EQ(theImport.ExitCode(), 0) << theImport.Output() << ErrorFile("large");
    EXPECT_FALSE(HasErrorFile("large"));
    EXPECT_EQ(Query("SELECT COUNT(*), COUNT(DISTINCT CODE) FROM M_ITEMCLASS WHERE CODE LIKE 'LT-%';"),
              std::to_string(CODES) + "|" + std::to_string(CODES) + "\n");
}

} // namespace
