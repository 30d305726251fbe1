/*
 * Maps a purchase-order header to its columns, checks it before it is stored and gives it a
 * generated code. A client's post is marked in ExternalPostValidation, while the checks proper
 * stand in InternalPostValidation. GenerateAutoCode only fills the record, so the caller has to
 * post afterwards.
 */
#include "BRPOHeader.h"

#include "BRErrorHintScope.h"
#include "BRObjectTypeRegistrar.h"
#include "CodeGenerator.h"
#include "MCOREdebug.h"
#include "MCOREstring.h"

namespace {
const auto theBRPOHeaderRegistrar = BRObjectTypeRegistrar::Of<BRPOHeader>();
} // namespace

const BRColumns<BRPOHeader> BRPOHeader::COLUMNS = {
    {"POHeaderID", &BRPOHeaderStruct::POHeaderID, IDENTITY},
    {"SupplierID", &BRPOHeaderStruct::SupplierID,
     MANDATORY | References(BRSupplier::OBJECT_NAME, CASCADE_INTERNAL.At(1))},
    {"Code", &BRPOHeaderStruct::Code, MANDATORY},
    {"RequestedDate", &BRPOHeaderStruct::RequestedDate, MANDATORY},
    {"ConfirmedDate", &BRPOHeaderStruct::ConfirmedDate},
    // The default is the date at which the process first describes the type.
    {"StatusDate", &BRPOHeaderStruct::StatusDate,
     DefaultAtBuild([]() -> std::int32_t { return GetCurrentDate().Value(); }) | FieldNote("default is current date")},
    {"POHeaderStatus", &BRPOHeaderStruct::POHeaderStatus, VALUE_LIST},
    {"CreationDate", &BRPOHeaderStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BRPOHeaderStruct::ModificationDate},
    {"Note", &BRPOHeader::Note, "NOTEID"},
    {"LineItemsList", &BRPOHeader::LineItemsList, NO_COLUMN, ElementsBy(LINE_HEADER_COLUMN)},
};

void BRPOHeader::ExternalPostValidation()
{
    MCTRACE("BRPOHeader::ExternalPostValidation");
    MarkClientPost();
}

void BRPOHeader::InternalPostValidation()
{
    MCTRACE("BRPOHeader::InternalPostValidation");
    const BRErrorHintScope theHint(*this);
    // Saved() is null for a header not stored yet, so the checks on ID and dates apply only to one
    // that is.
    if (Saved() != nullptr) {
        RefuseChangedID();
        RefuseMissingDates();
    }
    ValidatePartyStatusAndCode();
}

void BRPOHeader::GenerateAutoCode()
{
    MCTRACE("BRPOHeader::GenerateAutoCode");
    // The header's own ID goes in, which is why it must be assigned before this call.
    const MCString theCode = CodeGenerator::GenerateCode(*this, "M_POHEADER.CODE", "", GetID());
    // At most 250 characters are copied, which leaves the last byte of Code for the terminating
    // null.
    MCStrNCopy(Record().Code, theCode.CStr(), sizeof(Record().Code) - 1);
}
