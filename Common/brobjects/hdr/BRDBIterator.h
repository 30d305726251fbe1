// The database iterator over the rows of class T's table: each current object
// comes as an envelope of T, built by T's own Create helper.
#ifndef BRDBITERATOR_H
#define BRDBITERATOR_H

#include "BRBaseDBIterator.h"
#include "BRIterableType.h"

template <BRIterableType T>
class BRDBIterator : public BRBaseDBIterator {
public:
    explicit BRDBIterator(DatabaseConnection* prmDBConnectP = nullptr)
        : BRBaseDBIterator(BRTypeHandleOf<T>(), prmDBConnectP)
    {
    }
    ~BRDBIterator() override = default;

    MCEnvelope<BRAPIObj> CreateNewObject() override { return BRCreateObjectOf<T>(GetDBConnect()); }

    // Only once the walk has started.
    MCEnvelope<T> operator*()
    {
        MCASSERT(!workObjE.IsNull());
        return MCEnvelope<T>(BRBaseDBIterator::operator*());
    }
};

#endif
