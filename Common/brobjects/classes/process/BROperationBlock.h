// An operation block: one node of a process's routing. It belongs to one
// process, may be a member of an indivisible group, stand on an alternative
// route or be the child of another block of the same process, and owns its
// bill-of-material lines, the setups it needs and its operation rows. Blocks
// are written and deleted through their process: a delete asked of the block
// itself only checks whether it may go and empties its lists.
#ifndef BROPERATIONBLOCK_H
#define BROPERATIONBLOCK_H

#include "BRBOMItem.h"
#include "BRNotedRecord.h"
#include "BROprBlkOprList.h"
#include "BROprBlkSetup.h"
#include "BRRecordTemplate.h"
#include "BRTypedObject.h"
#include "BRVectorMgr.h"

#include <cstdint>
#include <ctime>

class BRProcess;

struct BROperationBlockStruct {
    SQLNullableLong OperationBlockID{INV_ID};
    SQLNullableLong ProcessID{INV_ID};
    SQLNullableLong IndvisOprBlkID{INV_ID};
    SQLNullableLong AltBlockRouteID{INV_ID};
    SQLNullableLong ParentOprBlockID{INV_ID};
    char Code[251] = {};
    double Multiplier = 0.0;
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
    std::int32_t XPos = 0;
    std::int32_t YPos = 0;
    std::int32_t MultiplierType = 0;
    std::int32_t DuplicateOpr = 0;
    std::int32_t CountPoint = 0;
};

