/*
 * Implements the stored item record: its column mapping, loading, unit conversion, duplication,
 * validation, posting, deletion, and the choice of a process or supplier for it. A post runs the
 * validation methods first, which throw at the first broken rule, and then AfterPost, which books
 * the on-hand adjustment, writes the unit rows and may replace the default process. The methods
 * compare Record(), the current values, with Saved(), the stored ones, which is null for a new
 * item. The list of further units is read on demand through LoadUOMList, and both conversion and
 * validation walk it. Deletion either refuses while other rows name the item or, for the ZQV
 * client, removes those rows first.
 */
#include "BRItem.h"

#include "BRClientContext.h"
#include "BRCascadeDelete.h"
#include "BRErrorHintScope.h"
#include "BRItemClass.h"
#include "BRBOMAltItem.h"
#include "BRBOMItem.h"
#include "BRCrossRefSup.h"
#include "BRJoinIterator.h"
#include "BRMO.h"
#include "BROperationBlock.h"
#include "BRPOHeader.h"
#include "BRPOLineItem.h"
#include "BRProcess.h"
#include "LvlConstraint.h"
#include "BRIterator.h"
#include "BRObjectTypeRegistrar.h"
#include "BRSharedRules.h"
#include "BRTransaction.h"
#include "BRUOM.h"
#include "BRUOMSystem.h"
#include "DatabaseConnection.h"
#include "MCOREdebug.h"
#include "SQLException.h"
#include "SQLSysParam.h"
#include "SQLSelectStatement.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {
const auto theBRItemRegistrar = BRObjectTypeRegistrar::Of<BRItem>();

// A quantity that transactions keep, with the refusal of a change to it on a
// stored item and of a value on a new one.
struct Counter {
    // A pointer to member, so that one loop can read the same quantity from both the current and
    // the saved record.
    double BRItemStruct::*itsField;
    int itsChangedMessage;
    int itsNewItemMessage;
};

// ValidateCountersUnchanged throws the first number of an entry, ValidateNewItem the second. A
// stored item whose OnHandQty was edited gets 211009, and a new one that arrives with an OnHandQty
// gets 211004.
constexpr Counter theCounters[] = {
    {&BRItemStruct::OnHandQty, 211009, 211004},         {&BRItemStruct::FirmAllocationQty, 205028, 211003},
    {&BRItemStruct::TempAllocationQty, 205027, 211052}, {&BRItemStruct::ToDeliverQty, 211010, 211030},
    {&BRItemStruct::ToReceiveQty, 211006, 211049},      {&BRItemStruct::ToConsumeQty, 211050, 211008},
    {&BRItemStruct::ToProduceQty, 211005, 211036},
};

// ValidateStoredItem asks whether one of these changed and ValidateNewItem whether one is set. The
// answer decides whether ValidateLevelsAndLots runs, so a further level or lot with a rule there
// belongs in this list too.
constexpr double BRItemStruct::*theLevelsAndLots[] = {&BRItemStruct::MinimumLevel, &BRItemStruct::MaximumLevel,
                                                      &BRItemStruct::MinimumLot, &BRItemStruct::MaximumLot};

// The tables whose rows count in the item's main unit: while one names the
// item, the unit cannot change.
constexpr const char* theTablesInMainUnit[] = {"M_POLINEITEM",  "M_COLINEITEM",    "M_TRANSACTION",
                                               "M_PURCHASERCM", "M_SCHCONSTRAINT", "M_MO"};

// The rows that refuse the delete of the item they name, in the order asked.
struct ItemReference {
    const char* itsTableP;
    int itsMessageNumber;
};

// The first table with a matching row decides the message: an item named by both M_POLINEITEM and
// M_MO is refused with 211014, not 211041.
constexpr ItemReference theReferencesThatKeepAnItem[] = {
    {"M_COLINEITEM", 211042}, {"M_POLINEITEM", 211014}, {"M_PURCHASERCM", 211016}, {"M_MO", 211041}};

// Takes either sign, so it also serves to compare two quantities through their difference.
bool IsZero(double prmValue)
{
    return std::fabs(prmValue) < MCDouble::GetTolerance();
}

bool Exceeds(double prmValue, double prmLimit)
{
    return prmValue - prmLimit > MCDouble::GetTolerance();
}
} // namespace

BRItem::BRItem()
{
    MCTRACE("BRItem::BRItem");
    InitAttributes();
}

// The counters are marked NOT_COPIED, which fits ValidateNewItem: it refuses a new item whose
// counters are not zero. NewOnHandQty and UOMList live in members of BRItem instead of the record
// and have no column. PictureID is absent here and is bound by hand in PrepareForLoad and
// MapPAllFields.
const BRColumns<BRItem> BRItem::COLUMNS = {
    {"ItemID", &BRItemStruct::ItemID, IDENTITY},
    {"UOMID", &BRItemStruct::UOMID, MANDATORY | References("UOM", Refuse(BRUOM::MSG_USED_BY_ITEM).At(1))},
    {"ItemClassID", &BRItemStruct::ItemClassID, References("ItemClass")},
    {"AlternativeUOMID", &BRItemStruct::AlternativeUOMID, References("UOM")},
    {"Code", &BRItemStruct::Code, MANDATORY},
    {"Description", &BRItemStruct::Description},
    {"BuyerPlanner", &BRItemStruct::BuyerPlanner},
    {"AltMulQtyUOM", &BRItemStruct::AltMulQtyUOM, QTY | Default(1.0)},
    {"OnHandQty", &BRItemStruct::OnHandQty, QTY | READ_ONLY | FieldNote("= 0.0") | NOT_COPIED},
    // Not stored: a value other than -1 asks the post for an adjustment.
    {"NewOnHandQty", &BRItem::itsNewOnHandQty, NO_COLUMN, QTY | Default(-1.0)},
    {"FirmAllocationQty", &BRItemStruct::FirmAllocationQty, QTY | NOT_COPIED},
    {"TempAllocationQty", &BRItemStruct::TempAllocationQty, QTY | NOT_COPIED},
    {"ToDeliverQty", &BRItemStruct::ToDeliverQty, QTY | READ_ONLY | NOT_COPIED},
    {"ToReceiveQty", &BRItemStruct::ToReceiveQty, QTY | READ_ONLY | NOT_COPIED},
    {"ToConsumeQty", &BRItemStruct::ToConsumeQty, QTY | READ_ONLY | NOT_COPIED},
    {"ToProduceQty", &BRItemStruct::ToProduceQty, QTY | READ_ONLY | NOT_COPIED},
    {"MinimumLevel", &BRItemStruct::MinimumLevel, QTY | FieldNote(">= 0.0")},
    {"MaximumLevel", &BRItemStruct::MaximumLevel, QTY | FieldNote(">= 0.0 AND > MinimumLevel")},
    {"MinimumLot", &BRItemStruct::MinimumLot, QTY | FieldNote(">= 0.0")},
    {"MaximumLot", &BRItemStruct::MaximumLot, QTY | FieldNote(">= 0.0 AND > MinimumLot")},
    {"StdCost", &BRItemStruct::StdCost, QTY | FieldNote(">= 0.0")},
    {"LotMultiplier", &BRItemStruct::LotMultiplier, QTY | FieldNote(">= 0.0")},
    {"LeadTime", &BRItemStruct::LeadTime, FieldNote(">= 0")},
    {"LeadTimeLotSize", &BRItemStruct::LeadTimeLotSize, QTY | FieldNote(">= 0.0")},
    {"MaximumGrouping", &BRItemStruct::MaximumGrouping, FieldNote(">= 0")},
    {"LowLevelCode", &BRItemStruct::LowLevelCode, FieldNote(">= -1") | NOT_COPIED},
    {"RcmType", &BRItemStruct::RcmType, VALUE_LIST},
    {"MTO", &BRItemStruct::MTO},
    {"SchTransaction", &BRItemStruct::SchTransaction, BOOL | Default(1)},
    {"CreationDate", &BRItemStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BRItemStruct::ModificationDate},
    {"LongDescription", &BRItemStruct::LongDescription},
    {"Note", &BRItem::Note, "NOTEID"},
    {"BatchingMaxDelay", &BRItemStruct::BatchingMaxDelay, FieldNote(">= 0.0")},
    {"ProcessID", &BRItemStruct::ProcessID, References("Process") | WITHOUT_KEY | NOT_COPIED},
    {"ItemType", &BRItemStruct::ItemType, VALUE_LIST},
    {"ItemQuotaByBatch", &BRItemStruct::ItemQuotaByBatch},
    {"UseUp", &BRItemStruct::UseUp, BOOL | NOT_COPIED},
    {"ChangeOverDate", &BRItemStruct::ChangeOverDate, NOT_COPIED},
    {"UOMList", &BRItem::itsUOMList, NO_COLUMN, ElementsBy("M_ITEMUOM.ITEMID")},
};

