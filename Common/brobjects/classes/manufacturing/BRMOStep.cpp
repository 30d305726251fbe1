/*
 * Sets up a manufacturing step and supplies the basics that its rules in the other sources build
 * on. COLUMNS ties the record's fields to the table and to the names clients use, while
 * InitAttributes sets the starting values of a new or reset step. The step also holds an envelope
 * to its MO, either handed over through SetMO or filled by MO() on first use; GetMO returns it as
 * it is, possibly empty. Step numbers are checked by a query over the steps of the same MO.
 */
#include "BRMOStep.h"

#include "BRIterator.h"
#include "BRMO.h"
#include "BRObjectTypeRegistrar.h"
#include "HeldObject.h"
#include "MCOREdebug.h"
#include "StepNames.h"
#include "MCOREstring.h"
#include "SQLNullIndicator.h"

namespace {
// Needed only for its initialiser, which registers the type during static initialisation; nothing
// here reads the constant.
const auto theBRMOStepRegistrar = BRObjectTypeRegistrar::Of<BRMOStep>(BRMOStep::MSG_OBJECT_TYPE);

constexpr char SCH_WORK_TEAM_LIST[] = "SchWorkTeamList";
constexpr char VELTOR_INTERFACE[] = "Veltor Interface";
} // namespace

BRMOStep::BRMOStep()
{
    MCTRACE("BRMOStep::BRMOStep");
    // During construction this virtual call runs BRMOStep's own version, not one of a derived
    // class.
    InitAttributes();
}

// Rows marked NO_COLUMN point to members of BRMOStep instead of the record struct, so copying or
// comparing Record() leaves them out.
const BRColumns<BRMOStep> BRMOStep::COLUMNS = {
    {"MOStepID", &BRMOStepStruct::MOStepID, IDENTITY},
    {"MOID", &BRMOStepStruct::MOID, MANDATORY | References("MO")},
    {"OperationBlockID", &BRMOStepStruct::OperationBlockID, References("OperationBlock") | WITHOUT_KEY},
    {"OperationID", &BRMOStepStruct::OperationID, References("Operation")},
    {"IndvisMOStepID", &BRMOStepStruct::IndvisMOStepID, References("IndvisOprBlk") | WITHOUT_KEY},
    {"AltMOStepID", &BRMOStepStruct::AltMOStepID, References("AltMOStep") | WITHOUT_KEY},
    {"MOStepGroupID", &BRMOStepStruct::MOStepGroupID, References("MOStepGroup")},
    {"Description", &BRMOStepStruct::Description},
    {"Multiplier", &BRMOStepStruct::Multiplier, QTY | FieldNote("> 0.0")},
    {"MultiplierType", &BRMOStepStruct::MultiplierType, VALUE_LIST},
    {"TotalQty", &BRMOStepStruct::TotalQty, QTY},
    {"ToProcessQty", &BRMOStepStruct::ToProcessQty, QTY},
    {"ProcessedQty", &BRMOStepStruct::ProcessedQty, QTY},
    {"RejectedQty", &BRMOStepStruct::RejectedQty, QTY},
    {"ForecastedReject", &BRMOStepStruct::ForecastedReject, QTY},
    {"RemainingSetup", &BRMOStepStruct::RemainingSetup, Default(-1)},
    {"FirstLotEndDate", &BRMOStepStruct::FirstLotEndDate},
    {"PrevSchStartDate", &BRMOStepStruct::PrevSchStartDate},
    {"PrevSchEndDate", &BRMOStepStruct::PrevSchEndDate},
    {"LeveledStartDate", &BRMOStepStruct::LeveledStartDate},
    {"LeveledEndDate", &BRMOStepStruct::LeveledEndDate},
    {"PlannedStartDate", &BRMOStepStruct::PlannedStartDate},
    {"PlannedEndDate", &BRMOStepStruct::PlannedEndDate},
    {"SchStartDate", &BRMOStepStruct::SchStartDate},
    {"SchEndDate", &BRMOStepStruct::SchEndDate},
    {"StatusDate", &BRMOStepStruct::StatusDate},
    // A new step holds -1 until a status is given; clients read 0 as the default.
    {"MOStepStatus", &BRMOStepStruct::MOStepStatus, VALUE_LIST | Default(0)},
    {"CreationDate", &BRMOStepStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BRMOStepStruct::ModificationDate},
    {"Note", &BRMOStep::Note, "NOTEID"},
    {"StepNumber", &BRMOStepStruct::StepNumber},
    {"MOCode", &BRMOStepStruct::MOCode, READ_ONLY},
    {"SpecificOpr", &BRMOStepStruct::SpecificOpr, BOOL | READ_ONLY},
    {"GroupSeqNumber", &BRMOStepStruct::GroupSeqNumber},
    {"InProcessBatchQty", &BRMOStepStruct::InProcessBatchQty},
    {"MachineID", &BRMOStep::itsMachineID, NO_COLUMN, FieldNote(VELTOR_INTERFACE)},
    {"FollowUpDate", &BRMOStep::itsFollowUpDate, NO_COLUMN, FieldNote(VELTOR_INTERFACE)},
    {SCH_WORK_TEAM_LIST, &BRMOStep::itsSchWorkTeamList, NO_COLUMN,
     READ_ONLY | FieldNote(VELTOR_INTERFACE) | ElementsOf("SchWorkTeam") | ElementsBy("M_SCHWORKTEAM.MOSTEPID")},
};

