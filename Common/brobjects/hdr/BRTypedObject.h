// The answers every class gives about its own type, taken from its constants
//   static constexpr char OBJECT_NAME[] = "Item";       (the registered name)
//   static constexpr const char* TABLE_NAME = "M_ITEM";
//   static constexpr int OBJECT_TYPE_ID = 7;
// so that a class writes only its record, its field list and its rules:
//   class BRItem : public BRTypedObject<BRItem, BRRecordTemplate<ItemRecord>> { ... };
#ifndef BRTYPEDOBJECT_H
#define BRTYPEDOBJECT_H

#include "BRDBBaseObj.h"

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
