// Walks over the objects of one type that satisfy a condition text: the
// objects the session holds in memory, then the rows not yet seen.
#include "BRAPIErrorText.h"
#include "BRAPIObjects.h"
#include "BRBaseMemIterator.h"
#include "BRDBBaseObj.h"
#include "BRExportGuard.h"
#include "BRObjectTypeRegistry.h"
#include "BROpenObjects.h"
#include "DBCondition.h"
#include "MCOREdateexception.h"
#include "SQLException.h"
#include "SQLNullableLong.h"
#include "orvane.h"

#include <memory>

namespace {
constexpr int MSG_CONDITION_NOT_READ = 100135;

bool IsIDBased(const MCEnvelope<BRAPIObj>& prmObjectE)
{
    const auto* theDBObjectP = dynamic_cast<const BRDBBaseObj*>(prmObjectE.GetPtr());
    return theDBObjectP != nullptr && theDBObjectP->IsIDBased();
}

// The handle of the iterator's current object: for an ID-based type the
// session's object of that ID, else the working object itself.
int HandleOfCurrent(BRBaseMemIterator& prmIterator, const char* prmObjectNameP, bool prmIDBased)
{
    const MCEnvelope<BRAPIObj> theCurrentE = *prmIterator;
    if (!prmIDBased)
        return BRAPIObjects::AssociateObjWithNewHandle(theCurrentE);
    BRRequire(theCurrentE->GetID().Value() != INV_ID, "(*(*baseIterP))->GetID() != INV_ID");
    return BRAPIObjects::GetObjectHandleFromId(prmIterator.GetDBConnect(), prmObjectNameP,
                                               theCurrentE->GetID().Value());
}

// The iterator with its condition read, positioned on its first object;
// null when the condition does not parse or nothing matches.
std::unique_ptr<BRBaseMemIterator> FirstObject(const MCEnvelope<BRAPIObj>& prmWorkE, const char* prmObjectNameP,
                                               DatabaseConnection* prmConnectionP, const char* prmConditionP,
                                               int* prmHandleP)
{
    auto theIteratorP = std::make_unique<BRBaseMemIterator>(GetObjectTypeIDByName(prmObjectNameP), prmConnectionP);
    theIteratorP->SetFetchMode(BRIteratorAccess::FETCH_WORKING_OBJECT);
    if (prmConditionP != nullptr && *prmConditionP != '\0') {
        bool theParsed = false;
        theIteratorP->itsCondition.ParseCondition(prmWorkE, prmConditionP, theParsed);
        if (!theParsed) {
            // Told apart from "no match" by the text.
            BRAPIErrorText::SetFormatted(MSG_CONDITION_NOT_READ, prmConditionP);
            *prmHandleP = 0;
            return nullptr;
        }
    }
    if (!theIteratorP->Next()) {
        *prmHandleP = 0;
        return nullptr;
    }
    *prmHandleP = HandleOfCurrent(*theIteratorP, prmObjectNameP, IsIDBased(prmWorkE));
    return theIteratorP;
}
} // namespace

int BRFindFirstObject(int prmSession, const char* prmObjectNameP, const char* prmConditionP, int* prmHandleP)
{
    return BRGuardedExport("(API)::BRFindFirstObject()", 0, [&] {
        BRRequire(prmHandleP != nullptr, "prmHandleP != 0");
        DatabaseConnection* theConnectionP = nullptr;
        if (!BRAPIObjects::FindNumberedSession(prmSession, theConnectionP))
            return 0;
        const MCEnvelope<BRAPIObj> theWorkE = BRAPIObjects::BuildNewObject(prmObjectNameP, theConnectionP);
        if (theWorkE.IsNull())
            return 0;
        // A failure answers 0 as "no match" does, but with its reason in the
        // library's error text, so that a caller can tell the two apart.
        try {
            std::unique_ptr<BRBaseMemIterator> theIteratorP =
                FirstObject(theWorkE, prmObjectNameP, theConnectionP, prmConditionP, prmHandleP);
            return theIteratorP ? BROpenObjects::Iterators().Add(std::move(theIteratorP), theConnectionP) : 0;
        } catch (const MCDateException&) {
            BRAPIErrorText::SetFormatted(MSG_CONDITION_NOT_READ, prmConditionP);
        } catch (const SQLException& theError) {
            BRAPIErrorText::Set(theError.GetText());
        } catch (const std::exception& theError) {
            BRAPIErrorText::Set(theError.what());
        }
        return 0;
    });
}

int BRFindNextObject(int prmIterator, int* prmHandleP)
{
    return BRGuardedExport("(API)::BRFindNextObject()", static_cast<int>(BR_FAILED), [&] {
        BRBaseMemIterator* theIteratorP = BROpenObjects::Iterators().Find(prmIterator);
        if (theIteratorP == nullptr)
            return static_cast<int>(BR_NOTHING_DONE);
        BRRequire(prmHandleP != nullptr, "prmHandleP != 0");
        try {
            if (!theIteratorP->Next()) {
                BROpenObjects::Iterators().Take(prmIterator);
                return static_cast<int>(BR_NOTHING_DONE);
            }
            const MCEnvelope<BRAPIObj> theCurrentE = **theIteratorP;
            *prmHandleP = HandleOfCurrent(*theIteratorP, theCurrentE->GetObjectName().CStr(), IsIDBased(theCurrentE));
            return static_cast<int>(BR_OK);
        } catch (const SQLException& theError) {
            BROpenObjects::Iterators().Take(prmIterator);
            BRAPIErrorText::Set(theError.GetText());
            return static_cast<int>(BR_FAILED);
        }
    });
}

void BRCloseIterator(int prmIterator)
{
    BRGuardedExport("(API)::BRCloseIterator()", 0, [&] {
        BROpenObjects::Iterators().Take(prmIterator);
        return 0;
    });
}
