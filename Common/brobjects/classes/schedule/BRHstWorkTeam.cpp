/*
 * Ties a reported work team to its table, fills its resource list and cleans up around its delete.
 * The column table mixes fields of the stored record with report inputs that have no column, and
 * InitAttributes gives those inputs their starting values. The resource list links reading and
 * deleting: OnReadVector fills it from M_HSTRSC, BeforeDelete loads it while those rows still
 * exist, and AfterDelete walks it to remove follow-ups and setups, so the two delete steps must
 * run in that order. Error hint and log text name the team through its MO step.
 */
#include "BRHstWorkTeam.h"

#include "BRMOStep.h"
#include "BRObjectCode.h"
#include "BRObjectTypeRegistrar.h"
#include "MCOREdebug.h"
#include "MCOREstring.h"
#include "SQLBindingBuilders.h"
#include "SQLSelectStatement.h"
#include "ScheduledStepName.h"

#include <cstdlib>

namespace {
const auto theBRHstWorkTeamRegistrar = BRObjectTypeRegistrar::Of<BRHstWorkTeam>();

constexpr char RESOURCE_LIST[] = "ResourceList";
} // namespace

// Members of BRHstWorkTeamStruct map to columns of the team's row; entries marked NO_COLUMN are
// known by name but have no column there.
const BRColumns<BRHstWorkTeam> BRHstWorkTeam::COLUMNS = {
    {"HstWorkTeamID", &BRHstWorkTeamStruct::HstWorkTeamID, "HSTWORKTEAMID", IDENTITY},
    {"MOStepID", &BRHstWorkTeamStruct::MOStepID, "MOSTEPID", MANDATORY | References("MOStep")},
    {"Qty", &BRHstWorkTeamStruct::Qty, "QTY", QTY | MANDATORY | FieldNote("> 0.0")},
    {"RejectedQty", &BRHstWorkTeamStruct::RejectedQty, "REJECTEDQTY", QTY},
    {"StartDate", &BRHstWorkTeamStruct::StartDate, "STARTDATE", MANDATORY},
    {"EndDate", &BRHstWorkTeamStruct::EndDate, "ENDDATE", MANDATORY | FieldNote("> StartDate")},
    {"Duration", &BRHstWorkTeamStruct::Duration, "DURATION", DURATION},
    {"TeamStatus", &BRHstWorkTeamStruct::TeamStatus, "TEAMSTATUS", VALUE_LIST},
    {"TeamNumber", &BRHstWorkTeamStruct::TeamNumber, "TEAMNUMBER", READ_ONLY},
    {"RemainingQty", &BRHstWorkTeam::itsRemainingQty, NO_COLUMN, QTY},
    {"SuccessorAdjustment", &BRHstWorkTeam::itsSuccessorAdjustment, NO_COLUMN, QTY},
    {"RemainingSetup", &BRHstWorkTeam::itsRemainingSetup, NO_COLUMN, Default(-1)},
    {"CreationDate", &BRHstWorkTeamStruct::CreationDate, "CREATIONDATE", READ_ONLY},
    {"ModificationDate", &BRHstWorkTeamStruct::ModificationDate, "MODIFICATIONDATE"},
    {"Note", &BRHstWorkTeam::Note, "NOTEID"},
    {RESOURCE_LIST, &BRHstWorkTeam::itsResourceList, NO_COLUMN},
    {"restartOnReject", &BRHstWorkTeam::itsRestartOnReject, NO_COLUMN, BOOL},
    {"adjustShort", &BRHstWorkTeam::itsAdjustShort, NO_COLUMN},
    {"adjustOver", &BRHstWorkTeam::itsAdjustOver, NO_COLUMN},
    {"overReject", &BRHstWorkTeam::itsOverReject, NO_COLUMN, QTY},
    {"InProcessBatchQty", &BRHstWorkTeam::itsInProcessBatchQty, NO_COLUMN},
};

BRHstWorkTeam::BRHstWorkTeam()
{
    MCTRACE("BRHstWorkTeam::BRHstWorkTeam");
    // Inside a constructor the virtual call binds to this class's version, so a derived class
    // would have to reset its own fields.
    InitAttributes();
}

void BRHstWorkTeam::InitAttributes()
{
    MCTRACE("BRHstWorkTeam::InitAttributes");
    BRKeyedRecord::InitAttributes();
    ResetNote();
    // Both remainders start at -1, which keeps a reported remainder of 0 distinct from one that
    // was not set.
    itsRemainingQty = -1.0;
    itsSuccessorAdjustment = 0.0;
    itsRemainingSetup = -1;
    itsRestartOnReject = 0;
    itsAdjustShort = 0;
    itsAdjustOver = 0;
    itsOverReject = 0.0;
    itsInProcessBatchQty = 0;
}

