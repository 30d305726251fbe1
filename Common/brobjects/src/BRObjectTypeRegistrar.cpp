/*
 * Checks the arguments describing one object type and hands them to RegisterObjectType, so
 * constructing a registrar is what enters the type in the registry.
 */
#include "BRObjectTypeRegistrar.h"

#include "MCOREdebug.h"

#include <cstring>

BRObjectTypeRegistrar::BRObjectTypeRegistrar(const char* prmS, BRObjectFactory prmCtorP, const char* prmTableNameP,
                                             int prmRegisteredNumber, int prmFlag, BRColumnKeysFunction prmKeysP,
                                             BRColumnRelationsFunction prmRelationsP)
    : itsType(prmS)
{
    if (prmS == nullptr || std::strlen(prmS) == 0 || prmCtorP == nullptr) {
        MCASSERTTEXT("prmS != 0 && strlen(prmS) > 0 && prmCtorP != 0");
        return;
    }
    // A name of exactly the maximum length is refused too, since the copy below takes at most one
    // character fewer.
    if (std::strlen(prmS) >= MAX_LEN_OF_OBJECT_NAME) {
        MCASSERTTEXT("strlen(prmS) < MAX_LEN_OF_OBJECT_NAME");
        return;
    }
    MCStrNCopy(itsName, prmS, MAX_LEN_OF_OBJECT_NAME - 1);
    RegisterObjectType(prmS, prmCtorP, prmTableNameP, prmRegisteredNumber, prmFlag, prmKeysP, prmRelationsP);
}
