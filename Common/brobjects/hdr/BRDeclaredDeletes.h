// A parent's delete as the column rows of its children declare it
// (References with a BRParentDelete): the steps are gathered from every
// registered type once, the first time a delete asks, and run before the
// parent's BeforeDelete, which keeps only what goes beyond them. A parent
// whose children declare nothing keeps its hand-written delete unchanged.
#ifndef BRDECLAREDDELETES_H
#define BRDECLAREDDELETES_H

#include "BRObjectType.h"
#include "DBCondition.h"
#include "BRParentDelete.h"

#include <vector>

class BRBaseObj;
class BRDBBaseObj;
struct BRObjectTypeEntry;

// One step of a parent's delete: the child type, its columns that name the
// parent (a row naming it through any of them counts), and what it does.
struct BRDeleteStep {
    const BRObjectTypeEntry* itsChildP;
    std::vector<const char*> itsColumns;
    BRParentDelete itsDelete;
};

// The steps of the type's delete in their order; empty when no child declares one.
const std::vector<BRDeleteStep>& DeclaredDeleteSteps(const BRObjectType& prmParentType);

// The rows of a generic table that the condition selects, each after the rows
// that the steps declared for its type name; a refused row stays. For the
// post of an owner that removes such rows, or a row's own delete.
void DeleteRowsWithTheirChildren(BRDBBaseObj& prmOwner, const BRObjectType& prmType, const DBCondition& prmCondition);

// Runs the steps of the object's delete inside the delete's scope, under the
// object's error hint: a refusal raises its error.
void RunDeclaredDeleteSteps(BRBaseObj& prmParent);

#endif
