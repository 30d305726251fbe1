/*
 * Owns the field descriptors of a type by row and indexes them by name. Add the fields first, then
 * call MarkBuilt, which takes a snapshot of the index order.
 */
#include "BRFieldTable.h"

#include "MCOREdebug.h"

BRField* BRFieldTable::Add(std::unique_ptr<BRField> prmFieldP)
{
    if (itsCount >= MAX_FIELDS) {
        // The refused descriptor is freed with the parameter.
        MCASSERTTEXT("itsCount < MAX_FIELDS");
        return nullptr;
    }
    itsFields[itsCount] = std::move(prmFieldP);
    itsNames.Insert(itsFields[itsCount]->GetName(), itsCount);
    return itsFields[itsCount++].get();
}

BRField* BRFieldTable::At(std::size_t prmIndex) const
{
    MCASSERT(prmIndex < itsCount);
    return prmIndex < itsCount ? itsFields[prmIndex].get() : nullptr;
}

void BRFieldTable::MarkBuilt()
{
    itsOrder = itsNames.Order();
    itsBuilt = true;
}

void BRFieldTable::DeleteAll()
{
    // The index goes first, since its keys point to names inside the descriptors.
    itsNames.Clear();
    itsOrder.clear();
    for (std::size_t theIndex = 0; theIndex < itsCount; ++theIndex)
        itsFields[theIndex].reset();
    itsCount = 0;
    itsBuilt = false;
}
