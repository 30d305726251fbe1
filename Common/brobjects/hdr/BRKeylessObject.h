// A generic table object without an ID of its own: a row is named by its
// column values, so the object's ID is always INV_ID and it is not ID based;
// a single row is changed through PostUpdate with a condition naming it:
//   class RscSetup : public BRKeylessObject<RscSetup> { ... };
#ifndef BRKEYLESSOBJECT_H
#define BRKEYLESSOBJECT_H

#include "BRTypedObject.h"
#include "SQLNullableLong.h"

template <class T>
class BRKeylessObject : public BRTypedObject<T> {
public:
    const SQLNullableLong& GetID() const override { return NO_ID; }

private:
    static inline const SQLNullableLong NO_ID{INV_ID};
};

#endif
