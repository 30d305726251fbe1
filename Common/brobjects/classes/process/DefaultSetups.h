// A setup that an operation requires by default (M_DEFAULTSETUPS). A generic
// table object without an ID of its own: its operation writes the rows of its
// list as a whole and takes them with its delete.
#ifndef DEFAULTSETUPS_H
#define DEFAULTSETUPS_H

#include "BRKeylessObject.h"
#include "SQLNullableLong.h"

class DefaultSetups : public BRKeylessObject<DefaultSetups> {
public:
    static constexpr char OBJECT_NAME[] = "DefaultSetups";
    static constexpr const char* TABLE_NAME = "M_DEFAULTSETUPS";
    static constexpr int OBJECT_TYPE_ID = 26;

    static const BRColumns<DefaultSetups> COLUMNS;

    const SQLNullableLong& GetSetupId() const { return itsSetupId; }
    void SetOperationId(const SQLNullableLong& prmID) { itsOperationId = prmID; }
    void SetSetupId(const SQLNullableLong& prmID) { itsSetupId = prmID; }

private:
    SQLNullableLong itsOperationId{INV_ID};
    SQLNullableLong itsSetupId{INV_ID};
};

#endif
