// One resource of a reported work team (M_HSTRSC). A generic table object
// without an ID of its own.
#ifndef HSTRSC_H
#define HSTRSC_H

#include "BRKeylessObject.h"
#include "SQLNullableLong.h"

class HstRsc : public BRKeylessObject<HstRsc> {
public:
    static constexpr char OBJECT_NAME[] = "HstRsc";
    static constexpr const char* TABLE_NAME = "M_HSTRSC";
    static constexpr int OBJECT_TYPE_ID = 32;

    static const BRColumns<HstRsc> COLUMNS;

    void SetResourceID(const SQLNullableLong& prmID) { itsResourceID = prmID; }
    void SetHstWorkTeamID(const SQLNullableLong& prmID) { itsHstWorkTeamID = prmID; }

private:
    SQLNullableLong itsResourceID{INV_ID};
    SQLNullableLong itsHstWorkTeamID{INV_ID};
};

#endif