void BRItem::InitAttributes()
{
    MCTRACE("BRItem::InitAttributes");
    // A post reads the stored row back before it ends: the on-hand quantity
    // the client asked for stays, as the adjustment it booked does not undo it.
    const bool theIsReadBackOfPost = IsBeingPosted(GetID(), TABLE_ID);
    BRCodedRecord::InitAttributes();
    BRItemStruct& theRecord = Record();
    // These two values repeat the Default entries in COLUMNS, so a change in one place needs the
    // same change in the other.
    theRecord.SchTransaction = 1;
    theRecord.AltMulQtyUOM = MCDouble(1.0);
    if (!theIsReadBackOfPost)
        itsNewOnHandQty = MCDouble(NO_NEW_ON_HAND_QTY);
    ResetNote();
    // The unit list starts with no pending changes and marked as not loaded. Leftover changes
    // would make a later WriteUOMRows write or delete rows for them.
    itsUOMList.ResetChanges(true);
    itsUOMList.SetLoaded(false);
}

// Loading.

void BRItem::PrepareForLoad(SQLSelectStatement* prmStatementP)
{
    MCTRACE("BRItem::PrepareForLoad");
    BRNotedRecord::PrepareForLoad(prmStatementP);
    // PictureID has no entry in COLUMNS, so it needs this binding of its own. AfterDelete depends
    // on the value to remove the picture.
    prmStatementP->BindNullableLong("M_ITEM.PICTUREID", &loadRecord.PictureID);
}

void BRItem::MapPAllFields(SQLSelectStatement& prmStatement, bool prmIntoCurrent)
{
    MCTRACE("BRItem::MapPAllFields");
    BRCodedRecord::MapPAllFields(prmStatement, prmIntoCurrent);
    // The counterpart of the binding in PrepareForLoad, with Record() as the target instead of
    // loadRecord.
    prmStatement.BindNullableLong("M_ITEM.PICTUREID", &Record().PictureID);
}

void BRItem::LoadUOMList()
{
    // IsValidUOM, ConvertUOM and DatabaseDuplicate call this before they walk the list. The
    // validation methods that walk it do not, and see only the entries already held.
    itsUOMList.Load(this);
}

// Units.

