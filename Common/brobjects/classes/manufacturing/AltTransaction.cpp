#include "AltTransaction.h"

#include "BRObjectTypeRegistrar.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "MCOREstring.h"

namespace {
const auto theAltTransactionRegistrar = BRObjectTypeRegistrar::Of<AltTransaction>();
} // namespace

// The field defaults of MulQtyUOM and TransactionType are the type's; a new
// object starts with 1 and -1 (the constructor).
const BRColumns<AltTransaction> AltTransaction::COLUMNS = {
    {"AltTransactionID", &AltTransaction::itsAltTransactionID, "ALTTRANSACTIONID", IDENTITY},
    {"ItemID", &AltTransaction::itsItemID, "ITEMID", References("Item")},
    {"UOMID", &AltTransaction::itsUOMID, "UOMID", References("UOM")},
    {"AltMOStepID", &AltTransaction::itsAltMOStepID, "ALTMOSTEPID", References("AltMOStep")},
    {"MOID", &AltTransaction::itsMOID, "MOID", References("MO")},
    {"Reference", &AltTransaction::itsReference, "REFERENCE"},
    {"SourceRefCode", &AltTransaction::itsSourceRefCode, "SOURCEREFCODE"},
    {"MulQtyUOM", &AltTransaction::itsMulQtyUOM, "MULQTYUOM", QTY},
    {"Qty", &AltTransaction::itsQty, "QTY", QTY},
    {"ConsumptionType", &AltTransaction::itsConsumptionType, "CONSUMPTIONTYPE", VALUE_LIST | Default(-1)},
    {"TransactionDate", &AltTransaction::itsTransactionDate, "TRANSACTIONDATE"},
    {"PctRequired", &AltTransaction::itsPctRequired, "PCTREQUIRED"},
    {"TransactionType", &AltTransaction::itsTransactionType, "TRANSACTIONTYPE", VALUE_LIST},
    {"UserInfo", &AltTransaction::itsUserInfo, "USERINFO"},
};

AltTransaction::AltTransaction()
{
    MCTRACE("AltTransaction::AltTransaction");
    MCStrNCopy(itsUserInfo, BRBaseObj::GetLoginUserName(), sizeof(itsUserInfo) - 1);
}

void AltTransaction::SetStep(const SQLNullableLong& prmMOID, const SQLNullableLong& prmAltMOStepID)
{
    itsMOID = prmMOID;
    itsAltMOStepID = prmAltMOStepID;
}

void AltTransaction::SetItem(const SQLNullableLong& prmItemID, const SQLNullableLong& prmUOMID)
{
    itsItemID = prmItemID;
    itsUOMID = prmUOMID;
}

void AltTransaction::SetMulQtyUOM(double prmMulQtyUOM)
{
    itsMulQtyUOM = MCDouble(prmMulQtyUOM);
}

void AltTransaction::SetQty(double prmQty)
{
    itsQty = MCDouble(prmQty);
}

void AltTransaction::SetConsumptionType(std::int32_t prmConsumptionType)
{
    itsConsumptionType.itsValue = prmConsumptionType;
    SQLSetNotNullIndicator(itsConsumptionType.itsIndicator);
}
