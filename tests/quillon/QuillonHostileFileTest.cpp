/*
 * Feeds the built quillon malformed or oversized import files against the test database and judges
 * how the run ends, more than what it imports. A table of cases drives one parameterised test,
 * which writes the case's bytes to hostile.txt in a fresh folder and runs quillon there. The
 * checks go from coarse to fine: time limit, signal, sanitizer reports, exit code, then the text
 * or absence of hostileERR.txt. The first two stop the test, because the later ones mean little
 * for a run that did not end by itself.
 */
#include "DatabaseFixture.h"
#include "QuillonProcess.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr const char* kFormat = "[Format]\nUnitDef=UOM:Code,Description\n";

std::string Repeated(const std::string& prmText, int prmCount)
{
    std::string text;
    for (int index = 0; index < prmCount; ++index)
        text += prmText;
    return text;
}

struct HostileCase {
    const char* itsName;
    // A std::string and not a char pointer, since some contents hold NUL bytes, at which a C
    // string would end.
    std::string itsContent;
    int itsExitCode;
    const char* itsErrorText;  // in the error file; null when none is left
};

// Without this GoogleTest would describe a case by the raw bytes of the struct; with it a failure
// shows the case's name.
void PrintTo(const HostileCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

class QuillonHostileFileTest : public DatabaseTest, public ::testing::WithParamInterface<HostileCase> {};

// Each file ends the run in time with records in the error file or a clean
// result: never a crash or a hang.
TEST_P(QuillonHostileFileTest, EndsWithRecordsNeverACrashOrHang)
{
    const HostileCase& hostile = GetParam();
    const std::string folder = FreshTestFolder();
    WriteWholeFile(folder + "/hostile.txt", hostile.itsContent);
    std::vector<std::string> arguments = Database().LoginArguments();
    // Drops the first login argument; erasing from an empty vector is undefined, so LoginArguments
    // must return at least one.
    arguments.erase(arguments.begin());
    arguments.push_back("data:hostile.txt");
    const QuillonRun run = RunQuillon(folder, arguments, std::chrono::seconds(300));
    ASSERT_FALSE(run.itsTimedOut) << run.itsOutput;
    ASSERT_FALSE(run.itsEndedBySignal) << run.itsOutput;
    // A sanitizer build reports a memory or undefined-behaviour fault in the output.
    EXPECT_EQ(run.itsOutput.find("Sanitizer"), std::string::npos) << run.itsOutput;
    // UndefinedBehaviorSanitizer can print such a line and let the program go on to a normal exit,
    // so the exit code alone would miss it.
    EXPECT_EQ(run.itsOutput.find("runtime error:"), std::string::npos) << run.itsOutput;
    EXPECT_EQ(run.itsExitCode, hostile.itsExitCode) << run.itsOutput.substr(0, 4000);
    const std::string errors = ReadWholeFile(folder + "/hostileERR.txt");
    if (hostile.itsErrorText == nullptr)
        EXPECT_FALSE(FileExists(folder + "/hostileERR.txt")) << errors.substr(0, 4000);
    else
        EXPECT_NE(errors.find(hostile.itsErrorText), std::string::npos) << errors.substr(0, 4000);
}

// NUL bytes are added as std::string(1, '\0') because a literal converted from a char pointer
// stops at its first NUL. The literal is split after \x81 because a hex escape takes in the hex
// digits that follow it, and D, e and f are such digits.
INSTANTIATE_TEST_SUITE_P(
    Files, QuillonHostileFileTest,
    ::testing::Values(
        HostileCase{"LineOfOneMegabyte",
                    std::string(kFormat) + "[Data]\nINSERT(UnitDef): KG, " + std::string(1 << 20, 'x') + "\n", 1,
                    "*ERROR: Unsupported type"},
        HostileCase{"NulByte", std::string(kFormat) + "[Data]\nINSERT(UnitDef): K" + std::string(1, '\0') + "G, Kilo\n" +
                                   std::string(1, '\0') + "\nINSERT(Unit" + std::string(1, '\0') + "Def): G, Gram\n",
                    1, "*SYNTAX ERROR: "},
        HostileCase{"InvalidUtf8", std::string(kFormat) + "[Data]\nINSERT(UnitDef): \xff\xfe\xc3, \x80\xc0\xaf\n"
                                                          "INSERT(Unit\xe3\x81" "Def): G, Gram\n",
                    1, "*SYNTAX ERROR: "},
        HostileCase{"SectionHeaderWithoutBracket", "[Format\nUnitDef=UOM:Code,Description\n[Data]\nINSERT(UnitDef): KG, Kilo\n",
                    1, "*SYNTAX ERROR: "},
        HostileCase{"ThousandsOfNestedLines",
                    std::string(kFormat) + "[Data]\nINSERT(UnitDef): KG, Kilo\n" +
                        Repeated("M_INSERT(Conversions, UnitDef): G, Gram\n", 5000),
                    1, "*SYNTAX ERROR: "},
        HostileCase{"ThousandsOfNestingLevels",
                    "[Format]\nClassDef=ItemClass:Code\nItemDef=Item:Code\n[Data]\nINSERT(ItemDef): A1\n"
                    "M_INSERT(UOMList, ClassDef): C1\n" +
                        Repeated("M_INSERT(ItemList, ClassDef): C\n", 5000),
                    1, "Too many levels of nested statements."},
        HostileCase{"NestedLinesWithoutMainStatement",
                    std::string(kFormat) + "[Data]\n" + Repeated("M_INSERT(Conversions, UnitDef): G, Gram\n", 5000), 0,
                    nullptr},
        HostileCase{"UnterminatedQuote", std::string(kFormat) + "[Data]\nINSERT(UnitDef): \"KG, Kilo\nUPDATE(\"UnitDef, Code, KG): x\n",
                    1, "*SYNTAX ERROR: "},
        HostileCase{"UnclosedFunctionCall", std::string(kFormat) + "[Data]\nINSERT(UnitDef): GETID(UOM, Code, KG\n", 1,
                    "*SYNTAX ERROR: "}),
    [](const auto& prmInfo) { return std::string(prmInfo.param.itsName); });

} // namespace
