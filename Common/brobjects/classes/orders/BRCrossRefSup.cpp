#include "BRCrossRefSup.h"

#include "BRObjectCode.h"
#include "BRObjectTypeRegistrar.h"
#include "BRSupplier.h"
#include "MCOREdebug.h"

namespace {
const auto theBRCrossRefSupRegistrar = BRObjectTypeRegistrar::Of<BRCrossRefSup>();
} // namespace

const BRColumns<BRCrossRefSup> BRCrossRefSup::COLUMNS = {
    {"CrossRefSupID", &BRCrossRefSupStruct::CrossRefSupID, "CROSSREFSUPID", IDENTITY},
    {"CrossRefCode", &BRCrossRefSupStruct::CrossRefCode, "CROSSREFCODE"},
    {"ItemID", &BRCrossRefSupStruct::ItemID, "ITEMID",
     MANDATORY | FieldNote("Not found twice with the same supplier") | References("Item")},
    {"LeadTime", &BRCrossRefSupStruct::LeadTime, "LEADTIME", FieldNote(">=0")},
    {"LeadTimeLotSize", &BRCrossRefSupStruct::LeadTimeLotSize, "LEADTIMELOTSIZE", QTY | FieldNote(">= 0.0")},
    {"Cost", &BRCrossRefSupStruct::Cost, "COST", QTY | FieldNote(">=0")},
    {"SupplierID", &BRCrossRefSupStruct::SupplierID, "SUPPLIERID", MANDATORY | References(BRSupplier::OBJECT_NAME)},
    {"DefaultSupplier", &BRCrossRefSupStruct::DefaultSupplier, "DEFAULTSUPPLIER", BOOL},
    {"CreationDate", &BRCrossRefSupStruct::CreationDate, "CREATIONDATE", READ_ONLY},
    {"ModificationDate", &BRCrossRefSupStruct::ModificationDate, "MODIFICATIONDATE"},
};

void BRCrossRefSup::SetErrorHint()
{
    MCTRACE("BRCrossRefSup::SetErrorHint()");
    FormatErrorHint(MSG_OBJECT_TYPE, "%s,%s", GetObjectCode("Item", Record().ItemID, GetDBConnect()).CStr(),
                    GetObjectCode(BRSupplier::OBJECT_NAME, Record().SupplierID, GetDBConnect()).CStr());
}

void BRCrossRefSup::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRCrossRefSup::GetObjectInfoToLog");
    prmText = GetObjectCode("Item", Record().ItemID, GetDBConnect());
    AppendLogPart(prmText, GetObjectCode(BRSupplier::OBJECT_NAME, Record().SupplierID, GetDBConnect()));
}
