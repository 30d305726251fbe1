// An operation (M_OPERATION): what one step of a routing does, at what rate
// or in what fixed time, how its quantity is split and handed on. Its lists
// are the qualified teams that may perform it (QualTeamListLink), its tool
// requirements (BRToolReq) and its default setups (DefaultSetups); it writes
// them with its post and takes them with its delete.
#ifndef BROPERATION_H
#define BROPERATION_H

#include "BRKeyedRecord.h"
#include "BRNotedRecord.h"
#include "BRToolReq.h"
#include "BRVectorMgr.h"
#include "DefaultSetups.h"
#include "QualTeamListLink.h"

#include <cstdint>
#include <ctime>

class BRQualifiedTeam;

struct BROperationStruct {
    SQLNullableLong OperationID{INV_ID};
    SQLNullableLong MfgProcTypeID{INV_ID};
    char Code[251] = {};
    char Description[251] = {};
    double StdCost = 0.0;
    double RejectMultiplier = 0.0;
    double RejectConstant = 0.0;
    std::int32_t PerishWithinOpr = 0;
    std::int32_t PerishBetweenOpr = 0;
    std::int32_t TransferLotQty = 0;
    std::int32_t TransferDelay = 0;
    std::int32_t StdRateQty = 0;
    std::int32_t StdRateDuration = 0;
    std::int32_t FixedDuration = 0;
    std::int32_t WorkTeamLotSize = 1;
    std::int32_t WorkTeamMinQty = 1;
    std::int32_t MaxPrllWorkTeam = 1;
    std::int32_t OprType = 0;
    std::int32_t DelayType = 0;
    std::int32_t SaveSetup = 1;
    std::int32_t CycleTypeRate = 0;
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
    std::int32_t QtyEachLot = 0;
    std::int32_t WholeQtyLot = 0;
    std::int32_t NumberOfLots = 1;
    std::int32_t CountPoint = 0;
    std::int32_t TransferPercentage = 0;
    std::int32_t CapacityUsed = 1;
    std::int32_t ERPRates = 1;
    // Kept as stored; no client reads or sets it.
    SQLNullableLong PictureID{INV_ID};
};

class BROperation : public BRNotedRecord<BROperation, BRKeyedRecord<BROperation, BROperationStruct>> {
public:
    static constexpr char OBJECT_NAME[] = "Operation";
    static constexpr const char* TABLE_NAME = "M_OPERATION";
    static constexpr int OBJECT_TYPE_ID = 53;
    static constexpr SQLNullableLong BROperationStruct::*ID_FIELD = &BROperationStruct::OperationID;
    static constexpr int TABLE_ID = 10;
    // The type's name in error hints.
    static constexpr int MSG_OBJECT_TYPE = 270014;
    static constexpr int MSG_ID_CHANGED = 100009;
    static constexpr int MSG_NOT_FOUND = 100087;
    static constexpr int MSG_COUNT_POINT_RANGE = 207073;
    static constexpr int MSG_NEGATIVE_DURATION = 212005;
    static constexpr int MSG_TEAM_TWICE = 213001;
    static constexpr int MSG_STD_RATE = 213002;
    static constexpr int MSG_BATCHING_WITHOUT_TEAM = 213004;
    static constexpr int MSG_BATCHING_TRANSFER_LOT = 213005;
    static constexpr int MSG_DURATION_PARALLEL_TEAMS = 213007;
    static constexpr int MSG_MAX_PARALLEL_TEAMS = 213009;
    static constexpr int MSG_TEAM_MIN_QTY = 213010;
    static constexpr int MSG_TEAM_LOT_SIZE = 213011;
    static constexpr int MSG_REJECT_MULTIPLIER = 213012;
    static constexpr int MSG_NO_FIXED_DURATION = 213013;
    static constexpr int MSG_TEAM_FIXED_DURATION = 213014;
    static constexpr int MSG_BATCHING_CAPACITY = 213015;
    static constexpr int MSG_TEAM_RATE_DURATION = 213016;
    static constexpr int MSG_TEAM_RATE_QTY = 213017;
    static constexpr int MSG_PERFORMED_BY_STEP = 213018;
    static constexpr int MSG_TEAM_NOT_FOUND = 213019;
    static constexpr int MSG_BATCHING_TEAMS_DIFFER = 213020;
    static constexpr int MSG_OPR_TYPE_RANGE = 213021;
    static constexpr int MSG_DELAY_TYPE_RANGE = 213022;
    static constexpr int MSG_SAVE_SETUP_RANGE = 213023;
    static constexpr int MSG_CYCLE_TYPE_RATE_RANGE = 213024;
    static constexpr int MSG_QTY_EACH_LOT = 213026;
    static constexpr int MSG_NUMBER_OF_LOTS = 213027;
    static constexpr int MSG_LOTS_BOTH_WAYS = 213028;
    static constexpr int MSG_BATCHING_ON_ALT_ROUTE = 213029;
    static constexpr int MSG_LOTS_ON_ALT_ROUTE = 213030;
    static constexpr int MSG_TRANSFER_PERCENTAGE_RANGE = 213039;
    static constexpr int MSG_TRANSFER_PERCENTAGE = 213040;
    static constexpr int MSG_REJECT_CONSTANT = 213042;
    static constexpr int MSG_TYPE_CHANGE_IN_STEP = 213044;
    static constexpr int MSG_LOTS_IN_GROUP = 213045;
    static constexpr int MSG_USED_BY_BLOCK = 213046;
    static constexpr int MSG_USED_BY_BLOCK_REMOVE = 213047;
    static constexpr int MSG_TEAM_CAPACITY = 213049;
    static constexpr int MSG_BATCHING_SAVES_SETUP = 213050;
    static constexpr int MSG_TEAM_WITHOUT_MACHINE = 214009;
    static constexpr int MSG_SETUP_MISSING = 219017;
    static constexpr int MSG_SETUP_TWICE = 219031;
    static constexpr int MSG_SETUP_CLASS_TWICE = 219032;

