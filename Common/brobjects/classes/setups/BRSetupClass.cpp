/*
 * Validates and saves setup classes, recounts their setups and keeps their class resets as one
 * list. The list is filled from the table by OnReadVector or by callers through
 * BRVectorAddElement, checked in memory by ValidateClassResets and written by AfterPost, which
 * replaces the stored rows. BRSetup also posts a class after a setup joins, leaves or is deleted,
 * and skips the rules when it does. BeforePost and AfterPost therefore cannot count on
 * InternalPostValidation having run.
 */
#include "BRSetupClass.h"

#include "BRCascadeDelete.h"
#include "BRErrorHintScope.h"
#include "BRIterator.h"
#include "BRObjectTypeRegistrar.h"
#include "BRSetup.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "MCOREstring.h"
#include "SQLNullIndicator.h"

#include <string>

namespace {
const auto theBRSetupClassRegistrar = BRObjectTypeRegistrar::Of<BRSetupClass>();

constexpr char CLASS_RESET_LIST_FIELD[] = "ClassResetList";

// A null or negative duration is stored as 0.
void StoreAsDuration(SQLIntWithIndicator& prmDuration)
{
    // The indicator has to be read before it is set below. NULL and -1 both become 0, and 300
    // stays 300; in a setup's own defaults, by contrast, a negative value becomes NULL.
    if (SQLIsNullIndicator(prmDuration.itsIndicator) || prmDuration.itsValue < 0)
        prmDuration.itsValue = 0;
    SQLSetNotNullIndicator(prmDuration.itsIndicator);
}
} // namespace

// The -1 defaults end differently: BeforePost stores an unset duration as 0, but validation
// refuses an unset GradationType, so a caller has to choose one.
const BRColumns<BRSetupClass> BRSetupClass::COLUMNS = {
    {"SetupClassID", &BRSetupClassStruct::SetupClassID, IDENTITY},
    {"Code", &BRSetupClassStruct::Code, MANDATORY},
    {"SetupWeight", &BRSetupClassStruct::SetupWeight, QTY | FieldNote(">= 0.0")},
    {"GradationWeight", &BRSetupClassStruct::GradationWeight, QTY | FieldNote(">= 0.0")},
    {"ResetDuration", &BRSetupClassStruct::ResetDuration, DURATION | Default(-1)},
    {"GradationType", &BRSetupClassStruct::GradationType, VALUE_LIST | Default(-1)},
    {"SchSetup", &BRSetupClassStruct::SchSetup, BOOL},
    {"DefDuration", &BRSetupClassStruct::DefDuration, DURATION | Default(-1)},
    {"StateCount", &BRSetupClassStruct::StateCount, READ_ONLY},
    {"MchUsed", &BRSetupClassStruct::MchUsed, BOOL | Default(1)},
    {"MchState", &BRSetupClassStruct::MchState, BOOL | Default(1)},
    {"ToolUsed", &BRSetupClassStruct::ToolUsed, BOOL | Default(1)},
    {"ToolState", &BRSetupClassStruct::ToolState, BOOL},
    {"EmpUsed", &BRSetupClassStruct::EmpUsed, BOOL},
    {"SequenceNumber", &BRSetupClassStruct::SequenceNumber, FieldNote(">= 0")},
    {"CreationDate", &BRSetupClassStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BRSetupClassStruct::ModificationDate},
    {"Note", &BRSetupClass::Note, "NOTEID"},
    {"ClassResetList", &BRSetupClass::itsClassResetList, NO_COLUMN},
};

BRSetupClass::BRSetupClass()
{
    MCTRACE("BRSetupClass::BRSetupClass");
    InitAttributes();
}

void BRSetupClass::InitAttributes()
{
    MCTRACE("BRSetupClass::InitAttributes");
    BRNotedCodeRecord::InitAttributes();
    // An unread, unchanged list is what tells RewriteClassResets to leave the rows alone. A class
    // freshly loaded by a setup's repost depends on this to keep its resets.
    itsClassResetList.ResetChanges(true);
    itsClassResetList.SetLoaded(false);
}

// The class resets.

