// An alternative block group of a process (M_ALTBLOCKGROUP): interchangeable
// routes, chains of the process's blocks, of which each MO of the process runs
// one. A generic table object with an ID of its own; the process holds it in
// AltBlockGroupList.
#ifndef BRALTBLOCKGROUP_H
#define BRALTBLOCKGROUP_H

#include "BRAltBlockRoute.h"
#include "BRTypedObject.h"
#include "BRVectorMgr.h"
#include "SQLNullableLong.h"

#include <cstdint>
#include <vector>

class BRProcess;

class BRAltBlockGroup : public BRTypedObject<BRAltBlockGroup> {
public:
    static constexpr char OBJECT_NAME[] = "AltBlockGroup";
    static constexpr const char* TABLE_NAME = "M_ALTBLOCKGROUP";
    static constexpr int OBJECT_TYPE_ID = 3;
    static constexpr char ROUTE_LIST[] = "AltBlockRouteList";

    static const BRColumns<BRAltBlockGroup> COLUMNS;

    BRAltBlockGroup() = default;
    // A route that outlives its group, held or removed, no longer names it.
    ~BRAltBlockGroup() override;

    const SQLNullableLong& GetID() const override { return itsAltBlockGroupID; }
    bool IsIDBased() const override { return true; }
    // Forgets the process.
    void ResetAttributes() override { itsProcessP = nullptr; }
    // The routes of a stored group, once; each is told its group.
    void OnReadVector(const char* prmVectorNameP) override;
    // A route joins told its group and validated; refused (false, the reason
    // in the error object) when it does not validate.
    bool BRVectorAddElement(const char* prmVectorNameP, const MCEnvelope<BRAPIObj>& prmElementE) override;
    // A route leaves emptied: its blocks and indivisible groups removed.
    bool BRVectorDeleteElement(const char* prmVectorNameP, int prmIndex) override;
    using BRTypedObject::BRVectorDeleteElement;

    // Set by the process that holds the group; null forgets it.
    void SetProcess(BRProcess* prmProcessP) { itsProcessP = prmProcessP; }
    BRProcess* GetProcessReference() const { return itsProcessP; }
    void SetProcessID(const SQLNullableLong& prmID) { itsProcessID = prmID; }
    // The routes, loaded.
    std::vector<MCEnvelope<BRAltBlockRoute>> Routes();
    // The group's row after the rows of the routes removed from it. True.
    bool Delete();

private:
    void AddRoute(const MCEnvelope<BRAltBlockRoute>& prmRouteE);

    SQLNullableLong itsAltBlockGroupID{INV_ID};
    SQLNullableLong itsProcessID{INV_ID};
    char itsCode[251] = {};
    std::int32_t itsIsPermanent = 0;
    // Not stored; no rule reads it.
    std::int32_t itsIsDefault = 0;
    BRVectorMgr<BRAltBlockRoute> itsAltBlockRouteList;
    // Not owned: the process holds the group, not the other way round.
    BRProcess* itsProcessP = nullptr;
};

#endif
