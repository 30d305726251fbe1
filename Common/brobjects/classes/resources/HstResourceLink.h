// One resource as an element of a reported work team's ResourceList, with
// its resource type and, when the builder knows it, the resource-model list
// member through which it was chosen. A type without a table: its fields
// show the resource's columns.
#ifndef HSTRESOURCELINK_H
#define HSTRESOURCELINK_H

#include "BRKeylessObject.h"
#include "SQLNullableLong.h"

#include <cstdint>

class HstResourceLink : public BRKeylessObject<HstResourceLink> {
public:
    static constexpr char OBJECT_NAME[] = "HstResourceLink";
    static constexpr const char* TABLE_NAME = "";
    static constexpr const char* COLUMN_TABLE = "M_RESOURCE";
    static constexpr int OBJECT_TYPE_ID = 108;

    static const BRColumns<HstResourceLink> COLUMNS;

    // The resource types of a team member.
    static constexpr std::int32_t MACHINE = 0;
    static constexpr std::int32_t EMPLOYEE = 1;
    static constexpr std::int32_t TOOL = 2;

    // The element of a ResourceList as what it is.
    static const HstResourceLink& In(const MCEnvelope<BRAPIObj>& prmElementE)
    {
        return static_cast<const HstResourceLink&>(*prmElementE.GetPtr());
    }

    // A new element on the session for the resource of that type.
    static MCEnvelope<BRAPIObj> Of(DatabaseConnection* prmSessionP, const SQLNullableLong& prmResourceID,
                                   std::int32_t prmResourceType,
                                   const SQLNullableLong& prmRscModelListID = SQLNullableLong(INV_ID));

    const SQLNullableLong& GetResourceID() const { return itsResourceID; }
    void SetResourceID(const SQLNullableLong& prmResourceID) { itsResourceID = prmResourceID; }
    std::int32_t GetResourceType() const { return itsResourceType; }
    void SetResourceType(std::int32_t prmResourceType) { itsResourceType = prmResourceType; }
    const SQLNullableLong& GetRscModelListID() const { return itsRscModelListID; }
    void SetRscModelListID(const SQLNullableLong& prmRscModelListID) { itsRscModelListID = prmRscModelListID; }

private:
    SQLNullableLong itsResourceID{INV_ID};
    // Not set until the builder gives the resource's type.
    std::int32_t itsResourceType = -1;
    SQLNullableLong itsRscModelListID{INV_ID};
};

#endif
