#include "BRMO.h"

#include "BRItem.h"
#include "HeldObject.h"
#include "BRIterator.h"
#include "BRObjectTypeRegistrar.h"
#include "BRProcess.h"
#include "BRTransaction.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"

#include <algorithm>

namespace {
const auto theBRMORegistrar = BRObjectTypeRegistrar::Of<BRMO>();
} // namespace

BRMO::BRMO()
{
    MCTRACE("BRMO::BRMO");
    InitAttributes();
}

BRMO::~BRMO() = default;

const BRColumns<BRMO> BRMO::COLUMNS = {
    {"MOID", &BRMOStruct::MOID, "MOID", IDENTITY},
    {"ProcessID", &BRMOStruct::ProcessID, "PROCESSID", MANDATORY | References("Process")},
    {"LinkedToMOStepID", &BRMOStruct::LinkedToMOStepID, "LINKEDTOMOSTEPID", READ_ONLY | References("MOStep") | WITHOUT_KEY},
    {"ItemID", &BRMOStruct::ItemID, "ITEMID", MANDATORY | References("Item")},
    {"UOMID", &BRMOStruct::UOMID, "UOMID", References("UOM")},
    {"COLineItemID", &BRMOStruct::COLineItemID, "COLINEITEMID", READ_ONLY | References("COLineItem") | WITHOUT_KEY},
    {"Code", &BRMOStruct::Code, "CODE", Default("CONSTRUCTED WITH MOID")},
    {"Description", &BRMOStruct::Description, "DESCRIPTION"},
    {"ConvertUOM", &BRMO::itsConvertUOM, NO_COLUMN, Default(-1)},
    {"MulQtyUOM", &BRMOStruct::MulQtyUOM, "MULQTYUOM", QTY | READ_ONLY | Default(1.0)},
    {"ToProcessQty", &BRMOStruct::ToProcessQty, "TOPROCESSQTY", QTY | MANDATORY | FieldNote("> 0.0")},
    {"ProcessedQty", &BRMOStruct::ProcessedQty, "PROCESSEDQTY", QTY | READ_ONLY},
    {"InProcessQty", &BRMOStruct::InProcessQty, "INPROCESSQTY", QTY | READ_ONLY},
    {"InitialDate", &BRMOStruct::InitialDate, "INITIALDATE", READ_ONLY},
    {"PlannedStartDate", &BRMOStruct::PlannedStartDate, "PLANNEDSTARTDATE"},
    {"PlannedEndDate", &BRMOStruct::PlannedEndDate, "PLANNEDENDDATE"},
    {"SchStartDate", &BRMOStruct::SchStartDate, "SCHSTARTDATE", READ_ONLY},
    {"SchEndDate", &BRMOStruct::SchEndDate, "SCHENDDATE", READ_ONLY},
    {"StatusDate", &BRMOStruct::StatusDate, "STATUSDATE"},
    // Read-only by its note: the MO's rules set it.
    {"MOStatus", &BRMOStruct::MOStatus, "MOSTATUS", VALUE_LIST | FieldNote("READ ONLY FIELD")},
    {"Priority", &BRMOStruct::Priority, "PRIORITY"},
    {"CreatedByRcm", &BRMOStruct::CreatedByRcm, "CREATEDBYRCM", BOOL | READ_ONLY},
    {"ModifiableByRcm", &BRMOStruct::ModifiableByRcm, "MODIFIABLEBYRCM", BOOL},
    {"CreationDate", &BRMOStruct::CreationDate, "CREATIONDATE", READ_ONLY},
    {"ModificationDate", &BRMOStruct::ModificationDate, "MODIFICATIONDATE"},
    {"Note", &BRMO::Note, "NOTEID"},
    {"TotalQty", &BRMOStruct::TotalQty, "TOTALQTY", QTY | READ_ONLY},
    {"MinLevelRelatedQty", &BRMOStruct::MinLevelRelatedQty, "MINLEVELRELATEDQTY", QTY | READ_ONLY},
    {"AltMOStepGroupList", &BRMO::itsAltMOStepGroupList, NO_COLUMN, ElementsOf("AltMOStepGroup")},
    {"AltMOStepRouteList", &BRMO::itsAltMOStepRouteList, NO_COLUMN, ElementsOf("AltMOStepRoute")},
};

void BRMO::InitAttributes()
{
    MCTRACE("BRMO::InitAttributes");
    BRCodedRecord::InitAttributes();
    ResetNote();
    itsConvertUOM = CONVERT_WHEN_GIVEN;
    itsQtyOrUnitGiven = 0;
    itsPostContext = 0;
    itsProcessSwitched = false;
    itsLotSplit = false;
    itsToProcessQtyDelta = 0.0;
    for (BRVectorMgrByName* theListP : {&itsAltMOStepGroupList, &itsAltMOStepRouteList}) {
        theListP->ResetChanges(true);
        theListP->SetLoaded(false);
    }
}

// What is still to make never falls below nothing.
void BRMO::CountToProcess(double prmQty)
{
    itsQtyUpdateOrigin = QTY_COUNTED;
    Record().ToProcessQty = MCDouble(std::max(0.0, prmQty));
}

void BRMO::CountProcessed(double prmChange)
{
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
    theProductions.itsCondition.And(DBCondition("M_TRANSACTION.ITEMID").EqualID(Record().ItemID));
    theProductions.itsCondition.And(DBCondition("M_TRANSACTION.MOID").EqualID(GetID()));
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
    return HeldObjectNamed(*this, itsProcessE, Record().ProcessID);
}
