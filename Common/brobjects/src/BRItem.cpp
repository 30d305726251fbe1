/*
 * Implements the item record: its field definitions, loading, and the conversion of quantities
 * between units of measure. The definitions are shared by all items, while BuildFieldMap supplies
 * the addresses inside one object. Loading binds the columns that need separate treatment, and the
 * list of further units is read through OnReadVector. Conversions express every unit as a factor
 * relative to the item's main unit, taken from the unit's class or from that list. Most helpers
 * report failure by throwing; the ConvertUOM with a result parameter turns this into a return
 * value and a stored error.
 */
#include "BRItem.h"

#include "BRDeleteIterator.h"
#include "BRIterator.h"
#include "BRObjectTypeRegistrar.h"
#include "BRUOM.h"
#include "MCOREdebug.h"
#include "SQLException.h"
#include "SQLSelectStatement.h"

#include <cstring>
#include <string>

namespace {
const BRObjectTypeRegistrar theRegistrar(BRItem::OBJECT_NAME, &BRItem::Create, BRItem::TABLE_NAME,
                                         BRItem::MSG_OBJECT_TYPE, 0);

// One table serves all items, so it must hold nothing that belongs to a single object.
BRFieldTable theFieldTable;

constexpr std::uint32_t READ_ONLY = BRFieldEntry::READ_ONLY;
constexpr std::uint32_t FOREIGN_KEY = BRFieldEntry::FOREIGN_KEY;

// The order of these rows must match the address list in BuildFieldMap one for one. The tenth row,
// NewOnHandQty, pairs with the tenth address, itsNewOnHandQty; a row added in one place only would
// bind the fields after it to the wrong members.
const BRFieldDef theFieldDefs[] = {
    {.itsType = BRField::BR_ID, .itsName = "ItemID", .itsColumn = "M_ITEM.ITEMID", .itsFlags = BRFieldEntry::IDENTITY,
     .itsIntDefault = -1},
    {.itsType = BRField::BR_ID, .itsName = "UOMID", .itsColumn = "M_ITEM.UOMID",
     .itsFlags = BRFieldEntry::MANDATORY | FOREIGN_KEY, .itsIntDefault = -1, .itsForeignType = "UOM"},
    {.itsType = BRField::BR_ID, .itsName = "ItemClassID", .itsColumn = "M_ITEM.ITEMCLASSID", .itsFlags = FOREIGN_KEY,
     .itsIntDefault = -1, .itsForeignType = "ItemClass"},
    {.itsType = BRField::BR_ID, .itsName = "AlternativeUOMID", .itsColumn = "M_ITEM.ALTERNATIVEUOMID",
     .itsFlags = FOREIGN_KEY, .itsIntDefault = -1, .itsForeignType = "UOM"},
    {.itsType = BRField::BR_STRING, .itsName = "Code", .itsColumn = "M_ITEM.CODE", .itsFlags = BRFieldEntry::MANDATORY,
     .itsLength = 251},
    {.itsType = BRField::BR_STRING, .itsName = "Description", .itsColumn = "M_ITEM.DESCRIPTION", .itsLength = 251},
    {.itsType = BRField::BR_STRING, .itsName = "BuyerPlanner", .itsColumn = "M_ITEM.BUYERPLANNER", .itsLength = 251},
    {.itsType = BRField::BR_QTY, .itsName = "AltMulQtyUOM", .itsColumn = "M_ITEM.ALTMULQTYUOM",
     .itsDoubleDefault = 1.0},
    {.itsType = BRField::BR_QTY, .itsName = "OnHandQty", .itsColumn = "M_ITEM.ONHANDQTY", .itsFlags = READ_ONLY,
     .itsNote = "= 0.0"},
    // Not stored: a value other than -1 asks the post for an adjustment.
    {.itsType = BRField::BR_QTY, .itsName = "NewOnHandQty", .itsDoubleDefault = -1.0},
    {.itsType = BRField::BR_QTY, .itsName = "FirmAllocationQty", .itsColumn = "M_ITEM.FIRMALLOCATIONQTY"},
    {.itsType = BRField::BR_QTY, .itsName = "TempAllocationQty", .itsColumn = "M_ITEM.TEMPALLOCATIONQTY"},
    {.itsType = BRField::BR_QTY, .itsName = "ToDeliverQty", .itsColumn = "M_ITEM.TODELIVERQTY", .itsFlags = READ_ONLY},
    {.itsType = BRField::BR_QTY, .itsName = "ToReceiveQty", .itsColumn = "M_ITEM.TORECEIVEQTY", .itsFlags = READ_ONLY},
    {.itsType = BRField::BR_QTY, .itsName = "ToConsumeQty", .itsColumn = "M_ITEM.TOCONSUMEQTY", .itsFlags = READ_ONLY},
    {.itsType = BRField::BR_QTY, .itsName = "ToProduceQty", .itsColumn = "M_ITEM.TOPRODUCEQTY", .itsFlags = READ_ONLY},
    {.itsType = BRField::BR_QTY, .itsName = "MinimumLevel", .itsColumn = "M_ITEM.MINIMUMLEVEL", .itsNote = ">= 0.0"},
    {.itsType = BRField::BR_QTY, .itsName = "MaximumLevel", .itsColumn = "M_ITEM.MAXIMUMLEVEL",
     .itsNote = ">= 0.0 AND > MinimumLevel"},
    {.itsType = BRField::BR_QTY, .itsName = "MinimumLot", .itsColumn = "M_ITEM.MINIMUMLOT", .itsNote = ">= 0.0"},
    {.itsType = BRField::BR_QTY, .itsName = "MaximumLot", .itsColumn = "M_ITEM.MAXIMUMLOT",
     .itsNote = ">= 0.0 AND > MinimumLot"},
    {.itsType = BRField::BR_QTY, .itsName = "StdCost", .itsColumn = "M_ITEM.STDCOST", .itsNote = ">= 0.0"},
    {.itsType = BRField::BR_QTY, .itsName = "LotMultiplier", .itsColumn = "M_ITEM.LOTMULTIPLIER", .itsNote = ">= 0.0"},
    {.itsType = BRField::BR_INT, .itsName = "LeadTime", .itsColumn = "M_ITEM.LEADTIME", .itsNote = ">= 0"},
    {.itsType = BRField::BR_QTY, .itsName = "LeadTimeLotSize", .itsColumn = "M_ITEM.LEADTIMELOTSIZE",
     .itsNote = ">= 0.0"},
    {.itsType = BRField::BR_INT, .itsName = "MaximumGrouping", .itsColumn = "M_ITEM.MAXIMUMGROUPING",
     .itsNote = ">= 0"},
    {.itsType = BRField::BR_INT, .itsName = "LowLevelCode", .itsColumn = "M_ITEM.LOWLEVELCODE", .itsNote = ">= -1"},
    {.itsType = BRField::BR_INT, .itsName = "RcmType", .itsColumn = "M_ITEM.RCMTYPE",
     .itsFlags = BRFieldEntry::VALUE_LIST},
    {.itsType = BRField::BR_INT, .itsName = "MTO", .itsColumn = "M_ITEM.MTO"},
    {.itsType = BRField::BR_BOOL, .itsName = "SchTransaction", .itsColumn = "M_ITEM.SCHTRANSACTION",
     .itsIntDefault = 1},
    {.itsType = BRField::BR_DATETIME, .itsName = "CreationDate", .itsColumn = "M_ITEM.CREATIONDATE",
     .itsFlags = READ_ONLY},
    {.itsType = BRField::BR_DATETIME, .itsName = "ModificationDate", .itsColumn = "M_ITEM.MODIFICATIONDATE"},
    {.itsType = BRField::BR_STRING, .itsName = "LongDescription", .itsColumn = "M_ITEM.LONGDESCRIPTION",
     .itsLength = 2001},
    {.itsType = BRField::BR_MEMO, .itsName = "Note", .itsColumn = "M_ITEM.NOTEID", .itsIntDefault = -1},
    {.itsType = BRField::BR_INT, .itsName = "BatchingMaxDelay", .itsColumn = "M_ITEM.BATCHINGMAXDELAY",
     .itsNote = ">= 0.0"},
    {.itsType = BRField::BR_ID, .itsName = "ProcessID", .itsColumn = "M_ITEM.PROCESSID", .itsFlags = FOREIGN_KEY,
     .itsIntDefault = -1, .itsForeignType = "Process"},
    {.itsType = BRField::BR_INT, .itsName = "ItemType", .itsColumn = "M_ITEM.ITEMTYPE",
     .itsFlags = BRFieldEntry::VALUE_LIST},
    {.itsType = BRField::BR_INT, .itsName = "ItemQuotaByBatch", .itsColumn = "M_ITEM.ITEMQUOTABYBATCH"},
    {.itsType = BRField::BR_BOOL, .itsName = "UseUp", .itsColumn = "M_ITEM.USEUP"},
    {.itsType = BRField::BR_DATETIME, .itsName = "ChangeOverDate", .itsColumn = "M_ITEM.CHANGEOVERDATE"},
    {.itsType = BRField::BR_VECTOR, .itsName = "UOMList", .itsElementType = "ItemUOM"},
};

constexpr char UOM_LIST_FIELD[] = "UOMList";
} // namespace

