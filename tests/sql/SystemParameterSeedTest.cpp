// The rows that a new database starts with, and the page that lists the
// parameters, hold every system parameter of the library's table: a
// parameter added in code without its rows or its line fails here.
#include "SQLSystemParameters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace {

std::string FileText(const char* prmPathP)
{
    std::ifstream theFile(prmPathP, std::ios::binary);
    std::ostringstream theText;
    theText << theFile.rdbuf();
    return theText.str();
}

// The rows of the seed: the value of each number in M_SYSPARAM, and the
// names of each number in the ENU rows of M_SYSPARAMTYPE.
struct SeedRows {
    std::map<int, std::string> itsValues;
    std::multimap<int, std::string> itsNames;
};

SeedRows ReadSeed()
{
    static const std::regex INSERT("^INSERT INTO (\\w+) ");
    static const std::regex VALUE_ROW("^\\s*\\(\\d+, (\\d+), '([^']*)'");
    static const std::regex TYPE_ROW("^\\s*\\(\\d+, (\\d+), 'ENU', '([^']*)'");
    SeedRows theRows;
    std::istringstream theLines(FileText(ORVANE_SEED_FILE));
    std::string theTable;
    std::smatch theMatch;
    for (std::string theLine; std::getline(theLines, theLine);) {
        if (std::regex_search(theLine, theMatch, INSERT))
            theTable = theMatch[1];
        else if (theTable == "M_SYSPARAM" && std::regex_search(theLine, theMatch, VALUE_ROW))
            theRows.itsValues.emplace(std::stoi(theMatch[1]), theMatch[2]);
        else if (theTable == "M_SYSPARAMTYPE" && std::regex_search(theLine, theMatch, TYPE_ROW))
            theRows.itsNames.emplace(std::stoi(theMatch[1]), theMatch[2]);
    }
    return theRows;
}

TEST(SystemParameterSeedTest, EachParameterHasItsValueRowAndOneNameRowOfItsName)
{
    const SeedRows theSeed = ReadSeed();
    for (const SQLSystemParameter& theParameter : SQL_SYSTEM_PARAMETERS) {
        SCOPED_TRACE(theParameter.itsNameP);
        const auto theValue = theSeed.itsValues.find(theParameter.itsNumber);
        if (theValue == theSeed.itsValues.end())
            ADD_FAILURE() << "no M_SYSPARAM row";
        else
            EXPECT_EQ(theValue->second, theParameter.itsSeedValueP);
        const auto [theFirst, theEnd] = theSeed.itsNames.equal_range(theParameter.itsNumber);
        EXPECT_EQ(std::distance(theFirst, theEnd), 1) << "ENU rows of M_SYSPARAMTYPE";
        for (auto theName = theFirst; theName != theEnd; ++theName)
            EXPECT_EQ(theName->second, theParameter.itsNameP);
    }
}

// A name row of the seed that the table lacks names a parameter that no code reads.
TEST(SystemParameterSeedTest, EachNameRowIsAParameterOfTheTable)
{
    for (const auto& [theNumber, theName] : ReadSeed().itsNames) {
        const bool theKnown = std::any_of(SQL_SYSTEM_PARAMETERS.begin(), SQL_SYSTEM_PARAMETERS.end(),
                                          [&](const SQLSystemParameter& prmParameter) {
                                              return prmParameter.itsNumber == theNumber
                                                     && theName == prmParameter.itsNameP;
                                          });
        EXPECT_TRUE(theKnown) << theNumber << " " << theName;
    }
}

TEST(SystemParameterSeedTest, ThePageListsEachParameterWithItsSeedValueAndDescription)
{
    const std::string thePage = FileText(ORVANE_PARAMETER_PAGE);
    for (const SQLSystemParameter& theParameter : SQL_SYSTEM_PARAMETERS) {
        const std::string theLine = "\n| " + std::to_string(theParameter.itsNumber) + " | " + theParameter.itsNameP
                                    + " | " + theParameter.itsSeedValueP + " | " + theParameter.itsDescriptionP
                                    + " |\n";
        EXPECT_NE(thePage.find(theLine), std::string::npos) << theLine;
    }
}

} // namespace
