// What the exports share about objects and sessions: building an object by
// type name, the object behind a handle, a new handle, the connection behind
// a session number.
#ifndef BRAPIOBJECTS_H
#define BRAPIOBJECTS_H

#include "BRAPIObj.h"

#include <cstdint>

class BRErrObj;

class BRAPIObjects {
public:
    static constexpr int MSG_UNKNOWN_TYPE = 100130;
    static constexpr int MSG_SESSION_CLOSING = 100141;
    static constexpr int MSG_NO_DEFAULT_SESSION = 100146;
    static constexpr int MSG_SESSION_ZERO_NOT_TAKEN = 100147;

    // A new object of the registered type; empty, with the API error text
    // naming the type, when the name is not registered.
    static MCEnvelope<BRAPIObj> BuildNewObject(const char* prmObjectNameP, DatabaseConnection* prmConnectionP);
    // Empty before the first connect and for an unknown handle; for a DELETED
    // object unless allowed.
    static MCEnvelope<BRAPIObj> GetObjFromHandle(int prmHandle, bool prmDeletedAllowed);
    // The session's live object of that type and ID (one a client holds, or
    // one the business rules work on), else the object read from its row;
    // empty when the row does not exist or the object is deleted.
    static MCEnvelope<BRAPIObj> LoadObject(const char* prmObjectNameP, DatabaseConnection* prmConnectionP,
                                           std::int32_t prmId);
    // GetObjectHandleFromId: the handle of LoadObject's object; 0 when none.
    static int GetObjectHandleFromId(DatabaseConnection* prmConnectionP, const char* prmObjectNameP,
                                     std::int32_t prmId);
    // The error object of the object behind the handle, deleted objects
    // included; null when the object has none, or is no business object and
    // only those are asked for.
    static BRErrObj* ErrObjOf(int prmHandle, bool prmBusinessOnly);
    // The text of that error object ("" before its first error); null when
    // the object has none.
    static const char* ErrorTextOf(int prmHandle);
    // 0 before the first connect, and for an object of a session being
    // closed (with the API error text saying so).
    static int AssociateObjWithNewHandle(const MCEnvelope<BRAPIObj>& prmObjectE);
    // Session 0 is the default connection (null, known) while a session is
    // open; with none open it is refused, as a number that is not an open
    // session is unknown and a session being closed is refused, with the API
    // error text saying so.
    static bool FindSession(int prmSession, DatabaseConnection*& prmConnectionP);
    // Session 0 where an export needs the number of an open session: true,
    // with the API error text saying that no session is open, or else that
    // session 0 is not taken there.
    static bool RefuseSessionZero(int prmSession);
    // FindSession for an export that needs the number of an open session:
    // session 0 is refused as RefuseSessionZero says.
    static bool FindNumberedSession(int prmSession, DatabaseConnection*& prmConnectionP);
    // The default connection; null, with the API error text saying so, when
    // no session is open.
    static DatabaseConnection* DefaultConnection();
};

#endif
