/*
 * Maps the planned material of an alternative step to its table and fills in its values. The
 * setters only change the object in memory and check no references. IDs that belong together are
 * set in pairs, the MO with its alternative step and the item with its unit, so that one is not
 * changed without the other.
 */
#include "AltTransaction.h"

#include "BRObjectTypeRegistrar.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "MCOREstring.h"
#include "SQLNullIndicator.h"

namespace {
const auto theAltTransactionRegistrar = BRObjectTypeRegistrar::Of<AltTransaction>();
} // namespace

// The field defaults of MulQtyUOM and TransactionType are the type's; a new
// object starts with 1 and -1 (the constructor).
const BRColumns<AltTransaction> AltTransaction::COLUMNS = {
    {"AltTransactionID", &AltTransaction::itsAltTransactionID, IDENTITY},
    {"ItemID", &AltTransaction::itsItemID, References("Item")},
    {"UOMID", &AltTransaction::itsUOMID, References("UOM")},
    {"AltMOStepID", &AltTransaction::itsAltMOStepID, References("AltMOStep", CASCADE_EXTERNAL.At(1))},
    {"MOID", &AltTransaction::itsMOID, References("MO")},
    {"Reference", &AltTransaction::itsReference},
    {"SourceRefCode", &AltTransaction::itsSourceRefCode},
    {"MulQtyUOM", &AltTransaction::itsMulQtyUOM, QTY},
    {"Qty", &AltTransaction::itsQty, QTY},
    {"ConsumptionType", &AltTransaction::itsConsumptionType, VALUE_LIST | Default(-1)},
    {"TransactionDate", &AltTransaction::itsTransactionDate},
    {"PctRequired", &AltTransaction::itsPctRequired},
    {"TransactionType", &AltTransaction::itsTransactionType, VALUE_LIST},
    {"UserInfo", &AltTransaction::itsUserInfo},
};

AltTransaction::AltTransaction()
{
    MCTRACE("AltTransaction::AltTransaction");
    // At most 250 characters are taken, which leaves the last byte of the zeroed array as
    // terminator.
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

// The factor passes through MCDouble, just as the quantity does in SetQty.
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
    // The value and its null indicator must change together. Any value passed in marks the field
    // as not null, so passing -1 does not bring back the state of a new row.
    SQLSetNotNullIndicator(itsConsumptionType.itsIndicator);
}