void BRHstWorkTeam::OnReadVector(const char* prmVectorNameP)
{
    MCTRACE("BRHstWorkTeam::OnReadVector");
    // The vector name is compared without regard to case; a team without an ID has no rows to look
    // up.
    if (GetID().IsNull() || prmVectorNameP == nullptr || MCStrICmp(prmVectorNameP, RESOURCE_LIST) != 0)
        return;
    // The ID and the two result variables are bound by address, so they must stay in scope until
    // the last fetch.
    SQLNullableLong theTeamID = GetID();
    SQLNullableLong theResourceID;
    std::int32_t theType = 0;
    // Stands in for a null RSCTYPE, so such a resource is listed with type 0.
    const std::int32_t theNullType = 0;
    SQLSelectStatement theRows(GetDBConnect());
    theRows.BindNullableLong("M_RESOURCE.RESOURCEID", &theResourceID);
    theRows.BindInt("M_RESOURCE.RSCTYPE", &theType, &theNullType);
    theRows.AddTable("M_HSTRSC");
    theRows.AddTable("M_RESOURCE");
    SQLWhereText& theWhere = theRows.GetWhereText();
    SQLAppendText(theWhere, "M_HSTRSC.HSTWORKTEAMID = ");
    SQLAppendBoundNullableLong(theWhere, &theTeamID);
    SQLAppendText(theWhere, " AND M_HSTRSC.RESOURCEID = M_RESOURCE.RESOURCEID");
    theRows.AppendOrderBy(MCString(" ORDER BY M_RESOURCE.RESOURCEID"));
    theRows.Execute();
    while (theRows.Fetch())
        itsResourceList.AppendLoadedElement(HstResourceLink::Of(GetDBConnect(), theResourceID, theType));
}

void BRHstWorkTeam::GenericClone(MCEnvelope<BRAPIObj>& prmOutE, bool prmCopyAll,
                                 const MCEnvelope<BRAPIObj>& prmExistingE, bool prmNoVectors)
{
    MCTRACE("BRHstWorkTeam::GenericClone()");
    BRKeyedRecord::GenericClone(prmOutE, prmCopyAll, prmExistingE, prmNoVectors);
    // The extra values are carried only when prmCopyAll and prmNoVectors are both set; otherwise
    // the clone keeps what the base class gave it.
    if (!prmCopyAll || !prmNoVectors || prmOutE.IsNull())
        return;
    auto& theClone = static_cast<BRHstWorkTeam&>(*prmOutE.GetPtr());
    CarryNoteInto(theClone);
    theClone.itsRemainingSetup = itsRemainingSetup;
    theClone.itsRemainingQty = itsRemainingQty;
}

void BRHstWorkTeam::BeforeDelete()
{
    MCTRACE("BRHstWorkTeam::BeforeDelete");
    itsResourceList.Load(this);
    // With INV_ID as the resource, the condition names the team alone, and one call removes the
    // rows of its whole list.
    DeleteHstRsc(GetID(), SQLNullableLong(INV_ID));
}

void BRHstWorkTeam::AfterDelete()
{
    MCTRACE("BRHstWorkTeam::AfterDelete");
    const BRHstWorkTeamStruct& theTeam = Record();
    // Asked once before the loop, as the answer concerns the team's step and is the same for each
    // resource.
    const bool theStepGoes = IsBeingDeleted(theTeam.MOStepID, BRMOStep::TABLE_ID);
    for (const MCEnvelope<BRAPIObj>& theElementE : itsResourceList.Elements()) {
        const auto& theResource = static_cast<const HstResourceLink&>(*theElementE.GetPtr());
        DeleteRscMOStep(theTeam.MOStepID, theResource.GetResourceID(), theTeam.EndDate);
        if (!theStepGoes)
            DeleteRscSetup(theResource.GetResourceID(), theTeam.EndDate);
    }
    BRNotedRecord::AfterDelete();
}

void BRHstWorkTeam::SetErrorHint()
{
    MCTRACE("BRHstWorkTeam::SetErrorHint()");
    const ScheduledStepName theStep = ScheduledStepName::Of(Record().MOStepID, GetDBConnect());
    if (!theStep.IsKnown()) {
        ClearPendingErrorHint();
        return;
    }
    // The step number goes through atoi, which drops leading zeros: code A1, step 010 and team 2
    // give "A1-10:2". A step number that does not begin with digits shows as 0.
    FormatErrorHint(MSG_OBJECT_TYPE, "%s-%d:%d", theStep.itsMOCode.CStr(), std::atoi(theStep.itsStepNumber.CStr()),
                    Record().TeamNumber);
}

void BRHstWorkTeam::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRHstWorkTeam::GetObjectInfoToLog");
    // Without a step the caller's text is left as it was, not cleared.
    if (Record().MOStepID.IsNull())
        return;
    prmText = GetObjectFieldText(BRMOStep::OBJECT_NAME, Record().MOStepID, GetDBConnect(), "MOCode");
    AppendLogPart(prmText, GetObjectFieldText(BRMOStep::OBJECT_NAME, Record().MOStepID, GetDBConnect(), "Description"));
}
