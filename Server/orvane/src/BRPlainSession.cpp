/*
 * Keeps one session number and looks its connection up afresh at each use, so no pointer to a
 * closed session is kept. Connection returns whatever is open, null included, while Required first
 * asks RefusalText and throws any text it gets. Two helpers turn a handle into an object and copy
 * an error text.
 */
#include "BRPlainSession.h"

#include "BRSessionTable.h"
#include "MCOREexception.h"
#include "MessageLib.h"
#include "MCOREstring.h"
#include "orvane.h"

namespace {
// 0 until UseAPIDBSession names one.
int theRememberedSession = 0;
} // namespace

void BRPlainSession::Remember(int prmSession)
{
    theRememberedSession = prmSession;
}

DatabaseConnection* BRPlainSession::Connection()
{
    return BRSessionTable::Find(theRememberedSession);
}

DatabaseConnection* BRPlainSession::Required()
{
    const MCString theRefusal = RefusalText();
    if (theRefusal.Len() > 0)
        throw MCException(theRefusal.CStr());
    return Connection();
}

MCString BRPlainSession::RefusalText()
{
    const DatabaseConnection* const theConnectionP = Connection();
    if (theConnectionP != nullptr && !BRSessionTable::IsClosing(theConnectionP))
        return MCString();
    MessageLib* const theLibraryP = BRAPIErrorText::Messages();
    // Without a message library there is no text to look up, so the reason it did not start is
    // given instead.
    if (theLibraryP == nullptr)
        return MessageLib::LastStartError();
    return theLibraryP->GetMessageText(theConnectionP == nullptr ? MSG_NO_SESSION : BRAPIObjects::MSG_SESSION_CLOSING);
}

BRAPIObj* GetObjectPointerFromHandle(int prmHandle)
{
    BRAPIObj* const retObjP = BRAPIObjects::GetObjFromHandle(prmHandle, false).GetPtr();
    BRRequire(retObjP != nullptr, "retObjP != 0");
    return retObjP;
}

void CopyToErrorBuffer(char* prmBufferP, const char* prmTextP)
{
    MCStrNCopy(prmBufferP, prmTextP != nullptr ? prmTextP : "", BR_ERROR_TEXT_SIZE - 1);
}
