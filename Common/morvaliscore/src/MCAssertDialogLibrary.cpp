/*
 * Load fills one library handle and one entry pointer for the whole process, Entry hands that
 * pointer to the assertion report, and Unload clears both.
 */
#include "MCAssertDialogLibrary.h"

#include "PlatformLibrary.h"

#include <memory>

namespace {

MCAssertBoxFunction theEntryP = nullptr;

// Created by the first debug initialiser, so it outlives every initialiser.
std::unique_ptr<PlatformLibrary>& TheLibraryP()
{
    static std::unique_ptr<PlatformLibrary> theLibraryP;
    return theLibraryP;
}

} // namespace

void MCAssertDialogLibrary::Load()
{
    TheLibraryP() = std::make_unique<PlatformLibrary>("MCAssert.dll");
    theEntryP = reinterpret_cast<MCAssertBoxFunction>(TheLibraryP()->Symbol("MCAssertBox"));
}

void MCAssertDialogLibrary::Unload()
{
    // Cleared first, so that Entry gives no pointer whose library object is gone.
    theEntryP = nullptr;
    TheLibraryP().reset();
}

MCAssertBoxFunction MCAssertDialogLibrary::Entry()
{
    return theEntryP;
}
