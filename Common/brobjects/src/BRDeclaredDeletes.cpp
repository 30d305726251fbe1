/*
 * Carries out what the registered types declare should happen to child rows when their parent is
 * deleted. The column relations of all child types are turned once into a map from parent type to
 * ordered steps, and RunDeclaredDeleteSteps runs the steps for one object. A step either refuses
 * the delete or removes the children its columns select. Children in generic tables may have steps
 * of their own, so RunStepsOfChildRows and RunDeleteSteps call each other down the levels, and the
 * deepest rows go first.
 */
#include "BRDeclaredDeletes.h"

#include "BRBaseDeleteIterator.h"
#include "BRBaseMemIterator.h"
#include "BRCascadeDelete.h"
#include "BRErrorHintScope.h"
#include "BRObjectTypeRegistry.h"
#include "MCOREdebug.h"

#include <algorithm>
#include <map>

namespace {
using BRDeleteStepMap = std::map<BRObjectType, std::vector<BRDeleteStep>>;

// Two columns of one child that name one parent make one step, their rows
// selected together.
void AddDeleteStep(std::vector<BRDeleteStep>& prmSteps, const BRObjectTypeEntry& prmChild,
             const BRColumnRelation& prmRelation)
{
    // Two columns of one child at step 3 with the same action give one step with two columns,
    // which keeps the message of the first. A different child or action at the same number breaks
    // the rule asserted below.
    for (BRDeleteStep& theStep : prmSteps) {
        if (theStep.itsDelete.itsStep != prmRelation.itsDelete.itsStep)
            continue;
        if (theStep.itsChildP == &prmChild && theStep.itsDelete.itsAction == prmRelation.itsDelete.itsAction) {
            theStep.itsColumns.push_back(prmRelation.itsColumn);
            return;
        }
        MCASSERTTEXT("one child type and one action at each step of a parent's delete");
    }
    // The step keeps the address of the registry's entry, so that entry must live as long as the
    // step.
    prmSteps.push_back({&prmChild, {prmRelation.itsColumn}, prmRelation.itsDelete});
}

// Turns the declarations around: each child names its parents, while a delete needs the children
// of a parent.
BRDeleteStepMap GatherDeleteSteps()
{
    BRDeleteStepMap theSteps;
    for (const auto& theItem : GetObjectTypeMap()) {
        const BRObjectTypeEntry& theChild = theItem.second;
        if (theChild.itsRelationsP == nullptr)
            continue;
        for (const BRColumnRelation& theRelation : theChild.itsRelationsP()) {
            const BRObjectTypeEntry* theParentP = FindObjectTypeEntry(theRelation.itsParentType);
            if (theParentP == nullptr)
                MCASSERTTEXT("the type whose delete a column row declares is registered");
            else
                AddDeleteStep(theSteps[theParentP->itsType], theChild, theRelation);
        }
    }
    // Steps run in ascending itsStep. A REFUSE placed after a cascade is therefore tested only
    // when the cascade has already run.
    for (auto& theItem : theSteps)
        std::ranges::stable_sort(theItem.second, {}, [](const BRDeleteStep& prmStep) {
            return prmStep.itsDelete.itsStep;
        });
    return theSteps;
}

// The parents whose children a run of steps selects: one object, or the rows
// of a generic table, which have no delete of their own to run their steps.
struct BRDeletedParents {
    std::vector<SQLNullableLong> itsIDs;
    bool itsAreRows = false;
};

// Builds one condition for all columns of the step: columns A and B with parent 7 give A equal to
// 7 or B equal to 7. Both the columns and the IDs must hold at least one element, as front() is
// taken of each.
DBCondition SelectingChildren(const BRDeleteStep& prmStep, const BRDeletedParents& prmParents)
{
    const auto theNaming = [&prmParents](const char* prmColumnP) {
        DBCondition theOne{MCString(prmColumnP)};
        if (prmParents.itsAreRows)
            theOne.InIDs(prmParents.itsIDs);
        else
            theOne.EqualID(prmParents.itsIDs.front());
        return theOne;
    };
    DBCondition theCondition = theNaming(prmStep.itsColumns.front());
    for (std::size_t theIndex = 1; theIndex < prmStep.itsColumns.size(); ++theIndex)
        theCondition.Or(theNaming(prmStep.itsColumns[theIndex]));
    return theCondition;
}

// Asks the database for each pair of column and ID and stops at the first hit; two columns and
// three IDs take at most six queries.
bool IsParentNamed(const BRDeleteStep& prmStep, const BRDeletedParents& prmParents, DatabaseConnection* prmConnectP)
{
    return std::ranges::any_of(prmStep.itsColumns, [&](const char* prmColumnP) {
        return std::ranges::any_of(prmParents.itsIDs, [&](const SQLNullableLong& prmID) {
            return BRDBBaseObj::FkIDExist(prmStep.itsChildP->itsTableName, prmColumnP, prmID, prmConnectP);
        });
    });
}

// Declared ahead because RunStepsOfChildRows below needs it, and it reaches that function again
// through RunDeleteStep.
void RunDeleteSteps(BRDBBaseObj& prmDeleted, const std::vector<BRDeleteStep>& prmSteps, const BRDeletedParents& prmParents);

// Rows of a generic table take first the rows that their own children's steps
// name, by the list of their IDs.
void RunStepsOfChildRows(BRDBBaseObj& prmDeleted, BRBaseDeleteIterator& prmChildren, const BRObjectType& prmChildType)
{
    // The descent ends at a type without steps or a level without rows. Children of a business
    // type are left out, since the rows handled here are those without a delete of their own.
    const std::vector<BRDeleteStep>& theSteps = DeclaredDeleteSteps(prmChildType);
    if (theSteps.empty() || prmChildren.IsBusinessType())
        return;
    BRDeletedParents theRows{.itsIDs = {}, .itsAreRows = true};
    BRBaseMemIterator theIterator(prmChildType, prmDeleted.GetDBConnect());
    theIterator.itsCondition = prmChildren.itsCondition;
    // All IDs are read before any deeper step runs, so the iteration is over when deleting starts.
    // If rows 4 and 5 match, their children are selected by the list (4, 5).
    while (theIterator.Next())
        theRows.itsIDs.push_back((*theIterator)->GetID());
    if (!theRows.itsIDs.empty())
        RunDeleteSteps(prmDeleted, theSteps, theRows);
}

// Runs one step for the given parents. REFUSE only looks and throws, while the cascades delete the
// rows chosen by SelectingChildren.
void RunDeleteStep(BRDBBaseObj& prmDeleted, const BRDeleteStep& prmStep, const BRDeletedParents& prmParents)
{
    using Action = BRParentDelete::Action;
    DatabaseConnection* theConnectP = prmDeleted.GetDBConnect();
    if (prmStep.itsDelete.itsAction == Action::REFUSE) {
        if (IsParentNamed(prmStep, prmParents, theConnectP))
            prmDeleted.ThrowErr(BRErrObj::RULE_VIOLATION, prmStep.itsDelete.itsMessage);
        return;
    }
    BRBaseDeleteIterator theChildren(prmStep.itsChildP->itsType, theConnectP);
    theChildren.itsCondition = SelectingChildren(prmStep, prmParents);
    switch (prmStep.itsDelete.itsAction) {
    case Action::CASCADE_INTERNAL:
        if (!theChildren.InternalDeleteAll())
            MCASSERTTEXT("theChildren.InternalDeleteAll()");
        break;
    case Action::CASCADE_EXTERNAL:
        DeleteRowsWithTheirChildren(prmDeleted, prmStep.itsChildP->itsType, theChildren.itsCondition);
        break;
    case Action::CASCADE_OR_REFUSE:
        // Grandchildren must go first, or they would still refer to the rows deleted next.
        RunStepsOfChildRows(prmDeleted, theChildren, prmStep.itsChildP->itsType);
        // One child that cannot be deleted is enough to refuse the parent, so going on after it
        // would serve nothing.
        theChildren.SetStopOnFirstError(true);
        if (!theChildren.DeleteAll())
            RefuseForChildren(prmDeleted, theChildren, prmStep.itsChildP->itsTableName);
        break;
    default:
        break;
    }
}

void RunDeleteSteps(BRDBBaseObj& prmDeleted, const std::vector<BRDeleteStep>& prmSteps, const BRDeletedParents& prmParents)
{
    for (const BRDeleteStep& theStep : prmSteps)
        RunDeleteStep(prmDeleted, theStep, prmParents);
}
} // namespace

