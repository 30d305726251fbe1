// The objects of one type that satisfy a condition, as the session sees them:
// first the matching database rows as they now are in memory (a row whose
// object was since changed so that it no longer matches, or deleted, is left
// out), then the matching objects that exist only in memory (new ones not yet
// written, and ones changed so that they now match). Each object comes once.
#ifndef BRBASEMEMITERATOR_H
#define BRBASEMEMITERATOR_H

#include "BRBaseDBIterator.h"
#include "DBCondition.h"
#include "SQLNullableLong.h"

#include <vector>

class BRJoinIterator;

class BRBaseMemIterator : public BRIteratorAccess {
public:
    // The type must have a table.
    BRBaseMemIterator(const BRObjectType& prmObjectType, DatabaseConnection* prmDBConnectP);

    std::int32_t Max(const MCString& prmColumn) override;
    std::time_t MaxDate(const MCString& prmColumn) override;
    // Passed on to the embedded database iterator.
    void SetFetchMode(int prmMode) override;
    bool Execute() override;
    bool FetchNext() override;
    void AllocateWorkingObject() override {}
    MCEnvelope<BRAPIObj> CreateNewObject() override;

    MCEnvelope<BRAPIObj> operator*();
    // The objects in memory that match: those the object manager holds, or,
    // with a previous result set, those of the join.
    void GetRAMObjects(std::vector<MCEnvelope<BRAPIObj>>& prmRetV);

    // The selection; fill it before the first Next.
    DBCondition itsCondition;
    // A previous query that restricts this one: the objects whose joinColumn
    // equals previousJoinColumn of one of its objects. Set before the first Next.
    BRJoinIterator* previousResultSetP = nullptr;
    MCString joinColumn;
    MCString previousJoinColumn;

protected:
    const BRObjectType& GetObjectType() const { return itsObjectType; }

private:
    void RenderCondition();
    bool FetchFromDatabase();
    void DropObjectsSeen();
    bool WasSeen(const MCEnvelope<BRAPIObj>& prmObjE) const;
    // The greater of the database's maximum and the values prmRead reads
    // from the matching business objects in memory.
    template <class Value, class Read>
    Value MaxWithRAMObjects(Value prmDatabaseMax, const MCString& prmColumn, Read prmRead);

    BRObjectType itsObjectType;
    unsigned char bEndOfDBIterator = 0;
    BRBaseDBIterator dbIterator;
    std::vector<MCEnvelope<BRAPIObj>> ramV;
    int currentIndexInRam = 0;
    std::vector<const BRAPIObj*> seenObjectsV;
    std::vector<SQLNullableLong> seenIDsV;
    bool itsConditionRendered = false;
};

#endif
