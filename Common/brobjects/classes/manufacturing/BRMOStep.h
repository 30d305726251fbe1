// An MO step (M_MOSTEP): the work of one operation block of an MO's process,
// done by one operation on a quantity, with its planned, scheduled, levelled
// and reported dates and its progress status. Steps on an alternative route
// name the alternative step they realise.
#ifndef BRMOSTEP_H
#define BRMOSTEP_H

#include "BRKeyedRecord.h"
#include "BRNotedRecord.h"
#include "BRSchWorkTeam.h"
#include "BRVectorMgr.h"
#include "SQLBoundValues.h"

#include <cstdint>
#include <ctime>

class BRBOMItem;
class BRMO;
class BRTransaction;
struct BRTransactionStruct;

struct BRMOStepStruct {
    SQLNullableLong MOStepID;
    SQLNullableLong MOID;
    SQLNullableLong OperationBlockID;
    SQLNullableLong OperationID;
    SQLNullableLong IndvisMOStepID;
    SQLNullableLong AltMOStepID;
    SQLNullableLong MOStepGroupID;
    char Description[251] = {};
    double Multiplier = 0.0;
    std::int32_t MultiplierType = 0;
    double TotalQty = 0.0;
    double ToProcessQty = 0.0;
    double ProcessedQty = 0.0;
    double RejectedQty = 0.0;
    double ForecastedReject = 0.0;
    // -1 is stored as NULL.
    SQLIntWithIndicator RemainingSetup;
    std::time_t FirstLotEndDate = 0;
    std::time_t PrevSchStartDate = 0;
    std::time_t PrevSchEndDate = 0;
    std::time_t LeveledStartDate = 0;
    std::time_t LeveledEndDate = 0;
    std::time_t PlannedStartDate = 0;
    std::time_t PlannedEndDate = 0;
    std::time_t SchStartDate = 0;
    std::time_t SchEndDate = 0;
    std::time_t StatusDate = 0;
    // -1 until a status is given.
    std::int32_t MOStepStatus = -1;
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
    std::int32_t StepNumber = 0;
    char MOCode[251] = {};
    std::int32_t SpecificOpr = 0;
    std::int32_t GroupSeqNumber = 0;
    std::int32_t InProcessBatchQty = 0;
};

class BRMOStep : public BRNotedRecord<BRMOStep, BRKeyedRecord<BRMOStep, BRMOStepStruct>> {
public:
    static constexpr char OBJECT_NAME[] = "MOStep";
    static constexpr const char* TABLE_NAME = "M_MOSTEP";
    static constexpr int OBJECT_TYPE_ID = 47;
    static constexpr SQLNullableLong BRMOStepStruct::*ID_FIELD = &BRMOStepStruct::MOStepID;
    static constexpr int TABLE_ID = 4;
    static constexpr int MSG_OBJECT_TYPE = 270012;
    // MOStepStatus: 0, 1, 2 and 7 not started, 3 to 5 in process, 6
    // completed; MOS_INV before a status is given.
    static constexpr std::int32_t MOS_INV = -1;
    static constexpr std::int32_t STATUS_COMPLETED = 6;
    static constexpr std::int32_t STATUS_COUNT = 8;
    static constexpr int MSG_STATUS_RANGE = 100034;
    static constexpr int MSG_STATUS_CHANGE = 100033;

    BRMOStep();

    static const BRColumns<BRMOStep> COLUMNS;
    void InitAttributes() override;
    // A client's save keeps the status within its values and allowed changes.
    void ExternalPostValidation() override;
    // A whole clone carries the note and the reporting mark too.
    void GenericClone(MCEnvelope<BRAPIObj>& prmOutE, bool prmCopyAll, const MCEnvelope<BRAPIObj>& prmExistingE,
                      bool prmNoVectors) override;
    // The scheduled work teams of a stored step, read at their first use.
    void OnReadVector(const char* prmVectorNameP) override;
    // The MO's code and the step number.
    void SetErrorHint() override;
    // The MO's code, and the description when there is one.
    void GetObjectInfoToLog(MCString& prmText) override;

    // Clears the mark of shop-floor reporting, also when a post or delete fails.
    void ResetAttributes() override { itsFromHst = false; }
    void OnException() override { itsFromHst = false; }

