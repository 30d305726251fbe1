// Registers one object type during static initialisation. Each class keeps one
// in its source unit:
//   const BRObjectTypeRegistrar theRegistrar(BRItem::OBJECT_NAME, &BRItem::Create, "M_ITEM", 270009, 0);
// The handle of the type is the address of the name text given here, so the
// class passes its own static name.
#ifndef BROBJECTTYPEREGISTRAR_H
#define BROBJECTTYPEREGISTRAR_H

#include "BRObjectTypeRegistry.h"

class BRObjectTypeRegistrar {
public:
    BRObjectTypeRegistrar(const char* prmS, BRObjectFactory prmCtorP, const char* prmTableNameP,
                          int prmRegisteredNumber, int prmFlag);
    BRObjectTypeRegistrar(const BRObjectTypeRegistrar&) = delete;
    BRObjectTypeRegistrar& operator=(const BRObjectTypeRegistrar&) = delete;

    const char* GetName() const { return itsName; }
    const BRObjectType& GetType() const { return itsType; }

private:
    char itsName[MAX_LEN_OF_OBJECT_NAME] = {};
    BRObjectType itsType;
};

#endif
