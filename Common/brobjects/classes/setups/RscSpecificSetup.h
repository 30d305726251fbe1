// A setup that belongs to one (tool) resource specifically
// (M_RSCSPECIFICSETUP). A generic table object without an ID of its own; the
// resource writes its rows.
#ifndef RSCSPECIFICSETUP_H
#define RSCSPECIFICSETUP_H

#include "BRKeylessObject.h"

class RscSpecificSetup : public BRKeylessObject<RscSpecificSetup> {
public:
    static constexpr char OBJECT_NAME[] = "RscSpecificSetup";
    static constexpr const char* TABLE_NAME = "M_RSCSPECIFICSETUP";
    static constexpr int OBJECT_TYPE_ID = 82;

    static const BRColumns<RscSpecificSetup> COLUMNS;

    const SQLNullableLong& GetSetupID() const { return itsSetupID; }

private:
    SQLNullableLong itsResourceID{INV_ID};
    SQLNullableLong itsSetupID{INV_ID};
};

#endif
