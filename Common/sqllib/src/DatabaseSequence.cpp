// ID reservation in M_SEQUENCE: the next free ID of each table, keyed by the
// upper-case table name.
#include "DatabaseConnection.h"

#include "DBConnectionOperations.h"
#include "MCOREdebug.h"
#include "SQLException.h"
#include "SQLTextBuilders.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace {

// Reads the number as a double, so a decimal form such as "41.0" gives 41 and a fraction is cut
// off. NULL, empty text, trailing characters and a range error give no value.
std::optional<std::int64_t> ParseInteger(const std::optional<MCString>& prmText)
{
    if (!prmText || prmText->Len() == 0)
        return std::nullopt;
    // strtod reports a range error through errno but does not reset it on success, so an old error
    // must be cleared first.
    errno = 0;
    char* theEndP = nullptr;
    const double theValue = std::strtod(prmText->CStr(), &theEndP);
    if (errno != 0 || *theEndP != '\0')
        return std::nullopt;
    return static_cast<std::int64_t>(theValue);
}

// Gives the first ID behind the block, which is the new CURVAL: 100 and 20 give 120. The sum is
// taken in 64 bits, so 2147483640 plus 10 is seen to exceed the 32-bit limit and throws instead of
// wrapping.
std::int32_t CheckedBlockEnd(std::int64_t prmFirst, std::int32_t prmCount, const MCString& prmTable)
{
    const std::int64_t theEnd = prmFirst + prmCount;
    if (prmFirst < 0 || theEnd > std::numeric_limits<std::int32_t>::max())
        throw SQLException("The IDs of this table are exhausted.", 0, prmTable);
    return static_cast<std::int32_t>(theEnd);
}

} // namespace

// One above the largest ID already in the table; 1 for an empty table, or for a
// name that is no table with a key.
std::int32_t DatabaseConnection::FirstFreeID(const MCString& prmTable)
{
    const auto& theOperations = Operations();
    const std::optional<DBRow> theKey =
        theOperations.QueryRow(*this, DBQuery{theOperations.KeyColumnQuery(*this), {prmTable}});
    // The first column is the table's name and the second its key column; both are needed for the
    // query below.
    if (!theKey || theKey->size() < 2 || !(*theKey)[0] || !(*theKey)[1])
        return 1;
    const DBQuery theMax{
        "SELECT MAX(" + SQLQuotedIdentifier(*(*theKey)[1]) + ") FROM " + SQLQuotedIdentifier(*(*theKey)[0]), {}};
    const std::optional<DBRow> theRow = theOperations.QueryRow(*this, theMax);
    // MAX over an empty table still returns a row, but with NULL in it, which ParseInteger turns
    // into no value.
    const std::optional<std::int64_t> theLargest = theRow ? ParseInteger((*theRow)[0]) : std::nullopt;
    return theLargest ? static_cast<std::int32_t>(CheckedBlockEnd(*theLargest, 1, prmTable)) : 1;
}

// The statements of a reservation are prepared once per connection; where the
// database offers one statement for the whole reservation, it is the only one.
std::optional<std::int32_t> DatabaseConnection::ReserveFromRow(const MCString& prmName, std::int32_t prmCount)
{
    const auto& theOperations = Operations();
    const MCString theOneStatement = theOperations.ReserveQuery(*this);
    if (theOneStatement.Len() > 0) {
        // No row means that the table has no entry in M_SEQUENCE yet; the caller then creates one.
        const std::optional<DBRow> theRow = theOperations.QueryRow(*this, DBQuery{theOneStatement, {prmCount, prmName}, true});
        if (!theRow)
            return std::nullopt;
        // The statement returns CURVAL after the increase, so the block starts prmCount below it:
        // 120 with a count of 20 gives 100.
        const std::int64_t theFirst = ParseInteger((*theRow)[0]).value_or(0) - prmCount;
        // Called for its range check alone; the end is already stored in the row.
        CheckedBlockEnd(theFirst, prmCount, prmName);
        return static_cast<std::int32_t>(theFirst);
    }
    // The row is read with a lock that lasts until the transaction ends, so two sessions cannot
    // read the same CURVAL and hand out the same IDs.
    const DBQuery theSelect{theOperations.SelectForUpdate(*this, "CURVAL", "M_SEQUENCE", "TABLENAME = ?"), {prmName}, true,
                            true};
    const std::optional<DBRow> theRow = theOperations.QueryRow(*this, theSelect);
    if (!theRow)
        return std::nullopt;
    const auto theFirst = static_cast<std::int32_t>(ParseInteger((*theRow)[0]).value_or(0));
    // The block end is checked while the parameters are built, so an exhausted range throws before
    // the update is sent.
    theOperations.Execute(*this, DBQuery{"UPDATE M_SEQUENCE SET CURVAL = ? WHERE TABLENAME = ?",
                                         {CheckedBlockEnd(theFirst, prmCount, prmName), prmName}, true});
    return theFirst;
}

