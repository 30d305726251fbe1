/*
 * Describes one row of M_TRANSACTION to the generic record code: a table of field definitions is
 * paired with the addresses of the members that hold the values, and defaults, loading and cloning
 * build on the base template. Most values live in the record that Current() returns; the note, the
 * conversion flag, the remaining quantity and the update flags are members of the object itself,
 * so they are reset and cloned separately. On a load the note's ID first goes into the record and
 * is handed to the note object afterwards.
 */
#include "BRTransaction.h"

#include "BRObjectTypeRegistrar.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "MCOREstring.h"
#include "MessageLib.h"
#include "SQLNullIndicator.h"
#include "SQLSelectStatement.h"

#include <cmath>
#include <cstdio>

namespace {
// Its constructor does the registering while the static objects are initialised, so no function
// has to be called to make the type known.
const BRObjectTypeRegistrar theRegistrar(BRTransaction::OBJECT_NAME, &BRTransaction::Create,
                                         BRTransaction::TABLE_NAME, BRTransaction::MSG_TYPE_NAME, 0);

BRFieldTable theFieldTable;

constexpr const char* MO_STEP_TYPES = "PRODUCTION, TO_PRODUCE, CONSUMPTION, TO_CONSUME";
constexpr const char* RECEIPT_TYPES = "RECEIPT, TO_RECEIVE";

// The entries are paired by position with the address list in BuildFieldMap. A field added,
// removed or moved here needs the same change there, or the values behind it end up under the
// wrong names and types. ConvertUOM and RemainingQty name no column: their values sit in the
// object and not in the record.
const BRFieldDef theFieldDefs[] = {
    {.itsType = BRField::BR_ID, .itsName = "TransactionID", .itsColumn = "M_TRANSACTION.TRANSACTIONID",
     .itsFlags = BRFieldEntry::IDENTITY, .itsIntDefault = -1},
    {.itsType = BRField::BR_ID, .itsName = "ItemID", .itsColumn = "M_TRANSACTION.ITEMID",
     .itsFlags = BRFieldEntry::MANDATORY, .itsIntDefault = -1, .itsForeignType = "Item"},
    {.itsType = BRField::BR_ID, .itsName = "UOMID", .itsColumn = "M_TRANSACTION.UOMID",
     .itsFlags = BRFieldEntry::MANDATORY, .itsIntDefault = -1, .itsForeignType = "UOM"},
    {.itsType = BRField::BR_ID, .itsName = "MOStepID", .itsColumn = "M_TRANSACTION.MOSTEPID",
     .itsFlags = BRFieldEntry::MANDATORY, .itsIntDefault = -1, .itsNote = MO_STEP_TYPES, .itsForeignType = "MOStep"},
    {.itsType = BRField::BR_ID, .itsName = "POLineItemID", .itsColumn = "M_TRANSACTION.POLINEITEMID",
     .itsFlags = BRFieldEntry::MANDATORY, .itsIntDefault = -1, .itsNote = RECEIPT_TYPES,
     .itsForeignType = "POLineItem"},
    {.itsType = BRField::BR_ID, .itsName = "COLineItemID", .itsColumn = "M_TRANSACTION.COLINEITEMID",
     .itsFlags = BRFieldEntry::MANDATORY, .itsIntDefault = -1, .itsNote = "DELIVERY, TO_DELIVER",
     .itsForeignType = "COLineItem"},
    {.itsType = BRField::BR_ID, .itsName = "PurchaseRcmID", .itsColumn = "M_TRANSACTION.PURCHASERCMID",
     .itsFlags = BRFieldEntry::MANDATORY, .itsIntDefault = -1, .itsNote = RECEIPT_TYPES,
     .itsForeignType = "PurchaseRcm"},
    {.itsType = BRField::BR_ID, .itsName = "MOID", .itsColumn = "M_TRANSACTION.MOID",
     .itsFlags = BRFieldEntry::MANDATORY, .itsIntDefault = -1, .itsNote = MO_STEP_TYPES, .itsForeignType = "MO"},
    {.itsType = BRField::BR_STRING, .itsName = "Reference", .itsColumn = "M_TRANSACTION.REFERENCE", .itsLength = 251},
    {.itsType = BRField::BR_STRING, .itsName = "SourceRefCode", .itsColumn = "M_TRANSACTION.SOURCEREFCODE",
     .itsLength = 251},
    {.itsType = BRField::BR_INT, .itsName = "ConvertUOM", .itsIntDefault = -1},
    {.itsType = BRField::BR_QTY, .itsName = "MulQtyUOM", .itsColumn = "M_TRANSACTION.MULQTYUOM",
     .itsDoubleDefault = 1.0},
    {.itsType = BRField::BR_QTY, .itsName = "Qty", .itsColumn = "M_TRANSACTION.QTY",
     .itsFlags = BRFieldEntry::MANDATORY,
     .itsNote = "> 0.0 IF TYPE IS NOT RECEIPT OR DELIVERY, ALL IF ADJUSTMENT"},
    {.itsType = BRField::BR_QTY, .itsName = "RemainingQty", .itsDoubleDefault = -1.0},
    {.itsType = BRField::BR_QTY, .itsName = "InvFirmAllocQty", .itsColumn = "M_TRANSACTION.INVFIRMALLOCQTY"},
    {.itsType = BRField::BR_QTY, .itsName = "InvTempAllocQty", .itsColumn = "M_TRANSACTION.INVTEMPALLOCQTY"},
    {.itsType = BRField::BR_QTY, .itsName = "OrgFirmAllocQty", .itsColumn = "M_TRANSACTION.ORGFIRMALLOCQTY",
     .itsFlags = BRFieldEntry::READ_ONLY},
    {.itsType = BRField::BR_QTY, .itsName = "FirmAllocationQty", .itsColumn = "M_TRANSACTION.FIRMALLOCATIONQTY",
     .itsFlags = BRFieldEntry::READ_ONLY},
    {.itsType = BRField::BR_QTY, .itsName = "TempAllocationQty", .itsColumn = "M_TRANSACTION.TEMPALLOCATIONQTY",
     .itsFlags = BRFieldEntry::READ_ONLY},
    {.itsType = BRField::BR_NULLABLELONG, .itsName = "ConsumptionType", .itsColumn = "M_TRANSACTION.CONSUMPTIONTYPE",
     .itsFlags = BRFieldEntry::VALUE_LIST, .itsIntDefault = -1},
    {.itsType = BRField::BR_DATETIME, .itsName = "TransactionDate", .itsColumn = "M_TRANSACTION.TRANSACTIONDATE",
     .itsFlags = BRFieldEntry::MANDATORY},
    {.itsType = BRField::BR_INT, .itsName = "PctRequired", .itsColumn = "M_TRANSACTION.PCTREQUIRED"},
    {.itsType = BRField::BR_INT, .itsName = "TransactionType", .itsColumn = "M_TRANSACTION.TRANSACTIONTYPE",
     .itsFlags = BRFieldEntry::MANDATORY | BRFieldEntry::VALUE_LIST, .itsIntDefault = -1},
    {.itsType = BRField::BR_STRING, .itsName = "UserInfo", .itsColumn = "M_TRANSACTION.USERINFO", .itsLength = 251},
    {.itsType = BRField::BR_DATETIME, .itsName = "CreationDate", .itsColumn = "M_TRANSACTION.CREATIONDATE",
     .itsFlags = BRFieldEntry::READ_ONLY},
    {.itsType = BRField::BR_DATETIME, .itsName = "ModificationDate", .itsColumn = "M_TRANSACTION.MODIFICATIONDATE"},
    {.itsType = BRField::BR_MEMO, .itsName = "Note", .itsColumn = "M_TRANSACTION.NOTEID", .itsIntDefault = -1},
    {.itsType = BRField::BR_INT, .itsName = "AlternateItem", .itsColumn = "M_TRANSACTION.ALTERNATEITEM"},
    {.itsType = BRField::BR_INT, .itsName = "LinkedSubAssembly", .itsColumn = "M_TRANSACTION.LINKEDSUBASSEMBLY",
     .itsFlags = BRFieldEntry::READ_ONLY},
};

// The object log names each type by the text of its message; the planned
// consumption has a text of its own, apart from the run of the others.
constexpr int theTypeMessages[] = {205052, 205053, 205054, 205055, 205056, 205063, 205058, 205059, 205060};

// As many decimals as the tolerance resolves: 6 for 1e-06.
int ToleranceDecimals()
{
    const double theTolerance = MCDouble::GetTolerance();
    // The logarithm has no finite value at 0, and from 1 upwards it would give no decimals or a
    // negative count.
    if (theTolerance <= 0.0 || theTolerance >= 1.0)
        return 0;
    // Rounding takes up the small error of the logarithm: 0.001 gives 3 even if the result is just
    // below it. A tolerance of 0.005 gives 2.3 and so 2 decimals.
    return static_cast<int>(std::lround(-std::log10(theTolerance)));
}
} // namespace