BRItem::BRItem()
{
    MCTRACE("BRItem::BRItem");
    // Inside a constructor this call reaches BRItem's own version even if a derived class
    // overrides it, so a derived class must set up its own attributes.
    InitAttributes();
}

void BRItem::BuildFieldMap(BRFieldMap& prmMap)
{
    BRItemStruct& theRecord = Record();
    // The addresses stand in the order of theFieldDefs. They point into this object, so the map
    // must not outlive it. Two kinds of value lie outside the record struct: the on-hand request,
    // and the note and unit list, which are objects of their own.
    BuildFields(prmMap, theFieldTable, theFieldDefs,
                {&theRecord.ItemID,
                 &theRecord.UOMID,
                 &theRecord.ItemClassID,
                 &theRecord.AlternativeUOMID,
                 theRecord.Code,
                 theRecord.Description,
                 theRecord.BuyerPlanner,
                 &theRecord.AltMulQtyUOM,
                 &theRecord.OnHandQty,
                 &itsNewOnHandQty,
                 &theRecord.FirmAllocationQty,
                 &theRecord.TempAllocationQty,
                 &theRecord.ToDeliverQty,
                 &theRecord.ToReceiveQty,
                 &theRecord.ToConsumeQty,
                 &theRecord.ToProduceQty,
                 &theRecord.MinimumLevel,
                 &theRecord.MaximumLevel,
                 &theRecord.MinimumLot,
                 &theRecord.MaximumLot,
                 &theRecord.StdCost,
                 &theRecord.LotMultiplier,
                 &theRecord.LeadTime,
                 &theRecord.LeadTimeLotSize,
                 &theRecord.MaximumGrouping,
                 &theRecord.LowLevelCode,
                 &theRecord.RcmType,
                 &theRecord.MTO,
                 &theRecord.SchTransaction,
                 &theRecord.CreationDate,
                 &theRecord.ModificationDate,
                 theRecord.LongDescription,
                 &itsNote,
                 &theRecord.BatchingMaxDelay,
                 &theRecord.ProcessID,
                 &theRecord.ItemType,
                 &theRecord.ItemQuotaByBatch,
                 &theRecord.UseUp,
                 &theRecord.ChangeOverDate,
                 &itsUOMList});
}