bool BRSetupClass::BRVectorAddElement(const char* prmVectorNameP, const MCEnvelope<BRAPIObj>& prmElementE)
{
    MCTRACE("BRSetupClass::BRVectorAddElement");
    // The name is compared without regard to case. The null check has to precede the type check,
    // and the type check makes the cast below valid.
    if (prmVectorNameP != nullptr && MCStrICmp(prmVectorNameP, CLASS_RESET_LIST_FIELD) == 0 && !prmElementE.IsNull()
        && prmElementE->GetObjectName() == ClassReset::OBJECT_NAME) {
        auto& theReset = static_cast<ClassReset&>(*prmElementE.GetPtr());
        // An element that already names its AffectedByID keeps it, so a reset in which this class
        // is the affecting side can be added too.
        if (theReset.GetAffectedByID().IsNull())
            theReset.SetAffectedByID(GetID());
    }
    return BRNotedCodeRecord::BRVectorAddElement(prmVectorNameP, prmElementE);
}

// For class 7 this matches both a reset of 7 by 3 and a reset of 3 by 7. Reading and rewriting
// share the condition and must go on doing so: a delete wider than the read would lose rows, and a
// narrower one would write rows twice.
DBCondition BRSetupClass::ClassResetRows() const
{
    return DBCondition("M_CLASSRESET.AFFECTEDBYID").EqualID(GetID()).Or(
        DBCondition("M_CLASSRESET.AFFECTSID").EqualID(GetID()));
}

void BRSetupClass::OnReadVector(const char*)
{
    MCTRACE("BRSetupClass::OnReadVector");
    // A class without an ID has no stored resets, and EqualID on a null ID would look for rows
    // whose column is NULL.
    if (GetID().IsNull())
        return;
    BRIterator<ClassReset> theResets(GetDBConnect());
    theResets.itsCondition = ClassResetRows();
    while (theResets.Next())
        itsClassResetList.AppendLoadedElement(MCEnvelope<BRAPIObj>(*theResets));
}

// Rules.

void BRSetupClass::InternalPostValidation()
{
    MCTRACE("BRSetupClass::InternalPostValidation");
    const BRErrorHintScope theHint(*this);
    const BRSetupClassStruct& theRecord = Record();
    // Only a stored class has an ID to compare and a count to check; BeforePost sets the count of
    // a new one to 0.
    if (Saved() != nullptr) {
        RefuseChangedID();
        if (theRecord.StateCount < 0)
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NEGATIVE_STATE_COUNT);
    }
    if (MCDouble::IsNegative(theRecord.SetupWeight))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NEGATIVE_SETUP_WEIGHT);
    if (MCDouble::IsNegative(theRecord.GradationWeight))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NEGATIVE_GRADATION_WEIGHT);
    // The unset value is tested before the range, which would otherwise catch -1 and report it
    // with the less exact message. Values 0 to 3 pass.
    if (theRecord.GradationType == -1)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_GRADATION_TYPE_UNSET);
    if (theRecord.GradationType < 0 || theRecord.GradationType > 3)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_GRADATION_TYPE_RANGE);
    if (theRecord.SequenceNumber < 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NEGATIVE_SEQUENCE);
    // At least one of the two state flags has to be set; EmpUsed, MchUsed and ToolUsed play no
    // part in this rule.
    if (theRecord.MchState == 0 && theRecord.ToolState == 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_STATE);
    if (theRecord.SchSetup != 0 && theRecord.SchSetup != 1)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_SCH_SETUP_NOT_BOOLEAN);
    ValidateClassResets();
    ValidateOwnCode();
}

// A list that was never read holds nothing to refuse.
void BRSetupClass::ValidateClassResets()
{
    const int theCount = static_cast<int>(itsClassResetList.Elements().size());
    for (int theIndex = 0; theIndex < theCount; ++theIndex)
        ValidateClassReset(theIndex);
}

