// A reported work team (M_HSTWORKTEAM): the shop floor's report that a team
// of resources worked on one MO step between two moments, with the good and
// rejected quantities it made. Its resources (ResourceList) are stored as
// M_HSTRSC rows and go with the team's delete. The team also keeps what its
// resources do now: which step each follows (M_RSCMOSTEP) and which setups
// they carry (M_RSCSETUP); an MO step reporting its machine drives the same
// follow-ups through a team that is never saved.
#ifndef BRHSTWORKTEAM_H
#define BRHSTWORKTEAM_H

#include "BRKeyedRecord.h"
#include "BRNotedRecord.h"
#include "BRVectorMgr.h"
#include "HstResourceLink.h"
#include "MCOREdouble.h"
#include "MOStepSuccPred.h"

#include <cstdint>
#include <ctime>
#include <map>
#include <vector>

class BRMO;
class BRMOStep;
class BRTransaction;

struct BRHstWorkTeamStruct {
    SQLNullableLong HstWorkTeamID;
    SQLNullableLong MOStepID;
    double Qty = 0.0;
    double RejectedQty = 0.0;
    std::time_t StartDate = 0;
    std::time_t EndDate = 0;
    std::int32_t Duration = 0;
    std::int32_t TeamStatus = 0;
    std::int32_t TeamNumber = 0;
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
};

class BRHstWorkTeam : public BRNotedRecord<BRHstWorkTeam, BRKeyedRecord<BRHstWorkTeam, BRHstWorkTeamStruct>> {
public:
    static constexpr char OBJECT_NAME[] = "HstWorkTeam";
    static constexpr const char* TABLE_NAME = "M_HSTWORKTEAM";
    static constexpr int OBJECT_TYPE_ID = 33;
    static constexpr SQLNullableLong BRHstWorkTeamStruct::*ID_FIELD = &BRHstWorkTeamStruct::HstWorkTeamID;
    static constexpr int TABLE_ID = 5;
    // The type's name in error hints and the object log.
    static constexpr int MSG_OBJECT_TYPE = 270008;

    BRHstWorkTeam();

    static const BRColumns<BRHstWorkTeam> COLUMNS;
    void InitAttributes() override;
    // ResourceList: the resources of the team's M_HSTRSC rows, with their
    // types, joined and in the order of their IDs.
    void OnReadVector(const char* prmVectorNameP) override;
    // The remaining quantity and setup, not stored, travel with a whole clone.
    void CarryBeyondRecordInto(BRHstWorkTeam& prmClone) const override;
    // The team's resource rows go first; its resources are read before, and
    // its rejects beyond the step's forecast counted (parameter 107): written
    // here, as no step its rows could declare runs after that read.
    void BeforeDelete() override;
    // The follow-ups that the team's end date wrote go with it; unless its
    // MO step is being deleted, the setups too, and the step's teams are
    // numbered again, its transactions and quantities take the team back
    // and the last team in status 0 clears the step's remaining setup.
    void AfterDelete() override;
    // The step's MO code and number and the team number; none when the MO
    // step cannot be loaded.
    void SetErrorHint() override;
    // The step's MO code, and its description when there is one; nothing
    // for a team without a step.
    void GetObjectInfoToLog(MCString& prmText) override;

    BRHstWorkTeamStruct& Record() { return Current(); }
    const BRHstWorkTeamStruct& Record() const { return Current(); }
    BRVectorMgr<HstResourceLink>& ResourceList() { return itsResourceList; }

    // The follow-up rows of the team's resources after work on the step
    // ending at the team's EndDate; new rows carry prmFollowUpDate. Returns
    // the step's status: MOS_STARTED, or MOS_IDLE (interrupted) when a needed
    // resource type is missing, a resource is not qualified, or a resource was
    // already reported later on another step. Steps that a resource left are
    // posted idle.
    std::int32_t UpdateRscMOStep(BRMOStep& prmStep, std::time_t prmFollowUpDate);
    // The current setups of the team's machines (and tools, with system
    // parameter 140 at 1) after the setups of the step's operation block.
    void UpdateRscSetup();
    // The resources qualified for the step's operation: those its qualified
    // teams name, then those of the resource models they name.
    void GetMOStepRsc(BRVectorMgr<HstResourceLink>& prmList, const SQLNullableLong& prmMOStepID);
    void DeleteRscMOStep(const SQLNullableLong& prmMOStepID, const SQLNullableLong& prmResourceID,
                         std::time_t prmFollowUpDate);
    void DeleteRscSetup(const SQLNullableLong& prmResourceID, std::time_t prmFollowUpDate);
    // Either ID may be INV_ID, leaving it out of the condition; with both
    // INV_ID nothing is deleted.
    void DeleteHstRsc(const SQLNullableLong& prmHstWorkTeamID, const SQLNullableLong& prmResourceID);