MCEnvelope<BRUOM> BRItem::LoadUOM(const SQLNullableLong& prmUOMID)
{
    // A missing unit becomes an exception here, so callers can use the result without a null test.
    MCEnvelope<BRUOM> theUnitE = BRUOM::GetByID(prmUOMID, GetDBConnect());
    if (theUnitE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    return theUnitE;
}

// Accepts a unit for which the item has a conversion: the main unit itself, a unit of the main
// unit's class, or a unit that shares its class with an entry of the unit list. The tests run from
// the cheapest to the one that loads a unit for each list entry.
bool BRItem::IsValidUOM(const SQLNullableLong& prmUOMID)
{
    MCTRACE("BRItem::IsValidUOM");
    if (prmUOMID == Record().UOMID)
        return true;
    // An alternative unit that is already stored and was not edited is accepted without a look at
    // its class. A new item has no saved record and gets the full test.
    const BRItemStruct* theSavedP = Saved();
    if (theSavedP != nullptr && prmUOMID == Record().AlternativeUOMID
        && theSavedP->AlternativeUOMID == Record().AlternativeUOMID)
        return true;
    const SQLNullableLong theClassID = LoadUOM(prmUOMID)->GetClassID();
    if (LoadUOM(Record().UOMID)->GetClassID() == theClassID)
        return true;
    LoadUOMList();
    for (const MCEnvelope<BRAPIObj>& theElementE : itsUOMList.Elements()) {
        const auto& theEntry = static_cast<const ItemUOM&>(*theElementE.GetPtr());
        if (LoadUOM(theEntry.GetUOMID())->GetClassID() == theClassID)
            return true;
    }
    return false;
}

// Returns the factor by which a quantity in the main unit is multiplied to give the quantity in
// prmUOMID. ConvertFromMainUOM multiplies by it and ConvertToMainUOM divides by it, so its
// direction must stay as it is.
MCDouble BRItem::ConvertUOM(const SQLNullableLong& prmUOMID)
{
    MCTRACE("BRItem::ConvertUOM");
    if (prmUOMID == Record().UOMID)
        return MCDouble(1.0);
    const MCEnvelope<BRUOM> theMainE = LoadUOM(Record().UOMID);
    const MCEnvelope<BRUOM> theUnitE = LoadUOM(prmUOMID);
    const SQLNullableLong theClassID = theUnitE->GetClassID();
    // Within one class the units convert by themselves and the item's own list is not needed.
    if (theMainE->GetClassID() == theClassID)
        return theMainE->Convert(prmUOMID);
    LoadUOMList();
    // Another class is reached through the list entry of that class. If the main unit is the piece
    // and the kilogram entry has multiplier 0.2, asking for kilograms gives 0.2, and asking for
    // grams gives 0.2 * 1000 = 200.
    for (const MCEnvelope<BRAPIObj>& theElementE : itsUOMList.Elements()) {
        const auto& theEntry = static_cast<const ItemUOM&>(*theElementE.GetPtr());
        const MCEnvelope<BRUOM> theEntryUnitE = LoadUOM(theEntry.GetUOMID());
        // The first entry of the class decides, which is why ValidateUnitClasses refuses a second
        // entry of the same class.
        if (!(theEntryUnitE->GetClassID() == theClassID))
            continue;
        if (theEntry.GetUOMID() == prmUOMID)
            return MCDouble(theEntry.GetMultiplier());
        return MCDouble(theEntry.GetMultiplier() * theEntryUnitE->Convert(prmUOMID));
    }
    // Reached when neither the main unit nor a list entry shares the class of the requested unit.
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
    // Runs before ConvertUOM so that an unknown unit is reported as MSG_UOM_NOT_FOUND. Without it
    // LoadUOM would throw the more general MSG_OBJECT_NOT_FOUND.
    if (!IDExist(BRUOM::TABLE_NAME, "M_UOM.UOMID", prmUOMID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_UOM_NOT_FOUND);
}

MCDouble BRItem::ConvertFromMainUOM(double prmQty, const SQLNullableLong& prmUOMID)
{
    MCTRACE("BRItem::ConvertFromMainUOM");
    RequireUOMRow(prmUOMID);
    // With a factor of 0.2 kilograms for each piece, 10 pieces give 2 kilograms.
    return MCDouble(prmQty * ConvertUOM(prmUOMID));
}

MCDouble BRItem::ConvertToMainUOM(double prmQty, const SQLNullableLong& prmUOMID)
{
    MCTRACE("BRItem::ConvertToMainUOM");
    RequireUOMRow(prmUOMID);
    // The reverse of ConvertFromMainUOM: 2 kilograms divided by 0.2 give 10 pieces. A factor of
    // zero throws in DivideByFactor.
    return DivideByFactor(prmQty, ConvertUOM(prmUOMID));
}

// The variant for callers that want a result flag instead of an exception. On failure it returns
// false, leaves the reason in the object's error object and does not touch prmResult, because the
// assignment comes after the calls that can throw.
bool BRItem::ConvertUOM(double prmQty, const SQLNullableLong& prmFromUOMID, const SQLNullableLong& prmToUOMID,
                        double& prmResult)
{
    MCTRACE("BRItem::ConvertUOM");
    try {
        // When neither side is the main unit, the quantity goes through it in one formula:
        // multiply by the target's factor, divide by the source's. With 0.2 kilograms and 200
        // grams to the piece, 500 grams become 500 * 0.2 / 200 = 0.5 kilograms.
        if (prmFromUOMID == Record().UOMID)
            prmResult = ConvertFromMainUOM(prmQty, prmToUOMID);
        else if (prmToUOMID == Record().UOMID)
            prmResult = ConvertToMainUOM(prmQty, prmFromUOMID);
        else
            prmResult = DivideByFactor(prmQty * ConvertUOM(prmToUOMID), ConvertUOM(prmFromUOMID));
        return true;
    } catch (const SQLException& prmError) {
        // A database error is translated into the error object under the code ROW_GONE, whereas a
        // rule violation is copied over unchanged with its own code.
        BRErrObj& theError = *GetErrObj();
        theError.SetText(prmError.GetText());
        theError.SetCode(BRErrObj::ROW_GONE);
        theError.SetDetails(prmError.GetExtraText());
    } catch (const BRErrObj& prmError) {
        *GetErrObj() = prmError;
    }
    return false;
}

void BRItem::DeleteAllItemUOMInDB(const SQLNullableLong& prmUOMID)
{
    MCTRACE("BRItem::DeleteAllItemUOMInDB");
    // A null prmUOMID leaves only the item condition, so the call removes all unit rows of the
    // item. A caller that means a single row must pass that row's unit.
    DBCondition theRows = DBCondition("M_ITEMUOM.ITEMID").EqualID(GetID());
    if (!prmUOMID.IsNull())
        theRows.And(DBCondition("M_ITEMUOM.UOMID").EqualID(prmUOMID));
    DeleteChildren<ItemUOM>(GetDBConnect(), theRows, BRCascade::EXTERNAL);
}

bool BRItem::IsLinkTo(const char* prmTableNameP)
{
    MCTRACE("BRItem::IsLinkTo");
    // Relies on the referring table naming its column ITEMID: for M_MO the query reads
    // M_MO.ITEMID. A table with another column name cannot be added to the lists that feed this
    // method.
    const std::string theColumn = std::string(prmTableNameP) + ".ITEMID";
    return FkIDExist(prmTableNameP, theColumn.c_str(), GetID());
}

// Copies.

void BRItem::CarryBeyondRecordInto(BRItem& prmClone) const
{
    // The requested on-hand quantity lies outside the record struct, so it has to be carried over
    // separately.
    prmClone.itsNewOnHandQty = itsNewOnHandQty;
}

bool BRItem::DatabaseDuplicate(const char* prmNewCodeP, SQLNullableLong& prmNewID)
{
    MCTRACE("BRItem::DatabaseDuplicate()");
    // The caller must supply a code that is neither null nor empty; strlen below would not survive
    // a null pointer.
    MCASSERT(prmNewCodeP != nullptr && prmNewCodeP[0] != '\0');
    // An item's code is refused when too long, not cut.
    if (std::strlen(prmNewCodeP) >= sizeof(Record().Code)) {
        // The comparison keeps a byte for the terminating zero: a Code array of 21 bytes takes 20
        // characters and refuses 21. This refusal comes back as false with the error object
        // filled, not as an exception.
        GetErrObj()->Format(MSG_NEW_CODE_TOO_LONG);
        GetErrObj()->SetCode(BRErrObj::RULE_VIOLATION);
        return false;
    }
    // The callback fills the unit list of the copy with new entries instead of sharing this
    // item's, because each entry is tied to one item. The item ID is left unset here, as
    // WriteUOMRows sets it on all entries of a new item.
    return DuplicateByColumns(prmNewCodeP, prmNewID, &BRItemStruct::Code, [this](BRItem& prmCopy) {
        LoadUOMList();
        for (const MCEnvelope<BRAPIObj>& theElementE : itsUOMList.Elements()) {
            const auto& theEntry = static_cast<const ItemUOM&>(*theElementE.GetPtr());
            const MCEnvelope<BRAPIObj> theNewEntryE = ItemUOM::Create(GetDBConnect());
            auto& theNewEntry = static_cast<ItemUOM&>(*theNewEntryE.GetPtr());
            theNewEntry.SetUOMID(theEntry.GetUOMID());
            theNewEntry.SetMultiplier(theEntry.GetMultiplier());
            prmCopy.itsUOMList.AddElement(theNewEntryE);
        }
    });
}

// Validation.

bool BRItem::IsChanged(double BRItemStruct::*prmField)
{
    // A new item has nothing to compare with, so this is false for it. A difference equal to the
    // tolerance counts as a change, the exact opposite of IsZero on the difference.
    const BRItemStruct* theSavedP = Saved();
    return theSavedP != nullptr && std::fabs(Record().*prmField - theSavedP->*prmField) >= MCDouble::GetTolerance();
}

void BRItem::ExternalPostValidation()
{
    MCTRACE("BRItem::ExternalPostValidation");
    const BRErrorHintScope theHint(*this);
    // InternalPostValidation does not repeat this check for a stored item, so a post that runs
    // only the internal validation can move the counters. Moving the check there would block such
    // posts.
    ValidateCountersUnchanged();
}

// A client changes the on-hand quantity only through NewOnHandQty.
void BRItem::ValidateCountersUnchanged()
{
    for (const Counter& theCounter : theCounters) {
        if (IsChanged(theCounter.itsField))
            ThrowErr(BRErrObj::RULE_VIOLATION, theCounter.itsChangedMessage);
    }
}

void BRItem::InternalPostValidation()
{
    MCTRACE("BRItem::InternalPostValidation");
    const BRErrorHintScope theHint(*this);
    // This comes first because its result is needed further down. The limits between levels and
    // lots are judged only when one of the four values changed or was set, so an edit of the
    // description alone does not run into them.
    const bool theCheckLevelsAndLots = Saved() != nullptr ? ValidateStoredItem() : ValidateNewItem();
    ValidateReferences();
    // An item that already has processes cannot become a bought one. The question is put only for
    // a stored item, since processes refer to the item by its ID.
    if (Saved() != nullptr && Record().ItemType == ITEM_TYPE_BOUGHT && IsLinkTo(BRProcess::TABLE_NAME))
        ThrowErr(BRErrObj::RULE_VIOLATION, 211017);
    const BRItemStruct& theRecord = Record();
    // Unlike the limits in ValidateLevelsAndLots, the sign of the four values is tested on each
    // validation, changed or not.
    if (MCDouble::IsNegative(theRecord.MinimumLevel))
        ThrowErr(BRErrObj::RULE_VIOLATION, 211048);
    if (MCDouble::IsNegative(theRecord.MaximumLevel))
        ThrowErr(BRErrObj::RULE_VIOLATION, 211047);
    if (MCDouble::IsNegative(theRecord.MinimumLot))
        ThrowErr(BRErrObj::RULE_VIOLATION, 211046);
    if (MCDouble::IsNegative(theRecord.MaximumLot))
        ThrowErr(BRErrObj::RULE_VIOLATION, 211045);
    ValidateNewOnHandQty();
    if (theCheckLevelsAndLots)
        ValidateLevelsAndLots();
    ValidateSettings();
    ValidateCodedValues();
    // The ZQV client may store units whose classes overlap, but the multiplier check that follows
    // applies to it as well.
    if (!BRClientContext::IsZQVClient())
        ValidateUnitClasses();
    ValidateUnitMultipliers();
    ValidateCodeOfItem();
}

// The rules of a stored item; true when a level or lot changed.
bool BRItem::ValidateStoredItem()
{
    RefuseChangedID();
    // A new main unit is refused while other tables count in the old one. Only after that test are
    // the item's own production lines moved to the new unit, and this step writes rows, so it must
    // not come before the refusal.
    if (!(Record().UOMID == Saved()->UOMID)) {
        if (IsUsedWhereItsUnitCounts())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_UOM_IN_USE);
        TakeTheNewUnitIntoOwnProductionLines();
    }
    bool theChanged = false;
    for (const auto theField : theLevelsAndLots)
        theChanged = theChanged || IsChanged(theField);
    return theChanged;
}

// The rules of a new item; true when a level or lot is set.
bool BRItem::ValidateNewItem()
{
    // Stock and allocations cannot be entered with the item itself. An opening stock goes into
    // NewOnHandQty, from which BookOnHandAdjustment makes a transaction.
    for (const Counter& theCounter : theCounters) {
        if (!IsZero(Record().*theCounter.itsField))
            ThrowErr(BRErrObj::RULE_VIOLATION, theCounter.itsNewItemMessage);
    }
    // A negative value does not count as set here, but it does not slip through:
    // InternalPostValidation tests the four signs in any case.
    bool theSet = false;
    for (const auto theField : theLevelsAndLots)
        theSet = theSet || Record().*theField > MCDouble::GetTolerance();
    return theSet;
}

// The lines that produce the item in its own processes count in its main
// unit and follow it; a line of another item's process refuses the change.
void BRItem::TakeTheNewUnitIntoOwnProductionLines()
{
    BRIterator<BRBOMItem> theLines(GetDBConnect());
    theLines.itsCondition = DBCondition("M_BOMITEM.ITEMID").EqualID(GetID());
    theLines.itsCondition.And(DBCondition("M_BOMITEM.BOMITEMTYPE").EqualLong(BRBOMItem::PRODUCED));
    while (theLines.Next()) {
        const MCEnvelope<BRBOMItem> theLineE = *theLines;
        const MCEnvelope<BRProcess> theProcessE = theLineE->GetProcess();
        // A line without a process is treated like one in another item's process, since ownership
        // cannot be shown for it.
        if (theProcessE.IsNull() || !(theProcessE->Record().ItemID == GetID()))
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_UOM_IN_USE);
        // The item's new unit is already in Record() at this point and is copied to the line from
        // there. The update is then limited to the row of that one line.
        theLineE->SetBRFieldValue("UOMID", &Record().UOMID);
        theLineE->PostUpdate(DBCondition("M_BOMITEM.BOMITEMID").EqualID(theLineE->GetID()));
    }
}

