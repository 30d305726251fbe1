// An alternative block route (M_ALTBLOCKROUTE): one of the interchangeable
// chains of blocks of an alternative block group. Its blocks are those whose
// AltBlockRouteID names it; indivisible groups added to it in memory bring
// their members along. A generic table object with an ID of its own; its group
// holds it in AltBlockRouteList.
#ifndef BRALTBLOCKROUTE_H
#define BRALTBLOCKROUTE_H

#include "BRIndvisOprBlk.h"
#include "BROperationBlock.h"
#include "BRTypedObject.h"
#include "BRVectorMgr.h"
#include "SQLNullableLong.h"

#include <cstdint>
#include <vector>

class BRAltBlockGroup;

class BRAltBlockRoute : public BRTypedObject<BRAltBlockRoute> {
public:
    static constexpr char OBJECT_NAME[] = "AltBlockRoute";
    static constexpr const char* TABLE_NAME = "M_ALTBLOCKROUTE";
    static constexpr int OBJECT_TYPE_ID = 4;
    static constexpr char BLOCK_LIST[] = "AltOperationBlockList";
    static constexpr char GROUP_LIST[] = "AltIndivisOpBlockList";

    static const BRColumns<BRAltBlockRoute> COLUMNS;

    const SQLNullableLong& GetID() const override { return itsAltBlockRouteID; }
    bool IsIDBased() const override { return true; }
    // Forgets the group.
    void ResetAttributes() override { itsAltBlockGroupP = nullptr; }
    // The stored blocks of the route, once; the indivisible groups are never
    // read: they are held only when added in memory.
    void OnReadVector(const char* prmVectorNameP) override;
    // A block joins validated and with an ID of its own; an indivisible
    // group joins validated, its members joining the blocks. Refused (false,
    // the reason in the error object) when the element does not validate.
    bool BRVectorAddElement(const char* prmVectorNameP, const MCEnvelope<BRAPIObj>& prmElementE) override;
    // A block leaves the route (its AltBlockRouteID cleared); an indivisible
    // group is dissolved, its members going back to the process.
    bool BRVectorDeleteElement(const char* prmVectorNameP, int prmIndex) override;
    using BRTypedObject::BRVectorDeleteElement;

    // Set by the group that holds the route; null forgets it.
    void SetGroup(BRAltBlockGroup* prmGroupP) { itsAltBlockGroupP = prmGroupP; }
    BRAltBlockGroup* GetGroup() const { return itsAltBlockGroupP; }
    // The blocks, loaded.
    std::vector<MCEnvelope<BROperationBlock>> Blocks();

private:
    void AddBlock(const MCEnvelope<BROperationBlock>& prmBlockE);
    void AddGroup(const MCEnvelope<BRIndvisOprBlk>& prmGroupE);
    bool RemoveGroup(int prmIndex);

    SQLNullableLong itsAltBlockRouteID{INV_ID};
    SQLNullableLong itsAltBlockGroupID{INV_ID};
    std::int32_t itsAltRouteNumber = 0;
    std::int32_t itsDefaultRoute = 0;
    BRVectorMgr<BROperationBlock> itsAltOperationBlockList;
    BRVectorMgr<BRIndvisOprBlk> itsAltIndivisOpBlockList;
    // Not owned: the group holds the route and lets it know when it goes.
    BRAltBlockGroup* itsAltBlockGroupP = nullptr;
};

#endif
