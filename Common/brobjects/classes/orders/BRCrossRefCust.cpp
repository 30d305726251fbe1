/*
 * Describes the columns of the record that links an item to a customer under a cross-reference
 * code, and supplies its post checks, its copy and the texts that identify it in errors and logs.
 */
#include "BRCrossRefCust.h"

#include "BRCustomer.h"
#include "BRErrorHintScope.h"
#include "BRObjectCode.h"
#include "BRObjectTypeRegistrar.h"
#include "MCOREdebug.h"

namespace {
const auto theBRCrossRefCustRegistrar = BRObjectTypeRegistrar::Of<BRCrossRefCust>();
} // namespace

const BRColumns<BRCrossRefCust> BRCrossRefCust::COLUMNS = {
    {"CrossRefCustID", &BRCrossRefCustStruct::CrossRefCustID, IDENTITY},
    {"CrossRefCode", &BRCrossRefCustStruct::CrossRefCode},
    {"ItemID", &BRCrossRefCustStruct::ItemID,
     MANDATORY | FieldNote("Not found twice with the same customer") | References("Item", CASCADE_EXTERNAL.At(6))},
    {"CustomerID", &BRCrossRefCustStruct::CustomerID,
     MANDATORY | References(BRCustomer::OBJECT_NAME, CASCADE_INTERNAL.At(2))},
    {"CreationDate", &BRCrossRefCustStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BRCrossRefCustStruct::ModificationDate},
};

// The first failed check ends the post, so a record with neither an existing item nor an existing
// customer is reported for the item only.
void BRCrossRefCust::InternalPostValidation()
{
    MCTRACE("BRCrossRefCust::InternalPostValidation");
    // Stays in scope until the method returns, so it spans every check below.
    const BRErrorHintScope theHint(*this);
    RefuseChangedID();
    if (!IDExist("M_ITEM", "M_ITEM.ITEMID", Record().ItemID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_ITEM);
    if (!IDExist(BRCustomer::TABLE_NAME, "M_CUSTOMER.CUSTOMERID", Record().CustomerID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_CUSTOMER);
    ValidateCode("M_CROSSREFCUST.CROSSREFCODE", Record().CrossRefCode, false, true);
}

bool BRCrossRefCust::DatabaseDuplicate(const char* prmNewCodeP, SQLNullableLong& prmNewID)
{
    MCTRACE("BRCrossRefCust::DatabaseDuplicate()");
    // The member pointer names the field that prmNewCodeP is meant for; an order line, having no
    // code, duplicates without one.
    return DuplicateByColumns(prmNewCodeP, prmNewID, &BRCrossRefCustStruct::CrossRefCode);
}

void BRCrossRefCust::SetErrorHint()
{
    MCTRACE("BRCrossRefCust::SetErrorHint()");
    // Item first, then customer, the reverse of the log text.
    FormatErrorHint(MSG_OBJECT_TYPE, "%s,%s", GetObjectCode("Item", Record().ItemID, GetDBConnect()).CStr(),
                    GetObjectCode(BRCustomer::OBJECT_NAME, Record().CustomerID, GetDBConnect()).CStr());
}

void BRCrossRefCust::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRCrossRefCust::GetObjectInfoToLog");
    prmText = GetObjectCode(BRCustomer::OBJECT_NAME, Record().CustomerID, GetDBConnect());
    // Without a customer the item is left out too.
    if (Record().CustomerID.IsNull())
        return;
    AppendLogPart(prmText, GetObjectCode("Item", Record().ItemID, GetDBConnect()));
}
