// The delete of a parent's children inside the parent's scope, where a column
// row cannot say it: a save that writes a list again, or a delete that
// depends on the client or on work between its cascades:
//   DeleteChildren<SetupDuration>(*this, "M_SETUPDURATION.SETUPFROMID", BRCascade::EXTERNAL);
#ifndef BRCASCADEDELETE_H
#define BRCASCADEDELETE_H

#include "BRAPIObj.h"
#include "BRDBBaseObj.h"
#include "BRDeleteIterator.h"
#include "BRErrObj.h"
#include "DBCondition.h"
#include "MCOREdebug.h"

enum class BRCascade {
    // Each child through InternalDelete: the first refusal passes to the
    // parent's hook and refuses the parent's delete or post with it.
    INTERNAL,
    // Each child through its own delete, rows of a generic table by their
    // condition: a refused child stays and the parent goes on.
    EXTERNAL,
};

// The objects of T that the condition selects. True when every one was
// deleted; an EXTERNAL refusal is only reported here.
template <BRIterableType T>
bool DeleteChildren(DatabaseConnection* prmDBConnectP, const DBCondition& prmCondition, BRCascade prmCascade)
{
    BRDeleteIterator<T> theChildren(prmDBConnectP);
    theChildren.itsCondition = prmCondition;
    if (prmCascade == BRCascade::EXTERNAL)
        return theChildren.DeleteAll();
    // Only business objects have an InternalDelete.
    if (!theChildren.InternalDeleteAll())
        MCASSERTTEXT("theChildren.InternalDeleteAll()");
    return true;
}

// The objects of T whose foreign-key column holds the parent's ID.
template <BRIterableType T>
bool DeleteChildren(const BRAPIObj& prmParent, const char* prmForeignKeyP, BRCascade prmCascade)
{
    return DeleteChildren<T>(prmParent.GetDBConnect(), DBCondition(prmForeignKeyP).EqualID(prmParent.GetID()),
                             prmCascade);
}

// Refuses the parent's delete or post for children that a delete left: with
// the text of the first refusal, or the children's table when none has one.
[[noreturn]] inline void RefuseForChildren(BRDBBaseObj& prmParent, const BRBaseDeleteIterator& prmChildren,
                                           const char* prmTableP)
{
    BRErrObj theError;
    theError.SetCode(BRErrObj::RULE_VIOLATION);
    theError.SetText(prmChildren.GetErrors().empty() ? MCString(prmTableP) : prmChildren.GetErrors().front());
    prmParent.ThrowErr(theError);
}

// The objects of T that the condition selects, each through its own delete,
// where no child may be left naming the parent: the first refusal refuses the
// parent's delete or post with its text.
template <BRIterableType T>
void DeleteChildrenOrRefuse(BRDBBaseObj& prmParent, const DBCondition& prmCondition)
{
    BRDeleteIterator<T> theChildren(prmParent.GetDBConnect());
    theChildren.itsCondition = prmCondition;
    theChildren.SetStopOnFirstError(true);
    if (!theChildren.DeleteAll())
        RefuseForChildren(prmParent, theChildren, T::TABLE_NAME);
}

#endif