bool BRItem::IsUsedWhereItsUnitCounts()
{
    for (const char* theTableP : theTablesInMainUnit) {
        if (IsLinkTo(theTableP))
            return true;
    }
    return false;
}

void BRItem::ValidateReferences()
{
    const BRItemStruct& theRecord = Record();
    // Each reference is optional: a null ID is skipped, and only a value that is set must have its
    // row.
    if (!theRecord.ItemClassID.IsNull()
        && !IDExist(BRItemClass::TABLE_NAME, "M_ITEMCLASS.ITEMCLASSID", theRecord.ItemClassID))
        ThrowErr(BRErrObj::RULE_VIOLATION, 211011);
    if (!theRecord.AlternativeUOMID.IsNull()) {
        // The row is looked up before IsValidUOM is asked, because that method loads the unit and
        // would report MSG_OBJECT_NOT_FOUND in place of 211019. An alternative equal to the main
        // unit needs no lookup.
        if (!(theRecord.AlternativeUOMID == theRecord.UOMID)
            && !IDExist(BRUOM::TABLE_NAME, "M_UOM.UOMID", theRecord.AlternativeUOMID))
            ThrowErr(BRErrObj::RULE_VIOLATION, 211019);
        if (!IsValidUOM(theRecord.AlternativeUOMID))
            ThrowErr(BRErrObj::RULE_VIOLATION, 211021);
    }
    if (!theRecord.ProcessID.IsNull())
        ValidateDefaultProcess();
}

