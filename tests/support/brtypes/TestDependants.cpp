/*
 * Collects an owner's dependants from two sources and merges them. The object manager is asked
 * first for the objects whose owner column matches. Then the IDs of the stored rows are read by
 * SQL, each is loaded through the same manager, and objects not yet in the list are added at its
 * end.
 */
#include "TestDependants.h"

#include "BRObjectMgr.h"
#include "DBCondition.h"
#include "SQLSelectStatement.h"
#include "SQLTextBuilders.h"

#include <algorithm>
#include <string>

namespace {

std::vector<std::int32_t> StoredIDs(BRBaseObj& prmOwner, const char* prmTableP, const char* prmIdentityColumnP,
                                    const char* prmOwnerColumnP)
{
    // Each Fetch writes the row's ID into this variable, so it must outlive the select and be
    // copied out before the next Fetch.
    SQLNullableLong theID;
    SQLSelectStatement theSelect(prmOwner.GetDBConnect());
    theSelect.BindNullableLong(prmIdentityColumnP, &theID);
    theSelect.AddTable(prmTableP);
    SQLAppendText(theSelect.GetWhereText(), prmOwnerColumnP);
    SQLAppendText(theSelect.GetWhereText(), " = ");
    SQLAppendLong(theSelect.GetWhereText(), prmOwner.GetID().Value());
    theSelect.Execute();
    std::vector<std::int32_t> theIDs;
    while (theSelect.Fetch())
        theIDs.push_back(theID.Value());
    return theIDs;
}

} // namespace

std::vector<MCEnvelope<BRAPIObj>> LiveDependants(BRBaseObj& prmOwner, const BRObjectType& prmType,
                                                 const char* prmTableP, const char* prmIdentityColumnP,
                                                 const char* prmOwnerColumnP)
{
    BRObjectMgr* theMgrP = BRBaseObj::GetCacheMgr(prmOwner.GetDBConnect());
    DBCondition theCondition{MCString(prmOwnerColumnP)};
    theCondition.EqualID(prmOwner.GetID());
    std::vector<MCEnvelope<BRAPIObj>> theDependants;
    theMgrP->GetObjects(theDependants, prmType, theCondition);
    // StoredIDs has read all its rows before the loop starts, so no load runs in the middle of
    // that fetch.
    for (const std::int32_t theID : StoredIDs(prmOwner, prmTableP, prmIdentityColumnP, prmOwnerColumnP)) {
        const MCEnvelope<BRAPIObj> theObjE = theMgrP->LoadObject(prmType, SQLNullableLong(theID), true, true);
        // Objects are compared by pointer: if the manager gave A and B and a stored row loads as B
        // again, B is not added twice.
        const bool theHeld = std::any_of(theDependants.begin(), theDependants.end(),
                                         [&theObjE](const MCEnvelope<BRAPIObj>& prmHeldE) {
                                             return prmHeldE.GetPtr() == theObjE.GetPtr();
                                         });
        if (!theObjE.IsNull() && !theHeld)
            theDependants.push_back(theObjE);
    }
    return theDependants;
}
