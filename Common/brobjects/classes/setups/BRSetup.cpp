/*
 * Saves, copies and deletes setups while keeping two dependants in step: the duration rows that
 * start at the setup and the setup count held by its class. The post hooks check the record, turn
 * negative default durations into NULL, rewrite the duration rows and repost the classes whose
 * count may have moved. AfterDelete reposts the class in the same way. PostSetupDuration and
 * DeleteSetupDuration work on single duration rows directly, without this object's record or list,
 * each in a scope of its own.
 */
#include "BRSetup.h"

#include "BRCascadeDelete.h"
#include "BRErrorHintScope.h"
#include "BRObjectTypeRegistrar.h"
#include "BRSetupClass.h"
#include "DefRscSetup.h"
#include "MCOREdebug.h"
#include "MCOREstring.h"

namespace {
const auto theBRSetupRegistrar = BRObjectTypeRegistrar::Of<BRSetup>(BRSetup::MSG_OBJECT_TYPE);
} // namespace

// InitAttributes has to run here, because a base constructor cannot reach this class's override.
BRSetup::BRSetup()
{
    MCTRACE("BRSetup::BRSetup");
    InitAttributes();
}

// SetupDurationList has no column in M_SETUP; its elements are the M_SETUPDURATION rows whose
// SETUPFROMID is this setup. The cascade on SetupClassID is what brings a setup's AfterDelete into
// play while its class is being deleted.
const BRColumns<BRSetup> BRSetup::COLUMNS = {
    {"SetupID", &BRSetupStruct::SetupID, IDENTITY},
    {"SetupClassID", &BRSetupStruct::SetupClassID, MANDATORY | References(BRSetupClass::OBJECT_NAME, CASCADE_INTERNAL.At(1))},
    {"Code", &BRSetupStruct::Code, MANDATORY},
    {"GradationLevel", &BRSetupStruct::GradationLevel, FieldNote(">= 0")},
    {"DefDurationFrom", &BRSetupStruct::DefDurationFrom, DURATION},
    {"DefDurationTo", &BRSetupStruct::DefDurationTo, DURATION},
    {"CreationDate", &BRSetupStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BRSetupStruct::ModificationDate},
    {"Note", &BRSetup::Note, "NOTEID"},
    {"SetupDurationList", &BRSetup::itsSetupDurationList, NO_COLUMN, ElementsBy("M_SETUPDURATION.SETUPFROMID")},
};

void BRSetup::InitAttributes()
{
    MCTRACE("BRSetup::InitAttributes");
    BRKeyedRecord::InitAttributes();
    ResetNote();
    // The list has to count as unread again, so that RewriteSetupDurations loads the rows of the
    // record now held instead of reusing elements from an earlier one.
    itsSetupDurationList.ResetChanges(true);
    itsSetupDurationList.SetLoaded(false);
}

// Rules.

