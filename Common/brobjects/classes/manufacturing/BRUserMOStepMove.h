// A user's move of an MO step (M_USERMOSTEPMOVE): a planner's request that
// the step be scheduled on a resource from a new date on, for its scheduled
// duration. A move is kept only when the plant can carry it out: the resource
// may run the step's operation, the limit date of the schedule allows it, and
// the step keeps its place in its group, among the linked groups and between
// the steps its firm material comes from and goes to. A step has one move: a
// new one replaces the others. The table keeps no creation or modification
// date: the object holds the two dates alone.
#ifndef BRUSERMOSTEPMOVE_H
#define BRUSERMOSTEPMOVE_H

#include "BRKeyedRecord.h"

#include <ctime>
#include <utility>
#include <vector>

class BRMOStep;

struct BRUserMOStepMoveStruct {
    SQLNullableLong UserMOStepMoveID;
    SQLNullableLong MOStepID;
    SQLNullableLong ResourceID;
    std::time_t NewDate = 0;
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
};

class BRUserMOStepMove : public BRKeyedRecord<BRUserMOStepMove, BRUserMOStepMoveStruct> {
public:
    static constexpr char OBJECT_NAME[] = "UserMOStepMove";
    static constexpr const char* TABLE_NAME = "M_USERMOSTEPMOVE";
    static constexpr int OBJECT_TYPE_ID = 103;
    static constexpr SQLNullableLong BRUserMOStepMoveStruct::*ID_FIELD = &BRUserMOStepMoveStruct::UserMOStepMoveID;
    static constexpr int TABLE_ID = 43;
    static constexpr int MSG_POSTED_AGAIN = 100009;
    static constexpr int MSG_NO_MO_STEP = 100040;
    static constexpr int MSG_NO_RESOURCE = 100052;
    static constexpr int MSG_NOT_FOUND = 100087;
    static constexpr int MSG_NO_NEW_DATE = 100124;
    static constexpr int MSG_PAST_LIMIT_DATE = 550406;
    static constexpr int MSG_OUT_OF_ORDER = 550407;
    static constexpr int MSG_RESOURCE_NOT_QUALIFIED = 550408;
    static constexpr int MSG_STEP_NOT_MOVABLE = 550409;

    static const BRColumns<BRUserMOStepMove> COLUMNS;
    // The code of the step's MO, when the step is known.
    void GetObjectInfoToLog(MCString& prmText) override;
    void InternalPostValidation() override;
    // The step's earlier moves go.
    void AfterPost() override;

private:
    void ValidateReferences();
    void ValidateLimitDate(const BRMOStep& prmStep);
    void ValidateResource(const BRMOStep& prmStep);
    std::vector<SQLNullableLong> QualifiedTeamsOf(const SQLNullableLong& prmOperationID);
    std::vector<SQLNullableLong> ModelsOfResource();
    void ValidateGroupOrder(const BRMOStep& prmStep, std::time_t prmNewEnd);
    void ValidateLinkedGroups(const BRMOStep& prmStep, std::time_t prmNewEnd);
    // The group that the first link of prmGroupID names as its predecessor
    // or (prmSuccessor) its successor; INV_ID when there is none, 100087 when
    // the group named is missing.
    SQLNullableLong LinkedGroup(const SQLNullableLong& prmGroupID, bool prmSuccessor);
    std::pair<std::time_t, std::time_t> GroupSpan(const SQLNullableLong& prmGroupID);
    void ValidatePegging(const BRMOStep& prmStep, std::time_t prmNewEnd);
    // The MO steps at the other end of the step's firm pegs: of the material
    // it consumes, or (prmAsProducer) of its planned production.
    std::vector<MCEnvelope<BRMOStep>> PeggedSteps(const BRMOStep& prmStep, bool prmAsProducer);
    MCEnvelope<BRMOStep> LoadStep(const SQLNullableLong& prmStepID);
};

#endif
