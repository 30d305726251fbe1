// A process: the routing by which one item is made for a range of order
// quantities. Its operation blocks, joined by links, may be bound into
// indivisible groups and alternative block groups. It may be its item's
// default process for its range, and cannot be deleted while MOs were
// generated from it; its deletion takes its blocks with it.
#ifndef BRPROCESS_H
#define BRPROCESS_H

#include "BRCodedRecord.h"
#include "BRItem.h"
#include "BRNotedRecord.h"
#include "BROperationBlock.h"
#include "BRVectorMgr.h"
#include "BRVectorMgrByName.h"

#include <cstdint>
#include <ctime>

struct BRProcessStruct {
    SQLNullableLong ProcessID{INV_ID};
    SQLNullableLong ItemID{INV_ID};
    char Code[251] = {};
    char Description[251] = {};
    // The number of operation blocks, kept by the post.
    std::int32_t OprCount = 0;
    // The routing was validated at the last post.
    std::int32_t Validated = 0;
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
    // Who made the process object.
    char UserInfo[251] = {};
    double MinimumQty = 0.0;
    // 0: no maximum.
    double MaximumQty = 0.0;
    // The item's default process for the range.
    std::int32_t DefaultRange = 0;
    std::int32_t AspectRatio = 0;
};

// Its memo stays as it is through InitAttributes, a whole clone leaves it
// out, and a post leaves an emptied note's row: of the note steps the process
// takes only the deletion of its row with its own.
class BRProcess : public BRNotedRecord<BRProcess, BRCodedRecord<BRProcess, BRProcessStruct>> {
public:
    static constexpr char OBJECT_NAME[] = "Process";
    static constexpr const char* TABLE_NAME = "M_PROCESS";
    static constexpr int OBJECT_TYPE_ID = 67;
    static constexpr SQLNullableLong BRProcessStruct::*ID_FIELD = &BRProcessStruct::ProcessID;
    static constexpr int TABLE_ID = 9;
    // The type's name in error hints and the object log.
    static constexpr int MSG_OBJECT_TYPE = 270019;
    static constexpr int MSG_USED_BY_MO = 207008;

    BRProcess();

    static const BRColumns<BRProcess> COLUMNS;
    void InitAttributes() override;
    // A failed post leaves the counted blocks and the validation undone.
    void OnException() override;

    // Whether the quantity lies in MinimumQty to MaximumQty, both included
    // within the quantity tolerance; a maximum below the tolerance is none.
    bool IsInRange(double prmQty) const;

    // Refused while an MO was generated from the process (207008).
    void ExternalDeleteValidation() override;
    // The process's operation blocks with what they own; the item gets
    // another default process when this one was its default.
    void BeforeDelete() override;

private:
    bool IsUsedByMO();
    void DeleteOperationBlocks();
    void ReplaceAsItemsDefault();

    BRVectorMgrByName itsOBPredSuccList{"OprBlkSuccPred"};
    BRVectorMgr<BROperationBlock> opBlockV;
    BRVectorMgrByName itsIndivisibleList{"IndvisOprBlk"};
    BRVectorMgrByName itsAltBlockGroupList{"AltBlockGroup"};
    // The process's item, read once when needed.
    MCEnvelope<BRItem> itsItemE;
    // Fields without a column that steer the post and how a change of the
    // process reaches its MOs.
    std::int32_t itsValidateRouting = 1;
    std::int32_t itsApplyToDo = 0;
    std::int32_t itsApplyInProcess = 0;
    std::int32_t itsDateToDo = 0;
    std::int32_t itsKeepOldProcess = 1;
    char itsNewCode[251] = {};
    char itsOldCode[251] = {};
    char itsNewDescription[251] = {};
    char itsOldDescription[251] = {};
    std::int32_t itsValidateMO = 0;
    std::int32_t itsValidateOnLine = 0;
};

#endif
