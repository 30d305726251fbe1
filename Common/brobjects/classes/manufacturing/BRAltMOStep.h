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

    BRAltMOStep();

    static const BRColumns<BRAltMOStep> COLUMNS;
    void InitAttributes() override;
    // A whole clone carries the note too.
    void GenericClone(MCEnvelope<BRAPIObj>& prmOutE, bool prmCopyAll, const MCEnvelope<BRAPIObj>& prmExistingE,
                      bool prmNoVectors) override;
    // The row of a note emptied since the last post goes.
    void AfterPost() override;
    // The object type, the MO's code and the step number.
    void SetErrorHint() override;
    // The MO's code, and the description when there is one.
    void GetObjectInfoToLog(MCString& prmText) override;
};

#endif