const std::vector<BRDeleteStep>& DeclaredDeleteSteps(const BRObjectType& prmParentType)
{
    // Built at the first call and kept until the program ends, so references to its steps stay
    // valid, but types registered after that call are not seen.
    static const BRDeleteStepMap theSteps = GatherDeleteSteps();
    static const std::vector<BRDeleteStep> theNone;
    const auto theFound = theSteps.find(prmParentType);
    return theFound != theSteps.end() ? theFound->second : theNone;
}

// Removes the selected rows of a type after the rows that their own steps name. prmOwner supplies
// the connection and is the object on which a refusal further down is raised.
void DeleteRowsWithTheirChildren(BRDBBaseObj& prmOwner, const BRObjectType& prmType, const DBCondition& prmCondition)
{
    BRBaseDeleteIterator theRows(prmType, prmOwner.GetDBConnect());
    theRows.itsCondition = prmCondition;
    RunStepsOfChildRows(prmOwner, theRows, prmType);
    theRows.DeleteAll();
}

void RunDeclaredDeleteSteps(BRBaseObj& prmParent)
{
    // A parent never saved has no children, and a condition on its null ID
    // would select every row whose key is empty.
    if (prmParent.GetID().IsNull())
        return;
    const std::vector<BRDeleteStep>& theSteps = DeclaredDeleteSteps(prmParent.GetObjectType());
    if (theSteps.empty())
        return;
    // A named object, so that it lasts until all steps have run.
    const BRErrorHintScope theHint(prmParent);
    // itsAreRows stays false, so children are selected by equality with this single ID.
    RunDeleteSteps(prmParent, theSteps, {.itsIDs = {prmParent.GetID()}});
}
