/*
 * Turns the plain records of the MRP load into business objects, one new object per call, and
 * leaves the record unchanged. Processes, operation blocks, operations and items are filled by
 * SetID and by writing straight into their row struct. Links, groups, BOM lines, alternates and
 * block operations are filled field by field by name through MRPFieldSetter. A conversion covers a
 * single row: lists nested in a record are not followed, so a caller who wants the children
 * converts them one by one. The conversions share no state and need no order among themselves.
 */
#include "BRMRPLoad.h"

#include "BRBOMAltItem.h"
#include "BRBOMItem.h"
#include "BRItem.h"
#include "BROperation.h"
#include "BROperationBlock.h"
#include "BRProcess.h"
#include "MCOREdouble.h"

namespace {
// Sets the fields of a converted object by name, read-only and identity
// fields included; quantities are snapped as every store of them is.
class MRPFieldSetter {
public:
    // Lifts the read-only bar for the life of the setter. The converters use it as an unnamed
    // temporary, so the bar is lifted for the whole chain of calls and is back at the semicolon,
    // before the object is returned.
    explicit MRPFieldSetter(BRAPIObj& prmObject) : itsObject(prmObject) { itsObject.SetMaySetReadOnly(true); }
    // Sets the permission to false whatever it was before, so an object that already had it loses
    // it here.
    ~MRPFieldSetter() { itsObject.SetMaySetReadOnly(false); }
    // A copy's destructor would withdraw the permission while the first setter was still writing.
    MRPFieldSetter(const MRPFieldSetter&) = delete;
    MRPFieldSetter& operator=(const MRPFieldSetter&) = delete;

    MRPFieldSetter& ID(const char* prmNameP, const SQLNullableLong& prmValue)
    {
        Set(prmNameP, &prmValue);
        return *this;
    }
    MRPFieldSetter& Quantity(const char* prmNameP, double prmValue)
    {
        // The snapped value needs a variable of its own because Set takes an address.
        const double theValue = MCDouble(prmValue);
        Set(prmNameP, &theValue);
        return *this;
    }
    MRPFieldSetter& Int(const char* prmNameP, std::int32_t prmValue)
    {
        Set(prmNameP, &prmValue);
        return *this;
    }
    // Any nonzero value is stored as 1: 4 becomes 1, 0 stays 0.
    MRPFieldSetter& Flag(const char* prmNameP, std::int32_t prmValue) { return Int(prmNameP, prmValue != 0 ? 1 : 0); }
    MRPFieldSetter& Date(const char* prmNameP, std::time_t prmValue)
    {
        Set(prmNameP, &prmValue);
        return *this;
    }

private:
    // The value travels as an untyped pointer, so the compiler can't check it against the field.
    // The typed methods above fix what is pointed to: an ID, a double, a 32-bit integer or a
    // time_t. Choose the one that matches the field.
    void Set(const char* prmNameP, const void* prmValueP)
    {
        // A false answer is raised as an assertion here, since the chained calls return the setter
        // and have no way to report it.
        if (!itsObject.SetBRFieldValue(prmNameP, prmValueP))
            MCDEFAULTASSERT();
    }

    BRAPIObj& itsObject;
};
} // namespace

// Fills the process row only; OperationBlocks, Links and IndivisibleGroups stay behind in the
// record. DefaultRange is reduced to 0 or 1.
MCEnvelope<BRProcess> MRPProcess::ConvertTOBRProcess(DatabaseConnection* prmSessionP) const
{
    MCTRACE("MRPProcess::ConvertTOBRProcess");
    const MCEnvelope<BRProcess> theProcessE(BRProcess::Create(prmSessionP));
    BRProcessStruct& theRecord = theProcessE->Record();
    theProcessE->SetID(ProcessID);
    theRecord.ItemID = ItemID;
    theRecord.MinimumQty = MCDouble(MinimumQty);
    theRecord.MaximumQty = MCDouble(MaximumQty);
    theRecord.DefaultRange = DefaultRange != 0 ? 1 : 0;
    return theProcessE;
}

// BOMItems and Operations are not carried over. The block refers to its process and group by ID
// alone; no object is attached to it here.
MCEnvelope<BROperationBlock> MRPOperationBlock::ConvertTOBROperationBlock(DatabaseConnection* prmSessionP) const
{
    MCTRACE("MRPProcess::ConvertTOBROperationBlock");
    const MCEnvelope<BROperationBlock> theBlockE(BROperationBlock::Create(prmSessionP));
    BROperationBlockStruct& theRecord = theBlockE->Record();
    theBlockE->SetID(OperationBlockID);
    theRecord.ProcessID = ProcessID;
    theRecord.IndvisOprBlkID = IndvisOprBlkID;
    theRecord.AltBlockRouteID = AltBlockRouteID;
    theRecord.Multiplier = MCDouble(Multiplier);
    theRecord.MultiplierType = MultiplierType;
    return theBlockE;
}

// The link is made by its object name and handed back as the general base type, so its fields can
// be reached only by name.
MCEnvelope<BRAPIObj> MRPOprBlkSuccPred::ConvertTOBROprBlkSuccPred(DatabaseConnection* prmSessionP) const
{
    MCTRACE("MRPProcess::ConvertTOBROprBlkSuccPred");
    const MCEnvelope<BRAPIObj> theLinkE = BRAPIObj::ConstructNewObject("OprBlkSuccPred", prmSessionP);
    MRPFieldSetter(*theLinkE.GetPtr())
        .ID("OprBlkSuccID", OprBlkSuccID)
        .ID("OprBlkPredID", OprBlkPredID)
        .ID("ProcessID", ProcessID)
        .ID("OprBlkSuccPredID", OprBlkSuccPredID);
    return theLinkE;
}

