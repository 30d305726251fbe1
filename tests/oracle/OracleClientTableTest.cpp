/*
 * Checks how the table of Oracle client functions picks its library, loads it and binds its entry
 * points. ZENTORAVERSION decides the library name, and Load then fills the function pointers,
 * which dladdr traces back to the file they came from. The successful loads run in the test
 * process. The failing ones run in a fresh process with its own loader path and send their outcome
 * back as one line of text.
 */
#include "OracleClientTable.h"

#include "FreshProcess.h"
#include "MessageLib.h"
#include "SQLException.h"
#include "ScopedEnvironment.h"
#include "TestLogFiles.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <string>

namespace {

// The file that a bound entry point comes from.
std::string FileOf(void* prmEntryP)
{
    // dladdr returns 0 when no loaded file contains the address; that case and a missing name both
    // give an empty string, which fails the comparison in the caller. The directory is cut off
    // because it depends on the build.
    Dl_info theInfo{};
    return dladdr(prmEntryP, &theInfo) != 0 && theInfo.dli_fname != nullptr
               ? std::filesystem::path(theInfo.dli_fname).filename().string()
               : std::string();
}

void ExpectAllBound(const OracleClientTable& prmTable)
{
    // The entries have different function types, so they are cast to plain pointers to be checked
    // in one loop. An entry point added to the table has to be added here too, or its binding goes
    // unchecked.
    const void* theEntries[] = {
        reinterpret_cast<void*>(prmTable.itsOlog),    reinterpret_cast<void*>(prmTable.itsOlogof),
        reinterpret_cast<void*>(prmTable.itsOcon),    reinterpret_cast<void*>(prmTable.itsOcom),
        reinterpret_cast<void*>(prmTable.itsOcof),    reinterpret_cast<void*>(prmTable.itsOrol),
        reinterpret_cast<void*>(prmTable.itsOerhms),  reinterpret_cast<void*>(prmTable.itsOopen),
        reinterpret_cast<void*>(prmTable.itsOclose),  reinterpret_cast<void*>(prmTable.itsOparse),
        reinterpret_cast<void*>(prmTable.itsOexec),   reinterpret_cast<void*>(prmTable.itsObndrn),
        reinterpret_cast<void*>(prmTable.itsObindps), reinterpret_cast<void*>(prmTable.itsOcan),
        reinterpret_cast<void*>(prmTable.itsOgetpi),  reinterpret_cast<void*>(prmTable.itsOsetpi),
        reinterpret_cast<void*>(prmTable.itsOfen),    reinterpret_cast<void*>(prmTable.itsOdefin),
        reinterpret_cast<void*>(prmTable.itsOexn),
    };
    for (const void* theEntryP : theEntries)
        EXPECT_NE(theEntryP, nullptr);
}

struct VersionCase {
    const char* itsValueP; // null: unset
    const char* itsLibraryP;
};

TEST(OracleClientTable, TheLibraryNameFollowsZENTORAVERSIONExactly)
{
    // Only the exact text "8" selects OCI.DLL. "8.0" and " 8" look like version 8 but get the
    // default name, as do an unset and an empty variable.
    const VersionCase theCases[] = {
        {nullptr, "OCIW32.DLL"}, {"", "OCIW32.DLL"}, {"9", "OCIW32.DLL"},
        {"8.0", "OCIW32.DLL"},   {" 8", "OCIW32.DLL"}, {"8", "OCI.DLL"},
    };
    for (const VersionCase& theCase : theCases) {
        const ScopedEnvironment theVersion("ZENTORAVERSION", theCase.itsValueP);
        EXPECT_STREQ(OracleClientTable::LibraryName(), theCase.itsLibraryP)
            << (theCase.itsValueP != nullptr ? theCase.itsValueP : "(unset)");
    }
}

TEST(OracleClientTable, LoadsTheClientByNameAndBindsTheNineteenEntryPoints)
{
    const ScopedEnvironment theVersion("ZENTORAVERSION", nullptr);
    OracleClientTable theTable;
    theTable.Load();
    EXPECT_TRUE(theTable.IsLoaded());
    ExpectAllBound(theTable);
    EXPECT_EQ(FileOf(reinterpret_cast<void*>(theTable.itsOlog)), "libOCIW32.so");
    EXPECT_EQ(FileOf(reinterpret_cast<void*>(theTable.itsOexn)), "libOCIW32.so");
}

TEST(OracleClientTable, VersionEightLoadsOCI)
{
    const ScopedEnvironment theVersion("ZENTORAVERSION", "8");
    OracleClientTable theTable;
    theTable.Load();
    ExpectAllBound(theTable);
    EXPECT_EQ(FileOf(reinterpret_cast<void*>(theTable.itsOfen)), "libOCI.so");
}

TEST(OracleClientTable, ALaterLoadBindsAgainFromTheFirstLibrary)
{
    OracleClientTable theTable;
    {
        const ScopedEnvironment theVersion("ZENTORAVERSION", "8");
        theTable.Load();
    }
    // Clearing one pointer proves that the second Load binds again. The variable now says 7, yet
    // the pointer must come from libOCI.so, because the library of the first Load stays in use.
    theTable.itsOexn = nullptr;
    const ScopedEnvironment theVersion("ZENTORAVERSION", "7");
    theTable.Load();
    ExpectAllBound(theTable);
    EXPECT_EQ(FileOf(reinterpret_cast<void*>(theTable.itsOexn)), "libOCI.so");
}

TEST(OracleClientTable, TheProcessHasOneTable)
{
    EXPECT_EQ(&OracleClientTable::Process(), &OracleClientTable::Process());
}

// The loader's path is read when a program starts: these run in a fresh process
// whose path holds no client, or a client without oexn.
class OracleClientFailure : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected texts are built with SQLMessageText, so the message library has to be
        // started before a test runs.
        ASSERT_TRUE(MessageLib::StartDefault("enu", ""));
        itsFolder = CurrentTestLogFolder();
    }

    // The failure text of a load in a fresh process with the given loader path,
    // and whether the library then counts as loaded.
    std::string LoadIn(const std::string& prmLoaderPath)
    {
        // The variable must be set before the fresh process starts, since a change in a running
        // process would come too late for its loader.
        const ScopedEnvironment thePath("LD_LIBRARY_PATH", prmLoaderPath.c_str());
        return RunInFreshProcess(itsFolder, [] {
            OracleClientTable theTable;
            try {
                theTable.Load();
            } catch (const SQLException& theError) {
                // The fields are message, native code, statement text, library state and odefin
                // state, split by bars. With version 7.3 and no client the line ends in " :
                // 7.3|0||not loaded|odefin not bound"; the empty field is the statement text.
                return std::string(theError.GetMessage().CStr()) + "|" + std::to_string(theError.GetNativeCode()) + "|" +
                       theError.GetStatementText().CStr() + "|" + (theTable.IsLoaded() ? "loaded" : "not loaded") +
                       "|" + (theTable.itsOdefin != nullptr ? "odefin bound" : "odefin not bound");
            }
            return std::string("no failure");
        });
    }

    std::string itsFolder; // empty of any client
};