void BRItem::ValidateDefaultProcess()
{
    if (!IDExist(BRProcess::TABLE_NAME, "M_PROCESS.PROCESSID", Record().ProcessID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_PROCESS_NOT_FOUND);
    const MCEnvelope<BRProcess> theProcessE = BRProcess::GetByID(Record().ProcessID, GetDBConnect());
    if (theProcessE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    // Only a validated process may be the default, in line with GetDefaultProcessID and
    // ReplaceDefaultProcess, which consider no others. The message carries the process code.
    if (theProcessE->Record().Validated == 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_PROCESS_NOT_VALIDATED, theProcessE->Record().Code);
}

void BRItem::ValidateNewOnHandQty()
{
    // The marker for no request is itself negative, so it has to be ruled out before the sign is
    // tested. A value of -1 therefore reads as no request, while -2 goes on to the rule.
    if (IsZero(itsNewOnHandQty - NO_NEW_ON_HAND_QTY) || !MCDouble::IsNegative(itsNewOnHandQty))
        return;
    // The system parameter chooses between a logged warning and a refusal with the same message
    // number. With any other value the negative quantity passes silently.
    const int theRule = GetSysParamInt(SysParamNumber("MOD_NegativeQty"));
    if (theRule == NEGATIVE_ON_HAND_WARNS)
        LogWarning(211037);
    else if (theRule == NEGATIVE_ON_HAND_REFUSED)
        ThrowErr(BRErrObj::RULE_VIOLATION, 211037);
}

// A maximum of zero means no maximum.
void BRItem::ValidateLevelsAndLots()
{
    const BRItemStruct& theRecord = Record();
    // The minimum level plus a lot, either the smallest or the largest, must fit under the maximum
    // level. With a maximum of 100 and a minimum level of 40, a minimum lot of 70 gives 110 and is
    // refused with 211026, while a maximum lot of 60 gives exactly 100 and passes.
    if (!IsZero(theRecord.MaximumLevel)) {
        if (Exceeds(theRecord.MinimumLevel, theRecord.MaximumLevel))
            ThrowErr(BRErrObj::RULE_VIOLATION, 211027);
        if (Exceeds(MCDouble(theRecord.MinimumLot + theRecord.MinimumLevel), theRecord.MaximumLevel))
            ThrowErr(BRErrObj::RULE_VIOLATION, 211026);
        if (Exceeds(MCDouble(theRecord.MinimumLevel + theRecord.MaximumLot), theRecord.MaximumLevel))
            ThrowErr(BRErrObj::RULE_VIOLATION, 211025);
    }
    // The two lots are compared with each other even when there is no maximum level.
    if (!IsZero(theRecord.MaximumLot) && Exceeds(theRecord.MinimumLot, theRecord.MaximumLot))
        ThrowErr(BRErrObj::RULE_VIOLATION, 211024);
}

void BRItem::ValidateSettings()
{
    const BRItemStruct& theRecord = Record();
    // A lot size for the lead time makes sense only with a lead time. The test is for exactly
    // zero, so a negative lead time falls through to its own message, 211039.
    if (theRecord.LeadTimeLotSize > MCDouble::GetTolerance() && theRecord.LeadTime == 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, 211002);
    if (MCDouble::IsNegative(theRecord.StdCost))
        ThrowErr(BRErrObj::RULE_VIOLATION, 211040);
    if (theRecord.LeadTime < 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, 211039);
    if (MCDouble::IsNegative(theRecord.LeadTimeLotSize))
        ThrowErr(BRErrObj::RULE_VIOLATION, 211038);
    if (theRecord.MaximumGrouping < 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, 211044);
    if (theRecord.LowLevelCode < -1)
        ThrowErr(BRErrObj::RULE_VIOLATION, 211020);
    if (MCDouble::IsNegative(theRecord.LotMultiplier))
        ThrowErr(BRErrObj::RULE_VIOLATION, 211029);
    if (theRecord.BatchingMaxDelay < 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, 211031);
    if (theRecord.ItemQuotaByBatch < 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, 211053);
}

// A made item is never purchased on recommendation, a bought one never made.
void BRItem::ValidateCodedValues()
{
    const BRItemStruct& theRecord = Record();
    if (!IsFlag(theRecord.MTO))
        ThrowErr(BRErrObj::RULE_VIOLATION, 211028);
    if (!IsFlag(theRecord.SchTransaction))
        ThrowErr(BRErrObj::RULE_VIOLATION, 211032);
    if (!IsFlag(theRecord.UseUp))
        ThrowErr(BRErrObj::RULE_VIOLATION, 229008);
    if (theRecord.RcmType < 0 || theRecord.RcmType > 4)
        ThrowErr(BRErrObj::RULE_VIOLATION, 211012);
    // RcmType 1 and 2 are closed to a bought item, 3 and 4 to a made one, and 0 fits both. An item
    // that is made or bought may have any value from 0 to 4, and an unknown ItemType is refused by
    // the default branch.
    switch (theRecord.ItemType) {
    case ITEM_TYPE_MADE:
        if (theRecord.RcmType == 3 || theRecord.RcmType == 4)
            ThrowErr(BRErrObj::RULE_VIOLATION, 211033);
        break;
    case ITEM_TYPE_BOUGHT:
        if (theRecord.RcmType == 1 || theRecord.RcmType == 2)
            ThrowErr(BRErrObj::RULE_VIOLATION, 211033);
        // MTO is open only to items that can be made.
        if (theRecord.MTO != 0)
            ThrowErr(BRErrObj::RULE_VIOLATION, 211054);
        break;
    case ITEM_TYPE_MADE_OR_BOUGHT:
        break;
    default:
        ThrowErr(BRErrObj::RULE_VIOLATION, 211043);
    }
}

// Each further unit adds a unit class of its own; only the entries held
// now count, an unread list checks nothing.
void BRItem::ValidateUnitClasses()
{
    const MCEnvelope<BRUOM> theMainE = BRUOM::GetByID(Record().UOMID, GetDBConnect());
    const MCEnvelope<BRUOMSystem> theMainSystemE =
        theMainE.IsNull() ? MCEnvelope<BRUOMSystem>()
                          : BRUOMSystem::GetByID(theMainE->Record().UOMSystemID, GetDBConnect());
    // One test covers two cases: the main unit has no row, which leaves the envelope empty, or its
    // unit system has none.
    if (theMainSystemE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, 211007);
    const SQLNullableLong theMainClassID = theMainSystemE->Record().UOMClassID;
    std::vector<SQLNullableLong> theClasses;
    for (const MCEnvelope<BRAPIObj>& theElementE : itsUOMList.Elements()) {
        const auto& theEntry = static_cast<const ItemUOM&>(*theElementE.GetPtr());
        const MCEnvelope<BRUOM> theUnitE = BRUOM::GetByID(theEntry.GetUOMID(), GetDBConnect());
        if (theUnitE.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, 100044);
        const SQLNullableLong theClassID = theUnitE->GetClassID();
        // A unit of the main class converts without the list, so an entry for it would only
        // compete with that conversion.
        if (theClassID == theMainClassID)
            ThrowErr(BRErrObj::RULE_VIOLATION, 211051);
        // Compares the entry with the classes seen so far. With a main unit of mass, a litre entry
        // and a box entry pass, and a millilitre entry after them is refused with 211001 because
        // the litre already stands for volume.
        for (const SQLNullableLong& theOtherID : theClasses) {
            if (theOtherID == theClassID)
                ThrowErr(BRErrObj::RULE_VIOLATION, 211001);
        }
        theClasses.push_back(theClassID);
    }
}

// Quantities in a further unit are divided by its multiplier: one below the
// quantity tolerance is refused where it is entered, in every context.
void BRItem::ValidateUnitMultipliers()
{
    // The strict comparison lets a multiplier equal to the tolerance through. Zero and negative
    // multipliers fall below it and are refused too.
    for (const MCEnvelope<BRAPIObj>& theElementE : itsUOMList.Elements()) {
        if (static_cast<const ItemUOM&>(*theElementE.GetPtr()).GetMultiplier() < MCDouble::GetTolerance())
            ThrowErr(BRErrObj::RULE_VIOLATION, BRUOM::MSG_MULTIPLIER_TOO_SMALL);
    }
}

void BRItem::ValidateCodeOfItem()
{
    const BRItemStruct* theSavedP = Saved();
    // Only a new or changed code is checked, so an unchanged one does not block other edits. The
    // comparison is case-sensitive: a change from "ab1" to "AB1" counts as a new code.
    if (theSavedP == nullptr || std::strcmp(theSavedP->Code, Record().Code) != 0)
        ValidateOwnCode();
}

// Post.

void BRItem::AfterPost()
{
    MCTRACE("BRItem::AfterPost");
    // Both this step and the next write rows that carry the item's ID, so they belong after the
    // item's own row and not in the validation.
    BookOnHandAdjustment();
    WriteUOMRows();
    // A made item whose default process was cleared gets another one.
    if (Saved() != nullptr && Record().ProcessID.IsNull() && Record().ItemType != ITEM_TYPE_BOUGHT)
        ReplaceDefaultProcess(true);
    DeleteEmptiedNote();
}

// The new on-hand quantity becomes an adjustment transaction of the
// difference, whose own post books it on the item.
void BRItem::BookOnHandAdjustment()
{
    // Nothing is booked without a request, or when the requested quantity already matches the one
    // on hand within the tolerance.
    if (IsZero(itsNewOnHandQty - NO_NEW_ON_HAND_QTY) || IsZero(itsNewOnHandQty - Record().OnHandQty))
        return;
    const MCEnvelope<BRAPIObj> theAdjustmentE = BRTransaction::Create(GetDBConnect());
    MCASSERT(!theAdjustmentE.IsNull());
    auto& theAdjustment = static_cast<BRTransaction&>(*theAdjustmentE.GetPtr());
    BRTransactionStruct& theRecord = theAdjustment.Record();
    // The transaction carries the signed difference: with 10 on hand and 7 requested it books -3,
    // and with 12 requested it books 2.
    theRecord.Qty = MCDouble(itsNewOnHandQty - Record().OnHandQty);
    theRecord.ItemID = GetID();
    theRecord.UOMID = Record().UOMID;
    // The quantity is already in the item's main unit, hence the multiplier of one.
    theRecord.MulQtyUOM = MCDouble(1.0);
    theRecord.TransactionDate = GetCurrentDate().Value();
    theRecord.TransactionType = BRTransaction::TRN_ADJUSTMENT;
    // The post skips the adjustment's own validations. The rule for a negative on-hand quantity
    // was applied earlier, in ValidateNewOnHandQty.
    theAdjustment.InternalPost(false, BRBaseObj::SKIP_VALIDATIONS);
}

void BRItem::WriteUOMRows()
{
    // Deletes come before inserts: when a unit was removed and entered again in one edit, the old
    // row goes and the new one stays. In the reverse order the delete, which selects by item and
    // unit, would take the new row as well. A new item has no rows to delete.
    if (Saved() != nullptr) {
        if (itsUOMList.IsCleared()) {
            DeleteAllItemUOMInDB(SQLNullableLong(INV_ID));
        } else {
            for (const MCEnvelope<BRAPIObj>& theDeletedE : itsUOMList.GetDeletedElements())
                DeleteAllItemUOMInDB(static_cast<const ItemUOM&>(*theDeletedE.GetPtr()).GetUOMID());
        }
    }
    for (int theIndex = 0; theIndex < static_cast<int>(itsUOMList.Elements().size()); ++theIndex) {
        const MCEnvelope<BRAPIObj>& theElementE = itsUOMList.Elements()[theIndex];
        auto& theEntry = static_cast<ItemUOM&>(*theElementE.GetPtr());
        // For a new item no entry has a row yet, so each one is inserted whatever status the list
        // reports. That covers the entries DatabaseDuplicate puts into a copy. In a stored item,
        // entries that are neither added nor modified are left alone.
        const int theStatus = Saved() == nullptr ? BRVectorMgrBase::ADDED : itsUOMList.GetElementStatus(theIndex);
        if (theStatus == BRVectorMgrBase::ADDED) {
            theEntry.SetItemID(GetID());
            theEntry.Post();
        } else if (theStatus == BRVectorMgrBase::MODIFIED) {
            // The row to update is found by item and unit together, the same pair that
            // DeleteAllItemUOMInDB uses for a single entry.
            DBCondition theCondition("M_ITEMUOM.ITEMID");
            theCondition.EqualID(GetID());
            DBCondition theUnit("M_ITEMUOM.UOMID");
            theUnit.EqualID(theEntry.GetUOMID());
            theCondition.And(theUnit);
            theEntry.PostUpdate(theCondition);
        }
    }
}

// Delete.

// What the delete does beyond its children's rows stays here: it depends on
// the client (the ZQV client takes along what refuses any other's delete),
// and the bill-of-material refusals read joins. It runs before the declared
// steps, so that the refusals come first and the MOs go before the processes.
void BRItem::InternalDeleteValidation()
{
    MCTRACE("BRItem::InternalDeleteValidation");
    BRNotedRecord::InternalDeleteValidation();
    const BRErrorHintScope theHint(*this);
    if (!BRClientContext::IsZQVClient())
        RefuseDeleteWhileInUse();
}

void BRItem::BeforeDeleteSteps()
{
    MCTRACE("BRItem::BeforeDeleteSteps");
    const BRErrorHintScope theHint(*this);
    // The same question as in InternalDeleteValidation with the opposite answer: a client is
    // either refused while the item is in use or has the dependent rows removed here, never both.
    if (BRClientContext::IsZQVClient())
        DeleteWhatTheZQVClientTakesAlong();
}

void BRItem::RefuseDeleteWhileInUse()
{
    for (const ItemReference& theReference : theReferencesThatKeepAnItem) {
        if (IsLinkTo(theReference.itsTableP))
            ThrowErr(BRErrObj::RULE_VIOLATION, theReference.itsMessageNumber);
    }
    // For a bought item a single bill-of-material line is enough to refuse. An item that can be
    // made may appear in lines of its own processes, so for it only lines in the processes of
    // other items count.
    const bool theInBOM = Record().ItemType == ITEM_TYPE_BOUGHT ? IsLinkTo(BRBOMItem::TABLE_NAME)
                                                                : IsInTheBOMOfAnotherItem();
    if (theInBOM)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_IN_BOM);
    // Any row that names the item as alternate refuses the delete, even one in the item's own
    // processes. In that case the process code in the message is empty.
    if (IsLinkTo("M_BOMALTITEM"))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_BOM_ALTERNATE, ProcessOfAnotherItemWithTheItemAsAlternate().CStr());
}

