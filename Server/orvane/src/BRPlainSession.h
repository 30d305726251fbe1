// What the plain C functions share: the one session they work on, which
// UseAPIDBSession names, and the object behind a client's handle.
#ifndef BRPLAINSESSION_H
#define BRPLAINSESSION_H

#include "BRAPIObjects.h"
#include "BRExportGuard.h"
#include "MCOREstring.h"

class DatabaseConnection;

class BRPlainSession {
public:
    static constexpr int MSG_NO_SESSION = 260003;

    static void Remember(int prmSession);
    // The remembered session's connection, one being closed included; null
    // when none is open under it.
    static DatabaseConnection* Connection();
    // The same for a function that works on it: the function fails with the
    // refusal's text instead of working on another session or one that closes.
    static DatabaseConnection* Required();
    // Why the remembered session takes no work: the text of 260003 when none
    // is open under it, of 100141 while it is being closed; empty when it
    // takes work.
    static MCString RefusalText();
};

// The handle keeps the object alive; a handle that names no object is refused.
BRAPIObj* GetObjectPointerFromHandle(int prmHandle);

// The object behind the handle as the one type an export works on: a handle
// of another type is refused as a handle that names no object is.
template <class T>
T& GetObjectOfTypeFromHandle(int prmHandle)
{
    T* const retObjP = dynamic_cast<T*>(BRAPIObjects::GetObjFromHandle(prmHandle, false).GetPtr());
    BRRequire(retObjP != nullptr, "retObjP != 0");
    return *retObjP;
}

// Copies an error text into a caller's buffer of BR_ERROR_TEXT_SIZE bytes.
void CopyToErrorBuffer(char* prmBufferP, const char* prmTextP);

#endif
