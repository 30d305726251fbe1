// What a change of a process does to the MOs made from it. The MOs sit above
// the process, so the process reaches them only through this interface: their
// subsystem registers the one implementation at start-up.
#ifndef BRPROCESSMOS_H
#define BRPROCESSMOS_H

#include "BRIndvisOprBlk.h"
#include "BROperationBlock.h"
#include "BROprBlkSuccPred.h"
#include "BRVectorMgr.h"
#include "SQLNullableLong.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

class BRBOMItem;
class DatabaseConnection;

class BRProcessMOs {
public:
    using IDList = std::vector<SQLNullableLong>;
    using BlockList = std::vector<MCEnvelope<BROperationBlock>>;
    using LinkList = std::vector<MCEnvelope<BROprBlkSuccPred>>;
    using GroupList = std::vector<MCEnvelope<BRIndvisOprBlk>>;
    using BOMLineList = std::vector<MCEnvelope<BRBOMItem>>;

    // Which MOs a change reaches: the not-started ones (those planned to end
    // after DateToDo, when one is given) and those in process, as asked.
    struct Reach {
        bool itsToDo = false;
        std::time_t itsDateToDo = 0;
        bool itsInProcess = false;
    };

    // The routing an MO is made again from: the blocks and links it was made
    // from, and the changed blocks, links and indivisible groups.
    struct Routing {
        SQLNullableLong itsProcessID;
        BlockList itsOldBlocks;
        LinkList itsOldLinks;
        BlockList itsNewBlocks;
        LinkList itsNewLinks;
        GroupList itsNewGroups;
    };

    // The BOM lines of the changed routing in effect at a date (0: all of them).
    using LinesAt = std::function<BOMLineList(std::time_t)>;

    virtual ~BRProcessMOs() = default;

    // The MOs of the process, each into prmApply when the change reaches it,
    // else into prmKeep.
    virtual void Sort(DatabaseConnection* prmSessionP, const SQLNullableLong& prmProcessID, const Reach& prmReach,
                      IDList& prmApply, IDList& prmKeep) const = 0;
    // The MOs' codes, joined by ", ".
    virtual std::string CodesOf(DatabaseConnection* prmSessionP, const IDList& prmMOIDs) const = 0;
    // The MO made again from the changed routing, with the lines in effect at
    // its own date; false when the MO does not exist.
    virtual bool Remake(DatabaseConnection* prmSessionP, const SQLNullableLong& prmMOID, const Routing& prmRouting,
                        const LinesAt& prmLinesAt) const = 0;
    // The MO, its steps and its alternative steps, routes and groups move onto
    // the blocks of prmCopyBlocks (searched in order) that match their blocks
    // as stored, under the process prmCopyID, without making the MO again.
    virtual void MoveOnto(DatabaseConnection* prmSessionP, const SQLNullableLong& prmMOID,
                          const SQLNullableLong& prmCopyID, const BlockList& prmCopyBlocks) const = 0;
    // The planned consumptions of the item on the MO steps of the block take
    // the line's new share.
    virtual void CarryPctRequired(DatabaseConnection* prmSessionP, const SQLNullableLong& prmBlockID,
                                  const SQLNullableLong& prmItemID, std::int32_t prmPctRequired) const = 0;

    // The registered implementation; the first registration holds.
    static const BRProcessMOs& Registered();
    static void Register(const BRProcessMOs& prmMOs);
};

#endif
