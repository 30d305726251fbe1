// A setup that an operation block needs before it can run (M_OPRBLKSETUP). A
// generic table object without an ID of its own: a row is the pair of its
// block and its setup. SetupClassID is no column: it is the class of the
// setup. A setup is not deleted while a row names it.
#ifndef BROPRBLKSETUP_H
#define BROPRBLKSETUP_H

#include "BRKeylessObject.h"

class BROprBlkSetup : public BRKeylessObject<BROprBlkSetup> {
public:
    static constexpr char OBJECT_NAME[] = "OprBlkSetup";
    static constexpr const char* TABLE_NAME = "M_OPRBLKSETUP";
    static constexpr int OBJECT_TYPE_ID = 57;

    static const BRColumns<BROprBlkSetup> COLUMNS;

private:
    SQLNullableLong itsOperationBlockID{INV_ID};
    SQLNullableLong itsSetupID{INV_ID};
    SQLNullableLong itsSetupClassID{INV_ID};
};

#endif