// Its memo stays as it is through InitAttributes; a post gives up the row of
// a note it emptied, a delete the row of its note.
class BROperationBlock
    : public BRNotedRecord<BROperationBlock,
                           BRTypedObject<BROperationBlock, BRRecordTemplate<BROperationBlockStruct>>> {
public:
    static constexpr char OBJECT_NAME[] = "OperationBlock";
    static constexpr const char* TABLE_NAME = "M_OPERATIONBLOCK";
    static constexpr int OBJECT_TYPE_ID = 54;
    static constexpr int TABLE_ID = 36;
    // The type's name in error hints and the object log.
    static constexpr int MSG_OBJECT_TYPE = 270015;
    static constexpr int MSG_IN_INDIVISIBLE_GROUP = 207014;
    static constexpr int MSG_DELETED_THROUGH_PROCESS = 207086;
    static constexpr int MSG_CODE_AND_OPERATION_TAKEN = 207016;
    static constexpr int MSG_SETUP_CLASS_TAKEN = 207018;
    static constexpr int MSG_LINES_OVERLAP = 207024;
    static constexpr int MSG_MULTIPLIER_NOT_POSITIVE = 207036;
    static constexpr int MSG_MULTIPLIER_TYPE_OUT_OF_RANGE = 207037;
    static constexpr int MSG_NO_SUCH_INDIVISIBLE_GROUP = 207054;
    static constexpr int MSG_NO_SUCH_ALT_BLOCK_ROUTE = 207055;
    static constexpr int MSG_COUNT_POINT_NOT_BOOLEAN = 207073;
    static constexpr int MSG_PROCESS_ITEM_WITH_MULTIPLIER_TYPE = 207078;
    static constexpr int MSG_PRIORITY_TAKEN = 213031;
    static constexpr int MSG_PRODUCTION_AND_OTHER_LINE = 229014;
    static constexpr char BOM_ITEM_LIST[] = "BOMItemList";
    static constexpr char OB_SETUP_LIST[] = "OBSetupList";
    static constexpr char OB_OPERATION_LIST[] = "OBOperationList";

    BROperationBlock();
    ~BROperationBlock() override;

    BROperationBlockStruct& Record() { return Current(); }
    const BROperationBlockStruct& Record() const { return Current(); }

    const SQLNullableLong& GetID() const override { return Current().OperationBlockID; }
    void SetID(const SQLNullableLong& prmID) override { Current().OperationBlockID = prmID; }
    int GetTableId() const override { return TABLE_ID; }
    static const BRColumns<BROperationBlock> COLUMNS;
    void InitAttributes() override;
    // Lines told their block, setups with their class, operations that
    // choose the active one: more than the rows that name the block.
    void OnReadVector(const char* prmVectorNameP) override;
    // Forgets the cached process, as the object manager does when it lets
    // the block go.
    void ResetAttributes() override;

    void SetCreationDate(const MCDateTime* prmDateP) override
    {
        Current().CreationDate = prmDateP != nullptr ? prmDateP->Value() : 0;
    }
    std::time_t* GetCreationDateP() override { return &Current().CreationDate; }
    std::time_t* GetModificationDateP() override { return &Current().ModificationDate; }

    // The block's rules, its rows' and its lines'; overlapping lines of one
    // item are merged as parameter 143 allows, the surviving line written at
    // once. The first refusal stays in the error object.
    bool CanBePosted();
    bool Validate() override;
    // A refusal of CanBePosted is thrown.
    void BeforePost() override;
    // The note row it gave up; its BOM lines, setup rows and operation rows.
    void AfterPost() override;
    // The effectivity rule over the lines as held: overlapping lines of one
    // item are refused or merged into the earlier one, which keeps the later
    // of the two ends (open when either is open); a merged line leaves the list.
    void ValidateDateMergeBOMItems(BRVectorMgr<BRBOMItem>& prmLines);
    // The row's own rules (false, its error in the block's), then one setup
    // of each setup class in the block (207018 thrown).
    bool ValidateSetup(BROprBlkSetup& prmRow);
    // The row's own rules (false, its error in the block's), then one row of
    // each priority in the block (213031) and no other block of the process
    // of the same code with the same operation (207016), thrown.
    bool ValidateOperation(BROprBlkOpr& prmRow);
    // The single operation a client gave through OperationID becomes the
    // block's one operation row.
    void CreateSingleOprBlkOpr();
    // The same when a client named an operation; nothing otherwise.
    void CreateNamedOprBlkOpr();
    // Whether a line of the block produces the process's item.
    bool HasProcessProduction();

    // Whether the block may leave its process (MayLeaveProcess). When it
    // may, its lists are emptied, every former element counting as removed.
    bool CanBeDeleted();
    // Refused, the lists kept: 207014 where the block may not leave its
    // process, else 207086, as the block's row goes when its process is
    // posted or deleted, never on its own.
    bool Delete() override;
    // The alternate items of the block's BOM lines; the lines, setup rows and
    // operation rows then go as their column rows declare.
    void BeforeDeleteSteps() override;
    // The block's note; the cached process is let go.
    void AfterDelete() override;

    // A block has its ID from the moment a process adopts it, so it is new
    // until its row is written.
    bool IsNew() const override { return !ExistsInDB(); }

    // Whether the other block's stored operation rows offer this block's
    // active operation at the present moment.
    bool OperationUsed(const SQLNullableLong& prmOtherBlockID);

    // The block's process, read once by ProcessID; empty when it has none.
    MCEnvelope<BRProcess> GetProcess();
    // Set by the process or group that adopts the block, which the block
    // does not keep alive: the process makes its blocks forget it when it goes.
    void SetProcess(BRProcess* prmProcessP);
    // A process read by ID, which the block keeps as its reader does.
    void HoldProcess(const MCEnvelope<BRProcess>& prmProcessE);
    // The process the block knows now, without reading it; null when none.
    BRProcess* GetProcessReference() const { return itsProcessP; }
    // Forgets the process when it is that one; null forgets any.
    void ForgetProcess(const BRProcess* prmProcessP);
    // The indivisible group the block was last released from; INV_ID when none.
    const SQLNullableLong& GetPrevIndvisOprBlkID() const { return itsPrevIndvisOprBlkID; }
    void SetPrevIndvisOprBlkID(const SQLNullableLong& prmID) { itsPrevIndvisOprBlkID = prmID; }

    // A line added to BOMItemList validates itself first. A refusal, a
    // database error or any other failure leaves its text in the block's
    // error object and adds nothing.
    bool BRVectorAddElement(const char* prmVectorNameP, const MCEnvelope<BRAPIObj>& prmElementE) override;
    bool BRVectorDeleteElement(const char* prmVectorNameP, int prmIndex) override;
    bool BRVectorClearAll(const char* prmVectorNameP) override;
    // Notes a change of the fields that MOs generated from the process follow.
    bool SetBRFieldValue(BRFieldEntry& prmEntry, const void* prmValueP) override;
    using BRNotedRecord::SetBRFieldValue;
    // Whether the block changed in a way its process's MOs must follow.
    bool GetEvalMO() const { return itsEvalMO; }
    // The operation of the row active at the date, kept as ActiveOperationID;
    // INV_ID when none. Must-exist: a block without rows is a failed
    // assertion. In-memory: only the rows held now count.
    SQLNullableLong GetActiveOperationID(std::time_t prmDate, bool prmMustExist, bool prmInMemory);
    // The block, its BOM lines and its operation rows as loaded hold no
    // change for the MOs.
    void ClearEvalMO(bool prmWithOperationRows);

    void SetErrorHint() override;
    void GetObjectInfoToLog(MCString& prmText) override;
    // The Code, or the code of the active operation when the block has none.
    MCString GetDisplayCode();
    // The active operation, not stored, travels with a whole clone.
    void CarryBeyondRecordInto(BROperationBlock& prmClone) const override;

private:
    std::function<void()> OwnerLinksRestorer() override;

    void LoadBOMItems();
    void LoadSetups();
    void AddBOMItem(const MCEnvelope<BRAPIObj>& prmElementE);
    void AddOperationRow(const MCEnvelope<BRAPIObj>& prmElementE);
    void AddSetupRow(const MCEnvelope<BRAPIObj>& prmElementE);
    // The error a row or line left in the block's error object, raised as the block's.
    [[noreturn]] void RethrowOwnError();
    // The first row added makes the block a count point as its operation is.
    void FollowSingleOperation();
    void FollowLoadedOperations();
    // ActiveOperationID as the rows give it at the transaction's date.
    MCEnvelope<BROprBlkOpr> RefreshActiveOperation(bool prmMustExist, bool prmInMemory);
    MCEnvelope<BROprBlkOpr> RefreshActiveOperationAt(std::time_t prmDate, bool prmMustExist, bool prmInMemory);
    MCString ActiveOperationCode();
    void MarkProcessValidateMO();
    // Not while the block is a member of an indivisible group (207014, in the
    // error object).
    bool MayLeaveProcess();
    bool ChangesEvalMO(const BRFieldEntry& prmEntry, const void* prmValueP) const;
    void ForgetLinesOwner();
    // CanBePosted's steps.
    void CheckOwnFields();
    void CheckOperationRows();
    void CheckSetupRows();
    void CheckAgainstProcess(BRProcess& prmProcess);
    bool SharesCodeAndOperation(BROperationBlock& prmOther, const SQLNullableLong& prmOperationID) const;
    // The block's error object names the block, for a refusal thrown on a row.
    void HintOwnID();
    void MergeLines(BRBOMItem& prmEarlier, BRBOMItem& prmLater, int prmRule);
    // AfterPost's writes.
    void WriteBOMItems();
    void DeleteRemovedBOMItems();
    void WriteSetupRows();
    void WriteOperationRows();

    BRVectorMgr<BRBOMItem> itsBomItemV;
    BROprBlkOprList itsOperationV;
    BRVectorMgr<BROprBlkSetup> itsSetupV;
    // The process that adopted the block, or the one it read itself, which
    // it then holds in itsReadProcessE.
    BRProcess* itsProcessP = nullptr;
    MCEnvelope<BRProcess> itsReadProcessE;
    SQLNullableLong itsPrevIndvisOprBlkID{INV_ID};
    std::int32_t itsTaskMacroAssigned = 0;
    SQLNullableLong itsActiveOperationID{INV_ID};
    // A single operation given by a client, turned into an operation row when
    // the block joins a process.
    SQLNullableLong itsOperationID{INV_ID};
    double itsRejectMultiplier = 0.0;
    double itsRejectConstant = 0.0;
    std::int32_t itsUseOprRejects = 1;
    bool itsEvalMO = false;
};

#endif
