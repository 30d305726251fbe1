// A resource's own default duration for a setup class (M_DEFRSCSETUPCLASS),
// beside the class's DefDuration. A generic table object without an ID of its
// own: the resource writes its rows, and a setup class's delete takes them.
#ifndef DEFRSCSETUPCLASS_H
#define DEFRSCSETUPCLASS_H

#include "BRTypedObject.h"
#include "SQLNullableLong.h"

#include <cstdint>

class DefRscSetupClass : public BRTypedObject<DefRscSetupClass> {
public:
    static constexpr char OBJECT_NAME[] = "DefRscSetupClass";
    static constexpr const char* TABLE_NAME = "M_DEFRSCSETUPCLASS";
    static constexpr int OBJECT_TYPE_ID = 25;

    const SQLNullableLong& GetID() const override;
    static const BRColumns<DefRscSetupClass> COLUMNS;

    const SQLNullableLong& GetSetupClassID() const { return itsSetupClassID; }

private:
    SQLNullableLong itsResourceID{INV_ID};
    SQLNullableLong itsSetupClassID{INV_ID};
    std::int32_t itsDefDuration = 0;
};

#endif