bool BRItem::IsInTheBOMOfAnotherItem()
{
    BRJoinIterator theLines{BRObjectType(BRBOMItem::OBJECT_NAME)};
    // Selects the lines that name the item; ProcessesOfOtherItems then follows them up to their
    // processes.
    theLines = DBCondition("M_BOMITEM.ITEMID").EqualID(GetID());
    return !ProcessesOfOtherItems(theLines).empty();
}

// The code of the first process of another item that holds a line with the
// item as alternate; empty when only the item's own processes do.
MCString BRItem::ProcessOfAnotherItemWithTheItemAsAlternate()
{
    BRJoinIterator theAlternates{BRObjectType(BRBOMAltItem::OBJECT_NAME)};
    theAlternates = DBCondition("M_BOMALTITEM.ITEMID").EqualID(GetID());
    BRJoinIterator theLines{BRObjectType(BRBOMItem::OBJECT_NAME)};
    // Goes one level deeper than IsInTheBOMOfAnotherItem: from the alternates to the lines they
    // belong to, and from there along the same path.
    theLines.SetJoinField(&theAlternates, "BOMItemID", "M_BOMITEM.BOMITEMID");
    const std::vector<MCEnvelope<BRBaseObj>> theProcesses = ProcessesOfOtherItems(theLines);
    if (theProcesses.empty())
        return MCString("");
    return MCString(static_cast<BRProcess&>(*theProcesses.front().GetPtr()).Record().Code);
}

