/*
 * Runs a query for one object type and turns its rows into objects. AllocateWorkingObject has to
 * come first; Execute binds that working object's fields to the query, so each fetch overwrites
 * the one object. FetchNext passes over rows the session has deleted, and dereferencing then picks
 * what to hand out: the manager's live object, a loaded one, the working object itself or a copy.
 * Max and MaxDate run a statement of their own and leave the row position alone.
 */
#include "BRBaseDBIterator.h"

#include "BRBaseObj.h"
#include "BRObjectMgr.h"
#include "MCOREdebug.h"
#include "SQLSelectStatement.h"

namespace {
constexpr std::int32_t ROWS_PER_BLOCK = 25;
} // namespace

BRBaseDBIterator::BRBaseDBIterator(const BRObjectType& prmObjectType, DatabaseConnection* prmDBConnectP)
    : BRIteratorAccess(prmDBConnectP), itsQuery(prmDBConnectP), itsObjectType(prmObjectType)
{
}

// Must succeed before Execute, which refuses to run without a working object. An object that is
// not a BRDBBaseObj is not kept, because later code uses static_cast to that class.
void BRBaseDBIterator::AllocateWorkingObject()
{
    MCTRACE("BRBaseDBIterator::AllocateWorkingObject()");
    MCASSERT(workObjE.IsNull());
    MCEnvelope<BRAPIObj> theObjE = CreateNewObject();
    if (!theObjE.IsNull() && theObjE->IsKindOfBRDBBaseObj())
        workObjE = theObjE;
    MCASSERT(!workObjE.IsNull());
}

MCEnvelope<BRAPIObj> BRBaseDBIterator::CreateNewObject()
{
    MCTRACE("BRBaseDBIterator::CreateNewObject()");
    // An object source, when set, decides how both the working object and the row copies are
    // built; BRBaseMemIterator sets itself here.
    if (itsObjectSourceP != nullptr)
        return itsObjectSourceP->CreateNewObject();
    return BRAPIObj::ConstructNewObject(itsObjectType, itsDBConnectP);
}

bool BRBaseDBIterator::Execute()
{
    MCTRACE("BRBaseDBIterator::Execute()");
    MCASSERT(!isExecuted && !workObjE.IsNull());
    currentObjE = MCEnvelope<BRAPIObj>();
    if (isExecuted != 0 || workObjE.IsNull())
        return false;
    MCASSERT(workObjE->IsKindOfBRDBBaseObj());
    auto& theWork = static_cast<BRDBBaseObj&>(*workObjE.GetPtr());
    // Binds the working object's members as the query's output, so this has to come before the
    // query is executed.
    theWork.MapPAllFields(itsQuery, true);
    const char* theTableP = theWork.GetTableName();
    // A FROM list that the caller wrote stays as it is.
    if (itsQuery.GetTableList().Find(theTableP) == MCNPOS)
        itsQuery.AddTable(theTableP);
    itsQuery.Execute(ROWS_PER_BLOCK);
    return true;
}

bool BRBaseDBIterator::FetchNext()
{
    MCTRACE("BRBaseDBIterator::FetchNext()");
    // The copy kept for the previous row must go first, or dereferencing would hand it out again
    // for the new row.
    currentObjE = MCEnvelope<BRAPIObj>();
    while (itsQuery.Fetch()) {
        if (!IsDeletedInSession())
            return true;
    }
    return false;
}

BRObjectMgr& BRBaseDBIterator::Manager() const
{
    BRObjectMgr* theMgrP = BRBaseObj::GetCacheMgr(itsDBConnectP);
    MCASSERT(theMgrP != nullptr);
    return *theMgrP;
}

// While the manager looks objects up, objects deleted in the session count as present.
bool BRBaseDBIterator::IsDeletedInSession()
{
    if (bIgnoreRAM != 0)
        return false;
    BRObjectMgr& theMgr = Manager();
    if (theMgr.IsInLookup())
        return false;
    auto& theWork = static_cast<BRDBBaseObj&>(*workObjE.GetPtr());
    if (theWork.GetObjectModificationState() == BRDBBaseObj::DELETED)
        return true;
    return theWork.IsIDBased() && !theWork.GetID().IsNull()
           && theMgr.IsObjectDeleted(itsObjectType, theWork.GetID().Value());
}

MCEnvelope<BRAPIObj> BRBaseDBIterator::FindLiveObject()
{
    BRObjectMgr& theMgr = Manager();
    // The earlier flag is put back rather than cleared, so a lookup nested in another one does not
    // end the outer one's lookup state.
    const bool theWasInLookup = theMgr.IsInLookup();
    theMgr.SetInLookup(true);
    MCEnvelope<BRAPIObj> theFoundE;
    if (static_cast<BRDBBaseObj&>(*workObjE.GetPtr()).IsIDBased())
        theFoundE = theMgr.FindObject(itsObjectType, workObjE->GetID().Value());
    else
        theFoundE = theMgr.FindEqualObject(workObjE);
    theMgr.SetInLookup(theWasInLookup);
    return theFoundE;
}