void BRSetup::InternalPostValidation()
{
    MCTRACE("BRSetup::InternalPostValidation");
    const BRErrorHintScope theHint(*this);
    RefuseChangedID();
    // RepostSetupClass loads this class after the post, so a missing one is refused here with its
    // own message.
    if (!IDExist("M_SETUPCLASS", "M_SETUPCLASS.SETUPCLASSID", Record().SetupClassID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_SETUP_CLASS);
    if (Record().GradationLevel < 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NEGATIVE_GRADATION_LEVEL);
    ValidateOwnCode();
}

void BRSetup::BeforePost()
{
    MCTRACE("BRSetup::BeforePost");
    // A default of -1 becomes NULL, while 0 stays 0 and remains a real duration.
    NullIfNegative(Record().DefDurationFrom);
    NullIfNegative(Record().DefDurationTo);
}

void BRSetup::AfterPost()
{
    MCTRACE("BRSetup::AfterPost");
    RewriteSetupDurations();
    const BRSetupStruct* theSavedP = Saved();
    // A new setup has no saved record and reposts only its class. A setup moved from class 4 to
    // class 7 reposts 7 and then 4, so both counts change; a save that keeps the class reposts
    // neither.
    if (theSavedP == nullptr || !(theSavedP->SetupClassID == Record().SetupClassID)) {
        RepostSetupClass(Record().SetupClassID);
        if (theSavedP != nullptr)
            RepostSetupClass(theSavedP->SetupClassID);
    }
    DeleteEmptiedNote();
}

// The stored rows from this setup give way to its list, whoever wrote them; a
// list never read is read first, so that its rows are written back as they were.
void BRSetup::RewriteSetupDurations()
{
    itsSetupDurationList.Load(this);
    // This has to follow the load: deleting first would leave an unread list with nothing to write
    // back.
    DeleteChildren<SetupDuration>(*this, "M_SETUPDURATION.SETUPFROMID", BRCascade::EXTERNAL);
    for (const MCEnvelope<BRAPIObj>& theElementE : itsSetupDurationList.Elements()) {
        const auto& theElement = static_cast<const SetupDuration&>(*theElementE.GetPtr());
        const MCEnvelope<BRAPIObj> theRowE = SetupDuration::Create(GetDBConnect());
        if (theRowE.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
        auto& theRow = static_cast<SetupDuration&>(*theRowE.GetPtr());
        // The start is taken from this setup and not from the element, so an element's own
        // SetupFromID has no effect on the row written.
        theRow.SetSetupFromID(GetID());
        theRow.SetSetupToID(theElement.GetSetupToID());
        theRow.SetResourceID(theElement.GetResourceID());
        theRow.SetDuration(theElement.GetDuration());
        theRow.Post();
    }
}

void BRSetup::RepostSetupClass(const SQLNullableLong& prmClassID)
{
    const MCEnvelope<BRSetupClass> theClassE = BRSetupClass::GetByID(prmClassID, GetDBConnect());
    if (theClassE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    // When a class's delete takes its setups along, each setup's AfterDelete arrives here; posting
    // the class then would write a record that is on its way out.
    if (IsBeingDeleted(theClassE->GetID(), BRSetupClass::TABLE_ID))
        return;
    // The post is made for the recount in BRSetupClass::BeforePost. With the rules skipped, a
    // class that breaks one of them does not block the save or delete of its setup.
    theClassE->InternalPost(false, BRBaseObj::SKIP_VALIDATIONS);
}

// Delete.

void BRSetup::AfterDelete()
{
    MCTRACE("BRSetup::AfterDelete");
    BRNotedRecord::AfterDelete();
    if (Record().SetupClassID.IsNull())
        return;
    const BRErrorHintScope theHint(*this);
    RepostSetupClass(Record().SetupClassID);
}

bool BRSetup::DatabaseDuplicate(const char* prmNewCodeP, SQLNullableLong& prmNewID)
{
    MCTRACE("BRSetup::DatabaseDuplicate()");
    return DuplicateByColumns(prmNewCodeP, prmNewID, &BRSetupStruct::Code);
}

// Setup durations on their own.

bool BRSetup::PostSetupDuration(const SQLNullableLong& prmSetupFromId, const SQLNullableLong& prmSetupToId,
                                const SQLNullableLong& prmResourceId, std::int32_t prmDuration)
{
    MCTRACE("BRSetup::PostSetupDuration");
    // Both setups and a duration of at least 0 are preconditions. The resource is not checked,
    // since a null one stands for every resource.
    if (prmSetupFromId.IsNull())
        MCASSERTTEXT("prmSetupFromId != INV_ID");
    if (prmSetupToId.IsNull())
        MCASSERTTEXT("prmSetupToId != INV_ID");
    if (prmDuration < 0)
        MCASSERTTEXT("prmDuration >= 0");
    // Errors thrown inside the lambda end the scope, and the caller sees them as a false result.
    return RunInOwnScope([&]() {
        const MCEnvelope<BRAPIObj> theRowE = SetupDuration::Create(GetDBConnect());
        if (theRowE.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
        auto& theRow = static_cast<SetupDuration&>(*theRowE.GetPtr());
        theRow.SetSetupFromID(prmSetupFromId);
        theRow.SetSetupToID(prmSetupToId);
        theRow.SetResourceID(prmResourceId);
        theRow.SetDuration(prmDuration);
        theRow.Post();
    });
}

bool BRSetup::DeleteSetupDuration(const SQLNullableLong& prmSetupFromId, const SQLNullableLong& prmSetupToId,
                                  const SQLNullableLong& prmResourceId)
{
    MCTRACE("BRSetup::DeleteSetupDuration");
    if (prmSetupFromId.IsNull())
        MCASSERTTEXT("prmSetupFromId != INV_ID");
    if (prmSetupToId.IsNull())
        MCASSERTTEXT("prmSetupToId != INV_ID");
    return RunInOwnScope([&]() {
        // INV_ID names the row for every resource (RESOURCEID IS NULL).
        DBCondition theRows("M_SETUPDURATION.SETUPFROMID");
        // The three conditions apply together: for setups 3 and 5 with resource 8, the row from 5
        // to 3 stays, and so does the row from 3 to 5 for every resource.
        theRows.EqualID(prmSetupFromId);
        theRows.And(DBCondition("M_SETUPDURATION.SETUPTOID").EqualID(prmSetupToId));
        theRows.And(DBCondition("M_SETUPDURATION.RESOURCEID").EqualID(prmResourceId));
        DeleteChildren<SetupDuration>(GetDBConnect(), theRows, BRCascade::EXTERNAL);
    });
}

// Texts.

void BRSetup::SetErrorHint()
{
    MCTRACE("BRSetup::SetErrorHint()");
    FormatErrorHint(MSG_OBJECT_TYPE, "%s", Record().Code);
}

void BRSetup::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRSetup::GetObjectInfoToLog");
    // The code alone is set first and remains the text when the class cannot be loaded; otherwise
    // the text reads like "RED | COLOUR".
    prmText = Record().Code;
    const MCEnvelope<BRSetupClass> theClassE = BRSetupClass::GetByID(Record().SetupClassID, GetDBConnect());
    if (!theClassE.IsNull())
        prmText = MCString(Record().Code) + " | " + theClassE->Record().Code;
}
