/*
 * Maps supplier cross references to their table and keeps one default supplier for each item.
 * InternalPostValidation checks the record's own fields and references, while the two external
 * validations look at the other cross references of the same item: a post may clear and store
 * their default flags, and deleting the default is refused while they exist.
 */
#include "BRCrossRefSup.h"

#include "BRErrorHintScope.h"
#include "BRIterator.h"
#include "BRObjectCode.h"
#include "BRObjectTypeRegistrar.h"
#include "BRSupplier.h"
#include "MCOREdebug.h"
#include "TransactionQty.h"

namespace {
const auto theBRCrossRefSupRegistrar = BRObjectTypeRegistrar::Of<BRCrossRefSup>();
} // namespace

const BRColumns<BRCrossRefSup> BRCrossRefSup::COLUMNS = {
    {"CrossRefSupID", &BRCrossRefSupStruct::CrossRefSupID, IDENTITY},
    {"CrossRefCode", &BRCrossRefSupStruct::CrossRefCode},
    {"ItemID", &BRCrossRefSupStruct::ItemID,
     MANDATORY | FieldNote("Not found twice with the same supplier") | References("Item", CASCADE_INTERNAL.At(5))},
    {"LeadTime", &BRCrossRefSupStruct::LeadTime, FieldNote(">=0")},
    {"LeadTimeLotSize", &BRCrossRefSupStruct::LeadTimeLotSize, QTY | FieldNote(">= 0.0")},
    {"Cost", &BRCrossRefSupStruct::Cost, QTY | FieldNote(">=0")},
    {"SupplierID", &BRCrossRefSupStruct::SupplierID,
     MANDATORY | References(BRSupplier::OBJECT_NAME, CASCADE_INTERNAL.At(2))},
    {"DefaultSupplier", &BRCrossRefSupStruct::DefaultSupplier, BOOL | NOT_COPIED},
    {"CreationDate", &BRCrossRefSupStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BRCrossRefSupStruct::ModificationDate},
};

// The walk takes in the item's cross references flagged as default and skips this object. With 1
// here, the others are set to 0 and posted one by one; with 0 here, the first other default ends
// the walk. If A is the default and B is posted with 1, A is stored with 0 and B keeps 1. If no
// other default is found, B posted with 0 leaves with 1.
void BRCrossRefSup::ExternalPostValidation()
{
    MCTRACE("BRCrossRefSup::ExternalPostValidation");
    const BRErrorHintScope theHint(*this);
    BRIterator<BRCrossRefSup> theDefaults(GetDBConnect());
    theDefaults.itsCondition = DBCondition("M_CROSSREFSUP.ITEMID").EqualID(Record().ItemID);
    theDefaults.itsCondition.And(DBCondition("M_CROSSREFSUP.DEFAULTSUPPLIER").EqualLong(1));
    bool theOtherDefault = false;
    while (theDefaults.Next()) {
        const MCEnvelope<BRCrossRefSup> theOtherE = *theDefaults;
        if (theOtherE.GetPtr() == this)
            continue;
        theOtherDefault = true;
        if (Record().DefaultSupplier == 0)
            break;
        theOtherE->Record().DefaultSupplier = 0;
        theOtherE->InternalPost(false, 3);
    }
    if (Record().DefaultSupplier == 0 && !theOtherDefault)
        Record().DefaultSupplier = 1;
}

void BRCrossRefSup::InternalPostValidation()
{
    MCTRACE("BRCrossRefSup::InternalPostValidation");
    const BRErrorHintScope theHint(*this);
    BRCrossRefSupStruct& theRecord = Record();
    RefuseChangedID();
    if (!IDExist("M_ITEM", "M_ITEM.ITEMID", theRecord.ItemID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_ITEM);
    if (!IDExist(BRSupplier::TABLE_NAME, "M_SUPPLIER.SUPPLIERID", theRecord.SupplierID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_SUPPLIER);
    // Cost and lot size are doubles, so a value below zero by no more than the tolerance passes;
    // the lead time is an integer and is compared exactly.
    if (theRecord.Cost < -QtyTolerance())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_COST_NEGATIVE);
    if (theRecord.LeadTime < 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_LEAD_TIME_NEGATIVE);
    if (theRecord.LeadTimeLotSize < -QtyTolerance())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_LOT_SIZE_NEGATIVE);
    // Negative lead times are refused above, so 0 is the one value left to catch: a lot size of 10
    // is refused with lead time 0 and passes with 3. A lot size within the tolerance counts as
    // none.
    if (theRecord.LeadTimeLotSize > QtyTolerance() && theRecord.LeadTime == 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_LOT_SIZE_WITHOUT_LEAD_TIME);
    if (theRecord.DefaultSupplier != 0 && theRecord.DefaultSupplier != 1)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_DEFAULT_RANGE);
    ValidateCode("M_CROSSREFSUP.CROSSREFCODE", theRecord.CrossRefCode, false, false);
}

void BRCrossRefSup::ExternalDeleteValidation()
{
    MCTRACE("BRCrossRefSup::ExternalDeleteValidation");
    const BRErrorHintScope theHint(*this);
    if (Record().DefaultSupplier == 0)
        return;
    BRIterator<BRCrossRefSup> theRefs(GetDBConnect());
    theRefs.itsCondition = DBCondition("M_CROSSREFSUP.ITEMID").EqualID(Record().ItemID);
    while (theRefs.Next()) {
        // The ID is compared besides the pointer, so that a second object of the row being deleted
        // does not count as another cross reference and block the delete.
        if ((*theRefs).GetPtr() != this && !((*theRefs)->GetID() == GetID()))
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_DEFAULT_WITH_OTHERS);
    }
}

bool BRCrossRefSup::DatabaseDuplicate(const char* prmNewCodeP, SQLNullableLong& prmNewID)
{
    MCTRACE("BRCrossRefSup::DatabaseDuplicate()");
    return DuplicateByColumns(prmNewCodeP, prmNewID, &BRCrossRefSupStruct::CrossRefCode);
}

void BRCrossRefSup::SetErrorHint()
{
    MCTRACE("BRCrossRefSup::SetErrorHint()");
    // Item A1 and supplier S7 give "A1,S7"; the comma stays when either code is empty.
    FormatErrorHint(MSG_OBJECT_TYPE, "%s,%s", GetObjectCode("Item", Record().ItemID, GetDBConnect()).CStr(),
                    GetObjectCode(BRSupplier::OBJECT_NAME, Record().SupplierID, GetDBConnect()).CStr());
}

void BRCrossRefSup::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRCrossRefSup::GetObjectInfoToLog");
    prmText = GetObjectCode("Item", Record().ItemID, GetDBConnect());
    AppendLogPart(prmText, GetObjectCode(BRSupplier::OBJECT_NAME, Record().SupplierID, GetDBConnect()));
}
