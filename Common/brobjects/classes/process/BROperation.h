// An operation (M_OPERATION): what one step of a routing does, at what rate
// or in what fixed time, how its quantity is split and handed on. Its lists
// are the qualified teams that may perform it (QualTeamListLink), its tool
// requirements (BRToolReq) and its default setups; it writes them with its
// post and takes them with its delete.
#ifndef BROPERATION_H
#define BROPERATION_H

#include "BRKeyedRecord.h"
#include "BRNotedRecord.h"
#include "BRToolReq.h"
#include "BRVectorMgr.h"
#include "BRVectorMgrByName.h"
#include "QualTeamListLink.h"

#include <cstdint>
#include <ctime>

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
    static constexpr int MSG_TEAM_MISSING = 100087;
    static constexpr int MSG_TEAM_WITHOUT_MACHINE = 214009;

    static constexpr std::int32_t OPR_STANDARD = 0;
    static constexpr std::int32_t OPR_DURATION = 1;
    static constexpr std::int32_t OPR_SYNCH_BATCHING = 2;

    static const BRColumns<BROperation> COLUMNS;

    BROperation();

    void InitAttributes() override;
    void OnReadVector(const char* prmVectorNameP) override;
    void GenericClone(MCEnvelope<BRAPIObj>& prmOutE, bool prmCopyAll, const MCEnvelope<BRAPIObj>& prmExistingE,
                      bool prmNoVectors) override;

    // A copy under the new code with copies of the team links and tool
    // requirements of the same number of tools, without their members.
    bool DatabaseDuplicate(const char* prmNewCodeP, SQLNullableLong& prmNewID) override;

    // A batching operation's teams must each have a machine.
    void InternalPostValidation() override;
    // Writes the team links as a whole and the tool requirements one by one.
    void AfterPost() override;
    // The team links and the tool requirements go with the operation.
    void BeforeDelete() override;
    void SetErrorHint() override;
    void GetObjectInfoToLog(MCString& prmText) override;

private:
    void CopyRecordInto(BROperation& prmCopy);
    void CopyListsInto(BROperation& prmCopy);
    void ValidateTeamsHaveMachines();
    void WriteQualTeamList();

    BRVectorMgr<QualTeamListLink> itsQualTeamList;
    BRVectorMgr<BRToolReq> itsToolReqList;
    BRVectorMgrByName itsDefaultSetupsList{"DefaultSetups"};
};

#endif
