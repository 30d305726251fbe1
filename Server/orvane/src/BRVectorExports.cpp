// The elements of an object's vector fields by the owner's handle: counted,
// read, found, added and deleted in memory; the owner's save writes them.
#include "BRAPIObjects.h"
#include "BRBaseObj.h"
#include "BRDBBaseObj.h"
#include "BRErrObj.h"
#include "BRExportGuard.h"
#include "BRField.h"
#include "BRFieldEntry.h"
#include "MessageLib.h"
#include "orvane.h"

namespace {
constexpr int MSG_NOT_AN_ELEMENT = 100071;
constexpr int MSG_OTHER_ELEMENT_TYPE = 100136;
constexpr int MSG_ELEMENT_OF_OTHER_SESSION = 100142;
constexpr int MSG_ELEMENT_HOLDS_OWNER = 100143;
constexpr int MSG_READ_ONLY_VECTOR = 100145;

// The owner when it exists and the field is one of its vectors; else empty.
MCEnvelope<BRAPIObj> VectorOwner(int prmOwner, const char* prmFieldNameP)
{
    // Tested first because the name is passed on to the field look-up below.
    if (prmFieldNameP == nullptr)
        return MCEnvelope<BRAPIObj>();
    MCEnvelope<BRAPIObj> theOwnerE = BRAPIObjects::GetObjFromHandle(prmOwner, false);
    // A dead handle, an unknown field and a field of another kind all give the same empty
    // envelope, so the callers report them alike.
    if (theOwnerE.IsNull() || theOwnerE->GetBRFieldType(prmFieldNameP) != BRField::BR_VECTOR)
        return MCEnvelope<BRAPIObj>();
    return theOwnerE;
}

// A vector that its description marks read-only: the library fills it, a
// client only reads it.
bool IsReadOnlyVector(BRAPIObj& prmOwner, const char* prmFieldNameP)
{
    // A field without an entry counts as writable here; the callers have already made sure through
    // VectorOwner that the field is a vector.
    const BRFieldEntry* theEntryP = prmOwner.FindField(prmFieldNameP, false, false);
    return theEntryP != nullptr && theEntryP->HasFlag(BRFieldEntry::READ_ONLY);
}

// A refusal: 2 when the owner's error object says why, else 1.
int RefusalResult(int prmOwner)
{
    // Called after an add or a delete has failed. The owner is looked up again from its handle,
    // and its kind is tested before the cast, since only a BRDBBaseObj is asked for an error
    // object.
    const MCEnvelope<BRAPIObj> theOwnerE = BRAPIObjects::GetObjFromHandle(prmOwner, false);
    if (theOwnerE.IsNull() || !theOwnerE->IsKindOfBRDBBaseObj())
        return static_cast<int>(BR_NOTHING_DONE);
    const BRErrObj* theErrorP = static_cast<BRDBBaseObj*>(theOwnerE.GetPtr())->GetErrObj();
    // An error object with a null or empty text explains nothing, so the client gets 1 and is not
    // sent to look for a reason.
    const bool theExplained = theErrorP != nullptr && theErrorP->GetText() != nullptr && *theErrorP->GetText() != '\0';
    return static_cast<int>(theExplained ? BR_FAILED : BR_NOTHING_DONE);
}

// A read-only vector takes no add and no delete from a client: 2 with the
// reason where the owner keeps one, else 1.
int RefuseReadOnlyVector(BRAPIObj& prmOwner, const char* prmFieldNameP)
{
    if (!prmOwner.IsKindOfBRDBBaseObj())
        return static_cast<int>(BR_NOTHING_DONE);
    // The field name comes first and the owner's object name second; RefuseElement fills its
    // messages in another order.
    static_cast<BRDBBaseObj&>(prmOwner).GetErrObj()->Format(MSG_READ_ONLY_VECTOR, prmFieldNameP,
                                                            prmOwner.GetObjectName().CStr());
    return static_cast<int>(BR_FAILED);
}

// An element that the vector cannot take is refused before the vector sees
// it, with the reason in the owner's error object: one of another type than
// the vector's; one of another session, which would be written through that
// session's connection and outlive it; one that holds the owner already, as
// the two would then hold each other.
bool RefuseElement(BRAPIObj& prmOwner, const char* prmFieldNameP, BRAPIObj& prmElement)
{
    // An owner of another kind has nowhere to put the reason, so none of the three tests is made
    // and the decision is left to the vector's own add.
    if (!prmOwner.IsKindOfBRDBBaseObj())
        return false;
    // The tests run in the order type, session, holding, and the first that fails picks the
    // message. An element of the wrong type from another session is thus reported for its type
    // only.
    int theMessage = 0;
    if (!(prmOwner.GetVectorObjectsName(prmFieldNameP) == prmElement.GetObjectName()))
        theMessage = MSG_OTHER_ELEMENT_TYPE;
    else if (prmOwner.GetDBConnect() != prmElement.GetDBConnect())
        theMessage = MSG_ELEMENT_OF_OTHER_SESSION;
    else if (prmElement.Holds(prmOwner))
        theMessage = MSG_ELEMENT_HOLDS_OWNER;
    else
        return false;
    // All three messages take the same two values, the element's object name and then the field
    // name, so one call serves them all.
    static_cast<BRDBBaseObj&>(prmOwner).GetErrObj()->Format(theMessage, prmElement.GetObjectName().CStr(),
                                                            prmFieldNameP);
    return true;
}

// A count that cannot be read becomes 0, the same as an empty vector: the loops over it do not run
// and each index is out of range.
int ElementCount(BRAPIObj& prmOwner, const char* prmFieldNameP)
{
    int theCount = 0;
    return prmOwner.BRVectorGetElementCount(prmFieldNameP, theCount) ? theCount : 0;
}
} // namespace

