// A levelled constraint (M_LVLCONSTRAINT): what the levelling run of the
// scheduling engine writes of a constraint on an MO step, caused by a
// resource, an item or another MO step. A generic table object without rules
// of its own: the database's constraints are its only guard.
#ifndef LVLCONSTRAINT_H
#define LVLCONSTRAINT_H

#include "BRTypedObject.h"

#include <cstdint>
#include <ctime>

class LvlConstraint : public BRTypedObject<LvlConstraint> {
public:
    static constexpr char OBJECT_NAME[] = "LvlConstraint";
    static constexpr const char* TABLE_NAME = "M_LVLCONSTRAINT";
    static constexpr int OBJECT_TYPE_ID = 42;

    const SQLNullableLong& GetID() const override { return itsLvlConstraintID; }
    bool IsIDBased() const override { return true; }
    static const BRColumns<LvlConstraint> COLUMNS;

private:
    SQLNullableLong itsLvlConstraintID;
    SQLNullableLong itsMOStepID;
    SQLNullableLong itsResourceID;
    SQLNullableLong itsConsOfMOStepID;
    SQLNullableLong itsItemID;
    std::int32_t itsLvlConstraintType = 0;
    std::time_t itsStartDate = 0;
    std::int32_t itsAdditionalDelay = 0;
    std::int32_t itsSequenceNumber = 0;
};

#endif
