// The memory iterator over the objects of class T: each current object comes
// as an envelope of T, and the objects made from database rows are built by
// T's own Create helper.
#ifndef BRITERATOR_H
#define BRITERATOR_H

#include "BRBaseMemIterator.h"
#include "BRIterableType.h"

template <BRIterableType T>
class BRIterator : public BRBaseMemIterator {
public:
    explicit BRIterator(DatabaseConnection* prmDBConnectP = nullptr)
        : BRBaseMemIterator(BRTypeHandleOf<T>(), prmDBConnectP)
    {
    }
    ~BRIterator() override = default;

    MCEnvelope<BRAPIObj> CreateNewObject() override { return BRCreateObjectOf<T>(GetDBConnect()); }

    MCEnvelope<T> operator*() { return MCEnvelope<T>(BRBaseMemIterator::operator*()); }
};

#endif