int BRGetElementCountOfVector(int prmOwner, const char* prmFieldNameP, int* prmCountP)
{
    return BRGuardedExport("(API)::BRGetElementCountOfVector()", static_cast<int>(BR_NOTHING_DONE), [&] {
        const MCEnvelope<BRAPIObj> theOwnerE = VectorOwner(prmOwner, prmFieldNameP);
        // The count goes into a local first, so the client's variable keeps its value when the
        // call fails.
        int theCount = 0;
        if (theOwnerE.IsNull() || prmCountP == nullptr || !theOwnerE->BRVectorGetElementCount(prmFieldNameP, theCount))
            return static_cast<int>(BR_NOTHING_DONE);
        *prmCountP = theCount;
        return static_cast<int>(BR_OK);
    });
}

int BRAddElementToVector(int prmOwner, const char* prmFieldNameP, int prmElement)
{
    return BRGuardedExport("(API)::BRAddElementToVector()", static_cast<int>(BR_NOTHING_DONE), [&] {
        // The owner is fetched without regard to the field at first; the field itself is checked
        // by VectorOwner further down.
        const MCEnvelope<BRAPIObj> theOwnerE = BRAPIObjects::GetObjFromHandle(prmOwner, false);
        const MCEnvelope<BRAPIObj> theElementE = BRAPIObjects::GetObjFromHandle(prmElement, false);
        if (theOwnerE.IsNull() || theElementE.IsNull() || prmFieldNameP == nullptr)
            return static_cast<int>(BR_NOTHING_DONE);
        // The mark is set before the vector is checked, so an element that is refused afterwards
        // carries it too.
        if (theElementE->IsKindOfBRDBBaseObj())
            static_cast<BRDBBaseObj*>(theElementE.GetPtr())->SetSetByAPI();
        // Only the test matters here: the envelope is dropped, and theOwnerE keeps the owner for
        // the steps below.
        if (VectorOwner(prmOwner, prmFieldNameP).IsNull())
            return static_cast<int>(BR_NOTHING_DONE);
        // Read-only is tested before the element is, so a read-only vector gives that reason even
        // for an element that would not fit.
        if (IsReadOnlyVector(*theOwnerE.GetPtr(), prmFieldNameP))
            return RefuseReadOnlyVector(*theOwnerE.GetPtr(), prmFieldNameP);
        // RefuseElement returns true only after it has written a reason, so the result can be
        // BR_FAILED without asking RefusalResult.
        if (RefuseElement(*theOwnerE.GetPtr(), prmFieldNameP, *theElementE.GetPtr()))
            return static_cast<int>(BR_FAILED);
        return theOwnerE->AddElementOrLeaveIt(prmFieldNameP, theElementE) ? static_cast<int>(BR_OK)
                                                                          : RefusalResult(prmOwner);
    });
}

