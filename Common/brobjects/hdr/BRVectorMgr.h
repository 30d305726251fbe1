// The vector field of a business class, holding objects of class T (which
// names its registered type in T::OBJECT_NAME).
#ifndef BRVECTORMGR_H
#define BRVECTORMGR_H

#include "BRAPIObj.h"
#include "BRVectorMgrBase.h"

#include <vector>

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

// The elements of a vector field known to hold objects of class T, as T.
template <class T>
std::vector<MCEnvelope<T>> TypedElements(const BRVectorMgrBase& prmList)
{
    std::vector<MCEnvelope<T>> theElements;
    for (const MCEnvelope<BRAPIObj>& theElementE : prmList.Elements())
        theElements.emplace_back(theElementE);
    return theElements;
}

#endif
