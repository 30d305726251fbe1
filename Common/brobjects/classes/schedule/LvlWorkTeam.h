// A levelled work team (M_LVLWORKTEAM): what the levelling run of the
// scheduling engine writes of an MO step on a resource between two dates. A
// generic table object without rules of its own: the rows go with their
// resource or MO step.
#ifndef LVLWORKTEAM_H
#define LVLWORKTEAM_H

#include "BRTypedObject.h"

#include <ctime>

class LvlWorkTeam : public BRTypedObject<LvlWorkTeam> {
public:
    static constexpr char OBJECT_NAME[] = "LvlWorkTeam";
    static constexpr const char* TABLE_NAME = "M_LVLWORKTEAM";
    static constexpr int OBJECT_TYPE_ID = 43;

    const SQLNullableLong& GetID() const override { return itsLvlWorkTeamID; }
    bool IsIDBased() const override { return true; }
    static const BRColumns<LvlWorkTeam> COLUMNS;

private:
    SQLNullableLong itsLvlWorkTeamID;
    SQLNullableLong itsMOStepID;
    SQLNullableLong itsResourceID;
    std::time_t itsStartDate = 0;
    std::time_t itsEndDate = 0;
};

#endif
