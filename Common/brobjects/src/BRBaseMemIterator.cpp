/*
 * Iterates over one object type as the session sees it, merging database rows with objects held in
 * memory. The first FetchNext renders the condition into SQL and takes a snapshot of matching
 * memory objects in ramV; rows are then delivered through dbIterator, and afterwards the snapshot
 * objects not already delivered. With a previous result set, the database phase is skipped and a
 * join fills ramV. bEndOfDBIterator marks the change of phase, which operator* uses to choose its
 * source.
 */
#include "BRBaseMemIterator.h"

#include "BRBaseObj.h"
#include "BRJoinIterator.h"
#include "BRObjectMgr.h"
#include "MCOREdebug.h"
#include "SQLNullIndicator.h"

#include <algorithm>
#include <cmath>

namespace {

bool IsIDBased(const MCEnvelope<BRAPIObj>& prmObjE)
{
    const auto* theObjP = dynamic_cast<const BRDBBaseObj*>(prmObjE.GetPtr());
    return theObjP != nullptr && theObjP->IsIDBased();
}

// A numeric field's value as Max compares it.
std::int32_t ReadNumber(BRAPIObj& prmObj, const char* prmFieldP)
{
    switch (prmObj.GetBRFieldType(prmFieldP)) {
    case BRField::BR_INT:
    case BRField::BR_LONG: {
        std::int32_t theValue = 0;
        prmObj.GetBRFieldValue(prmFieldP, &theValue, 0);
        return theValue;
    }
    case BRField::BR_ULONG: {
        std::uint32_t theValue = 0;
        prmObj.GetBRFieldValue(prmFieldP, &theValue, 0);
        return static_cast<std::int32_t>(theValue);
    }
    case BRField::BR_ID: {
        SQLNullableLong theValue;
        prmObj.GetBRFieldValue(prmFieldP, &theValue, 0);
        return theValue.Value();
    }
    case BRField::BR_DOUBLE:
    case BRField::BR_QTY: {
        double theValue = 0.0;
        prmObj.GetBRFieldValue(prmFieldP, &theValue, 0);
        // The fraction is cut toward zero, so 7.8 competes as 7 and -2.9 as -2.
        return static_cast<std::int32_t>(std::trunc(theValue));
    }
    case BRField::BR_NULLABLELONG: {
        SQLIntWithIndicator theValue;
        prmObj.GetBRFieldValue(prmFieldP, &theValue, 0);
        // A null reads as -1, so it loses to the 0 that the database side reports when it finds no
        // rows.
        return SQLIsNullIndicator(theValue.itsIndicator) ? -1 : theValue.itsValue;
    }
    default:
        MCDEFAULTASSERT();
        return 0;
    }
}

std::time_t ReadDateTime(BRAPIObj& prmObj, const char* prmFieldP)
{
    std::time_t theValue = 0;
    if (prmObj.GetBRFieldType(prmFieldP) != BRField::BR_DATETIME)
        MCDEFAULTASSERT();
    else
        prmObj.GetBRFieldValue(prmFieldP, &theValue, 0);
    return theValue;
}

} // namespace

BRBaseMemIterator::BRBaseMemIterator(const BRObjectType& prmObjectType, DatabaseConnection* prmDBConnectP)
    : BRIteratorAccess(prmDBConnectP), itsObjectType(prmObjectType), dbIterator(prmObjectType, prmDBConnectP)
{
    MCTRACE("BRBaseMemIterator::BRBaseMemIterator()");
    MCASSERT(BRDBBaseObj::GetTableNameFromObjectType(prmObjectType) != "");
    dbIterator.SetObjectSource(this);
}

MCEnvelope<BRAPIObj> BRBaseMemIterator::CreateNewObject()
{
    MCTRACE("BRBaseMemIterator::CreateNewObject()");
    return BRAPIObj::ConstructNewObject(itsObjectType, itsDBConnectP);
}

// Both iterators need the mode: dereferencing during the database phase goes to dbIterator, which
// looks at its own setting.
void BRBaseMemIterator::SetFetchMode(int prmMode)
{
    MCTRACE("BRBaseMemIterator::SetFetchMode()");
    BRIteratorAccess::SetFetchMode(prmMode);
    dbIterator.SetFetchMode(prmMode);
}

bool BRBaseMemIterator::Execute()
{
    MCTRACE("BRBaseMemIterator::Execute()");
    MCASSERT(!bEndOfDBIterator);
    // Overrides a mode set earlier. dbIterator is not told, as the joined path in FetchNext does
    // not use it.
    if (previousResultSetP != nullptr)
        itsFetchMode = FETCH_JOINED;
    return true;
}

bool BRBaseMemIterator::FetchNext()
{
    MCTRACE("BRBaseMemIterator::FetchNext()");
    if (bEndOfDBIterator != 0) {
        MCASSERT(currentIndexInRam < static_cast<int>(ramV.size()) || ramV.size() == 0);
        // The index stops on the last object, so further calls keep returning false. With two
        // objects, index 0 is delivered by the call that ends the database phase, index 1 by the
        // next, and the one after returns false.
        if (ramV.empty() || currentIndexInRam + 1 >= static_cast<int>(ramV.size()))
            return false;
        ++currentIndexInRam;
        return true;
    }
    if (itsFetchMode == FETCH_JOINED) {
        GetRAMObjects(ramV);
    } else {
        if (!dbIterator.IsExecuted()) {
            RenderCondition();
            GetRAMObjects(ramV);
            MCASSERT(previousResultSetP == NULL);
        }
        if (FetchFromDatabase())
            return true;
        // If ramV holds IDs 5 and 9 and the rows delivered were 5 and 7, only 9 remains to be
        // delivered from memory.
        DropObjectsSeen();
    }
    bEndOfDBIterator = 1;
    currentIndexInRam = 0;
    return !ramV.empty();
}

