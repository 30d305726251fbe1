/*
 * Binds the fields of one object to the rows of a shared field table. Start must come first, then
 * one Add for each row in table order, because a row number serves as the index into the entries.
 * Iteration follows the table's order, not the order of adding.
 */
#include "BRFieldMap.h"

#include "MCOREdebug.h"

void BRFieldMap::Start(const BRFieldTable& prmTable)
{
    itsTableP = &prmTable;
    itsEntries.clear();
    // Reserving one place per row keeps the references that Add returns valid while no more rows
    // are added than counted here.
    itsEntries.reserve(prmTable.Count());
}

BRFieldEntry& BRFieldMap::Add(void* prmValueP, const BRField* prmFieldP, std::uint32_t prmFlags)
{
    return itsEntries.emplace_back(prmValueP, prmFieldP, prmFlags);
}

BRFieldEntry* BRFieldMap::EntryAt(std::size_t prmRow) const
{
    // A map whose build stopped early has fewer entries than its table lists.
    return prmRow < itsEntries.size() ? &itsEntries[prmRow] : nullptr;
}

BRFieldEntry* BRFieldMap::Find(const char* prmNameP) const
{
    if (itsTableP == nullptr)
        return nullptr;
    const std::optional<std::size_t> theRow = itsTableP->RowOf(prmNameP);
    return theRow ? EntryAt(*theRow) : nullptr;
}

std::size_t BRFieldMap::size() const
{
    // Counts the rows in the table's order, which is empty until the table is marked built.
    return itsTableP != nullptr && !itsEntries.empty() ? itsTableP->Order().size() : 0;
}

BRFieldMap::const_iterator BRFieldMap::begin() const
{
    if (size() == 0)
        return const_iterator();
    return const_iterator(this, itsTableP->Order().data());
}

BRFieldMap::const_iterator BRFieldMap::end() const
{
    if (size() == 0)
        return const_iterator();
    return const_iterator(this, itsTableP->Order().data() + itsTableP->Order().size());
}
