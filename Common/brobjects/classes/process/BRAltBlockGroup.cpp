#include "BRAltBlockGroup.h"

#include "BRDeleteIterator.h"
#include "BRIterator.h"
#include "BRObjectTypeRegistrar.h"
#include "BRProcess.h"
#include "MCOREdebug.h"
#include "MCOREstring.h"

#include <cstring>

namespace {
const auto theBRAltBlockGroupRegistrar = BRObjectTypeRegistrar::Of<BRAltBlockGroup>();
} // namespace

const BRColumns<BRAltBlockGroup> BRAltBlockGroup::COLUMNS = {
    {"AltBlockGroupID", &BRAltBlockGroup::itsAltBlockGroupID, "ALTBLOCKGROUPID", IDENTITY},
    {"ProcessID", &BRAltBlockGroup::itsProcessID, "PROCESSID", References("Process")},
    {"Code", &BRAltBlockGroup::itsCode, "CODE"},
    {"IsPermanent", &BRAltBlockGroup::itsIsPermanent, "ISPERMANENT", BOOL},
    {"IsDefault", &BRAltBlockGroup::itsIsDefault, NO_COLUMN, BOOL},
    {BRAltBlockGroup::ROUTE_LIST, &BRAltBlockGroup::itsAltBlockRouteList, NO_COLUMN},
};

BRAltBlockGroup::~BRAltBlockGroup()
{
    for (const auto* theListP : {&itsAltBlockRouteList.Elements(), &itsAltBlockRouteList.GetDeletedElements()}) {
        for (const MCEnvelope<BRAPIObj>& theElementE : *theListP) {
            const MCEnvelope<BRAltBlockRoute> theRouteE(theElementE);
            if (!theRouteE.IsNull() && theRouteE->GetGroup() == this)
                theRouteE->SetGroup(nullptr);
        }
    }
}

std::vector<MCEnvelope<BRAltBlockRoute>> BRAltBlockGroup::Routes()
{
    std::vector<MCEnvelope<BRAltBlockRoute>> theRoutes;
    itsAltBlockRouteList.Load(this);
    for (int theIndex = 0; theIndex < itsAltBlockRouteList.GetElementCount(); ++theIndex)
        theRoutes.push_back(itsAltBlockRouteList.GetAt(theIndex));
    return theRoutes;
}

// The group has one vector: any name reads its routes.
void BRAltBlockGroup::OnReadVector(const char* /*prmVectorNameP*/)
{
    MCTRACE("BRAltBlockGroup::OnReadVector");
    if (GetID().IsNull())
        return;
    BRIterator<BRAltBlockRoute> theRoutes(GetDBConnect());
    theRoutes.itsCondition = DBCondition("M_ALTBLOCKROUTE.ALTBLOCKGROUPID");
    theRoutes.itsCondition.EqualID(GetID());
    while (theRoutes.Next()) {
        const MCEnvelope<BRAltBlockRoute> theRouteE = *theRoutes;
        if (theRouteE->GetGroup() != this)
            theRouteE->SetGroup(this);
        itsAltBlockRouteList.AppendLoadedElement(MCEnvelope<BRAPIObj>(theRouteE));
    }
}

bool BRAltBlockGroup::BRVectorAddElement(const char* prmVectorNameP, const MCEnvelope<BRAPIObj>& prmElementE)
{
    MCTRACE("BRAltBlockGroup::BRVectorAddElement");
    if (MCStrICmp(prmVectorNameP, ROUTE_LIST) == 0
        && !KeepsErrorOf([&] { AddRoute(MCEnvelope<BRAltBlockRoute>(prmElementE)); }))
        return false;
    return BRTypedObject::BRVectorAddElement(prmVectorNameP, prmElementE);
}

void BRAltBlockGroup::AddRoute(const MCEnvelope<BRAltBlockRoute>& prmRouteE)
{
    if (prmRouteE.IsNull() || std::strcmp(prmRouteE->GetObjectName().CStr(), BRAltBlockRoute::OBJECT_NAME) != 0)
        MCASSERTTEXT("prmNewElement->GetObjectName() == BRAltBlockRoute::GetObjectNameS()");
    prmRouteE->SetGroup(this);
    if (!prmRouteE->Validate())
        ThrowErr(*prmRouteE->GetErrObj());
}

bool BRAltBlockGroup::BRVectorDeleteElement(const char* prmVectorNameP, int prmIndex)
{
    MCTRACE("BRAltBlockGroup::BRVectorDeleteElement");
    if (MCStrICmp(prmVectorNameP, ROUTE_LIST) == 0) {
        const MCEnvelope<BRAltBlockRoute> theRouteE = itsAltBlockRouteList.GetAt(prmIndex);
        if (theRouteE.IsNull())
            MCASSERTTEXT("!theRouteE.IsNull()");
        const bool theEmptied = KeepsErrorOf([&] {
            for (const char* theListP : {BRAltBlockRoute::BLOCK_LIST, BRAltBlockRoute::GROUP_LIST}) {
                int theCount = 0;
                theRouteE->BRVectorGetElementCount(theListP, theCount);
                for (int theIndex = theCount - 1; theIndex >= 0; --theIndex)
                    theRouteE->BRVectorDeleteElement(theListP, theIndex);
            }
        });
        if (!theEmptied)
            return false;
    }
    return BRTypedObject::BRVectorDeleteElement(prmVectorNameP, prmIndex);
}

bool BRAltBlockGroup::Delete()
{
    MCTRACE("BRAltBlockGroup::Delete");
    std::vector<SQLNullableLong> theRouteIDs;
    for (const MCEnvelope<BRAPIObj>& theRouteE : itsAltBlockRouteList.GetDeletedElements()) {
        if (!theRouteE->GetID().IsNull())
            theRouteIDs.push_back(theRouteE->GetID());
    }
    if (!theRouteIDs.empty()) {
        BRDeleteIterator<BRAltBlockRoute> theRoutes(GetDBConnect());
        theRoutes.itsCondition = DBCondition("M_ALTBLOCKROUTE.ALTBLOCKROUTEID").InIDs(theRouteIDs);
        theRoutes.DeleteAll();
    }
    BRDeleteIterator<BRAltBlockGroup> theGroup(GetDBConnect());
    theGroup.itsCondition = DBCondition("M_ALTBLOCKGROUP.ALTBLOCKGROUPID").EqualID(GetID());
    theGroup.DeleteAll();
    return true;
}
