/*
 * Ties the supplier's columns to their members and names a supplier in error messages by its code.
 */
#include "BRSupplier.h"

#include "BRObjectTypeRegistrar.h"
#include "MCOREdebug.h"

namespace {
const auto theBRSupplierRegistrar = BRObjectTypeRegistrar::Of<BRSupplier>();
} // namespace

// Note is a member of the object itself, not of the record struct, and its column goes by another
// name, NOTEID.
const BRColumns<BRSupplier> BRSupplier::COLUMNS = {
    {"SupplierID", &BRSupplierStruct::SupplierID, IDENTITY},
    {"Code", &BRSupplierStruct::Code, MANDATORY},
    {"Name", &BRSupplierStruct::Name},
    {"Contact", &BRSupplierStruct::Contact},
    {"ContactTitle", &BRSupplierStruct::ContactTitle},
    {"CreationDate", &BRSupplierStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BRSupplierStruct::ModificationDate},
    {"Address", &BRSupplierStruct::Address},
    {"Note", &BRSupplier::Note, "NOTEID"},
};

void BRSupplier::SetErrorHint()
{
    MCTRACE("BRSupplier::SetErrorHint()");
    SetPendingErrorHint(MSG_OBJECT_TYPE, Record().Code);
}