BRTransaction::BRTransaction()
{
    MCTRACE("BRTransaction::BRTransaction");
    // A new object gets its defaults from the same method that resets a used one.
    InitAttributes();
}

void BRTransaction::BuildFieldMap(BRFieldMap& prmMap)
{
    BRTransactionStruct& theRecord = Current();
    // The list holds addresses inside this object, in the order of theFieldDefs. The character
    // arrays stand without an ampersand because they already decay to a pointer to their first
    // character.
    BuildFields(prmMap, theFieldTable, theFieldDefs,
                {&theRecord.TransactionID,
                 &theRecord.ItemID,
                 &theRecord.UOMID,
                 &theRecord.MOStepID,
                 &theRecord.POLineItemID,
                 &theRecord.COLineItemID,
                 &theRecord.PurchaseRcmID,
                 &theRecord.MOID,
                 theRecord.Reference,
                 theRecord.SourceRefCode,
                 &itsConvertUOM,
                 &theRecord.MulQtyUOM,
                 &theRecord.Qty,
                 &itsRemainingQty,
                 &theRecord.InvFirmAllocQty,
                 &theRecord.InvTempAllocQty,
                 &theRecord.OrgFirmAllocQty,
                 &theRecord.FirmAllocationQty,
                 &theRecord.TempAllocationQty,
                 &theRecord.ConsumptionType,
                 &theRecord.TransactionDate,
                 &theRecord.PctRequired,
                 &theRecord.TransactionType,
                 theRecord.UserInfo,
                 &theRecord.CreationDate,
                 &theRecord.ModificationDate,
                 &itsNote,
                 &theRecord.AlternateItem,
                 &theRecord.LinkedSubAssembly});
}

