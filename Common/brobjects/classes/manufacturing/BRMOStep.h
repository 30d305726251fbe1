// An MO step (M_MOSTEP): the work of one operation block of an MO's process,
// done by one operation on a quantity, with its planned, scheduled, levelled
// and reported dates and its progress status. Steps on an alternative route
// name the alternative step they realise.
//
// Its methods, by source file, in the order of their groups below:
//   BRMOStep.cpp           construction, the column table, its MO, the log
//                          line and the error hint
//   BRMOStepLinkedMO.cpp   the linked MOs that make what the step consumes
//   BRMOStepStatus.cpp     status groups, the MO's status as the step's,
//                          allowed changes, the first and last step
//   BRMOStepDelete.cpp     the delete beyond its children's rows, and the
//                          removal of what the engine, the levelling and the
//                          planners left on the step
//   BRMOStepFollowUp.cpp   the successors' release after the transfer delay,
//                          and the machine's follow-ups
//   BRMOStepMaterial.cpp   the planned material from the block's BOM lines
//   BRMOStepBackup.cpp     the backup of the last schedule
//   BRMOStepPost.cpp       the post's checks and completions before the write
//   BRMOStepAfterPost.cpp  after the write: status, material, successors, the
//                          MO's status, quantities and planned dates
//   BRMOStepInProcess.cpp  the MO's quantity in process
#ifndef BRMOSTEP_H
#define BRMOSTEP_H

#include "BRKeyedRecord.h"
#include "BRNotedRecord.h"
#include "BRVectorMgr.h"
#include "BRVectorMgrByName.h"
#include "MOStatusCodes.h"
#include "SQLBoundValues.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