TEST_F(OracleClientFailure, AMissingClientFailsWithTheVersionInTheText)
{
    const ScopedEnvironment theVersion("ZENTORAVERSION", "7.3");
    // The test's own log folder serves as a loader path without a client.
    EXPECT_EQ(LoadIn(itsFolder),
              std::string(SQLMessageText(226012).CStr()) + " : 7.3|0||not loaded|odefin not bound");
}

TEST_F(OracleClientFailure, AMissingClientWithoutVersionEndsTheTextWithTheSeparator)
{
    const ScopedEnvironment theVersion("ZENTORAVERSION", nullptr);
    EXPECT_EQ(LoadIn(itsFolder), std::string(SQLMessageText(226012).CStr()) + " : |0||not loaded|odefin not bound");
}

TEST_F(OracleClientFailure, AMissingEntryPointNamesItAndKeepsTheLibrary)
{
    const ScopedEnvironment theVersion("ZENTORAVERSION", nullptr);
    // This directory has a client that lacks oexn. The library stays loaded and odefin stays bound
    // after the exception, so a failed Load can leave the table partly filled.
    EXPECT_EQ(LoadIn(ORVANE_OCI_WITHOUT_OEXN_DIRECTORY),
              std::string(SQLMessageText(226013).CStr()) + " : oexn|0||loaded|odefin bound");
}

} // namespace
