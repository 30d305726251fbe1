#include "BRProcessMOs.h"

#include <stdexcept>

namespace {
const BRProcessMOs*& RegisteredProcessMOsP()
{
    static const BRProcessMOs* theMOsP = nullptr;
    return theMOsP;
}
} // namespace

// Every build links the MOs' subsystem whole: a missing one is a fault of the build.
const BRProcessMOs& BRProcessMOs::Registered()
{
    const BRProcessMOs* const theMOsP = RegisteredProcessMOsP();
    if (theMOsP == nullptr)
        throw std::logic_error("no implementation of BRProcessMOs is registered");
    return *theMOsP;
}

void BRProcessMOs::Register(const BRProcessMOs& prmMOs)
{
    const BRProcessMOs*& theMOsP = RegisteredProcessMOsP();
    if (theMOsP == nullptr)
        theMOsP = &prmMOs;
}
