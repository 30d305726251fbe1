/*
 * Keeps one session's objects in a cache by type and ID, loads missing ones, gives out identities
 * and writes changes. SaveAll first writes the updates that must precede deletes, then the deletes
 * with children first, then inserts and updates with parents first; a type passes through
 * SaveType, WriteObjects and a TypeWriter. bInLookup decides whether objects marked deleted are
 * visible, currentSpecialState which objects a pass takes. OnDatabaseCommit and OnDatabaseRollback
 * bring object states and reserved IDs in line with the outcome of the transaction.
 */
#include "BRObjectMgr.h"

#include "BRBaseObj.h"
#include "BRClientContext.h"
#include "BRHandledObjects.h"
#include "BRLookupStatements.h"
#include "BRObjectLogWriter.h"
#include "BRObjectTypeRegistry.h"
#include "BRRenewedIdentities.h"
#include "BRStillReferenced.h"
#include "BRTableGraph.h"
#include "BRTypeArrayWriter.h"
#include "DBCondition.h"
#include "DBTransaction.h"
#include "DatabaseConnection.h"
#include "MCOREclib.h"
#include "MCOREdebug.h"
#include "SQLNullableLong.h"
#include "SQLArrayInsert.h"
#include "SQLArrayUpdate.h"
#include "SQLBindingBuilders.h"
#include "SQLException.h"
#include "SQLSelectStatement.h"
#include "SQLTextBuilders.h"
#include "SQLTransaction.h"

#include <algorithm>
#include <utility>
#include <memory>
#include <optional>

namespace {
// How many IDs ReserveBlock takes from the sequence at once; the larger block is for
// IsZQVClient().
constexpr std::int32_t BLOCK_SIZE = 50;
constexpr std::int32_t ZQV_BLOCK_SIZE = 500;
constexpr std::int32_t TABLE_NAME_BUFFER_SIZE = 51;

using TypeOrders = std::map<BRObjectType, std::vector<BRObjectType>>;

// Built once per type and process.
TypeOrders& ParentsFirstCache()
{
    static TypeOrders theCache;
    return theCache;
}

TypeOrders& ChildrenFirstCache()
{
    static TypeOrders theCache;
    return theCache;
}

bool Holds(const std::vector<BRObjectType>& prmTypes, const BRObjectType& prmType)
{
    return std::find(prmTypes.begin(), prmTypes.end(), prmType) != prmTypes.end();
}

BRBaseObj* AsBaseObj(const MCEnvelope<BRAPIObj>& prmObjE)
{
    return prmObjE->IsKindOfBRBaseObj() ? static_cast<BRBaseObj*>(prmObjE.GetPtr()) : nullptr;
}

// The log actions M_LOGTABLECFG asks for the table; none in client context 4.
int LoggedActions(const MCEnvelope<BRAPIObj>& prmWorkE, const MCString& prmTable, DatabaseConnection* prmConnectionP)
{
    if (!prmWorkE->IsKindOfBRBaseObj() || BRClientContext::IsZQVClient())
        return 0;
    std::int32_t theActions = 0;
    const std::int32_t theZero = 0;
    SQLSelectStatement theSelect(prmConnectionP);
    theSelect.BindInt("M_LOGTABLECFG.TABLEACTION", &theActions, &theZero);
    theSelect.AddTable("M_LOGTABLECFG");
    SQLAppendText(theSelect.GetWhereText(), "M_LOGTABLECFG.TABLENAME = ");
    SQLAppendBoundString(theSelect.GetWhereText(), prmTable);
    theSelect.Execute();
    // A table without a configuration row logs nothing. The value is a bit mask that
    // TypeWriter::Log tests against one action at a time.
    return theSelect.Fetch() ? theActions : 0;
}

// One commit's rows of one type, through the session's statements: first, in
// the objects' order, the object-log rows and the memo texts; then the deletes,
// the inserts and the updates, each in the objects' order.
class TypeWriter {
public:
    TypeWriter(DatabaseConnection* prmConnectionP, BRTypeArrayWriter& prmArrays, BRObjectLogWriter& prmLog,
               int prmActions)
        : itsConnectionP(prmConnectionP), itsArrays(prmArrays), itsLog(prmLog), itsActions(prmActions)
    {
    }

    // WriteObjects hands over either deleted objects alone or none, so in one call the deletes do
    // not mix with inserts or updates.
    void Write(const std::vector<MCEnvelope<BRAPIObj>>& prmObjects)
    {
        for (const MCEnvelope<BRAPIObj>& theObjE : prmObjects)
            Collect(*BRDBBaseObj::Of(theObjE));
        if (!itsDeletedIDs.empty())
            SQLDeleteWhereIdIn(itsArrays.Table(), itsArrays.WorkObject().GetIdentityColumnName(), itsDeletedIDs,
                               itsConnectionP);
        itsLog.Flush();
        WriteRows(
            itsInserted,
            [this](BRDBBaseObj& prmObj) {
                itsArrays.AddInsert(prmObj);
                // Set when the row is added, before the database has confirmed it. If the
                // transaction fails, OnDatabaseRollback goes back to the state WriteObjects noted
                // beforehand.
                prmObj.SetExistsInDB(true);
            },
            &BRTypeArrayWriter::FlushInserts, &BRTypeArrayWriter::InsertsWritten);
        WriteRows(
            itsUpdated,
            [this](BRDBBaseObj& prmObj) {
                itsArrays.AddUpdate(prmObj);
                prmObj.SetObjectModificationState(BRDBBaseObj::UNCHANGED, false);
            },
            &BRTypeArrayWriter::FlushUpdates, &BRTypeArrayWriter::UpdatesWritten);
    }