// The machine, the follow-up date's reporting and the scheduled teams are
// the client's and the engine's, kept through a reset.
void BRMOStep::InitAttributes()
{
    MCTRACE("BRMOStep::InitAttributes");
    // The base class resets first, so that the values set below are the ones that remain.
    BRKeyedRecord::InitAttributes();
    // A step starts without a remaining setup, which is stored as NULL and not as 0.
    SQLSetNullIndicator(Record().RemainingSetup.itsIndicator);
    ResetNote();
    // A full share: the step carries the whole of a fixed per-lot quantity until SetLotShare says
    // otherwise.
    itsLotShare = 1.0;
    itsFromHst = false;
    itsOnActiveRoute = false;
    // The reset gives the current time and not 0. ReportProductionAtLastStep dates its production
    // by this value, and falls back to the current date only when it is 0.
    itsFollowUpDate = GetCurrentDate().Value();
}

void BRMOStep::CarryBeyondRecordInto(BRMOStep& prmClone) const
{
    // The lot share, the active-route mark, the reported machine and the held MO are not copied
    // here.
    prmClone.itsFromHst = itsFromHst;
}

void BRMOStep::SetErrorHint()
{
    MCTRACE("BRMOStep::SetErrorHint");
    FormatStepHint(MSG_OBJECT_TYPE, Record());
}

void BRMOStep::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRMOStep::GetObjectInfoToLog");
    prmText = StepLogText(Record());
}

void BRMOStep::SetMO(const MCEnvelope<BRMO>& prmMOE)
{
    itsMOE = prmMOE;
}

MCEnvelope<BRMO> BRMOStep::GetMO() const
{
    // Unlike MO(), this loads nothing, so a caller must allow for an empty envelope.
    return itsMOE;
}

BRMO& BRMOStep::MO()
{
    // Fills itsMOE as well as returning the MO. AfterPost calls MO() for that effect before its
    // later parts use itsMOE directly.
    return HeldObject(*this, itsMOE, Record().MOID);
}

// Any other holder counts, not only the first one found.
bool BRMOStep::IsStepNumberUsed(std::int32_t prmStepNumber)
{
    MCTRACE("BRMOStep::IsStepNumberUsed");
    BRIterator<BRMOStep> theSteps(GetDBConnect());
    // The search uses the MO in the current record, so MOID must be set before the call.
    theSteps.itsCondition = DBCondition("M_MOSTEP.MOID").EqualID(Record().MOID);
    theSteps.itsCondition.And(DBCondition("M_MOSTEP.STEPNUMBER").EqualLong(prmStepNumber));
    while (theSteps.Next()) {
        // Compared by address, so a step that already holds the number does not count against
        // itself. If this step and another both have number 20, the loop passes over this one and
        // returns true at the other.
        if ((*theSteps).GetPtr() != this)
            return true;
    }
    return false;
}