MCEnvelope<BRAPIObj> BRBaseDBIterator::operator*()
{
    MCTRACE("BRBaseDBIterator::operator*()");
    MCASSERT(!workObjE.IsNull());
    // Only copies are kept in currentObjE, so dereferencing twice on one row gives the same copy
    // and adds it to the manager once.
    if (!currentObjE.IsNull())
        return currentObjE;
    if (bIgnoreRAM == 0) {
        MCEnvelope<BRAPIObj> objE = FindLiveObject();
        if (!objE.IsNull()) {
            MCASSERT(!objE.IsNull() && objE->GetObjectType() == itsObjectType);
            MCASSERT(objE.GetPtr() != workObjE.GetPtr());
            return objE;
        }
    }
    const bool theIsBusinessObject = workObjE->IsKindOfBRBaseObj();
    if (theIsBusinessObject && itsFetchMode == FETCH_LOADED_OBJECT) {
        const MCEnvelope<BRAPIObj> retE = Manager().LoadObject(itsObjectType, workObjE->GetID(), true, true);
        MCASSERT(!retE.IsNull());
        return retE;
    }
    // This hands out the working object itself: its contents change with the next fetch, so a
    // caller cannot keep it as a record of this row.
    if (theIsBusinessObject && itsFetchMode == FETCH_WORKING_OBJECT)
        return workObjE;
    const MCEnvelope<BRAPIObj> retE = CopyOfRow();
    // A row read past the object manager stays out of it: it would take the
    // place of the session's own object of that ID, and its changes or
    // delete with it.
    if (theIsBusinessObject && itsFetchMode == FETCH_NEW_OBJECT && bIgnoreRAM == 0) {
        MCASSERT(retE->IsKindOfBRBaseObj());
        Manager().AddObject(retE, false, false);
    }
    currentObjE = retE;
    return retE;
}

// A new object holding the current row, unchanged and stored.
MCEnvelope<BRAPIObj> BRBaseDBIterator::CopyOfRow()
{
    const MCEnvelope<BRAPIObj> retE = CreateNewObject();
    MCASSERT(!retE.IsNull() && retE->IsKindOfBRDBBaseObj() && retE->GetObjectType() == itsObjectType);
    workObjE->ResetVectorChanges(true);
    workObjE->CloneInto(retE, true);
    auto& theCopy = static_cast<BRDBBaseObj&>(*retE.GetPtr());
    // Set after cloning, so these values stand whatever state CloneInto carried over.
    theCopy.SetObjectModificationState(BRDBBaseObj::UNCHANGED, false);
    theCopy.SetExistsInDB(true);
    return retE;
}

MCString BRBaseDBIterator::TableName()
{
    if (!workObjE.IsNull())
        return static_cast<BRDBBaseObj&>(*workObjE.GetPtr()).GetTableName();
    return BRDBBaseObj::GetTableNameFromObjectType(itsObjectType);
}

// Only the WHERE text is taken over from itsQuery; the FROM list here holds just this type's
// table. A prmColumn of M_BOMITEM.QTY is selected as MAX(M_BOMITEM.QTY).
template <class Bind>
bool BRBaseDBIterator::SelectMax(const MCString& prmColumn, Bind prmBind)
{
    MCString theResultColumn("MAX(");
    theResultColumn += prmColumn;
    theResultColumn += ")";
    SQLSelectStatement theSelect(itsDBConnectP);
    prmBind(theSelect, theResultColumn.CStr());
    theSelect.AddTable(TableName());
    theSelect.GetWhereText() = static_cast<const MCString&>(itsQuery.GetWhereText());
    theSelect.Execute();
    return theSelect.Fetch();
}

std::int32_t BRBaseDBIterator::Max(const MCString& prmColumn)
{
    MCTRACE("BRBaseDBIterator::Max()");
    // In SQL, MAX over no rows still returns one row, holding NULL, so a successful fetch does not
    // prove that a value was found.
    static const std::int32_t theNullValue = 0;
    std::int32_t theMax = 0;
    const bool theFound = SelectMax(prmColumn, [&theMax](SQLSelectStatement& prmSelect, const char* prmColumnP) {
        prmSelect.BindInt(prmColumnP, &theMax, &theNullValue);
    });
    return theFound ? theMax : 0;
}

std::time_t BRBaseDBIterator::MaxDate(const MCString& prmColumn)
{
    MCTRACE("BRBaseDBIterator::MaxDate()");
    std::time_t theMax = 0;
    const bool theFound = SelectMax(prmColumn, [&theMax](SQLSelectStatement& prmSelect, const char* prmColumnP) {
        prmSelect.BindTime(prmColumnP, &theMax);
    });
    return theFound ? theMax : 0;
}
