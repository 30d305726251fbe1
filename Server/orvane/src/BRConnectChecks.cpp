/*
 * Tests a newly given connection in two ways: whether the stored database version is the expected
 * one, and whether the numbered parameters the library expects are present. The parameter check
 * first counts the expected rows in one select per table and reads parameters singly only when the
 * count falls short, to name the missing ones. A failed check returns false with the reason in the
 * API error text.
 */
#include "BRConnectChecks.h"

#include "BRAPIErrorText.h"
#include "MCOREdebug.h"
#include "MessageLib.h"
#include "SQLException.h"
#include "SQLSelectStatement.h"
#include "SQLSysParam.h"
#include "SQLTextBuilders.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace {
using ParameterRead = int (*)(int);

// Both ends of a range belong to it: {{0, 8}, {10, 11}} gives eleven numbers, 0 to 8, 10 and 11.
// The ranges have to be given in rising order, as MissingList walks the result backwards.
std::vector<std::int32_t> NumberRanges(std::initializer_list<std::pair<int, int>> prmRanges)
{
    std::vector<std::int32_t> theNumbers;
    for (const auto& [theFirst, theLast] : prmRanges) {
        for (int theNumber = theFirst; theNumber <= theLast; ++theNumber)
            theNumbers.push_back(theNumber);
    }
    return theNumbers;
}

const std::vector<std::int32_t>& ExpectedSystemParameters()
{
    // Built on the first call and kept. The gaps, such as 34 or 42 to 44, are numbers that are not
    // expected, so their absence is no failure. The ranges add up to 142 numbers.
    static const std::vector<std::int32_t> theNumbers = NumberRanges(
        {{0, 33}, {35, 41}, {45, 64}, {66, 70}, {73, 78}, {80, 81}, {84, 110}, {112, 122}, {124, 152}, {159, 159}});
    return theNumbers;
}

const std::vector<std::int32_t>& ExpectedInterParameters()
{
    static const std::vector<std::int32_t> theNumbers = NumberRanges({{0, 8}, {10, 11}});
    return theNumbers;
}

// The rows of the table whose number is expected. A failed count is shown in
// the database error box and counts nothing.
std::int32_t CountPresent(DatabaseConnection* prmConnectionP, const char* prmTableP, const char* prmIdColumnP,
                          const char* prmNumberColumnP, const std::vector<std::int32_t>& prmNumbers)
{
    std::int32_t theCount = 0;
    const std::int32_t theNullCount = 0;
    try {
        // Declared before the select so that the column text outlives the statement that is given
        // a pointer to it.
        const MCString theColumn = MCFormatString("COUNT(%s)", prmIdColumnP);
        SQLSelectStatement theSelect(prmConnectionP);
        theSelect.BindLong(theColumn.CStr(), &theCount, &theNullCount);
        theSelect.AddTable(prmTableP);
        SQLAppendText(theSelect.GetWhereText(), prmNumberColumnP);
        SQLAppendIdInList(theSelect.GetWhereText(), prmNumbers, true, prmNumberColumnP);
        theSelect.Execute();
        if (!theSelect.Fetch())
            theCount = 0;
    } catch (const SQLException& theError) {
        theError.ShowMessageBox();
        // A count of 0 makes the caller treat the whole list as missing, so a database error
        // cannot pass as a complete table.
        theCount = 0;
    }
    return theCount;
}

// The numbers that cannot be read, from the last expected one down, each after
// a line break, until as many as are missing are found.
MCString MissingList(const std::vector<std::int32_t>& prmNumbers, std::int32_t prmMissing, ParameterRead prmReadP)
{
    MCString theList;
    // The countdown saves reads: with one number missing, the loop ends at the first one that
    // fails, counted from the top. If fewer reads fail than the count suggested, the loop ends
    // with the list and the text is shorter.
    for (auto theNumber = prmNumbers.rbegin(); theNumber != prmNumbers.rend() && prmMissing > 0; ++theNumber) {
        try {
            // The value is dropped; only whether the read throws an SQLException matters.
            prmReadP(*theNumber);
        } catch (const SQLException&) {
            theList += MCFormatString("\n%d", static_cast<int>(*theNumber));
            --prmMissing;
        }
    }
    return theList;
}

MCString TablesText()
{
    return MessageLib::DefaultText(BRConnectChecks::MSG_PARAMETER_TABLES);
}
} // namespace

bool BRConnectChecks::IsDBVersionSupported(DatabaseConnection* prmConnectionP)
{
    MCTRACE("(API)::IsDBVersionSupported");
    char theVersion[50] = {};
    SQLSelectStatement theSelect(prmConnectionP);
    theSelect.BindString("M_KXVVERSION.VERSION", theVersion, sizeof theVersion);
    theSelect.AddTable("M_KXVVERSION");
    theSelect.Execute();
    // Without a version row the text is made empty, and the error message has no found version to
    // show.
    if (!theSelect.Fetch())
        theVersion[0] = '\0';
    // Upper and lower case are not told apart in the version.
    if (MCStrICmp(theVersion, EXPECTED_VERSION) == 0)
        return true;
    BRAPIErrorText::SetFormatted(MSG_WRONG_VERSION, EXPECTED_VERSION, theVersion);
    return false;
}

bool BRConnectChecks::CheckParams(DatabaseConnection* prmConnectionP)
{
    MCTRACE("CheckParams");
    const auto& theSystem = ExpectedSystemParameters();
    const std::int32_t theSystemCount =
        CountPresent(prmConnectionP, "M_SYSPARAM", "M_SYSPARAM.SYSPARAMID", "M_SYSPARAM.PARAMNUMBER", theSystem);
    // Duplicate rows cannot make a count too high: the number column is unique,
    // and a count at or above the expected one means nothing is missing.
    const auto theSystemMissing = static_cast<std::int32_t>(theSystem.size()) - theSystemCount;
    // With 140 of the 142 numbers counted, two are missing and MissingList looks for two. The
    // check ends here, so one message never mixes numbers of both tables.
    if (theSystemMissing > 0) {
        const MCString theList = MissingList(theSystem, theSystemMissing, &GetSysParamInt);
        BRAPIErrorText::SetFormatted(MSG_MISSING_PARAMETERS, theList.CStr(), TablesText().CStr());
        return false;
    }
    const auto& theInter = ExpectedInterParameters();
    const std::int32_t theInterCount = CountPresent(prmConnectionP, "M_INTERPARAM", "M_INTERPARAM.INTERPARAMID",
                                                    "M_INTERPARAM.PARAMNUMBER", theInter);
    const auto theInterMissing = static_cast<std::int32_t>(theInter.size()) - theInterCount;
    // Reached only when the system parameters are complete; the same comparison is made for the
    // eleven numbers of this table, with its own read function.
    if (theInterMissing > 0) {
        const MCString theList = MissingList(theInter, theInterMissing, &GetInterParamInt);
        BRAPIErrorText::SetFormatted(MSG_MISSING_PARAMETERS, TablesText().CStr(), theList.CStr());
        return false;
    }
    return true;
}
