#include "MCOREexception.h"

#include "MCErrorEntry.h"

// The context is the error entry of the moment: user, date and the traces.
MCException::MCException(const char* prmTextP)
    : itsTextP(std::make_shared<const MCString>(prmTextP)), itsContext(MCErrorEntryText(nullptr, 0, nullptr, 0, false))
{
}

const char* MCException::what() const noexcept
{
    return itsTextP->CStr();
}