    // The object whose row the database refused, where it said which; else null.
    const BRDBBaseObj* Refused() const { return itsRefusedP; }

private:
    template <class AddRow>
    void WriteRows(const std::vector<BRDBBaseObj*>& prmObjects, AddRow prmAddRow, void (BRTypeArrayWriter::*prmFlushP)(),
                   std::int32_t (BRTypeArrayWriter::*prmWrittenP)() const)
    {
        // The array writer is kept between saves and its count runs on, so the difference counts
        // this call's rows. With 200 before, 250 now and refused row 3 of the current block, the
        // object is number 53 of prmObjects.
        const std::int32_t theWrittenBefore = (itsArrays.*prmWrittenP)();
        try {
            for (BRDBBaseObj* theObjP : prmObjects) {
                theObjP->StampModificationDate();
                prmAddRow(*theObjP);
            }
            (itsArrays.*prmFlushP)();
        } catch (const SQLException& prmError) {
            // The rows before the refused block went in, in the objects' order.
            const std::int32_t theRow = (itsArrays.*prmWrittenP)() - theWrittenBefore + prmError.GetRefusedRow();
            // A negative refused row means the database did not say which one; itsRefusedP then
            // stays null and the callers do without it.
            if (prmError.GetRefusedRow() >= 0 && theRow < static_cast<std::int32_t>(prmObjects.size()))
                itsRefusedP = prmObjects[static_cast<std::size_t>(theRow)];
            throw;
        }
    }

    void Collect(BRDBBaseObj& prmObj)
    {
        if (prmObj.GetObjectModificationState() == BRDBBaseObj::DELETED) {
            MCASSERT(!prmObj.GetID().IsNull());
            Log(prmObj, BRBaseObj::LOG_DELETE);
            itsDeletedIDs.push_back(prmObj.GetID().Value());
        } else if (prmObj.ExistsInDB() && prmObj.IsKindOfBRBaseObj()) {
            Log(prmObj, BRBaseObj::LOG_UPDATE);
            prmObj.SaveMemoField();
            itsUpdated.push_back(&prmObj);
        } else {
            // Objects that are not a BRBaseObj come here unless deleted, whatever ExistsInDB says.
            // A BRBaseObj needs its ID before the save.
            MCASSERT(!prmObj.IsKindOfBRBaseObj() || !prmObj.GetID().IsNull());
            Log(prmObj, BRBaseObj::LOG_INSERT);
            prmObj.SaveMemoField();
            itsInserted.push_back(&prmObj);
        }
    }

    void Log(BRAPIObj& prmObj, int prmAction)
    {
        if ((itsActions & prmAction) != 0 && prmObj.IsKindOfBRBaseObj())
            itsLog.Add(static_cast<BRBaseObj&>(prmObj), prmAction);
    }

