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
    DatabaseConnection* const theConnectionP = Connection();
    if (theConnectionP == nullptr)
        throw MCException(NoSessionText().CStr());
    return theConnectionP;
}

MCString BRPlainSession::NoSessionText()
{
    MessageLib* const theLibraryP = BRAPIErrorText::Messages();
    return theLibraryP != nullptr ? theLibraryP->GetMessageText(MSG_NO_SESSION) : MCString();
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
