// A class reset (M_CLASSRESET): the setup class AffectsID resets the setup
// class AffectedByID. A generic table object without an ID of its own; it
// lives in the ClassResetList of both classes it names, which writes its rows.
#ifndef CLASSRESET_H
#define CLASSRESET_H

#include "BRKeylessObject.h"
#include "SQLNullableLong.h"

class ClassReset : public BRKeylessObject<ClassReset> {
public:
    static constexpr char OBJECT_NAME[] = "ClassReset";
    static constexpr const char* TABLE_NAME = "M_CLASSRESET";
    static constexpr int OBJECT_TYPE_ID = 19;

    static const BRColumns<ClassReset> COLUMNS;

    const SQLNullableLong& GetAffectedByID() const { return itsAffectedByID; }
    void SetAffectedByID(const SQLNullableLong& prmID) { itsAffectedByID = prmID; }
    const SQLNullableLong& GetAffectsID() const { return itsAffectsID; }
    void SetAffectsID(const SQLNullableLong& prmID) { itsAffectsID = prmID; }

private:
    std::function<void()> OwnerLinksRestorer() override;

    SQLNullableLong itsAffectedByID{INV_ID};
    SQLNullableLong itsAffectsID{INV_ID};
};

#endif