    // The MO that writes or posts the step hands itself over, so that the
    // step's rules do not load it again.
    void SetMO(const MCEnvelope<BRMO>& prmMOE);
    // The step's MO, read when first asked for; 100087 when it is missing.
    BRMO& MO();
    // The MO as the step holds it; empty until it was handed over or read.
    MCEnvelope<BRMO> GetMO() const;
    // Whether another step of the MO holds the step number.
    bool IsStepNumberUsed(std::int32_t prmStepNumber);

    // Status groups of the current record; MOS_INV is in none.
    bool IsNotStarted() const;
    bool IsInProcess() const;
    bool IsCompleted() const;
    static bool IsStatus(std::int32_t prmStatus) { return prmStatus >= 0 && prmStatus < STATUS_COUNT; }
    // The step status of an MO status; MOS_INV for -1. The MO statuses
    // without a step status (1, 5, 8 and any outside 0..10) are an assertion
    // failure.
    static std::int32_t ConvertMOToMOStepStatus(std::int32_t prmMOStatus);
    // A status outside 0..7 is refused (100034); a stored step may change its
    // status only as the table of allowed changes says (100033).
    void ValidateStatusChange();
    // Whether no other step of the MO comes before (after) this one: by a
    // smaller (greater) step number, or by a stored link.
    bool IsFirstStep(bool prmByStepNumber = true);
    bool IsLastStep(bool prmByStepNumber = true);

    double GetLotShare() const { return itsLotShare; }
    void SetLotShare(double prmShare) { itsLotShare = prmShare; }
    bool IsOnActiveRoute() const { return itsOnActiveRoute; }
    void SetOnActiveRoute(bool prmOnActiveRoute) { itsOnActiveRoute = prmOnActiveRoute; }
    bool IsFromHst() const { return itsFromHst; }
    void SetFromHst(bool prmFromHst) { itsFromHst = prmFromHst; }
    const SQLNullableLong& GetMachineID() const { return itsMachineID; }
    std::time_t GetFollowUpDate() const { return itsFollowUpDate; }

    // Planned material: one forecast transaction of the step per BOM line of
    // its block, to consume what the line consumes, to produce what it makes.
    // The step's transaction for the line: the first of prmTrnV that is the
    // step's, of the line's item (or of one of its alternates) and of the
    // line's direction is reused and taken out of the vector, else a new one
    // is made; then it is posted. prmForce recomputes a fixed per-lot
    // quantity that already holds the line's. The step must have something
    // to process.
    void GenerateTransaction(const MCEnvelope<BRBOMItem>& prmBOMItemE, BRVectorMgr<BRTransaction>& prmTrnV,
                             bool prmForce);
    // Always a new transaction for the line.
    void GenerateTransactionForBOMItem(const MCEnvelope<BRBOMItem>& prmBOMItemE);
    // The step's forecast transactions follow its ToProcessQty in proportion
    // to its quantity as last stored; fixed per-lot quantities keep theirs.
    void UpdateTrnQty(BRVectorMgr<BRTransaction>& prmTrnV);

    // Keeps the current schedule of every step not completed as its previous
    // one, over the whole table of the session, in one statement: all steps
    // or, on failure, none. The object's own record is not read.
    bool BackupLastSchedule();

private:
    double PlannedQty(const BRBOMItem& prmLine, double prmCurrent) const;
    void StampNewTransaction(BRTransactionStruct& prmRecord, const BRBOMItem& prmLine,
                             const SQLNullableLong& prmUOMID) const;
    void PostMaterial(const MCEnvelope<BRTransaction>& prmTransactionE);
    double StoredToProcessQty();
    bool HasNeighbour(const char* prmLinkColumnP, bool prmByStepNumber, bool prmBefore);

    // Not stored: what a client reports of the machine at the step, and when.
    SQLNullableLong itsMachineID{INV_ID};
    std::time_t itsFollowUpDate = 0;
    BRVectorMgr<BRSchWorkTeam> itsSchWorkTeamList;
    // The share of a fixed per-lot material quantity that this step carries.
    double itsLotShare = 1.0;
    // Set by shop-floor reporting on a step it changes before posting it.
    bool itsFromHst = false;
    // Set when the step's alternative route is the MO's active one.
    bool itsOnActiveRoute = false;
    MCEnvelope<BRMO> itsMOE;
};

#endif
