// One resource as an element of a resource model's ResourceList. A type
// without a table: the model writes its list as model sequence rows, and its
// field shows the resource's column.
#ifndef RESOURCELINK_H
#define RESOURCELINK_H

#include "BRKeylessObject.h"
#include "SQLNullableLong.h"

class ResourceLink : public BRKeylessObject<ResourceLink> {
public:
    static constexpr char OBJECT_NAME[] = "ResourceLink";
    static constexpr const char* TABLE_NAME = "";
    static constexpr const char* COLUMN_TABLE = "M_RESOURCE";
    static constexpr int OBJECT_TYPE_ID = 110;

    static const BRColumns<ResourceLink> COLUMNS;

    const SQLNullableLong& GetResourceID() const { return itsResourceID; }
    void SetResourceID(const SQLNullableLong& prmResourceID) { itsResourceID = prmResourceID; }

private:
    SQLNullableLong itsResourceID{INV_ID};
};

#endif