void BRBaseMemIterator::RenderCondition()
{
    // AppendSQL adds to the WHERE text, and Max, MaxDate and FetchNext can each come through here;
    // without this guard the condition would be added twice. Changes to itsCondition after the
    // first rendering do not reach the SQL.
    if (itsConditionRendered)
        return;
    itsCondition.AppendSQL(dbIterator.GetQuery().GetWhereText(), true);
    itsConditionRendered = true;
}

// The next database row whose object, as it is now in memory, still matches.
bool BRBaseMemIterator::FetchFromDatabase()
{
    while (dbIterator.Next()) {
        const MCEnvelope<BRAPIObj> theObjE = *dbIterator;
        // dbIterator may give the session's changed object instead of the stored values. A row
        // stored with Qty 5 meets a condition of Qty = 5, but is passed over when the object in
        // memory now has 8.
        if (BRDBBaseObj::IsMarkedDeleted(theObjE) || !itsCondition.Matches(theObjE))
            continue;
        if (IsIDBased(theObjE))
            seenIDsV.push_back(theObjE->GetID());
        else
            seenObjectsV.push_back(theObjE.GetPtr());
        return true;
    }
    return false;
}

bool BRBaseMemIterator::WasSeen(const MCEnvelope<BRAPIObj>& prmObjE) const
{
    if (IsIDBased(prmObjE)) {
        const std::int32_t theID = prmObjE->GetID().Value();
        return std::any_of(seenIDsV.begin(), seenIDsV.end(),
                           [theID](const SQLNullableLong& prmSeen) { return prmSeen.Value() == theID; });
    }
    // Objects that are not ID-based are compared by address, so only the very same object counts
    // as seen.
    return std::find(seenObjectsV.begin(), seenObjectsV.end(), prmObjE.GetPtr()) != seenObjectsV.end();
}

void BRBaseMemIterator::DropObjectsSeen()
{
    std::erase_if(ramV, [this](const MCEnvelope<BRAPIObj>& prmObjE) { return WasSeen(prmObjE); });
}

MCEnvelope<BRAPIObj> BRBaseMemIterator::operator*()
{
    MCTRACE("BRBaseMemIterator::operator*()");
    if (bEndOfDBIterator != 0) {
        MCASSERT(currentIndexInRam < static_cast<int>(ramV.size()));
        return ramV[static_cast<std::size_t>(currentIndexInRam)];
    }
    return *dbIterator;
}

void BRBaseMemIterator::GetRAMObjects(std::vector<MCEnvelope<BRAPIObj>>& prmRetV)
{
    MCTRACE("BRBaseMemIterator::GetRAMObjects()");
    if (previousResultSetP == nullptr) {
        BRObjectMgr* theMgrP = BRBaseObj::GetCacheMgr(itsDBConnectP);
        MCASSERT(theMgrP != nullptr);
        theMgrP->GetObjects(prmRetV, itsObjectType, itsCondition);
        return;
    }
    BRJoinIterator theJoin(itsObjectType);
    theJoin = itsCondition;
    // The previous result set's column is the field its objects are read by;
    // this type's join column is compared with those values.
    theJoin.SetJoinField(previousResultSetP, previousJoinColumn, joinColumn);
    theJoin.GetResultSet(prmRetV, itsDBConnectP);
}

// Starts from the database maximum and raises it with values held in memory: 40 from the database
// with 38 and 52 in memory gives 52. The objects are read by the column name without its table
// prefix.
template <class Value, class Read>
Value BRBaseMemIterator::MaxWithRAMObjects(Value prmDatabaseMax, const MCString& prmColumn, Read prmRead)
{
    const MCString theField = StripTablePrefix(prmColumn);
    std::vector<MCEnvelope<BRAPIObj>> theObjects;
    GetRAMObjects(theObjects);
    Value theResult = prmDatabaseMax;
    for (const MCEnvelope<BRAPIObj>& theObjE : theObjects) {
        // Only business objects are consulted.
        if (!theObjE->IsKindOfBRBaseObj())
            break;
        theResult = std::max(theResult, prmRead(*theObjE.GetPtr(), theField.CStr()));
    }
    return theResult;
}

std::int32_t BRBaseMemIterator::Max(const MCString& prmColumn)
{
    MCTRACE("BRBaseMemIterator::Max()");
    // Has to run before dbIterator.Max, which copies the WHERE text into its own statement;
    // otherwise the maximum could cover rows outside the condition.
    RenderCondition();
    return MaxWithRAMObjects(dbIterator.Max(prmColumn), prmColumn, ReadNumber);
}

std::time_t BRBaseMemIterator::MaxDate(const MCString& prmColumn)
{
    MCTRACE("BRBaseMemIterator::MaxDate()");
    RenderCondition();
    return MaxWithRAMObjects(dbIterator.MaxDate(prmColumn), prmColumn, ReadDateTime);
}
