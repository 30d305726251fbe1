// An MO's copy in the database, its clone in memory and its error hint.
#include "BRMO.h"

#include "BRSharedRules.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {
// The statuses an MO may be created in are those its copy takes over; any
// other leaves the copy in status 0. Status 2 keeps its status date.
constexpr std::array<std::int32_t, 4> COPIED_MO_STATUSES = {MO_NOT_STARTED, MO_RELEASED, MO_SCHEDULED, MO_ON_HOLD};

// What the copy takes from its source besides its code, note and status:
// the whole quantity, not what is left to process.
void CopyMORecord(const BRMOStruct& prmSource, BRMOStruct& prmCopy)
{
    prmCopy.ProcessID = prmSource.ProcessID;
    prmCopy.ItemID = prmSource.ItemID;
    prmCopy.UOMID = prmSource.UOMID;
    prmCopy.MulQtyUOM = MCDouble(prmSource.MulQtyUOM);
    std::snprintf(prmCopy.Description, sizeof(prmCopy.Description), "%s", prmSource.Description);
    prmCopy.PlannedEndDate = prmSource.PlannedEndDate;
    prmCopy.Priority = prmSource.Priority;
    prmCopy.ModifiableByRcm = prmSource.ModifiableByRcm != 0 ? 1 : 0;
    prmCopy.TotalQty = MCDouble(prmSource.TotalQty);
    prmCopy.ToProcessQty = MCDouble(prmSource.TotalQty);
}

void CopyMOStatus(const BRMOStruct& prmSource, BRMOStruct& prmCopy)
{
    if (std::ranges::find(COPIED_MO_STATUSES, prmSource.MOStatus) == COPIED_MO_STATUSES.end())
        return;
    prmCopy.MOStatus = prmSource.MOStatus;
    prmCopy.StatusDate =
        prmSource.MOStatus == MO_RELEASED ? prmSource.StatusDate : BRBaseObj::GetCurrentDate().Value();
}
} // namespace

bool BRMO::DatabaseDuplicate(const char* prmNewCodeP, SQLNullableLong& prmNewID)
{
    MCTRACE("BRMO::DatabaseDuplicate");
    MCASSERT(prmNewCodeP != nullptr);
    const MCEnvelope<BRMO> theCopyE(Create(GetDBConnect()));
    MCASSERT(!theCopyE.IsNull());
    BRMO& theCopy = *theCopyE.GetPtr();
    BRMOStruct& theTarget = theCopy.Record();
    std::snprintf(theTarget.Code, sizeof(theTarget.Code), "%s", prmNewCodeP[0] != '\0' ? prmNewCodeP : AUTO_CODE_TMP);
    CopyMORecord(Record(), theTarget);
    Note().Load(GetDBConnect());
    theCopy.Note().SetText(Note().GetText(), GetDBConnect());
    CopyMOStatus(Record(), theTarget);
    return PostDuplicate(theCopy, prmNewID);
}

void BRMO::CarryBeyondRecordInto(BRMO& prmClone) const
{
    prmClone.itsPostContext = itsPostContext;
    prmClone.itsUnitConversion.ConvertUOM() = itsUnitConversion.ConvertUOM();
}

void BRMO::SetErrorHint()
{
    MCTRACE("BRMO::SetErrorHint");
    FormatErrorHint(MSG_OBJECT_TYPE, "%s", Record().Code);
}
