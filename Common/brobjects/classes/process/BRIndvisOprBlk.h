// An indivisible group: operation blocks of one process that are scheduled as
// one unbroken chain (M_INDVISOPRBLK). The row holds the group's process; a
// member is a block whose IndvisOprBlkID names the group. While it is a
// member, its process reaches the block through the group alone. A generic
// table object with an ID of its own: the process that holds it in
// IndivisibleList writes its row and its members.
#ifndef BRINDVISOPRBLK_H
#define BRINDVISOPRBLK_H

#include "BROperationBlock.h"
#include "BRTypedObject.h"
#include "BRVectorMgr.h"
#include "SQLNullableLong.h"

#include <vector>

class BROperation;
class BRProcess;

class BRIndvisOprBlk : public BRTypedObject<BRIndvisOprBlk> {
public:
    static constexpr char OBJECT_NAME[] = "IndvisOprBlk";
    static constexpr const char* TABLE_NAME = "M_INDVISOPRBLK";
    static constexpr int OBJECT_TYPE_ID = 35;
    static constexpr char MEMBER_LIST[] = "IndivisOperationBlockList";
    static constexpr int MSG_NOT_ONE_CHAIN = 207010;
    static constexpr int MSG_BRANCHING_MEMBER = 207009;
    static constexpr int MSG_IN_ANOTHER_GROUP = 207012;
    static constexpr int MSG_TOO_FEW_MEMBERS = 207013;
    static constexpr int MSG_BATCHING_IN_CHAIN = 207047;
    static constexpr int MSG_SPLIT_INTO_LOTS = 207056;
    static constexpr int MSG_BATCHING_MEMBER = 207057;
    static constexpr int MSG_PARENT_MEMBER = 207080;

    static const BRColumns<BRIndvisOprBlk> COLUMNS;

    BRIndvisOprBlk() = default;
    ~BRIndvisOprBlk() override;

    const SQLNullableLong& GetID() const override { return itsIndvisOprBlkID; }
    bool IsIDBased() const override { return true; }
    // Forgets the process.
    void ResetAttributes() override;
    // The members of a stored group, once: by process and group, each with
    // its operation rows read.
    void OnReadVector(const char* prmVectorNameP) override;
    // A member joins validated and with an ID of its own; it is refused
    // (false, the reason in the error object) when it or the group with it
    // does not validate.
    bool BRVectorAddElement(const char* prmVectorNameP, const MCEnvelope<BRAPIObj>& prmElementE) override;

    // Without a process, true. Otherwise no member is the parent of a
    // micro-routing, belongs to another group or has an operation that is
    // split into lots or batched; the members leave the process's blocks
    // outside groups. A refusal leaves its error in the error object and
    // answers false.
    bool Validate() override;
    // The members form one chain of the process's links; throws the first
    // rule broken. The process is let go afterwards.
    void BeforePost();
    // The members go back to the process's blocks outside groups; true unless
    // something failed on the way.
    bool ReleaseOperationBlocks();
    // The stored members, when none is held yet.
    void LoadOperationBlocks();
    // Writes the members added since the load or changed, naming the group,
    // inside the caller's transaction; unchanged members are not written.
    void PostOperationBlocks();

    // The process that holds the group, else the process of ProcessID, which
    // is then kept; empty when there is none.
    MCEnvelope<BRProcess> GetProcess();
    // Set by the process that holds the group; null forgets it.
    void SetProcess(BRProcess* prmProcessP);
    const SQLNullableLong& GetProcessID() const { return itsProcessID; }
    void SetProcessID(const SQLNullableLong& prmID) { itsProcessID = prmID; }
    // The members, loaded.
    std::vector<MCEnvelope<BROperationBlock>> Members();
    // The members held in memory, without loading.
    std::vector<MCEnvelope<BROperationBlock>> HeldMembers() const;
    // The process goes: the group and its members, held or removed, forget
    // it when they know it.
    void LetProcessGo(const BRProcess* prmProcessP);

private:
    std::function<void()> OwnerLinksRestorer() override;

    void ForgetProcess();
    void ValidateMembers(BRProcess& prmProcess);
    void CheckChain(BRProcess& prmProcess);
    void AddMember(const MCEnvelope<BROperationBlock>& prmBlockE);
    void GiveProcessTo(BROperationBlock& prmMember, BRProcess* prmProcessP);
    // The operations of the member's block operations; 100087 for a member
    // without any, or for one that names no operation.
    std::vector<MCEnvelope<BROperation>> OperationsOf(BROperationBlock& prmMember);
    bool IsMember(const SQLNullableLong& prmBlockID);

    SQLNullableLong itsIndvisOprBlkID{INV_ID};
    SQLNullableLong itsProcessID{INV_ID};
    // Not owned when the process that holds the group set it; the process
    // read by ProcessID is kept in itsReadProcessE.
    BRProcess* itsProcessP = nullptr;
    MCEnvelope<BRProcess> itsReadProcessE;
    BRVectorMgr<BROperationBlock> itsObV;
};

#endif