class BRBOMItem;
class BRItem;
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
    std::int32_t MOStepStatus = MOS_INV;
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
    static constexpr int MSG_STATUS_RANGE = 100034;
    static constexpr int MSG_STATUS_CHANGE = 100033;

    BRMOStep();

    static const BRColumns<BRMOStep> COLUMNS;
    void InitAttributes() override;
    // A client's save keeps what the step's rules, the schedule and the
    // shop floor keep, and the status within its values and allowed changes.
    void ExternalPostValidation() override;
    // The reporting mark, not stored, travels with a whole clone.
    void CarryBeyondRecordInto(BRMOStep& prmClone) const override;
    // The scheduled work teams of a stored step, read at their first use.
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
    // The linked MO that makes what the step's linked sub-assembly
    // transaction prmTrnP consumes, as far as stock on hand does not cover
    // it (parameter 119), pegged to it; the transaction is posted here. The
    // first MO of prmLinkedMOV of the item is reused and taken out of it;
    // else a new MO is made, coded after the step's MO. A need that is gone
    // deletes a reused MO, or empties it once it has produced something.
    static constexpr int MSG_SUBASSEMBLY_WITHOUT_PROCESS = 201008;
    static constexpr int MSG_LINKED_CODE_TOO_LONG = 201019;
    void CreateLinkedMO(BRVectorMgr<BRMO>& prmLinkedMOV, const MCEnvelope<BRTransaction>& prmTrnP);
    // The MOs linked to the step, memory first.
    void CollectLinkedMOs(BRVectorMgr<BRMO>& prmLinkedMOV);

    // Status groups of the current record; MOS_INV is in none.
    bool IsNotStarted() const;
    bool IsInProcess() const;
    bool IsCompleted() const;
    // A stored step that has started, processed something or has a
    // consumption or production reported on it: its history must stay.
    bool HasReportedWork();
    // Nothing left to do: the total is what the step processed, or its stored
    // total when it processed nothing, as a step must have one.
    void KeepOnlyItsWork();
    static bool IsStatus(std::int32_t prmStatus) { return prmStatus >= 0 && prmStatus < MOS_STATUS_COUNT; }
    // The step status of an MO status; MOS_INV for -1. The MO statuses
    // without a step status (1, 5, 8 and any outside 0..10) are an assertion
    // failure.
    static std::int32_t ConvertMOToMOStepStatus(std::int32_t prmMOStatus);
    // A status outside 0..7 is refused (100034); a stored step may change its
    // status only as the table of allowed changes says (100033).
    void ValidateStatusChange();
    // A step goes only with what deletes it (its MO, a change of process or
    // route): a client's delete is refused (210014). Its delete takes along
    // its planned material, linked MOs, scheduled, levelled and reported
    // work, follow-ups and user moves; reported material stays, detached.
    static constexpr int MSG_DELETE_REFUSED = 210014;
    void ExternalDeleteValidation() override;
    void BeforeDeleteSteps() override;
    void BeforeDelete() override;
    // What the engine, the levelling and the planners left on the step, for
    // its completion and a cleared planned start (its delete takes the same
    // rows by their column rows). A user move that refuses to go stays.
    void RemoveSchWorkTeams();
    void RemoveSchConstraints();
    void RemoveLvlWorkTeams();
    void RemoveLvlConstraints();
    void RemoveUserMOStepMoves();
    // Whether no other step of the MO comes before (after) this one: by a
    // smaller (greater) step number, or by a stored link.
    bool IsFirstStep(bool prmByStepNumber = true);
    bool IsLastStep(bool prmByStepNumber = true);

    // Nothing left to process, and so no batch in process either.
    void LeaveNothingToProcess()
    {
        Record().ToProcessQty = 0.0;
        Record().InProcessBatchQty = 0;
    }
    double GetLotShare() const { return itsLotShare; }
    void SetLotShare(double prmShare) { itsLotShare = prmShare; }
    bool IsOnActiveRoute() const { return itsOnActiveRoute; }
    void SetOnActiveRoute(bool prmOnActiveRoute) { itsOnActiveRoute = prmOnActiveRoute; }
    bool IsFromHst() const { return itsFromHst; }
    void SetFromHst(bool prmFromHst) { itsFromHst = prmFromHst; }
    const SQLNullableLong& GetMachineID() const { return itsMachineID; }
    std::time_t GetFollowUpDate() const { return itsFollowUpDate; }
    // A completed step releases its successors at its completion, or at the
    // end of its transfer lot, plus its operation's transfer delay; reopening
    // a step that had processed some quantity only warns (212016).
    void AddTransferDelayToSucc();
    // The machine a client reports at the step, since FollowUpDate, writes
    // the machine's follow-ups and current setups; the step's status follows
    // unless nothing is left to process. The step itself is not written.
    void UpdateMachineStatus();

    // Planned material: one forecast transaction of the step per BOM line of
    // its block, to consume what the line consumes, to produce what it makes.
    // The step's transaction for the line: the first of prmTrnV that is the
    // step's, of the line's item (or of one of its alternates) and of the
    // line's direction is reused and taken out of the vector, else a new one
    // is made; then it is posted. prmForce recomputes a fixed per-lot
    // quantity that already holds the line's. The step must have something
    // to process.
    // A linked sub-assembly's transaction goes to CreateLinkedMO with
    // prmLinkedMOV, the linked MOs that may be reused.
    void GenerateTransaction(const MCEnvelope<BRBOMItem>& prmBOMItemE, BRVectorMgr<BRMO>& prmLinkedMOV,
                             BRVectorMgr<BRTransaction>& prmTrnV, bool prmForce);
    // Always a new transaction for the line.
    void GenerateTransactionForBOMItem(const MCEnvelope<BRBOMItem>& prmBOMItemE);
    // The step's forecast transactions follow its ToProcessQty in proportion
    // to its quantity as last stored; fixed per-lot quantities keep theirs.
    void UpdateTrnQty(BRVectorMgr<BRTransaction>& prmTrnV);

    // Keeps the current schedule of every step not completed as its previous
    // one, over the whole table of the session, in one statement: all steps
    // or, on failure, none. The object's own record is not read.
    bool BackupLastSchedule();

    // The post of a step: every post checks the references, numbers and
    // quantities (InternalPostValidation); BeforePost completes the record
    // and joins the step to its group; AfterPost carries a stored step's
    // change to its status, material, successors, MO, schedule records and
    // alternative route.
    static constexpr int MSG_MULTIPLIER_CHANGED = 210001;
    static constexpr int MSG_MULTIPLIER_TYPE_CHANGED = 210002;
    static constexpr int MSG_TOTAL_QTY = 200014;
    static constexpr int MSG_PROCESSED_CHANGED = 201015;
    static constexpr int MSG_REJECTED_CHANGED = 210003;
    static constexpr int MSG_FIRST_LOT_END_CHANGED = 210004;
    static constexpr int MSG_SCH_END_CHANGED = 100036;
    static constexpr int MSG_SCH_START_CHANGED = 100037;
    static constexpr int MSG_PREV_SCH_START_CHANGED = 210005;
    static constexpr int MSG_PREV_SCH_END_CHANGED = 210006;
    static constexpr int MSG_LEVELED_START_CHANGED = 210007;
    static constexpr int MSG_LEVELED_END_CHANGED = 210008;
    static constexpr int MSG_PLANNED_DATES_NOT_SET = 210010;
    static constexpr int MSG_PLANNED_DATES_CLEARED = 210043;
    static constexpr int MSG_GROUP_TO_GROUP = 210038;
    static constexpr int MSG_STATUS_DATE_NOT_LATER = 100001;
    static constexpr int MSG_ID_CHANGED = 100009;
    static constexpr int MSG_MO_CHANGED = 210011;
    static constexpr int MSG_MO_MISSING = 210012;
    static constexpr int MSG_BLOCK_NOT_FOUND = 210013;
    static constexpr int MSG_SET_NOT_FOUND = 210015;
    static constexpr int MSG_STEP_NUMBER_BELOW_ONE = 210017;
    static constexpr int MSG_STEP_NUMBER_USED = 210018;
    static constexpr int MSG_MULTIPLIER_NOT_POSITIVE = 210021;
    static constexpr int MSG_TO_PROCESS_NEGATIVE = 210022;
    static constexpr int MSG_PROCESSED_NEGATIVE = 210023;
    static constexpr int MSG_REJECTED_NEGATIVE = 210024;
    static constexpr int MSG_FORECASTED_REJECT_NEGATIVE = 210025;
    static constexpr int MSG_REMAINING_SETUP = 210026;
    static constexpr int MSG_MULTIPLIER_TYPE_RANGE = 210027;
    static constexpr int MSG_OPERATION_MISSING = 210028;
    static constexpr int MSG_BLOCK_CHANGED = 210030;
    static constexpr int MSG_SET_CHANGED = 210031;
    static constexpr int MSG_OPERATION_NOT_FOUND = 210032;
    static constexpr int MSG_ALT_STEP_NOT_FOUND = 210039;
    static constexpr int MSG_GROUP_NOT_FOUND = 210040;
    static constexpr int MSG_GROUP_SEQ_NEGATIVE = 210041;
    static constexpr int MSG_OPERATION_OF_SHARED_BLOCK = 210044;
    static constexpr int MSG_BATCH_QTY = 210047;
    static constexpr int MSG_MACHINE_NOT_FOUND = 219038;
    static constexpr int MSG_NOT_A_MACHINE = 219001;
    static constexpr int MSG_SET_IN_BATCH_GROUP = 240012;
    // The resource type of a machine, the one resource a step reports on.
    static constexpr std::int32_t RSC_TYPE_MACHINE = 0;
    // The ZQV interface (BRClientContext::IsZQVInterface) takes totals, planned
    // dates and machine use from outside; it or MOD_ZQVClient takes reported
    // quantities too.
    static bool IsInterfaceMode();
    void InternalPostValidation() override;
    void BeforePost() override;
    void AfterPost() override;
    // The MO's InProcessQty moved by the effect of this post's change of
    // ProcessedQty or RejectedQty (saved record against current); whether
    // the MO changed. The caller holds the MO and posts it.
    bool UpdateMOInProcessQty();

