// A setup class (M_SETUPCLASS): the category of setups, with the parameters
// that the scheduling engine reads (durations, weights, gradation, sequence,
// the default setup responsibility of machines, employees and tools). Its
// class resets are the vector field ClassResetList: every reset that names
// the class on either side, rewritten as a whole by a post that read or
// changed the list. Every save of a stored class counts its setups again.
// Its delete takes its setups with it, each through its own delete, and the
// rows that name it, as their column rows declare; a setup's refusal refuses it.
#ifndef BRSETUPCLASS_H
#define BRSETUPCLASS_H

#include "BRKeyedRecord.h"
#include "BRNotedCodeRecord.h"
#include "BRVectorMgr.h"
#include "ClassReset.h"
#include "SQLBoundValues.h"

#include <cstdint>
#include <ctime>

struct BRSetupClassStruct {
    SQLNullableLong SetupClassID;
    char Code[251] = {};
    double SetupWeight = 0.0;
    double GradationWeight = 0.0;
    std::int32_t GradationType = -1;
    std::int32_t SchSetup = 0;
    SQLIntWithIndicator ResetDuration;
    SQLIntWithIndicator DefDuration;
    std::int32_t StateCount = 0;
    std::int32_t MchUsed = 1;
    std::int32_t MchState = 1;
    std::int32_t ToolUsed = 1;
    std::int32_t ToolState = 0;
    std::int32_t EmpUsed = 0;
    std::int32_t SequenceNumber = 0;
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
};

class BRSetupClass
    : public BRNotedCodeRecord<BRSetupClass, BRKeyedRecord<BRSetupClass, BRSetupClassStruct>> {
public:
    static constexpr char OBJECT_NAME[] = "SetupClass";
    static constexpr const char* TABLE_NAME = "M_SETUPCLASS";
    static constexpr int OBJECT_TYPE_ID = 91;
    static constexpr SQLNullableLong BRSetupClassStruct::*ID_FIELD = &BRSetupClassStruct::SetupClassID;
    static constexpr int TABLE_ID = 32;
    // The type's name in error hints.
    static constexpr int MSG_OBJECT_TYPE = 270029;
    static constexpr int MSG_ID_CHANGED = 100009;
    static constexpr int MSG_GRADATION_TYPE_RANGE = 222001;
    static constexpr int MSG_GRADATION_TYPE_UNSET = 222002;
    static constexpr int MSG_SCH_SETUP_NOT_BOOLEAN = 222003;
    static constexpr int MSG_NEGATIVE_STATE_COUNT = 222004;
    static constexpr int MSG_RESETS_EACH_OTHER = 222010;
    static constexpr int MSG_NEGATIVE_SEQUENCE = 222011;
    static constexpr int MSG_NO_STATE = 222012;
    static constexpr int MSG_RESETS_ITSELF = 222015;
    static constexpr int MSG_DUPLICATE_RESET = 222016;
    static constexpr int MSG_RESET_CLASS_MISSING = 222017;
    static constexpr int MSG_NEGATIVE_SETUP_WEIGHT = 219027;
    static constexpr int MSG_NEGATIVE_GRADATION_WEIGHT = 219028;

    static const BRColumns<BRSetupClass> COLUMNS;

    BRSetupClass();

    void InitAttributes() override;
    // An element without AffectedByID is reset by this class.
    bool BRVectorAddElement(const char* prmVectorNameP, const MCEnvelope<BRAPIObj>& prmElementE) override;
    // The resets that name the class on either side, by two columns.
    void OnReadVector(const char* prmVectorNameP) override;

    void InternalPostValidation() override;
    void BeforePost() override;
    void AfterPost() override;
    void SetErrorHint() override;
    void GetObjectInfoToLog(MCString& prmText) override;

private:
    std::int32_t CountSetups();
    void ValidateClassResets();
    void ValidateClassReset(int prmIndex);
    [[noreturn]] void RefuseMutualReset(const ClassReset& prmReset);
    // Every class reset that names the class on either side.
    DBCondition ClassResetRows() const;
    void RewriteClassResets();

    BRVectorMgr<ClassReset> itsClassResetList;
};

#endif
