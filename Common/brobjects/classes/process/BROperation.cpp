/*
 * Maps the fields of an operation to its record and its three lists, gives a fresh record its
 * starting values and copies a stored operation under a new code. DatabaseDuplicate passes the new
 * code and a callback to DuplicateByColumns; the callback adjusts the copy and fills its lists.
 * The list names are shared by the field table and the copying code, so both reach the same list.
 * InitAttributes marks the lists as not loaded, which is why the copying code calls Load before it
 * walks them.
 */
#include "BROperation.h"

#include "BRClientContext.h"
#include "BRObjectTypeRegistrar.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "MCOREstring.h"

namespace {
const auto theBROperationRegistrar = BRObjectTypeRegistrar::Of<BROperation>();

constexpr char QUAL_TEAM_LIST_FIELD[] = "QualTeamList";
constexpr char TOOL_REQ_LIST_FIELD[] = "ToolReqList";
constexpr char DEFAULT_SETUPS_LIST_FIELD[] = "DefaultSetupsList";
} // namespace

// The three list rows have no column of their own and name the column by which their elements
// point back to the operation. MfgProcTypeID and PictureID are marked NOT_COPIED; a new column
// that must not reach a duplicate needs the same mark.
const BRColumns<BROperation> BROperation::COLUMNS = {
    {"OperationID", &BROperationStruct::OperationID, IDENTITY},
    {"MfgProcTypeID", &BROperationStruct::MfgProcTypeID, NOT_COPIED},
    {"Code", &BROperationStruct::Code, MANDATORY},
    {"Description", &BROperationStruct::Description},
    {"StdCost", &BROperationStruct::StdCost, QTY},
    {"PerishWithinOpr", &BROperationStruct::PerishWithinOpr, FieldNote(">= 0")},
    {"PerishBetweenOpr", &BROperationStruct::PerishBetweenOpr, FieldNote(">= 0")},
    {"TransferLotQty", &BROperationStruct::TransferLotQty},
    {"RejectMultiplier", &BROperationStruct::RejectMultiplier,
     QTY | Default(1.0) | FieldNote(">= 1.0")},
    {"RejectConstant", &BROperationStruct::RejectConstant, QTY | FieldNote(">= 0.0")},
    {"TransferDelay", &BROperationStruct::TransferDelay},
    {"StdRateQty", &BROperationStruct::StdRateQty},
    {"StdRateDuration", &BROperationStruct::StdRateDuration, DURATION | FieldNote(">= 0")},
    {"FixedDuration", &BROperationStruct::FixedDuration, DURATION},
    {"WorkTeamLotSize", &BROperationStruct::WorkTeamLotSize, Default(1) | FieldNote(">= 1")},
    {"WorkTeamMinQty", &BROperationStruct::WorkTeamMinQty, Default(1) | FieldNote(">= 1")},
    {"MaxPrllWorkTeam", &BROperationStruct::MaxPrllWorkTeam, Default(1) | FieldNote(">= 1")},
    {"OprType", &BROperationStruct::OprType, VALUE_LIST},
    {"DelayType", &BROperationStruct::DelayType, VALUE_LIST},
    {"SaveSetup", &BROperationStruct::SaveSetup, BOOL | VALUE_LIST | Default(1)},
    {"CycleTypeRate", &BROperationStruct::CycleTypeRate, BOOL | VALUE_LIST},
    {"QtyEachLot", &BROperationStruct::QtyEachLot, FieldNote("MUTUALLY EXCLUSIVE WITH NumberOfLots")},
    {"WholeQtyLot", &BROperationStruct::WholeQtyLot,
     FieldNote("AVAILABLE ONLY WHEN NumberOfLots IS SET")},
    {"NumberOfLots", &BROperationStruct::NumberOfLots,
     Default(1) | FieldNote("MUTUALLY EXCLUSIVE WITH QtyEachLot")},
    {"CountPoint", &BROperationStruct::CountPoint, BOOL | VALUE_LIST},
    {"TransferPercentage", &BROperationStruct::TransferPercentage, BOOL | VALUE_LIST},
    {"CreationDate", &BROperationStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BROperationStruct::ModificationDate},
    {"Note", &BROperation::Note, "NOTEID"},
    {"CapacityUsed", &BROperationStruct::CapacityUsed,
     MANDATORY | Default(1) | FieldNote("> 0 if operation is OPR_SYNCH_BATCHING")},
    {"ERPRates", &BROperationStruct::ERPRates, BOOL | VALUE_LIST | Default(1)},
    {QUAL_TEAM_LIST_FIELD, &BROperation::itsQualTeamList, NO_COLUMN, ElementsBy(TEAM_LINK_OWNER_COLUMN)},
    {TOOL_REQ_LIST_FIELD, &BROperation::itsToolReqList, NO_COLUMN, ElementsBy(TOOL_REQ_OWNER_COLUMN)},
    {DEFAULT_SETUPS_LIST_FIELD, &BROperation::itsDefaultSetupsList, NO_COLUMN, ElementsBy(DEFAULT_SETUP_OWNER_COLUMN)},
    {"PictureID", &BROperationStruct::PictureID, HIDDEN | NOT_COPIED},
};

