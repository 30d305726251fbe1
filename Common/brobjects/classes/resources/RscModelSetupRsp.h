// The setup response of a resource model list member for one setup class
// (M_RSCMODELSETUPRSP): whether the member takes part in the class's setups
// (Used) and carries its setup state (State), where it differs from the
// class's defaults. A generic table object without an ID of its own; a row is
// named by its member and its setup class.
#ifndef RSCMODELSETUPRSP_H
#define RSCMODELSETUPRSP_H

#include "BRKeylessObject.h"
#include "SQLNullableLong.h"

#include <cstdint>

class RscModelSetupRsp : public BRKeylessObject<RscModelSetupRsp> {
public:
    static constexpr char OBJECT_NAME[] = "RscModelSetupRsp";
    static constexpr const char* TABLE_NAME = "M_RSCMODELSETUPRSP";
    static constexpr int OBJECT_TYPE_ID = 78;

    static const BRColumns<RscModelSetupRsp> COLUMNS;

private:
    SQLNullableLong itsRscModelListID{INV_ID};
    SQLNullableLong itsSetupClassID{INV_ID};
    std::int32_t itsState = 0;
    std::int32_t itsUsed = 0;
};

#endif