// The catalog is searched with the table name as the caller wrote it, while the M_SEQUENCE row is
// keyed by the upper-case prmName.
std::int32_t DatabaseConnection::ReserveInNewRow(const MCString& prmTable, const MCString& prmName,
                                                 std::int32_t prmCount)
{
    const std::int32_t theFirst = FirstFreeID(prmTable);
    try {
        Operations().Execute(*this, DBQuery{"INSERT INTO M_SEQUENCE (TABLENAME, CURVAL) VALUES (?, ?)",
                                            {prmName, CheckedBlockEnd(theFirst, prmCount, prmName)}});
        return theFirst;
    } catch (const SQLException& prmError) {
        // Another session created the row meanwhile: reserve behind its IDs.
        if (!prmError.IsUniqueViolation())
            throw;
    }
    // If the other session's row holds 21, this block starts at 21 and the first ID computed above
    // is dropped.
    if (const std::optional<std::int32_t> theReserved = ReserveFromRow(prmName, prmCount))
        return *theReserved;
    throw SQLException("The M_SEQUENCE row of the table could be neither read nor created.", 0, prmName);
}

// Returns the first ID of the block; the caller may use that one and the prmCount - 1 behind it.
SQLNullableLong DatabaseConnection::GetNextSequenceNumber(const MCString& prmTable, std::int32_t prmCount)
{
    MCTRACE("DatabaseConnection::GetNextSequenceNumber");
    MCASSERT(prmCount > 0);
    const MCString theName = MCToUpperCopy(prmTable);
    try {
        const std::optional<std::int32_t> theReserved = ReserveFromRow(theName, prmCount);
        const std::int32_t theFirst = theReserved ? *theReserved : ReserveInNewRow(prmTable, theName, prmCount);
        // Ends the child's transaction at once, which frees the M_SEQUENCE row for other sessions.
        // Any other connection leaves the commit to its caller.
        if (itsIsChild)
            Commit();
        return SQLNullableLong(theFirst);
    } catch (const SQLException&) {
        // The child's transaction holds nothing but this reservation: end it, so
        // that no lock on M_SEQUENCE outlives the failure.
        if (itsIsChild)
            Rollback();
        throw;
    }
}

// Gives back the unused tail of a block, provided nobody has reserved since. For IDs 100 to 119
// with 105 the first unused, CURVAL goes from 120 back to 105. If it has already moved on to 140,
// no row matches, the answer is false and 105 to 119 stay a gap. There is no commit here.
bool DatabaseConnection::ReleaseSequenceNumbers(const MCString& prmTable, std::int32_t prmBlockEnd,
                                                std::int32_t prmFirstUnused)
{
    MCTRACE("DatabaseConnection::ReleaseSequenceNumbers");
    const DBQuery theUpdate{"UPDATE M_SEQUENCE SET CURVAL = ? WHERE TABLENAME = ? AND CURVAL = ?",
                            {prmFirstUnused, MCToUpperCopy(prmTable), prmBlockEnd}};
    return Operations().Execute(*this, theUpdate) == 1;
}
