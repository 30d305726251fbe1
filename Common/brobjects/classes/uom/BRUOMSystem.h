// A unit system (M_UOMSYSTEM): units of one unit class that share a scale,
// such as the metric units of weight. Its Multiplier scales its units against
// the other systems of the class; its units go with it, as their column
// rows declare: one still in use stops the delete.
#ifndef BRUOMSYSTEM_H
#define BRUOMSYSTEM_H

#include "BRCodedRecord.h"

#include <ctime>

struct BRUOMSystemStruct {
    SQLNullableLong UOMSystemID;
    SQLNullableLong UOMClassID;
    char Code[251] = {};
    char Description[251] = {};
    double Multiplier = 0.0;
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
};

class BRUOMSystem : public BRCodedRecord<BRUOMSystem, BRUOMSystemStruct> {
public:
    static constexpr char OBJECT_NAME[] = "UOMSystem";
    static constexpr const char* TABLE_NAME = "M_UOMSYSTEM";
    static constexpr int OBJECT_TYPE_ID = 102;
    static constexpr SQLNullableLong BRUOMSystemStruct::*ID_FIELD = &BRUOMSystemStruct::UOMSystemID;
    static constexpr int TABLE_ID = 34;
    static constexpr int MSG_OBJECT_TYPE = 270035;
    static constexpr int MSG_ID_CHANGED = 100009;
    static constexpr int MSG_NO_CLASS = 202005;
    static constexpr int MSG_MULTIPLIER_TOO_SMALL = 210021;

    static const BRColumns<BRUOMSystem> COLUMNS;
    // The class must exist, the Multiplier reach the quantity tolerance and
    // the code be unique within the class.
    void InternalPostValidation() override;

private:
    bool IsCodeTakenInClass();
};

#endif