void BRTransaction::InitAttributes()
{
    MCTRACE("BRTransaction::InitAttributes");
    // The base goes first, so that what it does to the record cannot undo the settings below.
    BRRecordTemplate::InitAttributes();
    BRTransactionStruct& theRecord = Current();
    // A negative indicator makes a nullable long read as NULL, in which case a condition on the
    // field would not compare its value at all.
    SQLSetNotNullIndicator(theRecord.ConsumptionType.itsIndicator);
    // The length is one short of the buffer, which keeps the last byte out of the copy.
    MCStrNCopy(theRecord.UserInfo, GetLoginUserName(), sizeof(theRecord.UserInfo) - 1);
    itsNote = BRMemo();
    itsConvertUOM = -1;
    // The same -1 that the field definitions give as the default of RemainingQty; the two have to
    // agree.
    itsRemainingQty = -1.0;
    itsReductionMode = 2;
    itsAllocationUpdate = false;
    itsRealizationUpdate = false;
}

void BRTransaction::PrepareForLoad(SQLSelectStatement* prmStatementP)
{
    MCTRACE("BRTransaction::PrepareForLoad");
    if (prmStatementP == nullptr) {
        MCASSERTTEXT("prmLoadStmtP != 0");
        return;
    }
    BRRecordTemplate::PrepareForLoad(prmStatementP);
    // The Note field is a memo object and not a plain number, so its column gets a binding of its
    // own, to the ID in the load record. AfterReload completes the step.
    prmStatementP->BindNullableLong("M_TRANSACTION.NOTEID", &loadRecord.NoteID);
}

void BRTransaction::AfterReload()
{
    // The note object learns here which note belongs to the row; until then it still has the ID
    // from before the load.
    itsNote.SetNoteID(Current().NoteID);
}

void BRTransaction::GenericClone(MCEnvelope<BRAPIObj>& prmOutE, bool prmCopyAll,
                                 const MCEnvelope<BRAPIObj>& prmExistingE, bool prmNoVectors)
{
    MCTRACE("BRTransaction::GenericClone()");
    // Two ways lead out of here. If the whole record was not cloned, the base does the cloning and
    // none of the members below are touched; otherwise they are carried over one by one, because
    // they lie outside the record.
    if (!CloneWholeRecord(prmOutE, prmCopyAll, prmExistingE, prmNoVectors)) {
        BRRecordTemplate::GenericClone(prmOutE, prmCopyAll, prmExistingE, prmNoVectors);
        return;
    }
    if (prmOutE.IsNull())
        MCASSERTTEXT("!clonedE.IsNull()");
    // The unchecked cast relies on the clone being a BRTransaction too.
    auto& theClone = static_cast<BRTransaction&>(*prmOutE.GetPtr());
    theClone.itsNote = itsNote;
    theClone.itsConvertUOM = itsConvertUOM;
    theClone.itsReductionMode = itsReductionMode;
    theClone.itsRemainingQty = itsRemainingQty;
    theClone.itsAllocationUpdate = itsAllocationUpdate;
}

void BRTransaction::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRTransaction::GetObjectInfoToLog");
    const std::int32_t theType = Current().TransactionType;
    // The type serves as an index into theTypeMessages, so this range and that table have to grow
    // together. The field's default of -1 is stopped here, and prmText then stays as the caller
    // passed it.
    if (theType < TRN_ADJUSTMENT || theType > TRN_PRODUCTION) {
        MCDEFAULTASSERT();
        return;
    }
    char theQty[64];
    // With a tolerance of 1e-06 a quantity of 2.5 is written as 2.500000, followed by the
    // separator and the name of the type.
    std::snprintf(theQty, sizeof(theQty), "%.*lf", ToleranceDecimals(), Current().Qty);
    prmText = theQty;
    prmText += " | ";
    // Without a message library the text ends after the separator.
    if (MessageLib* theLibraryP = MessageLib::GetDefault(); theLibraryP != nullptr)
        prmText += theLibraryP->GetMessageText(theTypeMessages[theType]);
}

bool BRTransaction::IsForecastedType() const
{
    // The four planned types are listed by name, so their numbers need not be adjacent. Their
    // completed counterparts, adjustments and the unset type -1 all give false.
    const std::int32_t theType = Current().TransactionType;
    return theType == TRN_TO_RECEIVE || theType == TRN_TO_DELIVER || theType == TRN_TO_CONSUME
           || theType == TRN_TO_PRODUCE;
}

void BRTransaction::SetInvFirmAllocQty(double prmQty)
{
    Current().InvFirmAllocQty = MCDouble(prmQty);
}
