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
const auto theBRMOStepRegistrar = BRObjectTypeRegistrar::Of<BRMOStep>(BRMOStep::MSG_OBJECT_TYPE);

constexpr char SCH_WORK_TEAM_LIST[] = "SchWorkTeamList";
constexpr char VELTOR_INTERFACE[] = "Veltor Interface";
} // namespace

BRMOStep::BRMOStep()
{
    MCTRACE("BRMOStep::BRMOStep");
    InitAttributes();
}

const BRColumns<BRMOStep> BRMOStep::COLUMNS = {
    {"MOStepID", &BRMOStepStruct::MOStepID, "MOSTEPID", IDENTITY},
    {"MOID", &BRMOStepStruct::MOID, "MOID", MANDATORY | References("MO")},
    {"OperationBlockID", &BRMOStepStruct::OperationBlockID, "OPERATIONBLOCKID", References("OperationBlock") | WITHOUT_KEY},
    {"OperationID", &BRMOStepStruct::OperationID, "OPERATIONID", References("Operation")},
    {"IndvisMOStepID", &BRMOStepStruct::IndvisMOStepID, "INDVISMOSTEPID", References("IndvisOprBlk") | WITHOUT_KEY},
    {"AltMOStepID", &BRMOStepStruct::AltMOStepID, "ALTMOSTEPID", References("AltMOStep") | WITHOUT_KEY},
    {"MOStepGroupID", &BRMOStepStruct::MOStepGroupID, "MOSTEPGROUPID", References("MOStepGroup")},
    {"Description", &BRMOStepStruct::Description, "DESCRIPTION"},
    {"Multiplier", &BRMOStepStruct::Multiplier, "MULTIPLIER", QTY | FieldNote("> 0.0")},
    {"MultiplierType", &BRMOStepStruct::MultiplierType, "MULTIPLIERTYPE", VALUE_LIST},
    {"TotalQty", &BRMOStepStruct::TotalQty, "TOTALQTY", QTY},
    {"ToProcessQty", &BRMOStepStruct::ToProcessQty, "TOPROCESSQTY", QTY},
    {"ProcessedQty", &BRMOStepStruct::ProcessedQty, "PROCESSEDQTY", QTY},
    {"RejectedQty", &BRMOStepStruct::RejectedQty, "REJECTEDQTY", QTY},
    {"ForecastedReject", &BRMOStepStruct::ForecastedReject, "FORECASTEDREJECT", QTY},
    {"RemainingSetup", &BRMOStepStruct::RemainingSetup, "REMAININGSETUP", Default(-1)},
    {"FirstLotEndDate", &BRMOStepStruct::FirstLotEndDate, "FIRSTLOTENDDATE"},
    {"PrevSchStartDate", &BRMOStepStruct::PrevSchStartDate, "PREVSCHSTARTDATE"},
    {"PrevSchEndDate", &BRMOStepStruct::PrevSchEndDate, "PREVSCHENDDATE"},
    {"LeveledStartDate", &BRMOStepStruct::LeveledStartDate, "LEVELEDSTARTDATE"},
    {"LeveledEndDate", &BRMOStepStruct::LeveledEndDate, "LEVELEDENDDATE"},
    {"PlannedStartDate", &BRMOStepStruct::PlannedStartDate, "PLANNEDSTARTDATE"},
    {"PlannedEndDate", &BRMOStepStruct::PlannedEndDate, "PLANNEDENDDATE"},
    {"SchStartDate", &BRMOStepStruct::SchStartDate, "SCHSTARTDATE"},
    {"SchEndDate", &BRMOStepStruct::SchEndDate, "SCHENDDATE"},
    {"StatusDate", &BRMOStepStruct::StatusDate, "STATUSDATE"},
    // A new step holds -1 until a status is given; clients read 0 as the default.
    {"MOStepStatus", &BRMOStepStruct::MOStepStatus, "MOSTEPSTATUS", VALUE_LIST | Default(0)},
    {"CreationDate", &BRMOStepStruct::CreationDate, "CREATIONDATE", READ_ONLY},
    {"ModificationDate", &BRMOStepStruct::ModificationDate, "MODIFICATIONDATE"},
    {"Note", &BRMOStep::Note, "NOTEID"},
    {"StepNumber", &BRMOStepStruct::StepNumber, "STEPNUMBER"},
    {"MOCode", &BRMOStepStruct::MOCode, "MOCODE", READ_ONLY},
    {"SpecificOpr", &BRMOStepStruct::SpecificOpr, "SPECIFICOPR", BOOL | READ_ONLY},
    {"GroupSeqNumber", &BRMOStepStruct::GroupSeqNumber, "GROUPSEQNUMBER"},
    {"InProcessBatchQty", &BRMOStepStruct::InProcessBatchQty, "INPROCESSBATCHQTY"},
    {"MachineID", &BRMOStep::itsMachineID, NO_COLUMN, FieldNote(VELTOR_INTERFACE)},
    {"FollowUpDate", &BRMOStep::itsFollowUpDate, NO_COLUMN, FieldNote(VELTOR_INTERFACE)},
    {SCH_WORK_TEAM_LIST, &BRMOStep::itsSchWorkTeamList, NO_COLUMN,
     READ_ONLY | FieldNote(VELTOR_INTERFACE) | ElementsBy("M_SCHWORKTEAM.MOSTEPID")},
};

// The machine, the follow-up date's reporting and the scheduled teams are
// the client's and the engine's, kept through a reset.
void BRMOStep::InitAttributes()
{
    MCTRACE("BRMOStep::InitAttributes");
    BRKeyedRecord::InitAttributes();
    SQLSetNullIndicator(Record().RemainingSetup.itsIndicator);
    ResetNote();
    itsLotShare = 1.0;
    itsFromHst = false;
    itsOnActiveRoute = false;
    itsFollowUpDate = GetCurrentDate().Value();
}

void BRMOStep::CarryBeyondRecordInto(BRMOStep& prmClone) const
{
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
    return itsMOE;
}

BRMO& BRMOStep::MO()
{
    return HeldObject(*this, itsMOE, Record().MOID);
}

// Any other holder counts, not only the first one found.
bool BRMOStep::IsStepNumberUsed(std::int32_t prmStepNumber)
{
    MCTRACE("BRMOStep::IsStepNumberUsed");
    BRIterator<BRMOStep> theSteps(GetDBConnect());
    theSteps.itsCondition = DBCondition("M_MOSTEP.MOID").EqualID(Record().MOID);
    theSteps.itsCondition.And(DBCondition("M_MOSTEP.STEPNUMBER").EqualLong(prmStepNumber));
    while (theSteps.Next()) {
        if ((*theSteps).GetPtr() != this)
            return true;
    }
    return false;
}