void BRItem::InitAttributes()
{
    MCTRACE("BRItem::InitAttributes");
    // The base runs first so that the values below have the last word. SchTransaction and
    // AltMulQtyUOM repeat the defaults in theFieldDefs, 1 and 1.0, and have to change together
    // with them.
    BRCodedRecord::InitAttributes();
    BRItemStruct& theRecord = Record();
    theRecord.SchTransaction = 1;
    theRecord.AltMulQtyUOM = MCDouble(1.0);
    itsNewOnHandQty = MCDouble(NO_NEW_ON_HAND_QTY);
    itsNote = BRMemo();
    itsUOMList.ResetChanges(true);
    // Units read for the former content say nothing about the new one, so the list must not count
    // as loaded.
    itsUOMList.SetLoaded(false);
}

// Loading.

void BRItem::PrepareForLoad(SQLSelectStatement* prmStatementP)
{
    MCTRACE("BRItem::PrepareForLoad");
    MCASSERT(prmStatementP != nullptr);
    BRCodedRecord::PrepareForLoad(prmStatementP);
    // The note's ID goes into a separate variable, and itsNote stays as it is until AfterReload
    // takes the ID over. PICTUREID has no row in theFieldDefs and therefore needs its own binding.
    prmStatementP->BindNullableLong("M_ITEM.NOTEID", &loadNoteID);
    prmStatementP->BindNullableLong("M_ITEM.PICTUREID", &loadRecord.PictureID);
}

void BRItem::AfterReload()
{
    // Relies on PrepareForLoad having bound loadNoteID and on the row having been fetched since.
    itsNote.SetNoteID(loadNoteID);
}

void BRItem::MapPAllFields(SQLSelectStatement& prmStatement, bool prmIntoCurrent)
{
    MCTRACE("BRItem::MapPAllFields");
    BRCodedRecord::MapPAllFields(prmStatement, prmIntoCurrent);
    // Bound by hand here as well, since the field definitions do not know this column.
    prmStatement.BindNullableLong("M_ITEM.PICTUREID", &Record().PictureID);
}