private:
    double PlannedQty(const BRBOMItem& prmLine, double prmCurrent) const;
    void StampNewTransaction(BRTransactionStruct& prmRecord, const BRBOMItem& prmLine,
                             const SQLNullableLong& prmUOMID) const;
    // The linked MO, by its parts: the quantity stock leaves to make, the
    // new MO with its code, and its peg to the consumption.
    double QtyLeftToMake(BRTransaction& prmTransaction, const BRItem& prmItem, const BRMO* prmExistingP);
    MCEnvelope<BRMO> NewLinkedMO(const BRTransaction& prmTransaction, const BRItem& prmItem);
    void NewLinkedMOCode(char* prmCodeP, std::size_t prmSize);
    void PostOrLink(const MCEnvelope<BRTransaction>& prmTransactionE, BRVectorMgr<BRMO>& prmLinkedMOV);
    void PegLinkedMO(BRMO& prmLinkedMO, const BRTransaction& prmTransaction, double prmQty);
    void PostMaterial(const MCEnvelope<BRTransaction>& prmTransactionE);
    // When the step's transfer lot was finished, from its reported work
    // teams; prmDefault when they never reach the lot.
    std::time_t TransferLotEnd(std::int32_t prmLotQty, std::int32_t prmDelay, std::time_t prmDefault);
    double StoredToProcessQty();
    void DeleteTransactions();
    std::string HistoryReference();
    void LeaveGroup();
    bool HasNeighbour(const char* prmLinkColumnP, bool prmByStepNumber, bool prmBefore);
    // The rules of the post, by hook and by part.
    void ValidateKeptFields(const BRMOStepStruct& prmSaved);
    void ValidatePlannedDates(const BRMOStepStruct& prmSaved);
    void ValidateStatusDate(const BRMOStepStruct* prmSavedP);
    void ValidateStoredStep(const BRMOStepStruct& prmSaved);
    void ValidateReferences(const BRMOStepStruct* prmSavedP);
    void ValidateMachine();
    void ValidateNumbersAndQuantities(const BRMOStepStruct* prmSavedP);
    void CompleteQuantities(const BRMOStepStruct& prmSaved);
    void KeepPlannedDuration(const BRMOStepStruct& prmSaved);
    void MarkSpecificOperation();
    void JoinGroup(const BRMOStepStruct* prmSavedP);
    // The after-post of a stored step, by part; prmCompleted is set when the
    // step completes in this post.
    void TakeInterfaceStatus();
    void FollowQuantityChange(const BRMOStepStruct& prmSaved, bool& prmCompleted);
    void RegenerateMaterial(bool prmProducedOnly);
    void RescaleForecasts();
    void ReportProductionAtLastStep(const BRMOStepStruct& prmSaved);
    void FollowStatusChange();
    void CompleteStatus();
    void PassPlannedDatesToMO(const BRMOStepStruct& prmSaved);
    void RedateForecasts();
    void FollowUpMO(const BRMOStepStruct& prmSaved);
    void CleanUpCompletion(const BRMOStepStruct& prmSaved);
    void PassToAlternativeStep(const BRMOStepStruct& prmSaved, bool prmCompleted);
    // The step's forecasts, to consume and to produce or of the one type.
    std::vector<MCEnvelope<BRTransaction>> Forecasts(std::int32_t prmType = -1);
    // Whether the MO's post runs this step's post.
    bool IsMOBeingPosted() const;
    // The MO's InProcessQty moved by prmChange, never below 0.
    void MoveInProcessQty(double prmChange);
    // The largest processed quantity, in MO units, of the first blocks of the
    // MO other than this step's.
    double LargestOtherFirstBlockQty();
    // The processed quantity of the other lots of a block of the MO.
    double OtherLotsProcessedQty(const SQLNullableLong& prmBlockID, const SQLNullableLong& prmExceptID);

    // Not stored: what a client reports of the machine at the step, and when.
    SQLNullableLong itsMachineID{INV_ID};
    std::time_t itsFollowUpDate = 0;
    BRVectorMgrByName itsSchWorkTeamList{"SchWorkTeam"};
    // The share of a fixed per-lot material quantity that this step carries.
    double itsLotShare = 1.0;
    // Set by shop-floor reporting on a step it changes before posting it.
    bool itsFromHst = false;
    // Set when the step's alternative route is the MO's active one.
    bool itsOnActiveRoute = false;
    MCEnvelope<BRMO> itsMOE;
};

#endif
