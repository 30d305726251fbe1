/*
 * Sets up a manufacturing order in memory, maps its fields to columns, and supplies its item,
 * process, planned production and counted quantities. InitAttributes gives the record and the
 * unstored state beside it their starting values, at construction and whenever it is called again.
 * The counting methods change only the record and mark itsQtyUpdateOrigin, so the mark must still
 * be there when the caller posts the MO. Item and Process go by the IDs the record holds at the
 * time of the call.
 */
#include "BRMO.h"

#include "BRItem.h"
#include "HeldObject.h"
#include "BRIterator.h"
#include "BRObjectTypeRegistrar.h"
#include "BRProcess.h"
#include "BRTransaction.h"
#include "BRUOM.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"

#include <algorithm>

namespace {
const auto theBRMORegistrar = BRObjectTypeRegistrar::Of<BRMO>();
} // namespace

BRMO::BRMO()
{
    MCTRACE("BRMO::BRMO");
    // During construction this virtual call runs BRMO's own version, even when the object being
    // built is of a derived class.
    InitAttributes();
}

BRMO::~BRMO() = default;

// Entries bound to BRMOStruct are part of the record, while those bound to BRMO live beside it.
// ConvertUOM is bound through a method that returns a reference into itsUnitConversion, and like
// the two alternative lists it has no column.
const BRColumns<BRMO> BRMO::COLUMNS = {
    {"MOID", &BRMOStruct::MOID, IDENTITY},
    {"ProcessID", &BRMOStruct::ProcessID, MANDATORY | References("Process")},
    {"LinkedToMOStepID", &BRMOStruct::LinkedToMOStepID,
     READ_ONLY | References("MOStep", CASCADE_INTERNAL.At(1)) | WITHOUT_KEY},
    {"ItemID", &BRMOStruct::ItemID, MANDATORY | References("Item")},
    {"UOMID", &BRMOStruct::UOMID, References("UOM", Refuse(BRUOM::MSG_USED_BY_MO).At(7))},
    {"COLineItemID", &BRMOStruct::COLineItemID, READ_ONLY | References("COLineItem") | WITHOUT_KEY},
    {"Code", &BRMOStruct::Code, Default("CONSTRUCTED WITH MOID")},
    {"Description", &BRMOStruct::Description},
    {"ConvertUOM", &BRMO::ConvertUOM, NO_COLUMN, Default(-1)},
    {"MulQtyUOM", &BRMOStruct::MulQtyUOM, QTY | READ_ONLY | Default(1.0)},
    {"ToProcessQty", &BRMOStruct::ToProcessQty, QTY | MANDATORY | FieldNote("> 0.0")},
    {"ProcessedQty", &BRMOStruct::ProcessedQty, QTY | READ_ONLY},
    {"InProcessQty", &BRMOStruct::InProcessQty, QTY | READ_ONLY},
    {"InitialDate", &BRMOStruct::InitialDate, READ_ONLY},
    {"PlannedStartDate", &BRMOStruct::PlannedStartDate},
    {"PlannedEndDate", &BRMOStruct::PlannedEndDate},
    {"SchStartDate", &BRMOStruct::SchStartDate, READ_ONLY},
    {"SchEndDate", &BRMOStruct::SchEndDate, READ_ONLY},
    {"StatusDate", &BRMOStruct::StatusDate},
    // Read-only by its note: the MO's rules set it.
    {"MOStatus", &BRMOStruct::MOStatus, VALUE_LIST | FieldNote("READ ONLY FIELD")},
    {"Priority", &BRMOStruct::Priority},
    {"CreatedByRcm", &BRMOStruct::CreatedByRcm, BOOL | READ_ONLY},
    {"ModifiableByRcm", &BRMOStruct::ModifiableByRcm, BOOL},
    {"CreationDate", &BRMOStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BRMOStruct::ModificationDate},
    {"Note", &BRMO::Note, "NOTEID"},
    {"TotalQty", &BRMOStruct::TotalQty, QTY | READ_ONLY},
    {"MinLevelRelatedQty", &BRMOStruct::MinLevelRelatedQty, QTY | READ_ONLY},
    {"AltMOStepGroupList", &BRMO::itsAltMOStepGroupList, NO_COLUMN, ElementsOf("AltMOStepGroup")},
    {"AltMOStepRouteList", &BRMO::itsAltMOStepRouteList, NO_COLUMN, ElementsOf("AltMOStepRoute")},
};

void BRMO::InitAttributes()
{
    MCTRACE("BRMO::InitAttributes");
    BRCodedRecord::InitAttributes();
    ResetNote();
    itsUnitConversion.Reset();
    // These values describe one particular post, process switch or lot split, so they must not
    // carry over to the next record held by this object.
    itsPostContext = 0;
    itsProcessSwitched = false;
    itsLotSplit = false;
    itsToProcessQtyDelta = 0.0;
    // Both lists belong to the record being left; clearing the loaded mark keeps their old content
    // from passing for the new record's.
    for (BRVectorMgrByName* theListP : {&itsAltMOStepGroupList, &itsAltMOStepRouteList}) {
        theListP->ResetChanges(true);
        theListP->SetLoaded(false);
    }
}

// What is still to make never falls below nothing.
void BRMO::CountToProcess(double prmQty)
{
    // prmQty is the new quantity itself, not a change to it: 4.0 stores 4.0, and -2.0 stores 0.0.
    itsQtyUpdateOrigin = QTY_COUNTED;
    Record().ToProcessQty = MCDouble(std::max(0.0, prmQty));
}

void BRMO::CountProcessed(double prmChange)
{
    // prmChange is signed and is added to what is recorded: 10.0 with -4.0 gives 6.0. Unlike in
    // CountToProcess, the result is not raised to zero, and a sum below zero reaches the
    // assertion.
    itsQtyUpdateOrigin = QTY_COUNTED;
    Record().ProcessedQty = MCDouble(Record().ProcessedQty + prmChange);
    if (MCDouble::IsLess(Record().ProcessedQty, 0.0))
        MCASSERTTEXT("theMOP->GetProcessedQty() >= 0.0");
}

SQLNullableLong BRMO::GetSchProductionID()
{
    MCTRACE("BRMO::GetSchProductionID");
    BRIterator<BRTransaction> theProductions(GetDBConnect());
    theProductions.SetFetchMode(BRIteratorAccess::FETCH_WORKING_OBJECT);
    theProductions.itsCondition = DBCondition("M_TRANSACTION.TRANSACTIONTYPE").EqualLong(BRTransaction::TRN_TO_PRODUCE);
    // Keeps out planned production of any other item under the same MO.
    theProductions.itsCondition.And(DBCondition("M_TRANSACTION.ITEMID").EqualID(Record().ItemID));
    theProductions.itsCondition.And(DBCondition("M_TRANSACTION.MOID").EqualID(GetID()));
    // Takes the first match, with no order set among several; without a match the caller gets
    // INV_ID and must check for it.
    if (!theProductions.Next())
        return SQLNullableLong(INV_ID);
    return (*theProductions)->GetID();
}

// A held item or process that the record no longer names is read again.
BRItem& BRMO::Item()
{
    return HeldObjectNamed(*this, itsItemE, Record().ItemID);
}

BRProcess& BRMO::Process()
{
    // After the record's ProcessID changes, callers should ask again and not go on using a
    // reference they got earlier.
    return HeldObjectNamed(*this, itsProcessE, Record().ProcessID);
}
