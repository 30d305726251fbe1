// The answers every class gives about its own type, taken from its constants
//   static constexpr char OBJECT_NAME[] = "Item";       (the registered name)
//   static constexpr const char* TABLE_NAME = "M_ITEM";
//   static constexpr int OBJECT_TYPE_ID = 7;
// so that a class writes only its record, its field list and its rules:
//   class BRItem : public BRTypedObject<BRItem, BRRecordTemplate<ItemRecord>> { ... };
#ifndef BRTYPEDOBJECT_H
#define BRTYPEDOBJECT_H

#include "BRBaseObj.h"
#include "BRObjectMgr.h"

template <class T, class Base = BRDBBaseObj>
class BRTypedObject : public Base {
public:
    // The factory to register: a new object of T on the session.
    static MCEnvelope<BRAPIObj> Create(DatabaseConnection* prmSessionP)
    {
        MCEnvelope<BRAPIObj> theObjectE(new T);
        static_cast<T*>(theObjectE.GetPtr())->SetDBConnect(prmSessionP);
        return theObjectE;
    }

    // The object of T with that ID from the session's object manager (null:
    // the current session), loaded and cached when not held yet; empty when
    // there is none or it is deleted. A generic table object with an ID of
    // its own (a BOM line) is read from its row; the manager does not cache it.
    static MCEnvelope<T> GetByID(const SQLNullableLong& prmID, DatabaseConnection* prmSessionP)
    {
        BRObjectMgr* theMgrP = BRBaseObj::GetCacheMgr(prmSessionP);
        if (prmID.IsNull() || theMgrP == nullptr)
            return MCEnvelope<T>();
        return MCEnvelope<T>(theMgrP->LoadObject(BRObjectType(T::OBJECT_NAME), prmID, false, true));
    }

    MCString GetObjectName() const override { return MCString(T::OBJECT_NAME); }
    const BRObjectType& GetObjectType() const override
    {
        static const BRObjectType theObjectType(T::OBJECT_NAME);
        return theObjectType;
    }
    const char* GetTableName() const override { return T::TABLE_NAME; }
    int GetObjectTypeID() const override { return T::OBJECT_TYPE_ID; }
};

#endif
