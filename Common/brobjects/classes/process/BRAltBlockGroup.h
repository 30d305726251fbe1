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
class DBCondition;

class BRAltBlockGroup : public BRTypedObject<BRAltBlockGroup> {
public:
    static constexpr char OBJECT_NAME[] = "AltBlockGroup";
    static constexpr const char* TABLE_NAME = "M_ALTBLOCKGROUP";
    static constexpr int OBJECT_TYPE_ID = 3;
    static constexpr char ROUTE_LIST[] = "AltBlockRouteList";
    static constexpr int MSG_NO_ROUTE = 231001;
    static constexpr int MSG_TOO_FEW_ROUTES = 231002;
    static constexpr int MSG_ROUTES_NOT_INTERCHANGEABLE = 231003;
    static constexpr int MSG_TWO_DEFAULT_ROUTES = 231006;
    static constexpr int MSG_MANY_ROUTES = 231007;
    static constexpr int MSG_PERMANENT_NOT_BOOLEAN = 230016;
    static constexpr int MSG_PROCESS_NOT_FOUND = 207059;
    static constexpr int MSG_ROUTES_ON_OTHER_LEVELS = 207081;

    static const BRColumns<BRAltBlockGroup> COLUMNS;

    // Out of line: its members hold a process, which this header only names.
    BRAltBlockGroup();
    // A route that outlives its group, held or removed, no longer names it.
    ~BRAltBlockGroup() override;

    const SQLNullableLong& GetID() const override { return itsAltBlockGroupID; }
    bool IsIDBased() const override { return true; }
    // Forgets the process.
    void ResetAttributes() override { ForgetProcess(); }
    // Its routes numbered and one of them the default; with its process, the
    // routes interchangeable in the routing and each valid. A group that no
    // process holds checks against the stored process that it names, read
    // once and held. The first refusal stays in the error object (false).
    // Without any process the group stays marked changed.
    bool Validate() override;
    // The group's row, then its routes as the list records them: added ones
    // posted, changed ones updated, removed ones deleted. The process is
    // forgotten.
    bool Post();
    // The same over the group's row by the condition; the process is kept.
    bool PostUpdate(const DBCondition& prmCondition);
    // The routes of a stored group, once, in the order of their numbers;
    // each is told its group.
    void OnReadVector(const char* prmVectorNameP) override;
    // A route joins told its group and validated; refused (false, the reason
    // in the error object) when it does not validate.
    bool BRVectorAddElement(const char* prmVectorNameP, const MCEnvelope<BRAPIObj>& prmElementE) override;
    // A route leaves emptied: its blocks and indivisible groups removed.
    bool BRVectorDeleteElement(const char* prmVectorNameP, int prmIndex) override;
    using BRTypedObject::BRVectorDeleteElement;

    // Set by the process that holds the group; null forgets it.
    void SetProcess(BRProcess* prmProcessP);
    // Called by a process that goes: the group forgets it when it is its own.
    void LetProcessGo(const BRProcess* prmProcessP);
    BRProcess* GetProcessReference() const { return itsProcessP; }
    void SetProcessID(const SQLNullableLong& prmID) { itsProcessID = prmID; }
    // The routes, loaded.
    std::vector<MCEnvelope<BRAltBlockRoute>> Routes();
    // The routes it still lists are removed as from the list, then every
    // route of the group, as the route's column row declares, and the group's
    // row are deleted: no route is left naming a deleted group. True.
    bool Delete();

private:
    std::function<void()> OwnerLinksRestorer() override;

    void ForgetProcess();
    // The process that holds the group, else the stored one it names; null for none.
    BRProcess* Process();
    void AddRoute(const MCEnvelope<BRAltBlockRoute>& prmRouteE);
    void ValidateOwnRules();
    void NumberRoutes(const std::vector<MCEnvelope<BRAltBlockRoute>>& prmRoutes);
    void ValidateInProcess(BRProcess& prmProcess, const std::vector<MCEnvelope<BRAltBlockRoute>>& prmRoutes);
    void ValidateInterchangeable(BRProcess& prmProcess, const std::vector<MCEnvelope<BRAltBlockRoute>>& prmRoutes);
    void WriteRoutes();

    SQLNullableLong itsAltBlockGroupID{INV_ID};
    SQLNullableLong itsProcessID{INV_ID};
    char itsCode[251] = {};
    std::int32_t itsIsPermanent = 0;
    // Not stored; no rule reads it.
    std::int32_t itsIsDefault = 0;
    BRVectorMgr<BRAltBlockRoute> itsAltBlockRouteList;
    // Not owned: the process holds the group, not the other way round; a
    // process that goes lets its groups know.
    BRProcess* itsProcessP = nullptr;
    // The stored process read for a group that no process holds.
    MCEnvelope<BRProcess> itsReadProcessE;
};

#endif
