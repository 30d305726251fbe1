// The vector field of a business class, holding objects of class T (which
// names its registered type in T::OBJECT_NAME).
#ifndef BRVECTORMGR_H
#define BRVECTORMGR_H

#include "BRAPIObj.h"
#include "BRVectorMgrBase.h"

template <class T>
class BRVectorMgr : public BRVectorMgrBase {
public:
    using ElementType = T;

    // The element as T; empty when the index is out of range.
    MCEnvelope<T> GetAt(int prmIndex)
    {
        MCEnvelope<BRAPIObj> theElementE;
        GetElement(theElementE, prmIndex);
        return MCEnvelope<T>(theElementE);
    }

protected:
    const char* GetElementTypeName() const override { return T::OBJECT_NAME; }
};

#endif
