// Deletes every object of one type that a condition selects, each business
// object through its own delete, and keeps the error text of every delete
// that failed.
#ifndef BRBASEDELETEITERATOR_H
#define BRBASEDELETEITERATOR_H

#include "BRObjectType.h"
#include "DBCondition.h"

#include <vector>

class BRBaseMemIterator;
class DatabaseConnection;

class BRBaseDeleteIterator {
public:
    BRBaseDeleteIterator(const BRObjectType& prmObjectType, DatabaseConnection* prmDBConnectP);
    BRBaseDeleteIterator(const BRBaseDeleteIterator&) = delete;
    BRBaseDeleteIterator& operator=(const BRBaseDeleteIterator&) = delete;
    virtual ~BRBaseDeleteIterator() = default;

    // True when every selected object was deleted.
    bool DeleteAll();
    // Each selected business object through InternalDelete, inside the
    // caller's scope: the first failure propagates. False, deleting nothing,
    // for a type that is not a business type.
    bool InternalDeleteAll();
    // Whether the type's objects are business objects.
    bool IsBusinessType();
    // One text per object whose delete failed.
    const std::vector<MCString>& GetErrors() const { return errorTexts; }
    void SetStopOnFirstError(bool prmStop) { stopOnFirstError = prmStop ? 1 : 0; }

    // The selection; fill it before deleting.
    DBCondition itsCondition;

protected:
    // Deletes what the iterator, which walks the selection, hands out.
    bool DeleteEach(BRBaseMemIterator& prmIterator);
    bool InternalDeleteEach(BRBaseMemIterator& prmIterator);

    DatabaseConnection* itsDBConnectP;
    std::vector<MCString> errorTexts;
    int stopOnFirstError = 0;
    BRObjectType itsObjectType;
};

#endif
