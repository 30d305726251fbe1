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

    const SQLNullableLong& GetRscModelListID() const { return itsRscModelListID; }
    void SetRscModelListID(const SQLNullableLong& prmID) { itsRscModelListID = prmID; }
    const SQLNullableLong& GetSetupClassID() const { return itsSetupClassID; }
    void SetSetupClassID(const SQLNullableLong& prmID) { itsSetupClassID = prmID; }
    std::int32_t GetState() const { return itsState; }
    void SetState(std::int32_t prmState) { itsState = prmState; }
    std::int32_t GetUsed() const { return itsUsed; }
    void SetUsed(std::int32_t prmUsed) { itsUsed = prmUsed; }

private:
    SQLNullableLong itsRscModelListID{INV_ID};
    SQLNullableLong itsSetupClassID{INV_ID};
    std::int32_t itsState = 0;
    std::int32_t itsUsed = 0;
};

#endif
