// Where one field's value lives in an object, with the C++ type of that place,
// so that a field list whose type code does not fit its member is caught when
// the map is built.
#ifndef BRFIELDLOCATION_H
#define BRFIELDLOCATION_H

#include "BRField.h"
#include "SQLBoundValues.h"
#include "SQLNullableLong.h"

#include <cstddef>
#include <cstdint>
#include <ctime>

class BRMemo;
class BRVectorMgrBase;

class BRFieldLocation {
public:
    // A field without storage of its own (answered by the class).
    BRFieldLocation(std::nullptr_t) {}
    BRFieldLocation(char* prmTextP) : itsValueP(prmTextP), itsFits(FitsText) {}
    BRFieldLocation(SQLNullableLong* prmIDP) : itsValueP(prmIDP), itsFits(FitsID) {}
    // Int, long, date and boolean (0 or 1).
    BRFieldLocation(std::int32_t* prmValueP) : itsValueP(prmValueP), itsFits(FitsInt32) {}
    // A date-time: seconds of the local wall clock counted as UTC.
    BRFieldLocation(std::time_t* prmValueP) : itsValueP(prmValueP), itsFits(FitsDateTime) {}
    BRFieldLocation(std::uint32_t* prmValueP) : itsValueP(prmValueP), itsFits(FitsUInt32) {}
    // Double and quantity.
    BRFieldLocation(double* prmValueP) : itsValueP(prmValueP), itsFits(FitsDouble) {}
    BRFieldLocation(SQLIntWithIndicator* prmValueP) : itsValueP(prmValueP), itsFits(FitsNullableLong) {}
    BRFieldLocation(BRMemo* prmMemoP) : itsValueP(prmMemoP), itsFits(FitsMemo) {}
    BRFieldLocation(BRVectorMgrBase* prmVectorP) : itsValueP(prmVectorP), itsFits(FitsVector) {}

    void* Get() const { return itsValueP; }
    bool Fits(int prmType) const { return itsValueP == nullptr || itsFits(prmType); }

private:
    static bool FitsText(int prmType) { return prmType == BRField::BR_STRING; }
    static bool FitsID(int prmType) { return prmType == BRField::BR_ID; }
    static bool FitsInt32(int prmType)
    {
        return prmType == BRField::BR_INT || prmType == BRField::BR_LONG || prmType == BRField::BR_DATE
               || prmType == BRField::BR_BOOL;
    }
    static bool FitsDateTime(int prmType) { return prmType == BRField::BR_DATETIME; }
    static bool FitsUInt32(int prmType) { return prmType == BRField::BR_ULONG; }
    static bool FitsDouble(int prmType) { return prmType == BRField::BR_DOUBLE || prmType == BRField::BR_QTY; }
    static bool FitsNullableLong(int prmType) { return prmType == BRField::BR_NULLABLELONG; }
    static bool FitsMemo(int prmType) { return prmType == BRField::BR_MEMO; }
    static bool FitsVector(int prmType) { return prmType == BRField::BR_VECTOR; }

    void* itsValueP = nullptr;
    bool (*itsFits)(int) = nullptr;
};

#endif
