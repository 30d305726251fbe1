/*
 * Keeps the numbered handles through which clients reach API objects. Three maps describe the same
 * set: handle to object and count, object to handle, and type to its handles. Associate fills all
 * three together and Remove empties them together, so a look-up through one may rely on the
 * others. Release counts down and calls Remove for the last count, while ReleaseCompletely goes
 * there at once.
 */
#include "BRHandleTable.h"

#include "BRDBBaseObj.h"

namespace {
// The next handle number: never reset, so a number is given out once only.
int theNextHandle = 1;

// An object that is no BRDBBaseObj counts as not deleted.
bool IsDeleted(const BRAPIObj& prmObject)
{
    const auto* theDBObjectP = dynamic_cast<const BRDBBaseObj*>(&prmObject);
    return theDBObjectP != nullptr && theDBObjectP->GetObjectModificationState() == BRDBBaseObj::DELETED;
}
} // namespace

int BRHandleTable::Associate(const MCEnvelope<BRAPIObj>& prmObjectE)
{
    MCTRACE("(API)::AssociateObjWithNewHandle()");
    const auto theKnown = itsHandleOfObject.find(prmObjectE.GetPtr());
    if (theKnown != itsHandleOfObject.end()) {
        // The entry must exist, since both maps gain and lose a handle together; at() would throw
        // otherwise.
        HeldObject& theHeld = itsHandles.at(theKnown->second);
        ++theHeld.itsCount;
        if (itsDebugging)
            prmObjectE->OutputHandleInformation(theKnown->second, theHeld.itsCount, false);
        return theKnown->second;
    }
    // With the counter at 1, object A gets 1 and B gets 2; A again answers 1 with count 2.
    const int theHandle = theNextHandle++;
    itsHandles.emplace(theHandle, HeldObject{prmObjectE, 1});
    itsHandleOfObject.emplace(prmObjectE.GetPtr(), theHandle);
    itsHandlesOfType[prmObjectE->GetObjectType()].emplace(theHandle, prmObjectE.GetPtr());
    if (itsDebugging)
        prmObjectE->OutputHandleInformation(theHandle, 1, false);
    return theHandle;
}

MCEnvelope<BRAPIObj> BRHandleTable::Find(int prmHandle, bool prmDeletedAllowed) const
{
    MCTRACE("(API)::GetObjFromHandle");
    const auto theFound = itsHandles.find(prmHandle);
    if (theFound == itsHandles.end())
        return MCEnvelope<BRAPIObj>();
    // A DELETED object keeps its handle and count here, so Release still works on it.
    if (!prmDeletedAllowed && IsDeleted(*theFound->second.itsObjectE.GetPtr()))
        return MCEnvelope<BRAPIObj>();
    return theFound->second.itsObjectE;
}

bool BRHandleTable::Release(int prmHandle)
{
    const auto theFound = itsHandles.find(prmHandle);
    if (theFound == itsHandles.end())
        return false;
    HeldObject& theHeld = theFound->second;
    // A count of 2 falls to 1 and the handle stays; a count of 1 leads to Remove.
    if (theHeld.itsCount > 1) {
        --theHeld.itsCount;
        if (itsDebugging)
            theHeld.itsObjectE->OutputHandleInformation(prmHandle, theHeld.itsCount, true);
        return true;
    }
    Remove(theFound);
    return true;
}

void BRHandleTable::ReleaseCompletely(int prmHandle)
{
    const auto theFound = itsHandles.find(prmHandle);
    if (theFound != itsHandles.end())
        Remove(theFound);
}

void BRHandleTable::Remove(std::map<int, HeldObject>::iterator prmEntry)
{
    // The entry leaves the tables before the object is told, so that whatever
    // the object does meanwhile finds a consistent table.
    const int theHandle = prmEntry->first;
    // Holds the object past the erase below, which destroys the table's own envelope; the calls at
    // the end still need it.
    const MCEnvelope<BRAPIObj> theObjectE = prmEntry->second.itsObjectE;
    itsHandleOfObject.erase(theObjectE.GetPtr());
    // Finds the entry only if the object still reports the type it had in Associate.
    const auto theOfType = itsHandlesOfType.find(theObjectE->GetObjectType());
    if (theOfType != itsHandlesOfType.end()) {
        theOfType->second.erase(theHandle);
        if (theOfType->second.empty())
            itsHandlesOfType.erase(theOfType);
    }
    itsHandles.erase(prmEntry);
    if (itsDebugging)
        theObjectE->OutputHandleInformation(theHandle, 0, true);
    theObjectE->ResetAttributes();
    theObjectE->LetGoOfElementsHoldingIt();
}

std::vector<int> BRHandleTable::HandlesOfSession(const DatabaseConnection* prmSessionP) const
{
    std::vector<int> theHandles;
    for (const auto& [theHandle, theHeld] : itsHandles) {
        if (theHeld.itsObjectE->GetDBConnect() == prmSessionP)
            theHandles.push_back(theHandle);
    }
    return theHandles;
}

MCEnvelope<BRAPIObj> BRHandleTable::FindHeld(const BRObjectType& prmType, std::int32_t prmId,
                                             const DatabaseConnection* prmSessionP) const
{
    const auto theOfType = itsHandlesOfType.find(prmType);
    if (theOfType == itsHandlesOfType.end())
        return MCEnvelope<BRAPIObj>();
    for (const auto& [theHandle, theObjectP] : theOfType->second) {
        // The null test must come before Value(). Unlike Find, this does not skip DELETED objects.
        if (!theObjectP->GetID().IsNull() && theObjectP->GetID().Value() == prmId
            && (prmSessionP == nullptr || theObjectP->GetDBConnect() == prmSessionP))
            return itsHandles.at(theHandle).itsObjectE;
    }
    return MCEnvelope<BRAPIObj>();
}

void BRHandleTable::ReportHeld() const
{
    if (!itsDebugging)
        return;
    for (const auto& [theHandle, theHeld] : itsHandles)
        theHeld.itsObjectE->OutputHandleInformation(theHandle, theHeld.itsCount, false);
}
