// The rows of one object type's table that a WHERE text selects, read in
// blocks into one working object and handed out as objects: the live object
// when the session's object manager holds the row's object, else an object
// made from the row as the fetch mode says. Rows of objects deleted in the
// session are left out.
#ifndef BRBASEDBITERATOR_H
#define BRBASEDBITERATOR_H

#include "BRIteratorAccess.h"
#include "BRObjectType.h"
#include "SQLArrayCursor.h"

class BRObjectMgr;

class BRBaseDBIterator : public BRIteratorAccess {
public:
    BRBaseDBIterator(const BRObjectType& prmObjectType, DatabaseConnection* prmDBConnectP);

    std::int32_t Max(const MCString& prmColumn) override;
    std::time_t MaxDate(const MCString& prmColumn) override;
    bool Execute() override;
    bool FetchNext() override;
    void AllocateWorkingObject() override;
    MCEnvelope<BRAPIObj> CreateNewObject() override;

    // The object of the current row; the same one for every call on one row.
    MCEnvelope<BRAPIObj> operator*();

    // The select whose WHERE text and table list the caller may fill before the first Next.
    SQLArrayCursor& GetQuery() { return itsQuery; }
    // Leaves the object manager out: no live objects, no rows skipped.
    void SetIgnoreRAM(bool prmIgnore) { bIgnoreRAM = prmIgnore ? 1 : 0; }
    // Objects are made by the given iterator's CreateNewObject, so that an
    // iterator that embeds this one makes them through its own class.
    void SetObjectSource(BRIteratorAccess* prmSourceP) { itsObjectSourceP = prmSourceP; }
    const BRObjectType& GetObjectType() const { return itsObjectType; }

protected:
    MCEnvelope<BRAPIObj> workObjE;

private:
    BRObjectMgr& Manager() const;
    bool IsDeletedInSession();
    MCEnvelope<BRAPIObj> FindLiveObject();
    MCEnvelope<BRAPIObj> CopyOfRow();
    MCString TableName();
    // SELECT MAX(column) over the selection, bound by prmBind; false when no row.
    template <class Bind>
    bool SelectMax(const MCString& prmColumn, Bind prmBind);

    SQLArrayCursor itsQuery;
    BRObjectType itsObjectType;
    MCEnvelope<BRAPIObj> currentObjE;
    unsigned char bIgnoreRAM = 0;
    BRIteratorAccess* itsObjectSourceP = nullptr;
};

#endif