BROperation::BROperation()
{
    MCTRACE("BROperation::BROperation");
    // Inside a constructor the virtual call runs this class's version, not that of a derived
    // class.
    InitAttributes();
}

// The note and the picture stay as they are.
void BROperation::InitAttributes()
{
    MCTRACE("BROperation::InitAttributes");
    // Read before the base reset and put back after it, so the picture reference survives whatever
    // the base writes into the record.
    const SQLNullableLong thePictureID = Record().PictureID;
    BRKeyedRecord::InitAttributes();
    BROperationStruct& theRecord = Record();
    // The struct itself starts RejectMultiplier at 0.0, below the 1.0 its column row notes as the
    // minimum, so this has to come after the base reset.
    theRecord.RejectMultiplier = MCDouble(1.0);
    theRecord.RejectConstant = MCDouble(0.0);
    theRecord.StdCost = MCDouble(0.0);
    theRecord.PictureID = thePictureID;
    itsQualTeamList.ResetChanges(true);
    itsQualTeamList.SetLoaded(false);
    itsToolReqList.ResetChanges(true);
    itsToolReqList.SetLoaded(false);
    itsDefaultSetupsList.ResetChanges(true);
    itsDefaultSetupsList.SetLoaded(false);
}

// Copies.

bool BROperation::DatabaseDuplicate(const char* prmNewCodeP, SQLNullableLong& prmNewID)
{
    MCTRACE("BROperation::DatabaseDuplicate()");
    const auto theAddBeyond = [this](BROperation& prmCopy) {
        // A whole lot, a count point and ERP rates are yes or no in the copy, whatever the source holds.
        BROperationStruct& theTarget = prmCopy.Record();
        // Only the copy is written: a CountPoint of 5 in the source becomes 1 in the copy, 0 stays
        // 0, and the source keeps its 5.
        theTarget.WholeQtyLot = theTarget.WholeQtyLot != 0 ? 1 : 0;
        theTarget.CountPoint = theTarget.CountPoint != 0 ? 1 : 0;
        theTarget.ERPRates = theTarget.ERPRates != 0 ? 1 : 0;
        CopyListsInto(prmCopy);
    };
    // The member pointer tells which field takes the new code. Validations are skipped for a ZQV
    // client; otherwise the flags are 0.
    return DuplicateByColumns(prmNewCodeP, prmNewID, &BROperationStruct::Code, theAddBeyond,
                              BRClientContext::IsZQVClient() ? SKIP_VALIDATIONS : 0);
}

// A team link and a default setup as they are; a tool requirement with its
// number of tools only.
void BROperation::CopyListsInto(BROperation& prmCopy)
{
    itsQualTeamList.Load(this);
    // Clone gives the copy link objects of its own instead of sharing those the source holds.
    for (const MCEnvelope<BRAPIObj>& theLinkE : itsQualTeamList.Elements())
        prmCopy.BRVectorAddElement(QUAL_TEAM_LIST_FIELD, theLinkE->Clone());
    itsToolReqList.Load(this);
    for (const MCEnvelope<BRAPIObj>& theToolReqE : itsToolReqList.Elements()) {
        // A fresh requirement on the same connection takes the one value; a clone would bring
        // along more than the number of tools.
        const MCEnvelope<BRToolReq> theCopyE(BRToolReq::Create(GetDBConnect()));
        theCopyE->Record().NumberToolsReq = static_cast<BRToolReq&>(*theToolReqE.GetPtr()).Record().NumberToolsReq;
        prmCopy.BRVectorAddElement(TOOL_REQ_LIST_FIELD, MCEnvelope<BRAPIObj>(theCopyE));
    }
    itsDefaultSetupsList.Load(this);
    for (const MCEnvelope<BRAPIObj>& theDefaultE : itsDefaultSetupsList.Elements())
        prmCopy.BRVectorAddElement(DEFAULT_SETUPS_LIST_FIELD, theDefaultE->Clone());
}

// Texts.

void BROperation::SetErrorHint()
{
    MCTRACE("BROperation::SetErrorHint()");
    FormatErrorHint(MSG_OBJECT_TYPE, "%s", Record().Code);
}

// With code OP10 and description Drill the text is "OP10 | Drill"; with an empty description it is
// "OP10" alone, without a separator.
void BROperation::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BROperation::GetObjectInfoToLog");
    prmText = Record().Code;
    if (Record().Description[0] != '\0') {
        prmText += " | ";
        prmText += Record().Description;
    }
}
