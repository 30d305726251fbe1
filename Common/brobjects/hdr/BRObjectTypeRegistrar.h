// Registers one object type during static initialisation. Each class keeps one
// in its source unit, made from the class's constants (OBJECT_NAME, TABLE_NAME
// and, where it has one, the message of its name MSG_OBJECT_TYPE):
//   const auto theBRItemRegistrar = BRObjectTypeRegistrar::Of<BRItem>();
// The handle of the type is the address of the name text given here, so the
// class passes its own static name.
#ifndef BROBJECTTYPEREGISTRAR_H
#define BROBJECTTYPEREGISTRAR_H

#include "BRObjectTypeRegistry.h"

class BRObjectTypeRegistrar {
public:
    BRObjectTypeRegistrar(const char* prmS, BRObjectFactory prmCtorP, const char* prmTableNameP,
                          int prmRegisteredNumber, int prmFlag, BRColumnKeysFunction prmKeysP = nullptr,
                          BRColumnRelationsFunction prmRelationsP = nullptr);
    BRObjectTypeRegistrar(const BRObjectTypeRegistrar&) = delete;
    BRObjectTypeRegistrar& operator=(const BRObjectTypeRegistrar&) = delete;

    // The class T; its registered number is T's MSG_OBJECT_TYPE unless given.
    template <class T>
    static BRObjectTypeRegistrar Of(int prmRegisteredNumber = RegisteredNumberOf<T>(), int prmFlag = 0)
    {
        return BRObjectTypeRegistrar(T::OBJECT_NAME, &T::Create, T::TABLE_NAME, prmRegisteredNumber, prmFlag,
                                     KeysFunctionOf<T>(), RelationsFunctionOf<T>());
    }

    const char* GetName() const { return itsName; }
    const BRObjectType& GetType() const { return itsType; }

private:
    // Read when the table graph is first made, after every registration.
    template <class T>
    static constexpr BRColumnKeysFunction KeysFunctionOf()
    {
        if constexpr (requires { T::COLUMNS.Keys(); })
            return [] { return T::COLUMNS.Keys(); };
        else
            return nullptr;
    }

    // Read when a parent's delete first asks for its steps.
    template <class T>
    static constexpr BRColumnRelationsFunction RelationsFunctionOf()
    {
        if constexpr (requires { T::COLUMNS.Relations(); })
            return [] { return T::COLUMNS.Relations(); };
        else
            return nullptr;
    }

    template <class T>
    static constexpr int RegisteredNumberOf()
    {
        if constexpr (requires { T::MSG_OBJECT_TYPE; })
            return T::MSG_OBJECT_TYPE;
        else
            return 0;
    }

    char itsName[MAX_LEN_OF_OBJECT_NAME] = {};
    BRObjectType itsType;
};

#endif