// Writes handles for a run of elements that starts at prmFirstIndex, counted from 0.
// prmMaxLenOfArrayP works both ways: on entry it holds the room in the array, on return the number
// of handles written. It is left as it was when the owner or the field is not found.
int BRGetVectorElement(int prmOwner, const char* prmFieldNameP, int prmFirstIndex, int* prmArrayP,
                       int* prmMaxLenOfArrayP)
{
    return BRGuardedExport("(API)::BRGetVectorElement()", static_cast<int>(BR_NOTHING_DONE), [&] {
        BRRequire(prmMaxLenOfArrayP != nullptr && prmArrayP != nullptr,
                  "prmMaxLenOfArrayP != 0 && prmArrayP != 0");
        const MCEnvelope<BRAPIObj> theOwnerE = VectorOwner(prmOwner, prmFieldNameP);
        if (theOwnerE.IsNull())
            return static_cast<int>(BR_NOTHING_DONE);
        const int theCount = ElementCount(*theOwnerE.GetPtr(), prmFieldNameP);
        // An index outside the vector delivers nothing rather than reading past it.
        const int theAvailable = prmFirstIndex >= 0 && prmFirstIndex < theCount ? theCount - prmFirstIndex : 0;
        // The smaller of room and supply wins. With 5 elements, a first index of 3 and room for
        // 10, 2 are available and 2 are delivered; a first index of 5 delivers none. A negative
        // room gives a negative theWanted, so the loop is skipped and the result is
        // BR_NOTHING_DONE.
        const int theWanted = *prmMaxLenOfArrayP < theAvailable ? *prmMaxLenOfArrayP : theAvailable;
        *prmMaxLenOfArrayP = 0;
        for (int theIndex = 0; theIndex < theWanted; ++theIndex) {
            MCEnvelope<BRAPIObj> theElementE;
            // The count was taken just before, so each index up to it must yield an element; one
            // that does not ends the call through the assertion.
            BRRequire(theOwnerE->BRVectorGetElement(theElementE, prmFieldNameP, prmFirstIndex + theIndex)
                          && !theElementE.IsNull(),
                      "Default assertion failed");
            prmArrayP[theIndex] = BRAPIObjects::AssociateObjWithNewHandle(theElementE);
            // Counted one by one, after the handle is stored, so that if a later element fails the
            // client's length still matches the handles already in the array.
            ++*prmMaxLenOfArrayP;
        }
        return static_cast<int>(theWanted > 0 ? BR_OK : BR_NOTHING_DONE);
    });
}

int BRClearVector(int prmOwner, const char* prmFieldNameP)
{
    return BRGuardedExport("(API)::BRClearVector()", static_cast<int>(BR_NOTHING_DONE), [&] {
        const MCEnvelope<BRAPIObj> theOwnerE = VectorOwner(prmOwner, prmFieldNameP);
        // The null test must stay first, as the other two use the owner. A read-only vector is
        // refused with BR_NOTHING_DONE and no reason in the error object, unlike in
        // BRDeleteVectorElement.
        return static_cast<int>(!theOwnerE.IsNull() && !IsReadOnlyVector(*theOwnerE.GetPtr(), prmFieldNameP)
                                        && theOwnerE->BRVectorClearAll(prmFieldNameP)
                                    ? BR_OK
                                    : BR_NOTHING_DONE);
    });
}

int BRFindVectorElement(int prmOwner, const char* prmFieldNameP, int* prmElementP, const char* prmElementFieldNameP,
                        const char* prmValueP)
{
    return BRGuardedExport("(API)::BRFindVectorElement()", static_cast<int>(BR_NOTHING_DONE), [&] {
        const MCEnvelope<BRAPIObj> theOwnerE = VectorOwner(prmOwner, prmFieldNameP);
        // On these refusals *prmElementP is not written; only a search that was made and found
        // nothing sets it to 0.
        if (theOwnerE.IsNull() || prmElementP == nullptr || prmElementFieldNameP == nullptr || prmValueP == nullptr)
            return static_cast<int>(BR_NOTHING_DONE);
        MCEnvelope<BRAPIObj> theElementE;
        // A search that reports success but delivers no object is treated as not found, so no
        // handle is made for an empty envelope.
        if (!theOwnerE->BRVectorFindElement(theElementE, prmFieldNameP, prmElementFieldNameP, prmValueP)
            || theElementE.IsNull()) {
            *prmElementP = 0;
            return static_cast<int>(BR_NOTHING_DONE);
        }
        *prmElementP = BRAPIObjects::AssociateObjWithNewHandle(theElementE);
        return static_cast<int>(BR_OK);
    });
}