// The processes of other items whose operation blocks hold the lines.
std::vector<MCEnvelope<BRBaseObj>> BRItem::ProcessesOfOtherItems(BRJoinIterator& prmLines)
{
    BRJoinIterator theBlocks{BRObjectType(BROperationBlock::OBJECT_NAME)};
    // The path runs from line to operation block to process, joined by the ID that each level
    // holds of the next. The item condition sits on the last level, so lines in the item's own
    // processes yield nothing.
    theBlocks.SetJoinField(&prmLines, "OperationBlockID", "M_OPERATIONBLOCK.OPERATIONBLOCKID");
    BRJoinIterator theProcesses{BRObjectType(BRProcess::OBJECT_NAME)};
    theProcesses = DBCondition("M_PROCESS.ITEMID").NotEqualID(GetID());
    theProcesses.SetJoinField(&theBlocks, "ProcessID", "M_PROCESS.PROCESSID");
    std::vector<MCEnvelope<BRBaseObj>> theFound;
    theProcesses.GetResultSet(theFound, GetDBConnect());
    return theFound;
}

// The ZQV client deletes an item with its transactions, MOs, purchase-order
// lines and level constraints; what their own deletes refuse is not reported.
void BRItem::DeleteWhatTheZQVClientTakesAlong()
{
    BRIterator<BRTransaction> theTransactions(GetDBConnect());
    theTransactions.itsCondition = DBCondition("M_TRANSACTION.ITEMID").EqualID(GetID());
    while (theTransactions.Next())
        (*theTransactions)->InternalDelete(false);
    DeleteChildren<BRMO>(*this, "M_MO.ITEMID", BRCascade::EXTERNAL);
    DeletePurchaseOrderLines();
    DeleteChildren<LvlConstraint>(*this, "M_LVLCONSTRAINT.ITEMID", BRCascade::EXTERNAL);
}

// The item's lines go, and with them the headers that they leave empty.
void BRItem::DeletePurchaseOrderLines()
{
    const DBCondition theItemLines = DBCondition("M_POLINEITEM.ITEMID").EqualID(GetID());
    std::vector<std::int32_t> theHeaderIDs;
    BRIterator<BRPOLineItem> theLines(GetDBConnect());
    theLines.itsCondition = theItemLines;
    while (theLines.Next()) {
        // The headers are noted while the lines still exist, since after the delete nothing would
        // lead from the item to them. Each header is kept once, however many of its lines name the
        // item.
        const SQLNullableLong theHeaderID = (*theLines)->Record().POHeaderID;
        if (!theHeaderID.IsNull() && std::find(theHeaderIDs.begin(), theHeaderIDs.end(), theHeaderID.Value()) == theHeaderIDs.end())
            theHeaderIDs.push_back(theHeaderID.Value());
    }
    if (theHeaderIDs.empty())
        return;
    DeleteChildren<BRPOLineItem>(GetDBConnect(), theItemLines, BRCascade::EXTERNAL);
    // Drops the headers that still have a line, so the list ends with the empty ones. If orders 7
    // and 9 both held the item and 9 also has a line for another item, only 7 remains to be
    // deleted. The check must follow the delete of the lines, or no header would count as empty.
    std::erase_if(theHeaderIDs, [&](std::int32_t prmHeaderID) {
        BRIterator<BRPOLineItem> theRemaining(GetDBConnect());
        theRemaining.itsCondition = DBCondition("M_POLINEITEM.POHEADERID").EqualID(SQLNullableLong(prmHeaderID));
        return theRemaining.Next();
    });
    // Keeps an empty ID list out of the InList condition.
    if (theHeaderIDs.empty())
        return;
    DeleteChildren<BRPOHeader>(GetDBConnect(), DBCondition("M_POHEADER.POHEADERID").InList(theHeaderIDs),
                               BRCascade::EXTERNAL);
}

void BRItem::AfterDelete()
{
    MCTRACE("BRItem::AfterDelete");
    BRNotedRecord::AfterDelete();
    // The picture is not among the columns declared in COLUMNS, so its removal is spelled out
    // here, after the item's delete.
    if (!Record().PictureID.IsNull())
        DeletePicture(Record().PictureID);
}

// Process choice.

MCEnvelope<BRProcess> BRItem::GetDefaultProcessID(double prmQty)
{
    // Looks for the process that fits a quantity, in two passes over the validated processes:
    // first those marked with the default range, then those with a range of their own. The result
    // is a null envelope when no range contains prmQty.
    MCEnvelope<BRProcess> theResultE;
    BRIterator<BRProcess> theDefaultRanges(GetDBConnect());
    theDefaultRanges.itsCondition = ValidatedProcessesCondition(true);
    while (theDefaultRanges.Next()) {
        const MCEnvelope<BRProcess> theProcessE = *theDefaultRanges;
        if (theProcessE->IsInRange(prmQty)) {
            theResultE = theProcessE;
            break;
        }
    }
    // A process of its own range overrides; the item's default one ends the walk.
    BRIterator<BRProcess> theOwnRanges(GetDBConnect());
    // This pass does not stop at the first match. If processes A and B both cover 50 and A is the
    // item's default, A is returned; if neither is the default, the one read last wins. A match
    // here replaces the one from the first pass.
    theOwnRanges.itsCondition = ValidatedProcessesCondition(false);
    while (theOwnRanges.Next()) {
        const MCEnvelope<BRProcess> theProcessE = *theOwnRanges;
        if (!theProcessE->IsInRange(prmQty))
            continue;
        theResultE = theProcessE;
        if (theProcessE->GetID() == Record().ProcessID)
            break;
    }
    return theResultE;
}

