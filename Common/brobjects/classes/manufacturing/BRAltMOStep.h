// An alternative MO step (M_ALTMOSTEP): a step that an MO would run on one of
// its alternative routes. While its route is the active one, an MO step
// realises it and names it in its AltMOStepID.
#ifndef BRALTMOSTEP_H
#define BRALTMOSTEP_H

#include "BRKeyedRecord.h"
#include "BRNotedRecord.h"

#include <cstdint>
#include <ctime>

struct BRAltMOStepStruct {
    SQLNullableLong AltMOStepID;
    SQLNullableLong MOID;
    SQLNullableLong OperationBlockID;
    SQLNullableLong OperationID;
    SQLNullableLong IndvisMOStepID;
    SQLNullableLong AltMOStepRouteID;
    char Description[251] = {};
    double Multiplier = 0.0;
    std::int32_t MultiplierType = 0;
    double TotalQty = 0.0;
    double ToProcessQty = 0.0;
    std::time_t PlannedStartDate = 0;
    std::time_t PlannedEndDate = 0;
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
    std::int32_t StepNumber = 0;
    char MOCode[251] = {};
};

class BRAltMOStep : public BRNotedRecord<BRAltMOStep, BRKeyedRecord<BRAltMOStep, BRAltMOStepStruct>> {
public:
    static constexpr char OBJECT_NAME[] = "AltMOStep";
    static constexpr const char* TABLE_NAME = "M_ALTMOSTEP";
    static constexpr int OBJECT_TYPE_ID = 6;
    static constexpr SQLNullableLong BRAltMOStepStruct::*ID_FIELD = &BRAltMOStepStruct::AltMOStepID;
    static constexpr int TABLE_ID = 37;
    static constexpr int MSG_OBJECT_TYPE = 270037;
    // What a client may not change on a stored step.
    static constexpr int MSG_ID_CHANGED = 100009;
    static constexpr int MSG_MO_CHANGED = 210011;
    static constexpr int MSG_BLOCK_CHANGED = 210030;
    static constexpr int MSG_SET_CHANGED = 210031;
    static constexpr int MSG_ROUTE_CHANGED = 210037;
    static constexpr int MSG_OPERATION_CHANGED = 230001;
    static constexpr int MSG_MULTIPLIER_CHANGED = 210001;
    static constexpr int MSG_MULTIPLIER_TYPE_CHANGED = 210002;
    static constexpr int MSG_TOTAL_QTY_CHANGED = 201016;
    static constexpr int MSG_TO_PROCESS_QTY_CHANGED = 230003;
    static constexpr int MSG_DESCRIPTION_CHANGED = 230006;
    static constexpr int MSG_STEP_NUMBER_CHANGED = 230008;
    static constexpr int MSG_MO_CODE_CHANGED = 230009;
    // What every step must hold.
    static constexpr int MSG_ROUTE_MISSING = 230012;
    static constexpr int MSG_MO_NOT_FOUND = 100043;
    static constexpr int MSG_OPERATION_NOT_FOUND = 210032;
    static constexpr int MSG_BLOCK_NOT_FOUND = 210013;
    static constexpr int MSG_SET_NOT_FOUND = 210015;
    static constexpr int MSG_ROUTE_NOT_FOUND = 230013;
    static constexpr int MSG_STEP_NUMBER_BELOW_ONE = 210017;
    static constexpr int MSG_MULTIPLIER_NOT_POSITIVE = 210021;
    static constexpr int MSG_TOTAL_QTY_NOT_POSITIVE = 200014;
    static constexpr int MSG_TO_PROCESS_QTY_NEGATIVE = 210022;
    static constexpr int MSG_MULTIPLIER_TYPE_RANGE = 210027;

    BRAltMOStep();

    static const BRColumns<BRAltMOStep> COLUMNS;
    void InitAttributes() override;
    // A client may change a stored step's planned dates and note only.
    void ExternalPostValidation() override;
    // The step's references exist and its quantities and numbers are in range.
    void InternalPostValidation() override;
    // A client never deletes an alternative step: its MO does.
    void ExternalDeleteValidation() override;
    // Its alternative transactions and links go first, as their column rows
    // declare; then the MO steps that realise it no longer name it.
    void BeforeDelete() override;
    // The row of a note emptied since the last post goes.
    void AfterPost() override;
    // The object type, the MO's code and the step number.
    void SetErrorHint() override;
    // The MO's code, and the description when there is one.
    void GetObjectInfoToLog(MCString& prmText) override;

private:
    void RefuseChangedFields(const BRAltMOStepStruct& prmSaved);
    void RequireBlock();
    bool IsBlockOfProcess();
    void UnlinkMOSteps();
};

#endif