int BRDeleteVectorElement(int prmOwner, const char* prmFieldNameP, int prmIndex)
{
    return BRGuardedExport("(API)::BRDeleteVectorElement()", static_cast<int>(BR_NOTHING_DONE), [&] {
        const MCEnvelope<BRAPIObj> theOwnerE = VectorOwner(prmOwner, prmFieldNameP);
        if (theOwnerE.IsNull())
            return static_cast<int>(BR_NOTHING_DONE);
        // Tested before the index, so a read-only vector gives its reason whatever the index.
        if (IsReadOnlyVector(*theOwnerE.GetPtr(), prmFieldNameP))
            return RefuseReadOnlyVector(*theOwnerE.GetPtr(), prmFieldNameP);
        // With 3 elements the indexes 0 to 2 pass. Any other index is turned away here without a
        // text in the error object, and the vector does not see it.
        if (prmIndex < 0 || prmIndex >= ElementCount(*theOwnerE.GetPtr(), prmFieldNameP))
            return static_cast<int>(BR_NOTHING_DONE);
        return theOwnerE->BRVectorDeleteElement(prmFieldNameP, prmIndex) ? static_cast<int>(BR_OK)
                                                                          : RefusalResult(prmOwner);
    });
}

// Deletes by the value of an element's field instead of by index. Each refusal, a read-only vector
// included, comes back as BR_NOTHING_DONE; RefusalResult is not asked, so the client is not
// pointed to a reason.
int BRDeleteVectorElementEx(int prmOwner, const char* prmFieldNameP, const char* prmElementFieldNameP,
                            const char* prmValueP)
{
    return BRGuardedExport("(API)::BRDeleteVectorElementEx()", static_cast<int>(BR_NOTHING_DONE), [&] {
        const MCEnvelope<BRAPIObj> theOwnerE = VectorOwner(prmOwner, prmFieldNameP);
        if (theOwnerE.IsNull() || prmElementFieldNameP == nullptr || prmValueP == nullptr
            || IsReadOnlyVector(*theOwnerE.GetPtr(), prmFieldNameP))
            return static_cast<int>(BR_NOTHING_DONE);
        return static_cast<int>(theOwnerE->BRVectorDeleteElement(prmFieldNameP, prmElementFieldNameP, prmValueP)
                                    ? BR_OK
                                    : BR_NOTHING_DONE);
    });
}

// Finds where an object stands in the vector by comparing addresses, not contents: another object
// with equal fields does not match. If the same object stands there twice, the lower index is
// returned.
int BRFindVectorElementIndex(int prmOwner, const char* prmFieldNameP, int prmElement, int* prmIndexP)
{
    return BRGuardedExport("(API)::BRFindVectorElementIndex()", static_cast<int>(BR_NOTHING_DONE), [&] {
        const MCEnvelope<BRAPIObj> theOwnerE = VectorOwner(prmOwner, prmFieldNameP);
        const MCEnvelope<BRAPIObj> theElementE = BRAPIObjects::GetObjFromHandle(prmElement, false);
        if (theOwnerE.IsNull() || theElementE.IsNull() || prmIndexP == nullptr)
            return static_cast<int>(BR_NOTHING_DONE);
        *prmIndexP = -1;
        // The client's index is already -1 at this point and stays so unless the loop finds a
        // match.
        const int theCount = ElementCount(*theOwnerE.GetPtr(), prmFieldNameP);
        for (int theIndex = 0; theIndex < theCount; ++theIndex) {
            MCEnvelope<BRAPIObj> theCandidateE;
            // An element that cannot be read is passed over, and the search goes on with the next.
            if (theOwnerE->BRVectorGetElement(theCandidateE, prmFieldNameP, theIndex)
                && theCandidateE.GetPtr() == theElementE.GetPtr()) {
                *prmIndexP = theIndex;
                return static_cast<int>(BR_OK);
            }
        }
        // The kind is tested before the cast below. An owner that is no BRBaseObj gets no text, so
        // the result is BR_NOTHING_DONE, with the index at -1 in both cases.
        if (!theOwnerE->IsKindOfBRBaseObj())
            return static_cast<int>(BR_NOTHING_DONE);
        static_cast<BRBaseObj*>(theOwnerE.GetPtr())->GetErrObj()->SetText(MessageLib::DefaultText(MSG_NOT_AN_ELEMENT).CStr());
        return static_cast<int>(BR_FAILED);
    });
}
