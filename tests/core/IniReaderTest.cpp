/*
 * Checks how a value is looked up by section and key in an ini file. Each row of a table gives a
 * file's text, the key to look for in the section Language Files and the value expected; the loop
 * writes the file and asks twice. Rows expecting "none" are lookups that fall back to the default
 * passed in.
 */
#include "MCIniReader.h"
#include "TestMessageFiles.h"

#include <gtest/gtest.h>

namespace {

struct IniCase {
    const char* itsName;
    std::string itsIni;
    const char* itsKey;
    std::string itsExpected;
};

const std::string kLongLine(300, 'x');

// Two rows show rules that are easy to miss. A line is kept up to 254 characters: "enu = " takes
// 6, which leaves 248 of the 300 x's. Names are compared over the shorter of the two, so the entry
// en answers a request for enu.
const IniCase kIniCases[] = {
    {"plain", "[Language Files]\nenu = msgenu.dat\n", "enu", "msgenu.dat"},
    {"names in other case", "[language files]\nENU=msgenu.dat\n", "enu", "msgenu.dat"},
    {"blanks after equals", "[Language Files]\nenu =  msgenu.dat\n", "enu", "msgenu.dat"},
    {"words joined by one blank", "[Language Files]\nenu = my   message\tfile.dat  \n", "enu", "my message file.dat"},
    {"key ended by equals", "[Language Files]\nfra=f.dat\nenu\t=e.dat\n", "enu", "e.dat"},
    {"comment skipped", "[Language Files]\n;enu = old.dat\nenu = new.dat\n", "enu", "new.dat"},
    {"blank lines skipped", "\n[Language Files]\n\n \t\nenu = a.dat\n", "enu", "a.dat"},
    {"key in another section", "[Other]\nenu = other.dat\n[Language Files]\nfra = f.dat\n", "enu", "none"},
    {"next section ends the search", "[Language Files]\nfra = f.dat\n[Other]\nenu = o.dat\n", "enu", "none"},
    {"key without value", "[Language Files]\nenu\nenu = later.dat\n", "enu", "none"},
    {"key with empty value", "[Language Files]\nenu = \n", "enu", "none"},
    {"section missing", "[Other]\nenu = o.dat\n", "enu", "none"},
    {"carriage returns", "[Language Files]\r\nenu = msgenu.dat\r\n", "enu", "msgenu.dat"},
    {"long line does not stop reading", "[Language Files]\n;" + kLongLine + "\nenu = a.dat\n", "enu", "a.dat"},
    {"long line is cut", "[Language Files]\nenu = " + kLongLine + "\n", "enu", std::string(248, 'x')},
    {"names match over the shorter length", "[Language Files]\nen = short.dat\n", "enu", "short.dat"},
};

} // namespace

TEST(IniReader, FindsValuesAsWritten)
{
    const TestMessageFiles files;
    for (const IniCase& iniCase : kIniCases) {
        SCOPED_TRACE(iniCase.itsName);
        MCIniReader reader(files.WriteFile("case.ini", iniCase.itsIni).c_str());
        // A second lookup reads the file from its start again.
        for (int lookup = 0; lookup < 2; ++lookup)
            EXPECT_STREQ(reader.GetValue("Language Files", iniCase.itsKey, "none").CStr(), iniCase.itsExpected.c_str());
    }
}

TEST(IniReader, MissingFileGivesTheDefault)
{
    const TestMessageFiles files;
    // The path is never written, so the constructor has to accept a file that does not exist.
    MCIniReader reader(files.Path("absent.ini").c_str());
    EXPECT_STREQ(reader.GetValue("Language Files", "enu", "fallback").CStr(), "fallback");
}
