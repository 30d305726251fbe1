// A setup that a scheduled work team needs on one of its resources
// (M_SCHSETUP), as the scheduling engine writes it. A generic table object
// without an ID of its own and without rules: the rows go with their setup.
#ifndef SCHSETUP_H
#define SCHSETUP_H

#include "BRKeylessObject.h"

class SchSetup : public BRKeylessObject<SchSetup> {
public:
    static constexpr char OBJECT_NAME[] = "SchSetup";
    static constexpr const char* TABLE_NAME = "M_SCHSETUP";
    static constexpr int OBJECT_TYPE_ID = 88;

    static const BRColumns<SchSetup> COLUMNS;

private:
    SQLNullableLong itsSetupID{INV_ID};
    SQLNullableLong itsResourceID{INV_ID};
    SQLNullableLong itsSchWorkTeamID{INV_ID};
};

#endif