DBCondition BRItem::ValidatedProcessesCondition(bool prmDefaultRange)
{
    // The flag splits the item's validated processes into two disjoint sets, one for each pass of
    // GetDefaultProcessID.
    DBCondition theCondition("M_PROCESS.ITEMID");
    theCondition.EqualID(GetID());
    DBCondition theRange("M_PROCESS.DEFAULTRANGE");
    theRange.EqualLong(prmDefaultRange ? 1 : 0);
    DBCondition theValidated("M_PROCESS.VALIDATED");
    theValidated.EqualLong(1);
    theCondition.And(theRange);
    theCondition.And(theValidated);
    return theCondition;
}

// The process whose range is closest to the current one's becomes the
// default: the first that covers it, else the first validated one.
void BRItem::ReplaceDefaultProcess(bool prmKeepCurrent)
{
    MCTRACE("BRItem::ReplaceDefaultProcess");
    const BRItemStruct* theSavedP = Saved();
    // The saved record is asked first because AfterPost calls this when ProcessID has just been
    // cleared in the current one, which no longer tells which process it was.
    const SQLNullableLong theCurrentID = theSavedP != nullptr ? theSavedP->ProcessID : Record().ProcessID;
    // This is the fallback that stays in place when the item has no other validated process: the
    // former default, or none.
    Record().ProcessID = prmKeepCurrent ? theCurrentID : SQLNullableLong(INV_ID);
    // These values stand when the current process is not among the validated ones. A candidate
    // then covers the range if its minimum is at most about 1 and its maximum is not below zero.
    double theMinimum = 1.0;
    double theMaximum = 0.0;
    std::vector<MCEnvelope<BRProcess>> theOthers;
    BRIterator<BRProcess> theProcesses(GetDBConnect());
    theProcesses.itsCondition = DBCondition("M_PROCESS.ITEMID");
    theProcesses.itsCondition.EqualID(GetID());
    DBCondition theValidated("M_PROCESS.VALIDATED");
    theValidated.EqualLong(1);
    theProcesses.itsCondition.And(theValidated);
    while (theProcesses.Next()) {
        const MCEnvelope<BRProcess> theProcessE = *theProcesses;
        if (theProcessE->GetID() == theCurrentID) {
            theMinimum = theProcessE->Record().MinimumQty;
            theMaximum = theProcessE->Record().MaximumQty;
        } else {
            theOthers.push_back(theProcessE);
        }
    }
    const double theTolerance = MCDouble::GetTolerance();
    // Both ends must enclose the current range, give or take the tolerance. For a current range of
    // 10 to 100, a process for 5 to 200 qualifies and one for 20 to 200 does not.
    const auto theCovering = std::find_if(theOthers.begin(), theOthers.end(), [&](const MCEnvelope<BRProcess>& prmE) {
        return prmE->Record().MinimumQty < theMinimum + theTolerance
               && prmE->Record().MaximumQty > theMaximum - theTolerance;
    });
    if (theCovering != theOthers.end())
        Record().ProcessID = (*theCovering)->GetID();
    else if (!theOthers.empty())
        Record().ProcessID = theOthers.front()->GetID();
    // The former default kept as a fallback may no longer have a row; the item is then left
    // without a default process.
    if (!IDExist(BRProcess::TABLE_NAME, "M_PROCESS.PROCESSID", Record().ProcessID))
        Record().ProcessID = SQLNullableLong(INV_ID);
    // ProcessID was set directly on the record, so the object has to be marked as modified
    // explicitly.
    SetObjectModificationState(MODIFIED, false);
    LinkInCacheMgr(false, true);
}

// Choices for other subsystems.

// MOD_SupplierChoice (110) names the rule: 0 the default supplier, 1 the
// shortest lead time, 2 the lowest cost, 3 the lowest cost among the
// suppliers that deliver in time, else the shortest lead time.
SQLNullableLong BRItem::GetSupplierCrossRef(std::time_t prmRequiredDate)
{
    const int theRule = GetSysParamInt(SysParamNumber("MOD_SupplierChoice"));
    BRIterator<BRCrossRefSup> theRefs(GetDBConnect());
    theRefs.itsCondition = DBCondition("M_CROSSREFSUP.ITEMID");
    theRefs.itsCondition.EqualID(GetID());
    if (theRule == SUPPLIER_BY_DEFAULT) {
        DBCondition theDefault("M_CROSSREFSUP.DEFAULTSUPPLIER");
        theDefault.EqualLong(1);
        theRefs.itsCondition.And(theDefault);
        // The first row flagged as default is taken. Without one the call throws, and the other
        // rules are not tried in its place.
        if (!theRefs.Next())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_DEFAULT_SUPPLIER, Record().Code);
        return (*theRefs)->GetID();
    }
    // The comparison below uses the database's clock, so clients with different local clocks get
    // the same answer.
    const std::time_t theNow = GetDatabaseTime(GetDBConnect()).Value();
    MCEnvelope<BRCrossRefSup> theShortestE;
    MCEnvelope<BRCrossRefSup> theCheapestE;
    while (theRefs.Next()) {
        MCASSERT(theRule >= SUPPLIER_BY_LEAD_TIME && theRule <= SUPPLIER_IN_TIME_BY_COST);
        const MCEnvelope<BRCrossRefSup> theRefE = *theRefs;
        const BRCrossRefSupStruct& theRef = theRefE->Record();
        // The strict comparison keeps the first of several suppliers with the same lead time. This
        // one is tracked under each rule of the loop because it also serves as the fallback.
        if (theShortestE.IsNull() || theRef.LeadTime < theShortestE->Record().LeadTime)
            theShortestE = theRefE;
        // LeadTime is subtracted from a time_t, so it must be in the same unit. With now at 1000
        // and the item required at 1600, a lead time of 500 is in time (1100 > 1000), while 600
        // gives exactly 1000 and is not.
        const bool theCounts =
            theRule == SUPPLIER_BY_COST || (theRule == SUPPLIER_IN_TIME_BY_COST && prmRequiredDate - theRef.LeadTime > theNow);
        // A supplier replaces the cheapest so far only if it is cheaper by more than the
        // tolerance; otherwise the earlier one stays.
        if (theCounts && (theCheapestE.IsNull() || Exceeds(theCheapestE->Record().Cost, theRef.Cost)))
            theCheapestE = theRefE;
    }
    // When no supplier can deliver in time, there is no cheapest one and the shortest lead time is
    // used instead.
    const MCEnvelope<BRCrossRefSup> theChosenE =
        theRule == SUPPLIER_BY_LEAD_TIME || theCheapestE.IsNull() ? theShortestE : theCheapestE;
    // The first row read always fills theShortestE, so this happens only when the item has no
    // supplier reference at all.
    if (theChosenE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_SUPPLIER, Record().Code);
    return theChosenE->GetID();
}