    DatabaseConnection* itsConnectionP;
    BRTypeArrayWriter& itsArrays;
    BRObjectLogWriter& itsLog;
    int itsActions;
    std::vector<std::int32_t> itsDeletedIDs;
    // Plain pointers into the objects of Write's argument, whose envelopes must therefore outlive
    // this writer's use.
    std::vector<BRDBBaseObj*> itsInserted;
    std::vector<BRDBBaseObj*> itsUpdated;
    const BRDBBaseObj* itsRefusedP = nullptr;
};

// The table of the first declared key whose rows still name one of the
// deleted rows of the parent table; empty when none is found, or when the
// search itself fails.
std::optional<MCString> TableStillReferring(DatabaseConnection* prmSessionP, const MCString& prmParentTable,
                                            const std::vector<std::int32_t>& prmDeletedIDs)
{
    try {
        for (const BRTableKey& theKey : DeclaredTableKeys()) {
            if (theKey.itsColumnP == nullptr || !prmParentTable.IsEqual(theKey.itsParentTable.c_str(), false))
                continue;
            const MCString theTable(theKey.itsTable.c_str());
            for (const std::int32_t theID : prmDeletedIDs) {
                if (BRLookupStatements::HasRowWithID(prmSessionP, theTable, MCString(theKey.itsColumnP), theID))
                    return theTable;
            }
        }
    } catch (const SQLException&) {
        // The search runs while a refused delete is being handled. Its own failure must not
        // replace that error, so it counts as nothing found.
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

BRObjectMgr::~BRObjectMgr() = default;

// Cache and lookups.

bool BRObjectMgr::Clear(bool)
{
    for (auto& [theType, theObjects] : itsCache) {
        for (auto& [theId, theObjE] : theObjects) {
            if (BRBaseObj* theObjP = AsBaseObj(theObjE))
                theObjP->ResetSpecialBehavior();
            theObjE->ResetAttributes();
        }
    }
    itsCache.clear();
    // The code index holds plain pointers to cached objects, so it has to be emptied together with
    // the cache.
    itsCodeIndex.Clear();
    return true;
}

MCEnvelope<BRAPIObj> BRObjectMgr::FindEqualObject(const MCEnvelope<BRAPIObj>& prmObject)
{
    MCASSERT(!prmObject.IsNull() && BRDBBaseObj::Of(prmObject) != nullptr && BRDBBaseObj::Of(prmObject)->IsIDBased());
    return FindObject(prmObject->GetObjectType(), prmObject->GetID().Value());
}

// Looks in the cache, then among the handled objects. A cached object marked deleted ends the
// search with null unless bInLookup is set, so a handled object under the same ID cannot bring it
// back.
MCEnvelope<BRAPIObj> BRObjectMgr::FindObject(const BRObjectType& prmObjectType, std::int32_t prmId)
{
    MCASSERT(!prmObjectType.IsNull());
    const auto theTypeIter = itsCache.find(prmObjectType);
    if (theTypeIter != itsCache.end()) {
        const auto theIter = theTypeIter->second.find(prmId);
        if (theIter != theTypeIter->second.end()) {
            MCASSERT(prmId == theIter->second->GetID().Value());
            if (!bInLookup && BRDBBaseObj::IsMarkedDeleted(theIter->second))
                return {};
            return theIter->second;
        }
    }
    if (prmId == INV_ID)
        return {};
    return BRHandledObjects::FindHandledObject(prmObjectType, prmId, itsDBConnectP);
}

// Searches the cache alone. A condition that fixes the type's indexed code goes through the code
// index; other conditions are tested against the cached objects of the type one by one.
MCEnvelope<BRAPIObj> BRObjectMgr::FindObject(const BRObjectType& prmObjectType, const DBCondition& prmCondition)
{
    MCASSERT(!prmObjectType.IsNull());
    if (const MCString* theCodeP = IndexedCode(prmObjectType, prmCondition)) {
        const std::vector<MCEnvelope<BRAPIObj>> theFoundV = CachedWithCode(prmObjectType, *theCodeP, prmCondition);
        return theFoundV.empty() ? MCEnvelope<BRAPIObj>() : theFoundV.front();
    }
    const auto theTypeIter = itsCache.find(prmObjectType);
    if (theTypeIter == itsCache.end())
        return {};
    for (const auto& [theId, theObjE] : theTypeIter->second) {
        if ((bInLookup || !BRDBBaseObj::IsMarkedDeleted(theObjE)) && prmCondition.Matches(theObjE))
            return theObjE;
    }
    return {};
}

void BRObjectMgr::GetObjects(std::vector<MCEnvelope<BRAPIObj>>& prmRetV, const BRObjectType& prmObjectType,
                             const DBCondition& prmCondition)
{
    MCASSERT(!prmObjectType.IsNull());
    MCASSERT(prmRetV.empty());
    if (const MCString* theCodeP = IndexedCode(prmObjectType, prmCondition)) {
        prmRetV = CachedWithCode(prmObjectType, *theCodeP, prmCondition);
        return;
    }
    std::vector<MCEnvelope<BRAPIObj>> theObjects;
    GetRAMObjects(theObjects, prmObjectType);
    for (const MCEnvelope<BRAPIObj>& theObjE : theObjects) {
        if (prmCondition.Matches(theObjE))
            prmRetV.push_back(theObjE);
    }
}

// Leaves out objects marked deleted even while bInLookup is set, unlike the searches in the cache.
// It appends to prmRetV without clearing it.
void BRObjectMgr::GetPendingObjects(std::vector<MCEnvelope<BRAPIObj>>& prmRetV, const BRObjectType& prmObjectType,
                                    const DBCondition& prmCondition) const
{
    std::vector<MCEnvelope<BRAPIObj>> thePending;
    AppendPendingObjects(thePending);
    for (const MCEnvelope<BRAPIObj>& theObjE : thePending) {
        if (theObjE->GetObjectType() == prmObjectType && !BRDBBaseObj::IsMarkedDeleted(theObjE)
            && prmCondition.Matches(theObjE))
            prmRetV.push_back(theObjE);
    }
}

// Null when the type has no indexed column or the condition gives no text for that column; the
// callers then scan the cache instead.
const MCString* BRObjectMgr::IndexedCode(const BRObjectType& prmObjectType, const DBCondition& prmCondition) const
{
    const MCString* theColumnP = itsCodeIndex.ColumnOf(prmObjectType);
    return theColumnP != nullptr ? prmCondition.EqualTextOf(theColumnP->CStr()) : nullptr;
}

std::vector<MCEnvelope<BRAPIObj>> BRObjectMgr::CachedWithCode(const BRObjectType& prmObjectType, const MCString& prmCode,
                                                              const DBCondition& prmCondition) const
{
    std::vector<MCEnvelope<BRAPIObj>> theFoundV;
    const auto theTypeIter = itsCache.find(prmObjectType);
    if (theTypeIter == itsCache.end())
        return theFoundV;
    for (const BRAPIObj* theCandidateP : itsCodeIndex.Find(prmObjectType, prmCode)) {
        const auto theIter = theTypeIter->second.find(theCandidateP->GetID().Value());
        // The index yields candidates, not answers: one counts just when the cache holds this very
        // object under its ID. The whole condition is tested afterwards, since it may ask for more
        // than the code.
        if (theIter == theTypeIter->second.end() || theIter->second.GetPtr() != theCandidateP)
            continue;
        if ((bInLookup || !BRDBBaseObj::IsMarkedDeleted(theIter->second)) && prmCondition.Matches(theIter->second))
            theFoundV.push_back(theIter->second);
    }
    // Sorted by ID so that the result does not depend on the index's order; FindObject returns the
    // first, which is the lowest ID.
    std::sort(theFoundV.begin(), theFoundV.end(), [](const MCEnvelope<BRAPIObj>& prmLeft, const MCEnvelope<BRAPIObj>& prmRight) {
        return prmLeft->GetID().Value() < prmRight->GetID().Value();
    });
    return theFoundV;
}

bool BRObjectMgr::UnLinkObject(const MCEnvelope<BRAPIObj>&)
{
    return true;
}

void BRObjectMgr::GetRAMObjects(std::vector<MCEnvelope<BRAPIObj>>& prmRetV, const BRObjectType& prmObjectType)
{
    MCASSERT(!prmObjectType.IsNull());
    const auto theTypeIter = itsCache.find(prmObjectType);
    if (theTypeIter == itsCache.end())
        return;
    for (const auto& [theId, theObjE] : theTypeIter->second) {
        if (bInLookup || !BRDBBaseObj::IsMarkedDeleted(theObjE))
            prmRetV.push_back(theObjE);
    }
}

int BRObjectMgr::GetTypesWithDeletedObjects(std::vector<BRObjectType>& prmRetV)
{
    prmRetV.clear();
    for (const auto& [theType, theObjects] : itsCache) {
        if (std::any_of(theObjects.begin(), theObjects.end(),
                        [](const auto& prmEntry) { return BRDBBaseObj::IsMarkedDeleted(prmEntry.second); }))
            prmRetV.push_back(theType);
    }
    return static_cast<int>(prmRetV.size());
}

// Searches memory with bInLookup set, so that an object marked deleted is noticed and answered
// with null instead of being read from the database again; a caller that had set bInLookup itself
// gets it. A null ID gives a fresh object that is neither loaded nor cached. With
// prmBaseObjectsOnly, a type that is no BRBaseObj gives null. What was loaded enters the cache if
// it is a BRBaseObj and prmLink is set.
MCEnvelope<BRAPIObj> BRObjectMgr::LoadObject(const BRObjectType& prmObjectType, const SQLNullableLong& prmId,
                                             bool prmBaseObjectsOnly, bool prmLink)
{
    MCASSERT(!prmObjectType.IsNull());
    if (!prmId.IsNull()) {
        const bool theWasInLookup = bInLookup;
        bInLookup = true;
        MCEnvelope<BRAPIObj> theFoundE = FindObject(prmObjectType, prmId.Value());
        bInLookup = theWasInLookup;
        if (!theFoundE.IsNull() && (theFoundE->IsKindOfBRBaseObj() || !prmBaseObjectsOnly)) {
            if (BRDBBaseObj::IsMarkedDeleted(theFoundE) && !bInLookup)
                return {};
            return theFoundE;
        }
    }
    MCEnvelope<BRAPIObj> theNewE = BRAPIObj::ConstructNewObject(prmObjectType, itsDBConnectP);
    if (theNewE.IsNull() || (prmBaseObjectsOnly && !theNewE->IsKindOfBRBaseObj()))
        return {};
    if (prmId.IsNull())
        return theNewE;
    BRDBBaseObj* theObjP = BRDBBaseObj::Of(theNewE);
    MCASSERT(theObjP != nullptr);
    try {
        if (!theObjP->LoadByID(prmId))
            return {};
    } catch (const BRErrObj& prmError) {
        // A row that is gone counts as not found, like a false from LoadByID; other errors go on
        // to the caller.
        if (prmError.GetCode() == BRErrObj::ROW_GONE)
            return {};
        throw;
    }
    MCASSERT(theNewE->GetID() == prmId);
    if (theNewE->IsKindOfBRBaseObj() && prmLink)
        AddObject(theNewE, false, false);
    return theNewE;
}

MCEnvelope<BRAPIObj> BRObjectMgr::LoadObjectDeletedToo(const BRObjectType& prmObjectType, const SQLNullableLong& prmId)
{
    // With the flag set, LoadObject returns an object marked deleted too. Both ways out restore
    // the former value, so nested look-ups keep theirs.
    const bool theWasInLookup = std::exchange(bInLookup, true);
    try {
        MCEnvelope<BRAPIObj> theFoundE = LoadObject(prmObjectType, prmId, false, true);
        bInLookup = theWasInLookup;
        return theFoundE;
    } catch (...) {
        bInLookup = theWasInLookup;
        throw;
    }
}

// Enters the object under its type and ID, replacing another object there, and returns true just
// when the place was empty. An object without an ID cannot be cached. With prmInTransaction the
// innermost open scope also records it, as new or as a copy of its present state.
bool BRObjectMgr::AddObject(const MCEnvelope<BRAPIObj>& prmObjE, bool prmIsNew, bool prmInTransaction)
{
    if (prmObjE.IsNull() || prmObjE->GetID().IsNull())
        return false;
    const BRObjectType theType = prmObjE->GetObjectType();
    MCASSERT(!theType.IsNull());
    auto& theSlotE = itsCache[theType][prmObjE->GetID().Value()];
    const bool theWasAbsent = theSlotE.IsNull();
    // The index points to the object being replaced, so its entry must go while the slot still
    // holds that object.
    if (!theWasAbsent && theSlotE.GetPtr() != prmObjE.GetPtr())
        itsCodeIndex.Remove(*theSlotE.GetPtr());
    theSlotE = prmObjE;
    itsCodeIndex.Enter(*prmObjE.GetPtr());
    if (prmInTransaction) {
        if (DBTransaction* theScopeP = DBTransaction::FindInnermost(BRDBBaseObj::Of(prmObjE)->GetDBConnect())) {
            if (prmIsNew)
                theScopeP->AddNewObject(prmObjE);
            else
                theScopeP->SaveObjectCopy(prmObjE);
        }
    }
    return theWasAbsent;
}

bool BRObjectMgr::RemoveObject(const BRObjectType& prmObjectType, std::int32_t prmId)
{
    MCASSERT(prmId != INV_ID);
    const auto theTypeIter = itsCache.find(prmObjectType);
    if (theTypeIter == itsCache.end())
        return false;
    const auto theIter = theTypeIter->second.find(prmId);
    if (theIter == theTypeIter->second.end())
        return false;
    // This copy of the envelope keeps the object at hand after its cache entry is erased, for the
    // steps below.
    const MCEnvelope<BRAPIObj> theObjE = theIter->second;
    theTypeIter->second.erase(theIter);
    itsCodeIndex.Remove(*theObjE.GetPtr());
    if (BRBaseObj* theObjP = AsBaseObj(theObjE))
        theObjP->ResetSpecialBehavior();
    theObjE->ResetAttributes();
    return true;
}

int BRObjectMgr::GetObjectTypes(std::vector<BRObjectType>& prmRetV) const
{
    prmRetV.clear();
    for (const auto& [theType, theObjects] : itsCache)
        prmRetV.push_back(theType);
    return static_cast<int>(prmRetV.size());
}

bool BRObjectMgr::HoldsObject(const BRAPIObj& prmObj) const
{
    const auto theTypeIter = itsCache.find(prmObj.GetObjectType());
    if (theTypeIter == itsCache.end())
        return false;
    const auto theIter = theTypeIter->second.find(prmObj.GetID().Value());
    return theIter != theTypeIter->second.end() && theIter->second.GetPtr() == &prmObj;
}

// Enters the object's present code in the index. An object the cache does not hold is ignored, so
// the index gains no pointer that removing a cache entry would leave behind.
void BRObjectMgr::RefreshCode(BRAPIObj& prmObj)
{
    if (HoldsObject(prmObj))
        itsCodeIndex.Enter(prmObj);
}

bool BRObjectMgr::IsObjectDeleted(const BRObjectType& prmObjectType, std::int32_t prmId)
{
    const bool theWasInLookup = bInLookup;
    bInLookup = true;
    const MCEnvelope<BRAPIObj> theObjE = FindObject(prmObjectType, prmId);
    bInLookup = theWasInLookup;
    // False both for an object that is not deleted and for an ID that was not found.
    return !theObjE.IsNull() && BRDBBaseObj::IsMarkedDeleted(theObjE);
}

MCString BRObjectMgr::GetObjectTableName(const MCEnvelope<BRAPIObj>& prmObjE)
{
    MCASSERT(!prmObjE.IsNull());
    MCString theTableName;
    if (const BRDBBaseObj* theObjP = BRDBBaseObj::Of(prmObjE))
        theTableName = theObjP->GetTableName();
    else
        MCDEFAULTASSERT();
    MCASSERT(theTableName.Length() > 0);
    return theTableName;
}

MCString BRObjectMgr::GetTypeTableName(const BRObjectType& prmObjType)
{
    MCASSERT(!prmObjType.IsNull());
    MCString theTableName = GetTableNameFromObjectType(prmObjType);
    if (theTableName.Length() == 0)
        theTableName = GetObjectTableName(BRAPIObj::ConstructNewObject(prmObjType, itsDBConnectP));
    return theTableName;
}

// Identities.

SQLNullableLong BRObjectMgr::AssignIdentity(const MCEnvelope<BRAPIObj>& prmObjE, bool prmOnlyWhenMissing)
{
    // A BRBaseObj gets its ID set, and the new ID is returned. Another object has it written to
    // its identity field, and the result is SQLNullableLong(INV_ID) even when a number was
    // assigned. With prmOnlyWhenMissing an existing ID stays.
    MCASSERT(!prmObjE.IsNull());
    if (BRBaseObj* theObjP = AsBaseObj(prmObjE)) {
        if (prmOnlyWhenMissing && !theObjP->GetID().IsNull())
            return SQLNullableLong(INV_ID);
        const SQLNullableLong theId = GetNextID(GetObjectTableName(prmObjE));
        MCASSERT(!theId.IsNull());
        theObjP->SetID(theId);
        return theId;
    }
    BRFieldEntry* theFieldP = prmObjE->SearchIdentityField();
    if (theFieldP == nullptr)
        return SQLNullableLong(INV_ID);
    const std::optional<std::int32_t> theValue = IDFieldValue(*theFieldP);
    MCASSERT(theValue.has_value());
    if (theValue && (!prmOnlyWhenMissing || *theValue == INV_ID))
        SetIDFieldValue(*theFieldP, GetNextID(GetObjectTableName(prmObjE)).Value());
    return SQLNullableLong(INV_ID);
}

// Hands out IDs from the table's block and reserves the next block as soon as the last one is
// used. A first call that reserves 50 from 100 returns 100 and stores next 101 with 49 remaining.
// When 149 goes out, nothing remains, so a new block is fetched in the same call, and 149 is still
// the result. The work is done on a copy that is stored at the end.
SQLNullableLong BRObjectMgr::GetNextID(const MCString& prmTable)
{
    ReservedBlock theBlock = itsReservedIDs[prmTable];
    const bool theHadBlock = theBlock.itsRemaining > 0;
    SQLNullableLong theId(INV_ID);
    if (theHadBlock) {
        theId = SQLNullableLong(theBlock.itsNext++);
        --theBlock.itsRemaining;
    }
    // A failed reservation leaves the stored entry as it was.
    if (theBlock.itsRemaining == 0)
        ReserveBlock(prmTable, theBlock);
    if (!theHadBlock) {
        theId = SQLNullableLong(theBlock.itsNext++);
        --theBlock.itsRemaining;
    }
    itsReservedIDs[prmTable] = theBlock;
    return theId;
}

void BRObjectMgr::ReserveBlock(const MCString& prmTable, ReservedBlock& prmBlock)
{
    const std::int32_t theCount = BRClientContext::IsZQVClient() ? ZQV_BLOCK_SIZE : BLOCK_SIZE;
    const SQLNullableLong theFirst = itsDBConnectP->GetSequenceConnection()->GetNextSequenceNumber(prmTable, theCount);
    MCASSERT(!theFirst.IsNull());
    // Of the old block, only what was handed out in this transaction matters
    // to a roll-back: the new block's reservation joins the same transaction.
    prmBlock.itsUncommitted = prmBlock.itsUncommitted || ReservesInOwnTransaction();
    if (!prmBlock.itsUncommitted || prmBlock.itsRemaining == 0)
        prmBlock.itsFirst = theFirst.Value();
    prmBlock.itsRemaining = theCount;
    prmBlock.itsNext = theFirst.Value();
}

bool BRObjectMgr::ReservesInOwnTransaction()
{
    // If the sequence uses this very connection, a roll-back undoes the reservation as well, and
    // the same numbers can be issued again. A separate sequence connection is not touched by it.
    return itsDBConnectP->GetSequenceConnection() == itsDBConnectP;
}

void BRObjectMgr::ReleaseReservedIDs()
{
    for (const auto& [theTable, theBlock] : itsReservedIDs) {
        if (theBlock.itsRemaining <= 0)
            continue;
        SQLTransaction theTransaction(itsDBConnectP);
        // Passes one past the block's last ID, then the first unused one: with next 130 and 20
        // remaining, that is 150 and 130. Used-up blocks were skipped above.
        itsDBConnectP->ReleaseSequenceNumbers(theTable, theBlock.itsNext + theBlock.itsRemaining, theBlock.itsNext);
        theTransaction.Commit();
    }
    itsReservedIDs.clear();
}

void BRObjectMgr::OnDatabaseCommit()
{
    // After the commit a roll-back can no longer take these reservations back, nor are the states
    // noted before the writes needed.
    for (auto& [theTable, theBlock] : itsReservedIDs)
        theBlock.itsUncommitted = false;
    itsWrittenSinceCommit.clear();
}

void BRObjectMgr::OnDatabaseRollback(bool prmReassign, const std::vector<MCEnvelope<BRAPIObj>>& prmUncachedV)
{
    // Goes backwards, so an object written more than once since the last commit ends in its
    // earliest noted state.
    for (auto theIter = itsWrittenSinceCommit.rbegin(); theIter != itsWrittenSinceCommit.rend(); ++theIter)
        BRDBBaseObj::Of(theIter->first)->ResumeBeforeWrite(theIter->second);
    itsWrittenSinceCommit.clear();
    LostRanges theLostRanges;
    for (auto theIter = itsReservedIDs.begin(); theIter != itsReservedIDs.end();) {
        if (theIter->second.itsUncommitted) {
            // The range excludes its end: first 100 and next 103 cover 100, 101 and 102. The block
            // is erased so that the next request reserves a new one.
            theLostRanges[theIter->first] = {theIter->second.itsFirst, theIter->second.itsNext};
            theIter = itsReservedIDs.erase(theIter);
        } else {
            ++theIter;
        }
    }
    // When IDs are to be reassigned, just those in a lost range matter. Without prmReassign the
    // unsaved objects must become new again even if no range was lost.
    if (theLostRanges.empty() && prmReassign)
        return;
    // The outermost roll-back undid the rows of all the objects not written
    // yet, whichever block their IDs came from.
    const auto theLostItsRow = [&theLostRanges, prmReassign](const MCEnvelope<BRAPIObj>& prmObjE) {
        const BRDBBaseObj* theObjP = BRDBBaseObj::Of(prmObjE);
        if (theObjP == nullptr || !theObjP->IsKindOfBRBaseObj() || theObjP->ExistsInDB() || theObjP->GetID().IsNull())
            return false;
        return !prmReassign || InLostRange(theLostRanges, MCString(theObjP->GetTableName()), theObjP->GetID().Value());
    };
    // These are not in the cache and get no new ID here, even with prmReassign.
    for (const MCEnvelope<BRAPIObj>& theObjE : prmUncachedV) {
        if (theLostItsRow(theObjE))
            AsBaseObj(theObjE)->BecomeNewAgain();
    }
    std::vector<MCEnvelope<BRAPIObj>> theRenewedV;
    for (auto& [theType, theObjects] : itsCache) {
        for (auto theIter = theObjects.begin(); theIter != theObjects.end();) {
            if (theLostItsRow(theIter->second)) {
                // The affected objects leave the cache before the first gets a new ID. The
                // sequence may issue the same numbers again, and a new ID could otherwise meet an
                // entry still filed under its old one. It also keeps AddObject from changing the
                // map during this loop.
                theRenewedV.push_back(theIter->second);
                itsCodeIndex.Remove(*theIter->second.GetPtr());
                theIter = theObjects.erase(theIter);
            } else {
                ++theIter;
            }
        }
    }
    BRRenewedIdentities theRenewed;
    for (const MCEnvelope<BRAPIObj>& theObjE : theRenewedV) {
        if (!prmReassign) {
            AsBaseObj(theObjE)->BecomeNewAgain();
            continue;
        }
        const std::int32_t theOldId = theObjE->GetID().Value();
        AsBaseObj(theObjE)->SetID(SQLNullableLong(INV_ID));
        const SQLNullableLong theNewId = AssignIdentity(theObjE, false);
        AsBaseObj(theObjE)->SetSavedID(theNewId);
        // Notes old and new ID, from which RenewPendingRows later corrects the foreign keys.
        theRenewed.Add(GetObjectTableName(theObjE), theOldId, theNewId.Value());
        AddObject(theObjE, false, false);
    }
    if (prmReassign)
        RenewPendingRows(theLostRanges, theRenewed);
}

bool BRObjectMgr::InLostRange(const LostRanges& prmRanges, const MCString& prmTable, std::int32_t prmId)
{
    const auto theRange = prmRanges.find(prmTable);
    return theRange != prmRanges.end() && prmId >= theRange->second.first && prmId < theRange->second.second;
}

// First renews the lost IDs of pending rows that are no BRBaseObj, then redirects foreign keys in
// the pending and the cached objects. The list of renewed IDs must be complete before the first
// redirection, because a row may name one that comes later in the list.
void BRObjectMgr::RenewPendingRows(const LostRanges& prmLostRanges, BRRenewedIdentities& prmRenewed)
{
    std::vector<MCEnvelope<BRAPIObj>> thePendingV;
    AppendPendingObjects(thePendingV);
    for (const MCEnvelope<BRAPIObj>& theObjE : thePendingV) {
        BRFieldEntry* theFieldP = theObjE->IsKindOfBRBaseObj() ? nullptr : theObjE->SearchIdentityField();
        if (theFieldP == nullptr)
            continue;
        const std::int32_t theOldId = IDFieldValue(*theFieldP).value_or(INV_ID);
        const MCString theTable = GetObjectTableName(theObjE);
        if (theOldId == INV_ID || !InLostRange(prmLostRanges, theTable, theOldId))
            continue;
        AssignIdentity(theObjE, false);
        prmRenewed.Add(theTable, theOldId, IDFieldValue(*theFieldP).value_or(INV_ID));
    }
    if (prmRenewed.IsEmpty())
        return;
    const auto theTableOf = [this](const BRObjectType& prmType) { return GetTypeTableName(prmType); };
    for (const MCEnvelope<BRAPIObj>& theObjE : thePendingV)
        prmRenewed.RedirectForeignKeys(*theObjE.GetPtr(), theTableOf);
    for (auto& [theType, theObjects] : itsCache) {
        for (auto& [theId, theObjE] : theObjects)
            prmRenewed.RedirectForeignKeys(*theObjE.GetPtr(), theTableOf);
    }
}

// The save.

bool BRObjectMgr::SaveAll(bool prmClearAfterwards)
{
    // -1 stands for no refused object; ForgetFailedWrite sets the label when the database named
    // the row.
    itsRefusedWorkLabel = -1;
    const bool theWasInLookup = bInLookup;
    // Makes GetRAMObjects include objects marked deleted; without it the delete pass would find
    // none to write.
    bInLookup = true;
    try {
        currentSpecialState = BRObjectMgr_UPDATE_BEFORE_DELETE;
        ExecuteUpdateBeforeDelete();
        currentSpecialState = BRObjectMgr_NORMAL;

        std::vector<BRObjectType> theSavedTypesV;
        std::vector<BRObjectType> theTypesV;
        GetTypesWithDeletedObjects(theTypesV);
        for (const BRObjectType& theType : theTypesV) {
            MCASSERT(!theType.IsNull());
            if (Holds(theSavedTypesV, theType))
                continue;
            // The list contains the type itself after its children. For a parent P with child C it
            // is C, P: both are written now, and a later turn of C is skipped because it is
            // already in theSavedTypesV.
            std::vector<BRObjectType> theDependentV;
            GetChildrenFirstTypes(theType, theDependentV);
            MCASSERT(Holds(theDependentV, theType));
            for (const BRObjectType& theChild : theDependentV) {
                if (!Holds(theSavedTypesV, theChild)) {
                    SaveType(theChild, true);
                    theSavedTypesV.push_back(theChild);
                }
            }
        }

        // Emptied because the types of the delete pass must be visited again for their inserts and
        // updates.
        theSavedTypesV.clear();
        GetObjectTypes(theTypesV);
        AppendPendingTypes(theTypesV);
        for (const BRObjectType& theType : theTypesV) {
            if (Holds(theSavedTypesV, theType))
                continue;
            std::vector<BRObjectType> theDependentV;
            GetParentsFirstTypes(theType, theDependentV);
            MCASSERT(Holds(theDependentV, theType));
            for (const BRObjectType& theParent : theDependentV) {
                if (!Holds(theSavedTypesV, theParent)) {
                    SaveType(theParent, false);
                    theSavedTypesV.push_back(theParent);
                }
            }
        }
        currentSpecialState = BRObjectMgr_DELETE_AFTER_INSERT;
        ExecuteDeleteAfterInsert();
        currentSpecialState = BRObjectMgr_NORMAL;
    } catch (...) {
        // Puts the manager's own flags back for its next use; the rows already written are left to
        // the transaction's roll-back.
        currentSpecialState = BRObjectMgr_NORMAL;
        bInLookup = theWasInLookup;
        throw;
    }
    bInLookup = theWasInLookup;
    if (prmClearAfterwards)
        Clear(false);
    else
        specialTypesV.clear();
    return true;
}

void BRObjectMgr::CollectObjectsToSave(const BRObjectType& prmObjectType, bool,
                                       std::vector<MCEnvelope<BRAPIObj>>& prmObjects)
{
    // Named with the class, so this takes the cached objects alone even where a derived class has
    // its own GetRAMObjects.
    BRObjectMgr::GetRAMObjects(prmObjects, prmObjectType);
}

// This and the three functions below do nothing here, so a plain BRObjectMgr saves just what its
// cache holds.
void BRObjectMgr::AppendPendingTypes(std::vector<BRObjectType>&) const {}

void BRObjectMgr::AppendPendingObjects(std::vector<MCEnvelope<BRAPIObj>>&) const {}

void BRObjectMgr::ExecutePendingOperations(const BRObjectType&, bool) {}

void BRObjectMgr::ExecuteDeleteAfterInsert() {}

bool BRObjectMgr::SaveType(const BRObjectType& prmObjectType, bool prmDeletePass)
{
    MCASSERT(!prmObjectType.IsNull());
    std::vector<MCEnvelope<BRAPIObj>> theObjects;
    CollectObjectsToSave(prmObjectType, prmDeletePass, theObjects);
    const MCEnvelope<BRAPIObj> theWorkE = BRAPIObj::ConstructNewObject(prmObjectType, itsDBConnectP);
    MCASSERT(!theWorkE.IsNull());
    if (!theObjects.empty() && !WriteObjects(prmObjectType, prmDeletePass, theWorkE, theObjects))
        return false;
    // Runs even when the cache had no objects to write, since a type can have pending operations
    // alone.
    if (!theWorkE->IsKindOfBRBaseObj())
        ExecutePendingOperations(prmObjectType, prmDeletePass);
    return true;
}

bool BRObjectMgr::WriteObjects(const BRObjectType& prmObjectType, bool prmDeletePass,
                               const MCEnvelope<BRAPIObj>& prmWorkE, const std::vector<MCEnvelope<BRAPIObj>>& prmObjects)
{
    // The objects this pass writes.
    std::vector<MCEnvelope<BRAPIObj>> theWrittenV;
    for (const MCEnvelope<BRAPIObj>& theObjE : prmObjects) {
        MCASSERT(!theObjE.IsNull() && theObjE->GetObjectType() == prmObjectType);
        BRDBBaseObj& theObj = *BRDBBaseObj::Of(theObjE);
        const int theState = theObj.GetObjectModificationState();
        // The delete pass takes the deleted objects, the other passes the rest, so an object is
        // written in one of them.
        if (prmDeletePass != (theState == BRDBBaseObj::DELETED))
            continue;
        const BRBaseObj* theBaseP = AsBaseObj(theObjE);
        MCASSERT(!(theState == BRDBBaseObj::DELETED && theBaseP != nullptr
                   && theBaseP->GetSpecialBehavior() == BRObjectMgr_UPDATE_BEFORE_DELETE
                   && currentSpecialState == BRObjectMgr_NORMAL));
        // In the normal passes this leaves out objects with a special behaviour; during
        // ExecuteUpdateBeforeDelete it leaves out those without the matching one. Objects that are
        // no BRBaseObj have no such behaviour and pass.
        if (theBaseP != nullptr && theBaseP->GetSpecialBehavior() != currentSpecialState)
            continue;
        if (theState == BRDBBaseObj::UNCHANGED)
            continue;
        if (theState != BRDBBaseObj::DELETED && theState != BRDBBaseObj::MODIFIED) {
            MCDEFAULTASSERT();
            return false;
        }
        theWrittenV.push_back(theObjE);
    }
    if (theWrittenV.empty())
        return true;
    if (!prmDeletePass) {
        // Noted before the write, which changes the objects' flags, so that OnDatabaseRollback can
        // undo it.
        for (const MCEnvelope<BRAPIObj>& theObjE : theWrittenV)
            itsWrittenSinceCommit.emplace_back(theObjE, BRDBBaseObj::Of(theObjE)->StateBeforeWrite());
    }
    BRTypeArrayWriter& theArrays = TypeArrayWriter(prmObjectType, prmWorkE);
    BRObjectLogWriter& theLog = LogWriter();
    TypeWriter theWriter(itsDBConnectP, theArrays, theLog,
                         LoggedActions(prmWorkE, GetTableNameFromObjectType(prmObjectType), itsDBConnectP));
    try {
        theWriter.Write(theWrittenV);
    } catch (const SQLException& prmError) {
        // The writers are kept for later saves, so rows still waiting in them must be dropped
        // before the error leaves; otherwise the next write would send them.
        ForgetFailedWrite(theArrays, theLog, theWriter.Refused());
        // Throws an error naming the referring table if one is found. If it returns, the
        // database's own error goes on below.
        if (prmDeletePass && prmError.IsForeignKeyViolation())
            RefuseStillReferenced(prmError, prmObjectType, theWriter.Refused(), theWrittenV);
        throw;
    } catch (...) {
        ForgetFailedWrite(theArrays, theLog, theWriter.Refused());
        throw;
    }
    return true;
}

void BRObjectMgr::ForgetFailedWrite(BRTypeArrayWriter& prmArrays, BRObjectLogWriter& prmLog,
                                    const BRDBBaseObj* prmRefusedP)
{
    prmArrays.DropRows();
    prmLog.DropRows();
    if (prmRefusedP != nullptr)
        itsRefusedWorkLabel = prmRefusedP->GetWorkLabel();
}

// A delete that the rows of another table keep is refused with the library's
// text naming that table, found from the declared keys, so that the answer
// does not depend on the database's wording. The refused row when the
// database said which, else every row of the pass, is looked for.
void BRObjectMgr::RefuseStillReferenced(const SQLException& prmError, const BRObjectType& prmObjectType,
                                        const BRDBBaseObj* prmRefusedP,
                                        const std::vector<MCEnvelope<BRAPIObj>>& prmDeleted)
{
    std::vector<std::int32_t> theIDs;
    if (prmRefusedP != nullptr) {
        theIDs.push_back(prmRefusedP->GetID().Value());
    } else {
        for (const MCEnvelope<BRAPIObj>& theObjE : prmDeleted)
            theIDs.push_back(theObjE->GetID().Value());
    }
    const std::optional<MCString> theTable =
        TableStillReferring(itsDBConnectP, GetTableNameFromObjectType(prmObjectType), theIDs);
    if (theTable)
        throw BRStillReferenced(prmError, *theTable);
}

BRTypeArrayWriter& BRObjectMgr::TypeArrayWriter(const BRObjectType& prmObjectType,
                                                const MCEnvelope<BRAPIObj>& prmWorkE)
{
    // One writer per type, kept so that later saves reuse its statements. It is built with the
    // work object of the first save; those of later saves are not passed to it.
    std::unique_ptr<BRTypeArrayWriter>& theWriterP = itsTypeArrayWriters[prmObjectType];
    if (!theWriterP)
        theWriterP = std::make_unique<BRTypeArrayWriter>(itsDBConnectP, prmWorkE);
    return *theWriterP;
}

BRObjectLogWriter& BRObjectMgr::LogWriter()
{
    if (!itsLogWriterP)
        itsLogWriterP = std::make_unique<BRObjectLogWriter>(itsDBConnectP, BRTypeArrayWriter::ROWS_PER_BLOCK);
    return *itsLogWriterP;
}

// Parents first, as the later pass writes them: a row written here may name
// a new row written here too.
void BRObjectMgr::ExecuteUpdateBeforeDelete()
{
    currentSpecialState = BRObjectMgr_UPDATE_BEFORE_DELETE;
    // Loops over a copy, so a type added to specialTypesV during a write cannot disturb the loop.
    const std::vector<BRObjectType> theTypesV = specialTypesV;
    std::vector<BRObjectType> theSavedTypesV;
    for (const BRObjectType& theType : theTypesV) {
        std::vector<BRObjectType> theDependentV;
        GetParentsFirstTypes(theType, theDependentV);
        for (const BRObjectType& theParent : theDependentV) {
            // The order list can name types that have no such updates; they are passed over and
            // merely fix the order. If C and its parent P were added in the order C, P, the list
            // for C is P, C, so P is written first and its own turn later finds it done.
            if (Holds(theTypesV, theParent) && !Holds(theSavedTypesV, theParent)) {
                SaveType(theParent, false);
                theSavedTypesV.push_back(theParent);
            }
        }
    }
    specialTypesV.clear();
}

void BRObjectMgr::AddSpecialType(const BRObjectType& prmObjectType)
{
    // A type is entered once, however many of its objects have a special behaviour.
    if (!Holds(specialTypesV, prmObjectType))
        specialTypesV.push_back(prmObjectType);
}

namespace {

// Turns table names into types and keeps their order. The type's own table gives prmObjectType
// itself, not what the registry has for that table, so the type asked for is in the result;
// SaveAll asserts this. Tables without a type are left out.
void FillTypeOrder(const MCString& prmTable, const BRObjectType& prmObjectType, const std::vector<MCString>& prmTables,
                   std::vector<BRObjectType>& prmDependentV)
{
    for (const MCString& theTable : prmTables) {
        if (MCStrICmp(theTable.CStr(), prmTable.CStr()) == 0) {
            prmDependentV.push_back(prmObjectType);
        } else {
            const BRObjectType theType = GetTypeIDByTableName(theTable);
            if (!theType.IsNull())
                prmDependentV.push_back(theType);
        }
    }
}

} // namespace

namespace {

// One type's list of the types to write (or delete) with it, from the table
// graph; computed once per type and process.
void GetTypeOrder(TypeOrders& prmCache, void (*prmAppendTables)(std::vector<MCString>&, const MCString&),
                  const BRObjectType& prmObjectType, const MCString& prmTableName,
                  std::vector<BRObjectType>& prmDependentV)
{
    const auto theIter = prmCache.find(prmObjectType);
    if (theIter != prmCache.end()) {
        prmDependentV = theIter->second;
        return;
    }
    MCString theTable = prmTableName;
    theTable.ToUpper();
    std::vector<MCString> theTables;
    prmAppendTables(theTables, theTable);
    FillTypeOrder(theTable, prmObjectType, theTables, prmDependentV);
    // Stores the whole output vector, so it must have been empty on entry, as both callers assert.
    prmCache[prmObjectType] = prmDependentV;
}

} // namespace

// Parents come first because an inserted row can name a parent row just when that row exists.
void BRObjectMgr::GetParentsFirstTypes(const BRObjectType& prmObjectType, std::vector<BRObjectType>& prmDependentV)
{
    MCASSERT(!prmObjectType.IsNull());
    MCASSERT(prmDependentV.empty());
    GetTypeOrder(ParentsFirstCache(), &AddTableAfterParents, prmObjectType, GetTypeTableName(prmObjectType),
                 prmDependentV);
}

// Children come first because a parent row cannot be deleted while child rows still name it under
// a foreign key.
void BRObjectMgr::GetChildrenFirstTypes(const BRObjectType& prmObjectType, std::vector<BRObjectType>& prmDependentV)
{
    MCASSERT(!prmObjectType.IsNull());
    MCASSERT(prmDependentV.empty());
    GetTypeOrder(ChildrenFirstCache(), &AddTableAfterChildren, prmObjectType, GetTypeTableName(prmObjectType),
                 prmDependentV);
}
