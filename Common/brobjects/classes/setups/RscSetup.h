// The setup a resource is in (M_RSCSETUP), since FollowupDate: one row per
// resource and setup class by the convention of its writers. The class is no
// column: GetSetupClassID reads it from the setup when first asked. A generic
// table object without an ID of its own; the resource and the reported work
// of shop-floor teams write its rows.
#ifndef RSCSETUP_H
#define RSCSETUP_H

#include "BRKeylessObject.h"

#include <ctime>

class RscSetup : public BRKeylessObject<RscSetup> {
public:
    static constexpr char OBJECT_NAME[] = "RscSetup";
    static constexpr const char* TABLE_NAME = "M_RSCSETUP";
    static constexpr int OBJECT_TYPE_ID = 81;

    static const BRColumns<RscSetup> COLUMNS;

    // The setup class of the row's setup, kept once read; INV_ID without a
    // setup. A setup that does not exist raises 100087 on this object.
    const SQLNullableLong& GetSetupClassID();

    const SQLNullableLong& GetSetupID() const { return itsSetupID; }
    void SetSetupID(const SQLNullableLong& prmID) { itsSetupID = prmID; }
    const SQLNullableLong& GetResourceID() const { return itsResourceID; }
    void SetResourceID(const SQLNullableLong& prmID) { itsResourceID = prmID; }
    std::time_t GetFollowupDate() const { return itsFollowupDate; }
    void SetFollowupDate(std::time_t prmDate) { itsFollowupDate = prmDate; }

private:
    SQLNullableLong itsSetupID{INV_ID};
    SQLNullableLong itsResourceID{INV_ID};
    std::time_t itsFollowupDate = 0;
    SQLNullableLong itsSetupClassID{INV_ID};
};

#endif
