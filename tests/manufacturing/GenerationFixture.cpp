/*
 * Prepares a process with alternative blocks, has an MO generate its steps from it and reads the
 * result back as comparable text. SetUp switches MCDouble on and arranges the removal of what the
 * generation writes, since those rows get IDs the tests do not choose. A test may first add an
 * alternative group or a link to an extra block, then calls Generate and looks at Steps, Table or
 * Count. The rows pass through Normalised, so expected values do not depend on how the database
 * prints numbers or nulls.
 */
#include "GenerationFixture.h"

#include "DBTransaction.h"
#include "MCOREdouble.h"
#include "MaterialFixture.h"

#include <sstream>

namespace {

// The alternative rows of the fixture's MOs, children first; then the
// process's alternative groups.
const std::string theGeneratedMOs = "MOID IN (SELECT MOID FROM M_MO WHERE ITEMID BETWEEN 760001 AND 760005)";
// Routes are reached through the MO of their group. The text is built from theGeneratedMOs, which
// must stay above it, because constants of one file are initialised in the order they are written.
const std::string theGeneratedGroups = "ALTMOSTEPGROUPID IN (SELECT ALTMOSTEPGROUPID FROM M_ALTMOSTEPGROUP WHERE " + theGeneratedMOs
                                + ")";

std::string Normalised(const std::string& prmValue)
{
    if (prmValue.empty())
        return "-";
    // stod stops at the first character that does not fit, so a value counts as a number only if
    // it was read to its end: 12A stays text. A value with no number at its start throws and is
    // returned unchanged.
    std::size_t theEnd = 0;
    try {
        const double theNumber = std::stod(prmValue, &theEnd);
        if (theEnd == prmValue.size())
            return Number(theNumber);
    } catch (const std::exception&) {
    }
    return prmValue;
}

} // namespace

void GenerationTest::SetUp()
{
    // Remembered for TearDown, so that later tests find the switch as it was.
    itsWasStarted = MCDouble::IsStarted();
    MCDouble::SetStarted(true);
    // MO steps name alternative steps, so these references are cleared before the alternative
    // steps are removed.
    RunAfterwards("UPDATE M_MOSTEP SET ALTMOSTEPID = NULL WHERE " + theGeneratedMOs);
    RemoveAfterwards("M_ALTTRANSACTION", "ALTTRANSACTIONID", theGeneratedMOs);
    RemoveAfterwards("M_ALTMOSSUCCPRED", "ALTMOSSUCCPREDID", theGeneratedMOs);
    RemoveAfterwards("M_ALTMOSTEP", "ALTMOSTEPID", theGeneratedMOs);
    // Routes come before groups, since their condition looks the groups up and would find none
    // once those are gone.
    RemoveAfterwards("M_ALTMOSTEPROUTE", "ALTMOSTEPROUTEID", theGeneratedGroups);
    RemoveAfterwards("M_ALTMOSTEPGROUP", "ALTMOSTEPGROUPID", theGeneratedMOs);
    RemoveAfterwards("M_ALTBLOCKROUTE", "ALTBLOCKROUTEID", "ALTBLOCKGROUPID = 760001");
    RemoveAfterwards("M_ALTBLOCKGROUP", "ALTBLOCKGROUPID", "ALTBLOCKGROUPID = 760001");
    MONavigationTest::SetUp();
    StoreMO();
}

void GenerationTest::TearDown()
{
    MONavigationTest::TearDown();
    // Put back last, so the base class still cleans up with the switch on.
    MCDouble::SetStarted(itsWasStarted);
}

