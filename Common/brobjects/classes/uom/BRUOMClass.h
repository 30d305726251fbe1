// A unit class (M_UOMCLASS): a dimension, such as weight or length, within
// which quantities convert. Its unit systems, and their units, go with it, as
// their column rows declare; one unit still in use stops the whole delete.
#ifndef BRUOMCLASS_H
#define BRUOMCLASS_H

#include "BRCodedRecord.h"
#include "BRNotedCodeRecord.h"

#include <ctime>

struct BRUOMClassStruct {
    SQLNullableLong UOMClassID;
    char Code[251] = {};
    char Description[251] = {};
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
};

class BRUOMClass : public BRNotedCodeRecord<BRUOMClass, BRCodedRecord<BRUOMClass, BRUOMClassStruct>> {
public:
    static constexpr char OBJECT_NAME[] = "UOMClass";
    static constexpr const char* TABLE_NAME = "M_UOMCLASS";
    static constexpr int OBJECT_TYPE_ID = 101;
    static constexpr SQLNullableLong BRUOMClassStruct::*ID_FIELD = &BRUOMClassStruct::UOMClassID;
    static constexpr int TABLE_ID = 35;
    static constexpr int MSG_OBJECT_TYPE = 270034;
    static constexpr int MSG_ID_CHANGED = 100009;

    static const BRColumns<BRUOMClass> COLUMNS;
};

#endif