    // The rules of a report, before it is written: a stored report keeps
    // its ID and its step; status, quantities, remaining quantity and setup,
    // dates and duration within their bounds; the step's predecessors have
    // done enough (parameters 77, 126 and 128); the resources are listed
    // once each and exist.
    static constexpr int MSG_ID_CHANGED = 100009;
    static constexpr int MSG_STEP_CHANGED = 100017;
    static constexpr int MSG_NEGATIVE_QTY = 100006;
    static constexpr int MSG_NEGATIVE_OVER_REJECT = 100112;
    static constexpr int MSG_STEP_COMPLETED = 212001;
    static constexpr int MSG_BAD_STATUS = 212002;
    static constexpr int MSG_NEGATIVE_REJECTED = 212003;
    static constexpr int MSG_BAD_END_DATE = 212004;
    static constexpr int MSG_NEGATIVE_DURATION = 212005;
    static constexpr int MSG_END_TOO_LATE = 212006;
    static constexpr int MSG_BEYOND_PREDECESSOR = 212007;
    static constexpr int MSG_BAD_REMAINING_QTY = 212008;
    static constexpr int MSG_BAD_REMAINING_SETUP = 212009;
    static constexpr int MSG_NO_RESOURCE = 212010;
    static constexpr int MSG_NO_START_DATE = 212011;
    static constexpr int MSG_PREDECESSOR_NOT_REPORTED = 212012;
    static constexpr int MSG_BEYOND_COUNT_POINT = 212013;
    static constexpr int MSG_BATCH_BEYOND_REMAINING = 212015;
    static constexpr std::int32_t STATUS_RESOURCES_FREED = 2;
    void InternalPostValidation() override;
    // The duration on the calendar of the team's first employee, and the
    // rejects beyond the forecast, before the row is written.
    void BeforePost() override;
    // The resources' experience and rows, the numbers of the step's teams,
    // the transactions, the step's quantities, status and follow-ups, the
    // current setups and the reports of predecessors.
    void AfterPost() override;
    // The teams of the step numbered 1..n by start, then end.
    void UpdateAllTeamNumber();
    // The order of the cascade: the higher step number first.
    static bool IsLaterStep(const MCEnvelope<BRMOStep>& prmFirstE, const MCEnvelope<BRMOStep>& prmSecondE);

    // Realised transactions of the reported change, before the step's own
    // quantities move: CreateTransaction from the step's forecasts while the
    // step is open, CreateTransactionFromHst from its realised rows once it
    // is completed. prmReverse takes the whole team back (its delete).
    void CreateTransaction(bool prmReverse);
    void CreateTransactionFromHst(bool prmReverse);

    // The reported change on the step itself; returns the step's excess, the
    // good change beyond what was left to process, per unit of the step's
    // multiplier.
    double UpdateMOStepQty(bool prmReverse);
    // The other steps of the MO after the change: predecessors restarted for
    // an over-rejection (parameter 107), steps downstream reduced after a
    // short end (108) or increased after an over-production (109, 151), with
    // the alternative steps of each changed step.
    static constexpr int MSG_CASCADE_SKIPPED = 212014;
    static constexpr int MSG_SUCCESSORS_REDUCED = 205049;
    static constexpr int MSG_SUCCESSORS_INCREASED = 205050;
    void CascadeQuantitiesOfMOSteps(double prmExcess, bool prmReverse);
    // The steps of the alternative group of prmAltMOStepID follow the
    // excess, once per group: prmDoneGroups holds the groups already done.
    void CascadeQuantitiesAlternate(const SQLNullableLong& prmAltMOStepID, std::vector<SQLNullableLong>& prmDoneGroups,
                                    double prmExcess, const MCEnvelope<BRMOStep>& prmStepE);
    // The links of the MO's steps, predecessor to successor.
    using StepLinks = std::vector<MCEnvelope<MOStepSuccPred>>;
    static StepLinks LinksOfMO(const SQLNullableLong& prmMOID, DatabaseConnection* prmDBConnectP);
    // Every direct or indirect predecessor of the step, appended once.
    static void GetAllPred(const SQLNullableLong& prmMOStepID, const StepLinks& prmLinks,
                           std::vector<SQLNullableLong>& prmPredIDs);
    static bool IsAPredecessor(const SQLNullableLong& prmCandidateID, const SQLNullableLong& prmMOStepID,
                               const StepLinks& prmLinks);
    // The other steps of the MO by ID, with their operation blocks.
    using StepBlocks = std::map<std::int32_t, SQLNullableLong>;
    static std::int32_t GetNumberOfMOSForOB(const SQLNullableLong& prmOperationBlockID, const StepBlocks& prmBlocks);
    // On a count point (parameter 126), the unfinished predecessors are
    // reported by teams of their own, which cascade nothing.
    void ReportPredecessors();