    static constexpr std::int32_t OPR_STANDARD = 0;
    static constexpr std::int32_t OPR_DURATION = 1;
    static constexpr std::int32_t OPR_SYNCH_BATCHING = 2;
    // DelayType runs from 0 to this.
    static constexpr std::int32_t LAST_DELAY_TYPE = 3;

    static const BRColumns<BROperation> COLUMNS;

    BROperation();

    void InitAttributes() override;

    // A copy under the new code with copies of the team links and default
    // setups, and tool requirements of the same number of tools without
    // their members.
    bool DatabaseDuplicate(const char* prmNewCodeP, SQLNullableLong& prmNewID) override;

    void InternalPostValidation() override;
    // Clears the values the operation type leaves without meaning.
    void BeforePost() override;
    // Carries changed reject values to the block rows that use them; writes
    // the team links and default setups as a whole and the tool requirements
    // one by one.
    void AfterPost() override;
    // Refused while an MO step or a block uses the operation; the team links,
    // tool requirements and default setups go with it, as their column rows
    // declare.
    void InternalDeleteValidation() override;
    // The note and the picture.
    void AfterDelete() override;
    void SetErrorHint() override;
    void GetObjectInfoToLog(MCString& prmText) override;

private:
    static constexpr char TEAM_LINK_OWNER_COLUMN[] = "M_QUALTEAMLIST.OPERATIONID";
    static constexpr char TOOL_REQ_OWNER_COLUMN[] = "M_TOOLREQ.OPERATIONID";
    static constexpr char DEFAULT_SETUP_OWNER_COLUMN[] = "M_DEFAULTSETUPS.OPERATIONID";

    void CopyListsInto(BROperation& prmCopy);

    void ValidateChangeForBlocks();
    void ValidateTypeChangeForSteps();
    void ValidateRanges();
    void ValidateRates();
    void ValidateLotsAndTeams();
    void ValidateRejects();
    void ValidateTeamLinks();
    void ValidateBatchingTeams(const QualTeamListLink& prmFirst);
    MCEnvelope<BRQualifiedTeam> LoadedTeam(const SQLNullableLong& prmTeamID);
    void ValidateDefaultSetups();
    SQLNullableLong SetupClassOf(const SQLNullableLong& prmSetupID);

    void PassRejectsToBlockRows();
    template <class T>
    void RewriteList(BRVectorMgr<T>& prmList, const char* prmOwnerColumnP);
    bool IsUsedByBlock(const SQLNullableLong& prmBlockID);

    BRVectorMgr<QualTeamListLink> itsQualTeamList;
    BRVectorMgr<BRToolReq> itsToolReqList;
    BRVectorMgr<DefaultSetups> itsDefaultSetupsList;
};

#endif