void BRItem::OnReadVector(const char* prmVectorNameP)
{
    MCTRACE("BRItem::OnReadVector");
    // An item without an ID can have no unit rows to look up, and other vector names are not
    // handled here; in both cases the list stays as it is.
    if (GetID().IsNull() || std::strcmp(prmVectorNameP, UOM_LIST_FIELD) != 0)
        return;
    BRIterator<ItemUOM> theUnits(GetDBConnect());
    theUnits.itsCondition = DBCondition("M_ITEMUOM.ITEMID");
    theUnits.itsCondition.EqualID(GetID());
    // Each row is wrapped in an envelope of its own and appended as a loaded element, not as a
    // change made by the user.
    while (theUnits.Next())
        itsUOMList.AppendLoadedElement(MCEnvelope<BRAPIObj>(*theUnits));
}

void BRItem::LoadUOMList()
{
    itsUOMList.Load(this);
}

// Units.

MCEnvelope<BRUOM> BRItem::LoadUOM(const SQLNullableLong& prmUOMID)
{
    // A missing unit throws, so callers may use the returned envelope without testing it for null.
    MCEnvelope<BRUOM> theUnitE = BRUOM::GetByID(prmUOMID, GetDBConnect());
    if (theUnitE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    return theUnitE;
}

// Tells whether the item can use a unit, trying the cheap answers before those that load units. A
// unit that does not exist throws from LoadUOM instead of giving false, except where one of the
// first two tests already accepts it.
bool BRItem::IsValidUOM(const SQLNullableLong& prmUOMID)
{
    MCTRACE("BRItem::IsValidUOM");
    if (prmUOMID == Record().UOMID)
        return true;
    const BRItemStruct* theSavedP = Saved();
    // The alternative unit passes unchecked only while it equals the saved one. One that was just
    // changed, or that belongs to an item without a saved state, must pass the class tests below.
    if (theSavedP != nullptr && prmUOMID == Record().AlternativeUOMID
        && theSavedP->AlternativeUOMID == Record().AlternativeUOMID)
        return true;
    const SQLNullableLong theClassID = LoadUOM(prmUOMID)->GetClassID();
    if (LoadUOM(Record().UOMID)->GetClassID() == theClassID)
        return true;
    // The list is needed only when the main unit's class does not match, so it is loaded this
    // late.
    LoadUOMList();
    for (const MCEnvelope<BRAPIObj>& theElementE : itsUOMList.Elements()) {
        const auto& theEntry = static_cast<const ItemUOM&>(*theElementE.GetPtr());
        if (LoadUOM(theEntry.GetUOMID())->GetClassID() == theClassID)
            return true;
    }
    return false;
}

// Returns the factor that turns a quantity in the main unit into one in prmUOMID. Within the main
// unit's class the unit itself supplies it; for another class, an entry of the unit list forms the
// bridge. If one piece is entered as 2.5 kg and a kilogram converts to 1000 grams, the factor from
// pieces to grams is 2.5 * 1000 = 2500.
MCDouble BRItem::ConvertUOM(const SQLNullableLong& prmUOMID)
{
    MCTRACE("BRItem::ConvertUOM");
    if (prmUOMID == Record().UOMID)
        return MCDouble(1.0);
    const MCEnvelope<BRUOM> theMainE = LoadUOM(Record().UOMID);
    const MCEnvelope<BRUOM> theUnitE = LoadUOM(prmUOMID);
    const SQLNullableLong theClassID = theUnitE->GetClassID();
    if (theMainE->GetClassID() == theClassID)
        return theMainE->Convert(prmUOMID);
    LoadUOMList();
    for (const MCEnvelope<BRAPIObj>& theElementE : itsUOMList.Elements()) {
        const auto& theEntry = static_cast<const ItemUOM&>(*theElementE.GetPtr());
        const MCEnvelope<BRUOM> theEntryUnitE = LoadUOM(theEntry.GetUOMID());
        // The entry need not name the wanted unit, only one of its class; the first such entry
        // decides the result.
        if (!(theEntryUnitE->GetClassID() == theClassID))
            continue;
        // The multiplier already leads to this unit, so no further conversion is applied.
        if (theEntry.GetUOMID() == prmUOMID)
            return MCDouble(theEntry.GetMultiplier());
        return MCDouble(theEntry.GetMultiplier() * theEntryUnitE->Convert(prmUOMID));
    }
    // Reached when no entry belongs to the class of the wanted unit. ThrowErr does not come back,
    // hence no return value here.
    ThrowErr(BRErrObj::RULE_VIOLATION, MSG_UOM_OF_NO_CLASS);
}

// A factor that the tolerance made zero cannot divide a quantity.
MCDouble BRItem::DivideByFactor(double prmQty, const MCDouble& prmFactor)
{
    if (static_cast<double>(prmFactor) == 0.0)
        ThrowErr(BRErrObj::RULE_VIOLATION, BRUOM::MSG_DIVISOR_BELOW_TOLERANCE);
    return MCDouble(prmQty / static_cast<double>(prmFactor));
}

void BRItem::RequireUOMRow(const SQLNullableLong& prmUOMID)
{
    // Looks for the row even when the unit is the main one, for which ConvertUOM would answer 1.0
    // without any lookup.
    if (!IDExist(BRUOM::TABLE_NAME, "M_UOM.UOMID", prmUOMID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_UOM_NOT_FOUND);
}

MCDouble BRItem::ConvertFromMainUOM(double prmQty, const SQLNullableLong& prmUOMID)
{
    MCTRACE("BRItem::ConvertFromMainUOM");
    RequireUOMRow(prmUOMID);
    // With a factor of 2500, 10 pieces become 25000 grams.
    return MCDouble(prmQty * ConvertUOM(prmUOMID));
}

MCDouble BRItem::ConvertToMainUOM(double prmQty, const SQLNullableLong& prmUOMID)
{
    MCTRACE("BRItem::ConvertToMainUOM");
    RequireUOMRow(prmUOMID);
    // The factor always leads away from the main unit, so the way back divides: 25000 grams / 2500
    // = 10 pieces.
    return DivideByFactor(prmQty, ConvertUOM(prmUOMID));
}

// Converts between any two units of the item and returns false on failure, with the reason in the
// object's error and prmResult unchanged. Only SQLException and BRErrObj are caught; other
// exceptions reach the caller.
bool BRItem::ConvertUOM(double prmQty, const SQLNullableLong& prmFromUOMID, const SQLNullableLong& prmToUOMID,
                        double& prmResult)
{
    MCTRACE("BRItem::ConvertUOM");
    try {
        // Two equal main units also take this branch, with a factor of 1.0.
        if (prmFromUOMID == Record().UOMID)
            prmResult = ConvertFromMainUOM(prmQty, prmToUOMID);
        else if (prmToUOMID == Record().UOMID)
            prmResult = ConvertToMainUOM(prmQty, prmFromUOMID);
        else
            prmResult = DivideByFactor(prmQty * ConvertUOM(prmToUOMID), ConvertUOM(prmFromUOMID));
        return true;
    } catch (const SQLException& prmError) {
        // A database error is a different type from BRErrObj, so its text and extra text are
        // carried over one by one under the code ROW_GONE, while a BRErrObj is assigned whole.
        BRErrObj& theError = *GetErrObj();
        theError.SetText(prmError.GetText());
        theError.SetCode(BRErrObj::ROW_GONE);
        theError.SetDetails(prmError.GetExtraText());
    } catch (const BRErrObj& prmError) {
        *GetErrObj() = prmError;
    }
    return false;
}

// Deletes the item's unit rows in the database: all of them for a null prmUOMID, otherwise those
// of that unit. The method does not touch itsUOMList, so a list already in memory keeps its
// elements.
void BRItem::DeleteAllItemUOMInDB(const SQLNullableLong& prmUOMID)
{
    MCTRACE("BRItem::DeleteAllItemUOMInDB");
    BRDeleteIterator<ItemUOM> theRows(GetDBConnect());
    theRows.itsCondition = DBCondition("M_ITEMUOM.ITEMID");
    theRows.itsCondition.EqualID(GetID());
    // The unit only narrows the condition on the item ID, so rows of other items stay out of
    // reach.
    if (!prmUOMID.IsNull()) {
        DBCondition theUnit("M_ITEMUOM.UOMID");
        theUnit.EqualID(prmUOMID);
        theRows.itsCondition.And(theUnit);
    }
    theRows.DeleteAll();
}

bool BRItem::IsLinkTo(const char* prmTableNameP)
{
    MCTRACE("BRItem::IsLinkTo");
    // The table must name its reference to the item ITEMID: "M_ITEMUOM" gives "M_ITEMUOM.ITEMID".
    // The name must not be null, as std::string cannot be built from a null pointer.
    const std::string theColumn = std::string(prmTableNameP) + ".ITEMID";
    return FkIDExist(prmTableNameP, theColumn.c_str(), GetID());
}