void GenerationTest::StoreAltGroup(bool prmPermanent)
{
    // Blocks 760002 and 760003 become the two routes of one group, the first being the default,
    // and both get operation 760001. The group is written before its routes, and the routes before
    // the blocks that name them.
    Rows("INSERT INTO M_ALTBLOCKGROUP (ALTBLOCKGROUPID, PROCESSID, CODE, ISPERMANENT) VALUES (760001, 760001, 'B-OR-C', "
         + std::string(prmPermanent ? "1" : "0")
         + ");"
           "INSERT INTO M_ALTBLOCKROUTE (ALTBLOCKROUTEID, ALTBLOCKGROUPID, ALTROUTENUMBER, DEFAULTROUTE) VALUES"
           " (760001, 760001, 1, 1), (760002, 760001, 2, 0);"
           "UPDATE M_OPERATIONBLOCK SET ALTBLOCKROUTEID = 760001 WHERE OPERATIONBLOCKID = 760002;"
           "UPDATE M_OPERATIONBLOCK SET ALTBLOCKROUTEID = 760002 WHERE OPERATIONBLOCKID = 760003;"
           "UPDATE M_OPRBLKOPR SET OPERATIONID = 760001 WHERE OPERATIONBLOCKID IN (760002, 760003)");
}

void GenerationTest::StoreLostLink()
{
    // The extra block 760009 is stored first, because the link from 760005 names it as successor.
    Rows("INSERT INTO M_OPERATIONBLOCK (OPERATIONBLOCKID, PROCESSID, INDVISOPRBLKID, CODE, MULTIPLIER, MULTIPLIERTYPE)"
         " VALUES (760009, 760001, 760009, 'LOST', 1, 0);"
         "INSERT INTO M_OPRBLKSUCCPRED (OPRBLKSUCCPREDID, PROCESSID, OPRBLKPREDID, OPRBLKSUCCID) VALUES (760009,"
         " 760001, 760005, 760009)");
}

std::string GenerationTest::Generate(std::int32_t prmMOID, bool prmNewMO)
{
    const MCEnvelope<BRMO> theMOE = LoadMO(prmMOID);
    // The MO is already loaded when the transaction begins; an error of the generation comes back
    // as the returned text.
    return CommittedOrError(Session(), [&] { theMOE->GenerateMOStep(prmNewMO); });
}

std::vector<std::string> GenerationTest::Table(const std::string& prmSQL)
{
    std::vector<std::string> theRows;
    std::istringstream theText(Rows(prmSQL));
    for (std::string theLine; std::getline(theText, theLine, '\n');) {
        std::istringstream theColumns(theLine);
        std::string theRow;
        bool theFirst = true;
        for (std::string theValue; std::getline(theColumns, theValue, '|'); theFirst = false)
            theRow += (theFirst ? "" : "|") + Normalised(theValue);
        // getline yields nothing after a final separator, so a last column that is empty would be
        // lost: 760002|20| becomes 760002|20|- here. The line is tested for being empty first, as
        // back() needs a character.
        if (!theLine.empty() && theLine.back() == '|')
            theRow += "|-";
        theRows.push_back(theRow);
    }
    return theRows;
}

std::vector<std::string> GenerationTest::Steps(std::int32_t prmMOID)
{
    // The fifth column is 1 when the step's set is stored for the same MO, otherwise 0. The left
    // joins keep steps without an alternative, whose row then ends in a dash for the route.
    return Table("SELECT S.OPERATIONBLOCKID, S.STEPNUMBER, S.TOTALQTY, S.TOPROCESSQTY, CASE WHEN S.INDVISMOSTEPID IN"
                 " (SELECT I.INDVISMOSTEPID FROM M_INDVISMOSTEP I WHERE I.MOID = S.MOID) THEN 1 ELSE 0 END,"
                 " R.ALTBLOCKROUTEID FROM M_MOSTEP S LEFT JOIN M_ALTMOSTEP A ON A.ALTMOSTEPID = S.ALTMOSTEPID"
                 " LEFT JOIN M_ALTMOSTEPROUTE R ON R.ALTMOSTEPROUTEID = A.ALTMOSTEPROUTEID WHERE S.MOID = "
                 + std::to_string(prmMOID) + " ORDER BY S.OPERATIONBLOCKID, S.STEPNUMBER");
}

std::string GenerationTest::Count(const std::string& prmTable, std::int32_t prmMOID)
{
    // The base class is named because this Count hides the one that takes a condition.
    return MOTest::Count(prmTable, "MOID = " + std::to_string(prmMOID));
}
