/*
 * Asks the database for its current time and returns it as an MCDateTime. The select is built from
 * the back end's own time expression, and the answer comes back as text that is parsed field by
 * field. No connection, no row, a null or an unreadable text all give a default MCDateTime, while
 * an SQLException is shown and rethrown.
 */
#include "DatabaseConnection.h"

#include "DBConnectionOperations.h"
#include "MCOREdebug.h"
#include "SQLException.h"

#include <cstdio>
#include <ctime>

namespace {

// The fields of "YYYY-MM-DD HH:MM:SS", or of "DD/MM/YYYY HH:MM:SS" (the date
// format of an Oracle session), counted as UTC; 0 when the text is no date.
MCDateTime WallClockFromText(const MCString& prmText)
{
    std::tm theFields{};
    // For "05/03/2024 10:20:30" the first pattern stops at the slash after one field; the second
    // then overwrites all six.
    if (std::sscanf(prmText.CStr(), "%4d-%2d-%2d %2d:%2d:%2d", &theFields.tm_year, &theFields.tm_mon,
                    &theFields.tm_mday, &theFields.tm_hour, &theFields.tm_min, &theFields.tm_sec) != 6
        && std::sscanf(prmText.CStr(), "%2d/%2d/%4d %2d:%2d:%2d", &theFields.tm_mday, &theFields.tm_mon,
                       &theFields.tm_year, &theFields.tm_hour, &theFields.tm_min, &theFields.tm_sec) != 6)
        return MCDateTime();
    // std::tm counts years from 1900 and months from 0, so 2024-03 becomes 124 and 2.
    theFields.tm_year -= 1900;
    theFields.tm_mon -= 1;
    const std::time_t theTime = timegm(&theFields);
    // Tested before the cast, which would cut a value beyond 32 bits.
    if (theTime < MCDateTime::MinValue.Value() || theTime > MCDateTime::MaxValue.Value())
        return MCDateTime();
    return MCDateTime(static_cast<std::int32_t>(theTime));
}

} // namespace

MCDateTime GetDatabaseTime(DatabaseConnection* prmConnectionP)
{
    MCTRACE("GetDatabaseTime");
    DatabaseConnection* theConnectionP = prmConnectionP != nullptr ? prmConnectionP : DatabaseConnection::GetDefault();
    if (theConnectionP == nullptr)
        return MCDateTime();
    const DBConnectionOperations& theOperations = DBBackEndAccess::Operations(*theConnectionP);
    MCString theText = "SELECT " + theOperations.CurrentTimeExpression(*theConnectionP);
    const MCString theDummy = theConnectionP->GetDummyTableName();
    if (theDummy.Len() > 0)
        theText += " FROM " + theDummy;
    std::optional<DBRow> theRow;
    try {
        theRow = theOperations.QueryRow(*theConnectionP, DBQuery{theText, {}});
    } catch (const SQLException& prmError) {
        prmError.ShowMessageBox();
        throw;
    }
    if (!theRow || !(*theRow)[0])
        return MCDateTime();
    return WallClockFromText(*(*theRow)[0]);
}