void BRSetupClass::ValidateClassReset(int prmIndex)
{
    const auto& theElements = itsClassResetList.Elements();
    const auto& theReset = static_cast<const ClassReset&>(*theElements[prmIndex].GetPtr());
    // Both classes have to exist before the pairs are compared, because RefuseMutualReset loads
    // them for its message and asserts that they are there.
    if (!IDExist("M_SETUPCLASS", "M_SETUPCLASS.SETUPCLASSID", theReset.GetAffectsID())
        || !IDExist("M_SETUPCLASS", "M_SETUPCLASS.SETUPCLASSID", theReset.GetAffectedByID()))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_RESET_CLASS_MISSING);
    // Comparing with later elements only covers each pair once: of three resets, the first meets
    // the second and third, the second meets the third, and the last meets none.
    for (std::size_t theLater = prmIndex + 1; theLater < theElements.size(); ++theLater) {
        const auto& theOther = static_cast<const ClassReset&>(*theElements[theLater].GetPtr());
        const bool theSameAffectedBy = theReset.GetAffectedByID() == theOther.GetAffectedByID();
        // Take a reset with AffectedByID 3 and AffectsID 7. A later one with 3 and 7 is a
        // duplicate; a later one with 7 and 3 is the same pair swapped and is refused as mutual.
        if (theSameAffectedBy && theReset.GetAffectsID() == theOther.GetAffectsID())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_DUPLICATE_RESET);
        const bool theSwapped = theReset.GetAffectedByID() == theOther.GetAffectsID();
        if (theSwapped && theReset.GetAffectsID() == theOther.GetAffectedByID())
            RefuseMutualReset(theReset);
    }
    // This comes after the pair checks, so a self-reset entered twice is reported as a duplicate
    // first.
    if (theReset.GetAffectedByID() == theReset.GetAffectsID())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_RESETS_ITSELF);
}

void BRSetupClass::RefuseMutualReset(const ClassReset& prmReset)
{
    const MCEnvelope<BRSetupClass> theAffectedByE = GetByID(prmReset.GetAffectedByID(), GetDBConnect());
    const MCEnvelope<BRSetupClass> theAffectsE = GetByID(prmReset.GetAffectsID(), GetDBConnect());
    MCASSERT(!theAffectedByE.IsNull() && !theAffectsE.IsNull());
    const std::string thePair = std::string(theAffectedByE->Record().Code) + " -> " + theAffectsE->Record().Code;
    ThrowErr(BRErrObj::RULE_VIOLATION, MSG_RESETS_EACH_OTHER, thePair.c_str());
}

void BRSetupClass::BeforePost()
{
    MCTRACE("BRSetupClass::BeforePost");
    // The count is derived on each post, so whatever value the record held is overwritten. A new
    // class cannot have setups yet and starts at 0.
    Record().StateCount = Saved() != nullptr ? CountSetups() : 0;
    StoreAsDuration(Record().DefDuration);
    StoreAsDuration(Record().ResetDuration);
}

// The setups of the class as the session sees them: a setup moved into the
// class or deleted in the open transaction counts as it stands now.
std::int32_t BRSetupClass::CountSetups()
{
    // The condition selects by this class's ID, and each matching setup is visited once, so the
    // cost of saving a class grows with its number of setups.
    BRIterator<BRSetup> theSetups(GetDBConnect());
    theSetups.itsCondition = DBCondition("M_SETUP.SETUPCLASSID");
    theSetups.itsCondition.EqualID(GetID());
    std::int32_t theCount = 0;
    while (theSetups.Next())
        ++theCount;
    return theCount;
}

// Writing the class resets.

void BRSetupClass::AfterPost()
{
    MCTRACE("BRSetupClass::AfterPost");
    RewriteClassResets();
    BRNotedCodeRecord::AfterPost();
}

// A list that was read, changed or cleared replaces every row that names the
// class; a list never read leaves the rows as they are.
void BRSetupClass::RewriteClassResets()
{
    // An empty list alone does not show that the rows should go. If two resets were read and both
    // removed, the list is empty but has deleted elements, so the rewrite goes on and deletes
    // their rows.
    if (!itsClassResetList.IsCleared() && itsClassResetList.Elements().empty()
        && !itsClassResetList.HasDeletedElements())
        return;
    // The old rows have to go before the elements are posted, or the resets that were kept would
    // be stored twice.
    if (!DeleteChildren<ClassReset>(GetDBConnect(), ClassResetRows(), BRCascade::EXTERNAL))
        MCASSERTTEXT("theRows.DeleteAll()");
    // The elements themselves are posted, including those in which this class is the affecting
    // side, since the delete above took these rows as well.
    for (const MCEnvelope<BRAPIObj>& theResetE : itsClassResetList.Elements())
        static_cast<ClassReset&>(*theResetE.GetPtr()).Post();
}

// Texts.

void BRSetupClass::SetErrorHint()
{
    MCTRACE("BRSetupClass::SetErrorHint()");
    FormatErrorHint(MSG_OBJECT_TYPE, "%s", Record().Code);
}

void BRSetupClass::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRSetupClass::GetObjectInfoToLog");
    prmText = Record().Code;
}
