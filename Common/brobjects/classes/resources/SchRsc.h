// One resource of a scheduled work team (M_SCHRSC), written by the scheduling
// engine. A generic table object without an ID of its own.
#ifndef SCHRSC_H
#define SCHRSC_H

#include "BRKeylessObject.h"
#include "SQLNullableLong.h"

class SchRsc : public BRKeylessObject<SchRsc> {
public:
    static constexpr char OBJECT_NAME[] = "SchRsc";
    static constexpr const char* TABLE_NAME = "M_SCHRSC";
    static constexpr int OBJECT_TYPE_ID = 87;

    static const BRColumns<SchRsc> COLUMNS;

    const SQLNullableLong& GetSchWorkTeamID() const { return itsSchWorkTeamID; }
    const SQLNullableLong& GetResourceID() const { return itsResourceID; }

private:
    SQLNullableLong itsSchWorkTeamID{INV_ID};
    SQLNullableLong itsResourceID{INV_ID};
};

#endif