// Sets just the group's ID and its process. The record's OperationBlocks are not added as members.
MCEnvelope<BRAPIObj> MRPIndvisOprBlk::ConvertTOBRIndvisOprBlk(DatabaseConnection* prmSessionP) const
{
    MCTRACE("MRPProcess::ConvertTOBRIndvisOprBlk");
    const MCEnvelope<BRAPIObj> theGroupE = BRAPIObj::ConstructNewObject("IndvisOprBlk", prmSessionP);
    MRPFieldSetter(*theGroupE.GetPtr()).ID("IndvisOprBlkID", IndvisOprBlkID).ID("ProcessID", ProcessID);
    return theGroupE;
}

// The two quantities are snapped, while dates and codes pass through as they are, a date of 0
// included.
MCEnvelope<BRBOMItem> MRPBOMItem::ConvertTOBRBOMItem(DatabaseConnection* prmSessionP) const
{
    MCTRACE("MRPProcess::ConvertTOBRBOMItem");
    const MCEnvelope<BRBOMItem> theLineE(BRBOMItem::Create(prmSessionP));
    MRPFieldSetter(*theLineE.GetPtr())
        .ID("BOMItemID", BOMItemID)
        .ID("UOMID", UOMID)
        .ID("ItemID", ItemID)
        .ID("OperationBlockID", OperationBlockID)
        .Quantity("MulQtyUOM", MulQtyUOM)
        .Quantity("Qty", Qty)
        .Date("EffecStartDate", EffecStartDate)
        .Date("EffecEndDate", EffecEndDate)
        .Int("PctRequired", PctRequired)
        .Int("BOMItemType", BOMItemType)
        .Int("ConsumptionType", ConsumptionType)
        .Int("MultipleItems", MultipleItems)
        .Int("AltSelType", AltSelType);
    return theLineE;
}

// BOMItemID ties the alternate to the BOM line it stands in for.
MCEnvelope<BRBOMAltItem> MRPBOMAltItem::ConvertTOBRBOMAltItem(DatabaseConnection* prmSessionP) const
{
    MCTRACE("MRPProcess::ConvertTOBRBOMAltItem");
    const MCEnvelope<BRBOMAltItem> theAlternateE(BRBOMAltItem::Create(prmSessionP));
    MRPFieldSetter(*theAlternateE.GetPtr())
        .ID("BOMAltItemID", BOMAltItemID)
        .ID("BOMItemID", BOMItemID)
        .ID("ItemID", ItemID)
        .Int("Priority", Priority)
        .ID("UOMID", UOMID)
        .Quantity("MulQtyUOM", MulQtyUOM)
        .Quantity("Qty", Qty)
        .Date("EffecStartDate", EffecStartDate)
        .Date("EffecEndDate", EffecEndDate);
    return theAlternateE;
}

// Cost and reject figures are snapped; the lot counts are integers and are copied unchanged.
MCEnvelope<BROperation> MRPOperation::ConvertTOBROperation(DatabaseConnection* prmSessionP) const
{
    MCTRACE("MRPProcess::ConvertTOBROperation");
    const MCEnvelope<BROperation> theOperationE(BROperation::Create(prmSessionP));
    BROperationStruct& theRecord = theOperationE->Record();
    theOperationE->SetID(OperationID);
    theRecord.StdCost = MCDouble(StdCost);
    theRecord.RejectMultiplier = MCDouble(RejectMultiplier);
    theRecord.RejectConstant = MCDouble(RejectConstant);
    theRecord.OprType = OprType;
    theRecord.DelayType = DelayType;
    theRecord.QtyEachLot = QtyEachLot;
    theRecord.WholeQtyLot = WholeQtyLot != 0 ? 1 : 0;
    theRecord.NumberOfLots = NumberOfLots;
    return theOperationE;
}

// The record has no ID for the row itself, so only the operation and block IDs are set.
MCEnvelope<BRAPIObj> MRPOprBlkOpr::ConvertTOBROprBlkOpr(DatabaseConnection* prmSessionP) const
{
    MCTRACE("MRPOprBlkOpr::ConvertTOBROprBlkOpr");
    const MCEnvelope<BRAPIObj> theRowE = BRAPIObj::ConstructNewObject("OprBlkOpr", prmSessionP);
    MRPFieldSetter(*theRowE.GetPtr())
        .ID("OperationID", OperationID)
        .ID("OperationBlockID", OperationBlockID)
        .Date("EffecStartDate", EffecStartDate)
        .Date("EffecEndDate", EffecEndDate)
        .Quantity("RejectMultiplier", RejectMultiplier)
        .Quantity("RejectConstant", RejectConstant)
        .Flag("UseOprRejects", UseOprRejects)
        .Int("Priority", Priority);
    return theRowE;
}

// UseUp is reduced to 0 or 1, but ItemType is a code and must keep its value.
MCEnvelope<BRItem> MRPItem::ConvertTOBRItem(DatabaseConnection* prmSessionP) const
{
    MCTRACE("MRPItem::ConvertTOBRItem");
    const MCEnvelope<BRItem> theItemE(BRItem::Create(prmSessionP));
    BRItemStruct& theRecord = theItemE->Record();
    theItemE->SetID(ItemID);
    theRecord.UOMID = UOMID;
    theRecord.AlternativeUOMID = AlternativeUOMID;
    theRecord.AltMulQtyUOM = MCDouble(AltMulQtyUOM);
    theRecord.ProcessID = ProcessID;
    theRecord.ItemType = ItemType;
    theRecord.UseUp = UseUp != 0 ? 1 : 0;
    theRecord.ChangeOverDate = ChangeOverDate;
    return theItemE;
}
