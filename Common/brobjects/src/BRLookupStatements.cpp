/*
 * Answers look-ups by text or by ID with selects that are prepared once per session and then run
 * again with new values. A look-up forms a key from what it reads, gets its Lookup from LookupOf,
 * copies the value into the bound variable, executes and fetches. The prepared selects stay in one
 * process-wide map until Drop removes the session's entry.
 */
#include "BRLookupStatements.h"

#include "DBCondition.h"
#include "SQLBindingBuilders.h"
#include "SQLSelectStatement.h"
#include "SQLTextBuilders.h"

#include <cstring>
#include <map>
#include <memory>
#include <optional>

namespace {

// Codes and other texts of the business tables hold at most 250 characters.
constexpr std::size_t TEXT_BUFFER_SIZE = 251;

// One prepared select with the variables its parameter and columns are bound to.
struct Lookup {
    explicit Lookup(DatabaseConnection* prmSessionP) : itsSelect(prmSessionP) {}

    // The select is bound to the addresses of the members below, so a Lookup must not move once
    // prepared; the maps therefore hold it through a unique_ptr.
    SQLSelectStatement itsSelect;
    char itsTextValue[TEXT_BUFFER_SIZE] = {};
    SQLNullableLong itsIDValue;
    SQLNullableLong itsID;
    char itsText[TEXT_BUFFER_SIZE] = {};
};

using SessionLookups = std::map<std::string, std::unique_ptr<Lookup>>;

// By session, then by what the statement reads; the sessions belong to the one host thread.
std::map<const DatabaseConnection*, SessionLookups>& Lookups()
{
    static std::map<const DatabaseConnection*, SessionLookups> theLookups;
    return theLookups;
}

// The session's look-up of the key, made by prmPrepare on first use.
template <class Prepare>
Lookup& LookupOf(DatabaseConnection* prmSessionP, const std::string& prmKey, Prepare prmPrepare)
{
    std::unique_ptr<Lookup>& theLookupP = Lookups()[prmSessionP][prmKey];
    if (!theLookupP) {
        auto theNewP = std::make_unique<Lookup>(prmSessionP);
        prmPrepare(*theNewP);
        // Stored after the preparation succeeded: if prmPrepare throws, the entry stays null and
        // the next call prepares again.
        theLookupP = std::move(theNewP);
    }
    return *theLookupP;
}

void AppendEquals(SQLSelectStatement& prmSelect, const MCString& prmColumn)
{
    SQLAppendText(prmSelect.GetWhereText(), prmColumn);
    SQLAppendText(prmSelect.GetWhereText(), " = ");
}

} // namespace

std::vector<BRLookupStatements::TextRow> BRLookupStatements::RowsWithText(DatabaseConnection* prmSessionP,
                                                                          const MCString& prmTable,
                                                                          const MCString& prmIDColumn,
                                                                          const MCString& prmTextColumn,
                                                                          const char* prmValueP)
{
    // The leading word keeps the two kinds of select apart: a text look-up starts with "text ",
    // one by HasRowWithID with "id ", so the same table can have both.
    const std::string theKey = std::string("text ") + prmTable.CStr() + " " + prmIDColumn.CStr() + " "
                               + prmTextColumn.CStr();
    Lookup& theLookup = LookupOf(prmSessionP, theKey, [&](Lookup& prmNew) {
        prmNew.itsSelect.BindNullableLong(prmIDColumn, &prmNew.itsID);
        prmNew.itsSelect.BindString(prmTextColumn, prmNew.itsText, sizeof(prmNew.itsText));
        prmNew.itsSelect.AddTable(prmTable);
        AppendEquals(prmNew.itsSelect, prmTextColumn);
        SQLAppendText(prmNew.itsSelect.GetWhereText(),
                      SQLBindPlaceholder(prmNew.itsSelect.GetWhereText(), prmNew.itsTextValue, SQLBOUND_TEXT,
                                         static_cast<std::int32_t>(sizeof(prmNew.itsTextValue))));
    });
    // A longer value is held by no row.
    std::vector<TextRow> theRows;
    // The buffer has 251 bytes with the terminator: 250 characters still fit, while 251 return
    // here before the copy could overrun it.
    if (std::strlen(prmValueP) >= sizeof(theLookup.itsTextValue))
        return theRows;
    std::strcpy(theLookup.itsTextValue, prmValueP);
    theLookup.itsSelect.Execute();
    // A fetch refills the same bound variables, so a row is taken over before the next one is
    // fetched.
    while (theLookup.itsSelect.Fetch())
        theRows.push_back({theLookup.itsID, theLookup.itsText});
    return theRows;
}

std::vector<BRLookupStatements::TextRow> BRLookupStatements::RowsWithTextLocked(
    DatabaseConnection* prmSessionP, const MCString& prmScope, const MCString& prmTable, const MCString& prmIDColumn,
    const MCString& prmTextColumn, const char* prmValueP)
{
    // A result here already holds the rows read under the lock. Otherwise the name is locked first
    // and read afterwards; reading first would let another session change the rows in between.
    if (std::optional<std::vector<TextRow>> theRows = prmSessionP->RowsUnderNameLock(
            prmScope, prmValueP, prmTable, StripTablePrefix(prmIDColumn), StripTablePrefix(prmTextColumn)))
        return std::move(*theRows);
    prmSessionP->LockName(prmScope, prmValueP);
    return RowsWithText(prmSessionP, prmTable, prmIDColumn, prmTextColumn, prmValueP);
}

bool BRLookupStatements::HasRowWithID(DatabaseConnection* prmSessionP, const MCString& prmTable,
                                      const MCString& prmColumn, std::int32_t prmID)
{
    const std::string theKey = std::string("id ") + prmTable.CStr() + " " + prmColumn.CStr();
    Lookup& theLookup = LookupOf(prmSessionP, theKey, [&](Lookup& prmNew) {
        prmNew.itsSelect.BindNullableLong(prmColumn, &prmNew.itsID);
        prmNew.itsSelect.AddTable(prmTable);
        AppendEquals(prmNew.itsSelect, prmColumn);
        SQLAppendBoundNullableLong(prmNew.itsSelect.GetWhereText(), &prmNew.itsIDValue);
    });
    theLookup.itsIDValue = SQLNullableLong(prmID);
    theLookup.itsSelect.Execute();
    bool theFound = false;
    // Fetches to the end even after a hit, so the kept statement has no unread rows when it is
    // executed again.
    while (theLookup.itsSelect.Fetch())
        theFound = true;
    return theFound;
}

std::size_t BRLookupStatements::PreparedCount(const DatabaseConnection* prmSessionP)
{
    // Uses find, because the index operator would create an entry for an unknown session.
    const auto theSession = Lookups().find(prmSessionP);
    return theSession != Lookups().end() ? theSession->second.size() : 0;
}

// The map is keyed by the session's address, so the entry must go before a later session can get
// the same address and meet statements prepared on the old one.
void BRLookupStatements::Drop(const DatabaseConnection* prmSessionP) { Lookups().erase(prmSessionP); }