    // The team's MO step, loaded at first need and kept; 100040 when the
    // step does not exist.
    static constexpr int MSG_STEP_MISSING = 100040;
    BRMOStep& MOStep();
    const MCEnvelope<BRMOStep>& MOStepE();
    // Set on the teams that ReportPredecessors makes.
    bool IsAutoGenerated() const { return itsAutoGenerated; }
    void SetAutoGenerated(bool prmOn) { itsAutoGenerated = prmOn; }

private:
    // The rules of the post, by part.
    void ValidateStatusAndRemainders();
    void ValidateStepQuantities(BRMOStep& prmStep);
    void ValidateDates();
    void ValidatePredecessorQty(BRMOStep& prmStep);
    void ValidateResources();
    void ValidateCountPointPredecessors(BRMOStep& prmStep);
    MCDouble OtherTeamsQty();
    // The resource list as the post sees it: loaded for a stored team.
    const std::vector<MCEnvelope<BRAPIObj>>& CurrentResources();
    // The after-post of the resources, removed ones first.
    void ReleaseRemovedResources();
    void KeepCurrentResources();
    bool HasResourceRow(const SQLNullableLong& prmResourceID);
    // The resource's experience moved by prmChange seconds, never below 0,
    // or reset to 0; the resource is posted without its rules.
    void PostExperience(const SQLNullableLong& prmResourceID, std::int32_t prmChange, bool prmReset);
    // One resource's follow-up rows, in the round of its type; may set the
    // reported step's status to MOS_IDLE.
    void FollowUp(HstResourceLink& prmResource, std::int32_t prmRound, BRMOStep& prmStep, std::time_t prmFollowUpDate,
                  std::int32_t& prmStatus);
    // Whether the resources that follow the row's step at the row's date
    // leave it when a resource of the round's type goes elsewhere.
    bool IsLeftBy(const SQLNullableLong& prmMOStepID, std::time_t prmDate, std::int32_t prmRound);
    // The step is posted idle (MOS_IDLE), without its rules, unless it is
    // being posted already.
    void Interrupt(BRMOStep& prmStep);
    // Whether the operation of the followed step lets a resource follow
    // several steps at once.
    bool IsSharedOperation(const SQLNullableLong& prmMOStepID);
    MCEnvelope<BRMOStep> FollowedStep(const SQLNullableLong& prmMOStepID);
    void PostFollowUp(const SQLNullableLong& prmMOStepID, const SQLNullableLong& prmResourceID, std::time_t prmDate);
    // The state of the setup class on the resource: its member's response
    // when there is one, else the class's default for the resource's type.
    bool CarriesState(const HstResourceLink& prmResource, const SQLNullableLong& prmSetupClassID);

    BRVectorMgr<HstResourceLink> itsResourceList;
    // Input of the shop floor's report, not stored.
    double itsRemainingQty = -1.0;
    double itsSuccessorAdjustment = 0.0;
    std::int32_t itsRemainingSetup = -1;
    std::int32_t itsRestartOnReject = 0;
    std::int32_t itsAdjustShort = 0;
    std::int32_t itsAdjustOver = 0;
    double itsOverReject = 0.0;
    std::int32_t itsInProcessBatchQty = 0;

    // The good and rejected change of the report: the whole team negated
    // when reversed, else against the record as last stored.
    struct ReportedChange {
        double itsGood = 0.0;
        double itsRejected = 0.0;
    };
    ReportedChange GetReportedChange(bool prmReverse);
    bool IsRemainingQtyGiven() const;
    // The working quantities of one call of CreateTransaction, and the
    // working sets of one cascade.
    struct TeamShares;
    struct StepCascade;
    void RealiseToConsume(const TeamShares& prmShares, const MCEnvelope<BRMO>& prmMOE);
    void RealiseToProduce(const TeamShares& prmShares, const MCEnvelope<BRMO>& prmMOE);
    void ReverseWholeQuantity(std::int32_t prmType, const MCEnvelope<BRMO>& prmMOE);
    void GiveBackToConsume(BRTransaction& prmForecast, double prmQty);
    void GiveBackToProduce(const BRTransaction& prmForecast, double prmQty);
    void RealiseFromHst(std::int32_t prmType, double prmBase, double prmChange, const ReportedChange& prmReported);
    void ReadCascade(StepCascade& prmCascade);
    void RestartPredecessors(StepCascade& prmCascade);
    void ReduceDownstream(StepCascade& prmCascade, double& prmExcess);
    void IncreaseDownstream(StepCascade& prmCascade, double prmExcess);
    void PostWithAlternatives(const MCEnvelope<BRMOStep>& prmStepE, int prmFlags, StepCascade& prmCascade,
                              double prmExcess);

    MCEnvelope<BRMOStep> itsMOStepE;
    bool itsAutoGenerated = false;
};

// Reported teams in time order: by start, then by end.
bool operator<(const BRHstWorkTeamStruct& prmFirst, const BRHstWorkTeamStruct& prmSecond);

#endif
