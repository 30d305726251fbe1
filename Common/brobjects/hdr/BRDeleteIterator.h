// Deletes the objects of class T that a condition selects: DeleteAll through
// each object's own delete, collecting the failures; InternalDeleteAll inside
// the caller's transaction scope, for the cascades of a delete, where the
// first failure propagates.
#ifndef BRDELETEITERATOR_H
#define BRDELETEITERATOR_H

#include "BRBaseDeleteIterator.h"
#include "BRBaseObj.h"
#include "BRIterator.h"

template <BRIterableType T>
class BRDeleteIterator : public BRBaseDeleteIterator {
public:
    explicit BRDeleteIterator(DatabaseConnection* prmDBConnectP = nullptr)
        : BRBaseDeleteIterator(BRTypeHandleOf<T>(), prmDBConnectP)
    {
    }
    ~BRDeleteIterator() override = default;

    bool DeleteAll()
    {
        MCTRACE("BRDeleteIterator::DeleteAll()");
        BRIterator<T> theIterator(itsDBConnectP);
        return DeleteEach(theIterator);
    }

    // False, deleting nothing, for a type that is not a business type.
    bool InternalDeleteAll()
    {
        MCTRACE("BRDeleteIterator::InternalDeleteAll()");
        BRIterator<T> theIterator(itsDBConnectP);
        return InternalDeleteEach(theIterator);
    }
};

#endif
