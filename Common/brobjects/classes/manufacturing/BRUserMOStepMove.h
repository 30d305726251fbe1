// A user's move of an MO step (M_USERMOSTEPMOVE): a planner's request that
// the step be scheduled on a resource from a new date on. Stored and deleted
// here; the moves naming a resource go with the resource. The table keeps no
// creation or modification date: the object holds the two dates alone.
#ifndef BRUSERMOSTEPMOVE_H
#define BRUSERMOSTEPMOVE_H

#include "BRKeyedRecord.h"

#include <ctime>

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

    static const BRColumns<BRUserMOStepMove> COLUMNS;
    // The code of the step's MO, when the step is known.
    void GetObjectInfoToLog(MCString& prmText) override;
};

#endif
