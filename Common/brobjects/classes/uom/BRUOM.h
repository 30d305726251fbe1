// A unit of measure (M_UOM), such as a piece, a kilogram or a box. Every unit
// belongs to a unit system, every system to a unit class; quantities convert
// between any two units of one class. A unit that items, orders, bills of
// material, MOs or inventory transactions still use cannot be deleted, as
// their column rows declare.
#ifndef BRUOM_H
#define BRUOM_H

#include "BRCodedRecord.h"
#include "MCOREdouble.h"

#include <ctime>

struct BRUOMStruct {
    SQLNullableLong UOMID;
    SQLNullableLong UOMSystemID;
    char Code[251] = {};
    char Description[251] = {};
    // The size of the unit against the other units of its system.
    double Multiplier = 0.0;
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
};

class BRUOM : public BRCodedRecord<BRUOM, BRUOMStruct> {
public:
    static constexpr char OBJECT_NAME[] = "UOM";
    static constexpr const char* TABLE_NAME = "M_UOM";
    static constexpr int OBJECT_TYPE_ID = 100;
    static constexpr SQLNullableLong BRUOMStruct::*ID_FIELD = &BRUOMStruct::UOMID;
    static constexpr int TABLE_ID = 33;
    static constexpr int MSG_OBJECT_TYPE = 270033;
    static constexpr int MSG_ID_CHANGED = 100009;
    static constexpr int MSG_NO_SYSTEM = 202003;
    static constexpr int MSG_OTHER_CLASS = 202007;
    static constexpr int MSG_USED_BY_BOM_ITEM = 202008;
    static constexpr int MSG_DIVISOR_BELOW_TOLERANCE = 202009;
    static constexpr int MSG_FACTOR_TOO_LARGE = 202010;
    static constexpr int MSG_MULTIPLIER_TOO_SMALL = 210021;
    // The refusals of its delete while a row names it, in the order the rows
    // are asked: an item, a customer-order line, a purchase-order line, a
    // bill-of-material line, an item's further unit, a transaction, an MO.
    static constexpr int MSG_USED_BY_ITEM = 202004;
    static constexpr int MSG_USED_BY_CO_LINE = 211042;
    static constexpr int MSG_USED_BY_PO_LINE = 211014;
    static constexpr int MSG_USED_BY_BOM_LINE = 211023;
    static constexpr int MSG_USED_BY_ITEM_UOM = 202006;
    static constexpr int MSG_USED_BY_TRANSACTION = 211015;
    static constexpr int MSG_USED_BY_MO = 211041;
    // The error code of a conversion across unit classes.
    static constexpr int OTHER_CLASS_CODE = 2;

    // The factor by which a quantity in this unit is multiplied to express it
    // in the target unit. Raises a business error for a missing unit or
    // system, a unit of another class, and a factor that cannot be computed
    // (a divisor below the tolerance, a result too large for a double).
    MCDouble Convert(const SQLNullableLong& prmTargetID);
    // The unit class, read from the unit's system.
    SQLNullableLong GetClassID();

    static const BRColumns<BRUOM> COLUMNS;
    void InternalPostValidation() override;

private:
    bool IsMultiplierChanged();
    bool IsUsedByBOMItem();
    MCDouble Quotient(const MCDouble& prmNumerator, const MCDouble& prmDenominator);
};

#endif
