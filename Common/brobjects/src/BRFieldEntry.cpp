/*
 * Ties a value's address to its field descriptor and flags, without owning either. Construction
 * and rebinding both pass the flags through one helper, so a boolean always carries VALUE_LIST;
 * the descriptor must not be null.
 */
#include "BRFieldEntry.h"

namespace {
std::uint32_t WithImpliedFlags(const BRField* prmFieldP, std::uint32_t prmFlags)
{
    return prmFieldP->GetType() == BRField::BR_BOOL ? prmFlags | BRFieldEntry::VALUE_LIST : prmFlags;
}
} // namespace

BRFieldEntry::BRFieldEntry(void* prmValueP, const BRField* prmFieldP, std::uint32_t prmFlags)
    : itsValueP(prmValueP), itsFieldP(prmFieldP), itsFlags(WithImpliedFlags(prmFieldP, prmFlags))
{
}

void BRFieldEntry::Rebind(void* prmValueP, const BRField* prmFieldP, std::uint32_t prmFlags)
{
    itsValueP = prmValueP;
    itsFieldP = prmFieldP;
    itsFlags = WithImpliedFlags(prmFieldP, prmFlags);
}
