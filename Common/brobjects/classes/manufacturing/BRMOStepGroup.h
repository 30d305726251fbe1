// A step group (M_MOSTEPGROUP): MO steps, of one or several MOs, planned
// together, on the group's machine when it names one. A step's membership is
// its own MOStepGroupID and its place in the group its GroupSeqNumber; the
// group edits both through its member list. Group links (MOStepGroupSP) order
// groups among themselves: the group holds those that name it, by type name.
#ifndef BRMOSTEPGROUP_H
#define BRMOSTEPGROUP_H

#include "BRCodedRecord.h"
#include "BRMOStep.h"
#include "BRVectorMgr.h"
#include "BRVectorMgrByName.h"

#include <cstdint>
#include <ctime>
#include <map>
#include <set>
#include <vector>

struct BRMOStepGroupStruct {
    SQLNullableLong MOStepGroupID;
    SQLNullableLong ResourceID;
    SQLNullableLong OperationID;
    std::int32_t MOStepGroupType = 0;
    std::int32_t Indivisible = 0;
    std::int32_t ExclusiveGroup = 0;
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
    char Code[251] = {};
    char Description[251] = {};
};

class BRMOStepGroup : public BRCodedRecord<BRMOStepGroup, BRMOStepGroupStruct> {
public:
    static constexpr char OBJECT_NAME[] = "MOStepGroup";
    static constexpr const char* TABLE_NAME = "M_MOSTEPGROUP";
    static constexpr int OBJECT_TYPE_ID = 48;
    static constexpr SQLNullableLong BRMOStepGroupStruct::*ID_FIELD = &BRMOStepGroupStruct::MOStepGroupID;
    static constexpr int TABLE_ID = 38;
    static constexpr int MSG_OBJECT_TYPE = 270041;
    // The type name of a group link, the elements of MOStepGroupSPList.
    static constexpr char LINK_TYPE[] = "MOStepGroupSP";
    static constexpr char MOSTEP_LIST[] = "MOStepList";
    static constexpr char LINK_LIST[] = "MOStepGroupSPList";

    // MOStepGroupType: the members in the order of the routing; batches of
    // steps that the routing does not order, the second with the group's
    // operation (a fixed batch).
    static constexpr std::int32_t TYPE_SEQUENCE = 0;
    static constexpr std::int32_t TYPE_BATCH = 2;
    static constexpr std::int32_t TYPE_FIXED_BATCH = 3;
    // The resource type of a machine; the operation types that a batch and a
    // fixed batch need.
    static constexpr std::int32_t MACHINE = 0;
    static constexpr std::int32_t OPR_TYPE_FIXED_BATCH = 1;
    static constexpr std::int32_t OPR_TYPE_BATCH = 2;

    static constexpr int MSG_MACHINE_NOT_QUALIFIED = 240001;
    static constexpr int MSG_SEQUENCE_AGAINST_ROUTING = 240002;
    static constexpr int MSG_LINKED_GROUP_AGAINST_ROUTING = 240003;
    static constexpr int MSG_SEQUENCE_AGAINST_ALLOCATION = 240004;
    static constexpr int MSG_NOT_A_MACHINE = 240005;
    static constexpr int MSG_LISTED_TWICE = 240006;
    static constexpr int MSG_BATCH_ORDERED = 240010;
    static constexpr int MSG_NOT_BATCH_OPERATION = 240014;
    static constexpr int MSG_NO_OPERATION = 240016;
    static constexpr int MSG_NOT_FIXED_BATCH_OPERATION = 240017;
    static constexpr int MSG_LOOP = 240020;
    static constexpr int MSG_ALTERNATIVE_MEMBER = 240021;
    static constexpr int MSG_FROM_OTHER_GROUP = 200023;
    static constexpr int MSG_COMPLETED_MEMBER = 210042;

    static const BRColumns<BRMOStepGroup> COLUMNS;

    BRMOStepGroup();

