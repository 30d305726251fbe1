/*
 * Deletes the objects of one type that meet itsCondition. Business objects are walked with a
 * memory iterator and deleted one at a time, while DeleteEach passes other types to the object
 * manager as a single conditional delete. DeleteEach collects error texts; InternalDeleteEach
 * calls InternalDelete instead and handles business types only.
 */
#include "BRBaseDeleteIterator.h"

#include "BRBaseMemIterator.h"
#include "BRBaseObj.h"
#include "BRObjectMgr.h"
#include "MCOREdebug.h"

BRBaseDeleteIterator::BRBaseDeleteIterator(const BRObjectType& prmObjectType, DatabaseConnection* prmDBConnectP)
    : itsDBConnectP(prmDBConnectP), itsObjectType(prmObjectType)
{
}

bool BRBaseDeleteIterator::IsBusinessType()
{
    const MCEnvelope<BRAPIObj> workObjE = BRAPIObj::ConstructNewObject(itsObjectType, itsDBConnectP);
    MCASSERT(!workObjE.IsNull());
    return !workObjE.IsNull() && workObjE->IsKindOfBRBaseObj();
}

bool BRBaseDeleteIterator::DeleteAll()
{
    MCTRACE("BRBaseDeleteIterator::DeleteAll()");
    BRBaseMemIterator theIterator(itsObjectType, itsDBConnectP);
    return DeleteEach(theIterator);
}

bool BRBaseDeleteIterator::DeleteEach(BRBaseMemIterator& prmIterator)
{
    // Rows of a generic table go by their condition with the commit.
    if (!IsBusinessType())
        return BRBaseObj::GetCacheMgr(itsDBConnectP)->DeleteObjects(itsObjectType, itsCondition, 0);
    // Set before the first Next, because the iterator renders its condition into SQL then. It
    // replaces whatever condition the caller gave the iterator.
    prmIterator.itsCondition = itsCondition;
    while (prmIterator.Next()) {
        const MCEnvelope<BRAPIObj> tmpE = *prmIterator;
        MCASSERT(tmpE->IsKindOfBRBaseObj());
        if (!tmpE->IsKindOfBRBaseObj())
            continue;
        auto& theObject = static_cast<BRBaseObj&>(*tmpE.GetPtr());
        if (theObject.Delete())
            continue;
        const char* theTextP = theObject.GetErrObj()->GetText();
        // A failure without text is still stored, since the result depends on errorTexts being
        // empty. With three objects and the second failing, the third is still tried unless
        // stopOnFirstError is set; either way the result is false.
        errorTexts.emplace_back(theTextP != nullptr ? theTextP : "");
        if (stopOnFirstError != 0)
            break;
    }
    return errorTexts.empty();
}

bool BRBaseDeleteIterator::InternalDeleteAll()
{
    MCTRACE("BRBaseDeleteIterator::InternalDeleteAll()");
    BRBaseMemIterator theIterator(itsObjectType, itsDBConnectP);
    return InternalDeleteEach(theIterator);
}

bool BRBaseDeleteIterator::InternalDeleteEach(BRBaseMemIterator& prmIterator)
{
    if (!IsBusinessType())
        return false;
    prmIterator.itsCondition = itsCondition;
    while (prmIterator.Next()) {
        const MCEnvelope<BRAPIObj> tmpE = *prmIterator;
        MCASSERT(tmpE->IsKindOfBRBaseObj());
        static_cast<BRBaseObj&>(*tmpE.GetPtr()).InternalDelete(false);
    }
    // Says that the walk finished; the outcome of single InternalDelete calls is not examined.
    return true;
}
