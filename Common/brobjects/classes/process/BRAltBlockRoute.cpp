#include "BRAltBlockRoute.h"

#include "BRAltBlockGroup.h"
#include "BRIterator.h"
#include "BRObjectMgr.h"
#include "BRObjectTypeRegistrar.h"
#include "MCOREdebug.h"
#include "MCOREstring.h"

#include <cstring>

namespace {
const auto theBRAltBlockRouteRegistrar = BRObjectTypeRegistrar::Of<BRAltBlockRoute>();
} // namespace

const BRColumns<BRAltBlockRoute> BRAltBlockRoute::COLUMNS = {
    {"AltBlockRouteID", &BRAltBlockRoute::itsAltBlockRouteID, "ALTBLOCKROUTEID", IDENTITY},
    {"AltBlockGroupID", &BRAltBlockRoute::itsAltBlockGroupID, "ALTBLOCKGROUPID", References("AltBlockGroup")},
    {"AltRouteNumber", &BRAltBlockRoute::itsAltRouteNumber, "ALTROUTENUMBER"},
    {"DefaultRoute", &BRAltBlockRoute::itsDefaultRoute, "DEFAULTROUTE", BOOL},
    {BRAltBlockRoute::BLOCK_LIST, &BRAltBlockRoute::itsAltOperationBlockList, NO_COLUMN},
    {BRAltBlockRoute::GROUP_LIST, &BRAltBlockRoute::itsAltIndivisOpBlockList, NO_COLUMN},
};

std::vector<MCEnvelope<BROperationBlock>> BRAltBlockRoute::Blocks()
{
    std::vector<MCEnvelope<BROperationBlock>> theBlocks;
    itsAltOperationBlockList.Load(this);
    for (int theIndex = 0; theIndex < itsAltOperationBlockList.GetElementCount(); ++theIndex)
        theBlocks.push_back(itsAltOperationBlockList.GetAt(theIndex));
    return theBlocks;
}

void BRAltBlockRoute::OnReadVector(const char* prmVectorNameP)
{
    MCTRACE("BRAltBlockRoute::OnReadVector");
    // The field map names its vectors in upper case.
    if (GetID().IsNull() || MCStrICmp(prmVectorNameP, BLOCK_LIST) != 0)
        return;
    BRIterator<BROperationBlock> theBlocks(GetDBConnect());
    theBlocks.itsCondition = DBCondition("M_OPERATIONBLOCK.ALTBLOCKROUTEID");
    theBlocks.itsCondition.EqualID(GetID());
    while (theBlocks.Next())
        itsAltOperationBlockList.AppendLoadedElement(MCEnvelope<BRAPIObj>(*theBlocks));
}

bool BRAltBlockRoute::BRVectorAddElement(const char* prmVectorNameP, const MCEnvelope<BRAPIObj>& prmElementE)
{
    MCTRACE("BRAltBlockRoute::BRVectorAddElement");
    const bool theAccepted = KeepsErrorOf([&] {
        if (MCStrICmp(prmVectorNameP, BLOCK_LIST) == 0)
            AddBlock(MCEnvelope<BROperationBlock>(prmElementE));
        else if (MCStrICmp(prmVectorNameP, GROUP_LIST) == 0)
            AddGroup(MCEnvelope<BRIndvisOprBlk>(prmElementE));
    });
    return theAccepted && BRTypedObject::BRVectorAddElement(prmVectorNameP, prmElementE);
}

void BRAltBlockRoute::AddBlock(const MCEnvelope<BROperationBlock>& prmBlockE)
{
    if (prmBlockE.IsNull() || std::strcmp(prmBlockE->GetObjectName().CStr(), BROperationBlock::OBJECT_NAME) != 0)
        MCASSERTTEXT("prmNewElement->GetObjectName() == BROperationBlock::GetObjectNameS()");
    if (prmBlockE->GetID().IsNull()) {
        BRBaseObj::GetCacheMgr(GetDBConnect())->AssignIdentity(MCEnvelope<BRAPIObj>(prmBlockE), true);
        if (prmBlockE->GetID().IsNull())
            MCASSERTTEXT("newOBE->GetID() != INV_ID");
    }
    if (!prmBlockE->Validate())
        ThrowErr(*prmBlockE->GetErrObj());
}

void BRAltBlockRoute::AddGroup(const MCEnvelope<BRIndvisOprBlk>& prmGroupE)
{
    if (prmGroupE.IsNull() || std::strcmp(prmGroupE->GetObjectName().CStr(), BRIndvisOprBlk::OBJECT_NAME) != 0)
        MCASSERTTEXT("prmNewElement->GetObjectName() == BRIndvisOprBlk::GetObjectNameS()");
    if (!prmGroupE->Validate())
        ThrowErr(*prmGroupE->GetErrObj());
    itsAltOperationBlockList.Load(this);
    for (const MCEnvelope<BROperationBlock>& theMemberE : prmGroupE->Members())
        itsAltOperationBlockList.AppendLoadedElement(MCEnvelope<BRAPIObj>(theMemberE));
}

bool BRAltBlockRoute::BRVectorDeleteElement(const char* prmVectorNameP, int prmIndex)
{
    MCTRACE("BRAltBlockRoute::BRVectorDeleteElement");
    bool theAnswer = true;
    const bool theDone = KeepsErrorOf([&] {
        if (MCStrICmp(prmVectorNameP, BLOCK_LIST) == 0) {
            const MCEnvelope<BROperationBlock> theBlockE = itsAltOperationBlockList.GetAt(prmIndex);
            if (theBlockE.IsNull())
                MCASSERTTEXT("!theOPE.IsNull()");
            theBlockE->Record().AltBlockRouteID = INV_ID;
            theBlockE->SetModifiedFlag(true);
        } else if (MCStrICmp(prmVectorNameP, GROUP_LIST) == 0) {
            theAnswer = RemoveGroup(prmIndex);
        }
    });
    return theDone && theAnswer && BRTypedObject::BRVectorDeleteElement(prmVectorNameP, prmIndex);
}

bool BRAltBlockRoute::RemoveGroup(int prmIndex)
{
    if (prmIndex >= itsAltIndivisOpBlockList.GetElementCount())
        return false;
    const MCEnvelope<BRIndvisOprBlk> theGroupE = itsAltIndivisOpBlockList.GetAt(prmIndex);
    if (theGroupE.IsNull())
        MCASSERTTEXT("!theIndivisE.IsNull() && theIndivisE->GetObjectName() == BRIndvisOprBlk::GetObjectNameS()");
    return theGroupE->ReleaseOperationBlocks();
}