    // The members of a stored group in the order of their GroupSeqNumber;
    // the links that name it as predecessor or successor.
    void OnReadVector(const char* prmVectorNameP) override;
    // The machine and the operation of a fixed batch.
    void ExternalPostValidation() override;
    // The code on every post and the loop check of new or changed links; the
    // member checks once the group has been saved.
    void InternalPostValidation() override;
    // Members that left are released, those that joined checked, all
    // renumbered; the links posted; a blank code completed.
    void BeforePost() override;
    // A new group's code and members' group; every member posted.
    void AfterPost() override;
    // The members leave the group; its links then go as their column rows declare.
    void BeforeDeleteSteps() override;
    // The code of the machine when there is one.
    void GetObjectInfoToLog(MCString& prmText) override;

    // Deletes the group when it has no member left; whether it did.
    bool CheckIfShouldBeRemoved();

private:
    using BlockList = std::vector<SQLNullableLong>;
    using StepList = std::vector<MCEnvelope<BRMOStep>>;
    using IDSet = std::set<std::int32_t>;
    // Routing relation of a pair of blocks: the second lies downstream
    // (upstream) of the first.
    static constexpr int DOWNSTREAM = 1;
    static constexpr int UPSTREAM = 2;

    StepList Members();
    // The links, as the list holds them.
    std::vector<MCEnvelope<BRAPIObj>> Links();
    void TakeCodeFromID();
    void WarnMembersOfOtherGroups(const StepList& prmMembers);
    void ValidateMembers(const StepList& prmMembers);
    void ValidateBatchOperations(const StepList& prmMembers);
    void FixAlternativeRoute(const BRMOStep& prmStep);

    // Membership.
    static bool Find(const StepList& prmList, const MCEnvelope<BRMOStep>& prmStepE);
    void UpdateOldMOStepV();
    void ProcessRemovedMOSteps();
    void ProcessInsertedMOSteps();
    void ProcessModifiedMOStepSequence();
    bool IsStoredMember(const BRMOStep& prmStep);
    void ValidateMOStepGroupMachine(const SQLNullableLong& prmResourceID);
    void ValidateMOStepMachine(const SQLNullableLong& prmResourceID, const SQLNullableLong& prmStepID);
    void ValidateBatchMOSteps();

    // Sequence and loops.
    void FindSucc(const SQLNullableLong& prmBlockID, BlockList& prmBlocks, IDSet& prmVisited);
    void FindPred(const SQLNullableLong& prmBlockID, BlockList& prmBlocks, IDSet& prmVisited);
    void FindLinked(const SQLNullableLong& prmBlockID, BlockList& prmBlocks, IDSet& prmVisited, bool prmDownstream);
    void BuildRoutingMap();
    int Relation(const SQLNullableLong& prmFromBlockID, const SQLNullableLong& prmToBlockID);
    void ValidateSequence();
    void RefuseOrderedMembers(int prmMessage, bool prmEitherWay);
    void ValidateWithFirmAllocations();
    void ValidateWithFirmAllocations2(const SQLNullableLong& prmFirstStepID, const SQLNullableLong& prmSecondStepID);
    void GetMOStepsFromGroup(const SQLNullableLong& prmGroupID, StepList& prmSteps);
    void ValidateGroupSequence();
    void ValidateSuccessorGroup(const SQLNullableLong& prmGroupID);
    void ValidatePredecessorGroup(const SQLNullableLong& prmGroupID);
    [[noreturn]] void RefuseAgainstLinkedGroup(const BRMOStep& prmMember, const BRMOStep& prmOther,
                                               const SQLNullableLong& prmOtherGroupID);
    void ValidateNoLoop();
    bool DetectLoop(IDSet& prmPath, IDSet& prmSuccDone, IDSet& prmPredDone, bool prmPredecessor);

    BRVectorMgr<BRMOStep> itsMOStepList;
    // The members as last loaded or renumbered: who is no longer listed left.
    StepList itsOldMOStepV;
    BRVectorMgrByName itsMOStepGroupSPList{LINK_TYPE};
    // Block to block: DOWNSTREAM or UPSTREAM, over the members' blocks.
    std::map<std::int32_t, std::map<std::int32_t, int>> itsRoutingMap;
};

#endif
