// The planned material of an alternative MO step (M_ALTTRANSACTION): what a
// planned consumption (TransactionType 5) or production (7) of an MO step
// would hold, naming the alternative step instead. The rows wait until their
// route runs; no quantity of an item and no allocation depends on them. A
// generic table object without rules: the MO writes them and they go with
// their alternative step.
#ifndef ALTTRANSACTION_H
#define ALTTRANSACTION_H

#include "BRTypedObject.h"
#include "SQLBoundValues.h"
#include "SQLNullableLong.h"

#include <cstdint>
#include <ctime>

class AltTransaction : public BRTypedObject<AltTransaction> {
public:
    static constexpr char OBJECT_NAME[] = "AltTransaction";
    static constexpr const char* TABLE_NAME = "M_ALTTRANSACTION";
    static constexpr int OBJECT_TYPE_ID = 9;

    static const BRColumns<AltTransaction> COLUMNS;

    // A new row counts in the item's unit (MulQtyUOM 1), has no type yet and
    // carries the login user's name.
    AltTransaction();

    const SQLNullableLong& GetID() const override { return itsAltTransactionID; }
    bool IsIDBased() const override { return true; }

    const SQLNullableLong& GetItemID() const { return itsItemID; }
    const SQLNullableLong& GetUOMID() const { return itsUOMID; }
    const SQLNullableLong& GetMOID() const { return itsMOID; }
    const SQLNullableLong& GetAltMOStepID() const { return itsAltMOStepID; }
    double GetMulQtyUOM() const { return itsMulQtyUOM; }
    double GetQty() const { return itsQty; }
    // -1 while none is given.
    std::int32_t GetConsumptionType() const { return itsConsumptionType.itsValue; }
    std::time_t GetTransactionDate() const { return itsTransactionDate; }
    std::int32_t GetPctRequired() const { return itsPctRequired; }
    std::int32_t GetTransactionType() const { return itsTransactionType; }

    // The alternative step of the MO whose material the row plans.
    void SetStep(const SQLNullableLong& prmMOID, const SQLNullableLong& prmAltMOStepID);
    void SetItem(const SQLNullableLong& prmItemID, const SQLNullableLong& prmUOMID);
    void SetMulQtyUOM(double prmMulQtyUOM);
    // Snapped to the quantity tolerance.
    void SetQty(double prmQty);
    void SetConsumptionType(std::int32_t prmConsumptionType);
    void SetTransactionDate(std::time_t prmDate) { itsTransactionDate = prmDate; }
    void SetPctRequired(std::int32_t prmPctRequired) { itsPctRequired = prmPctRequired; }
    void SetTransactionType(std::int32_t prmType) { itsTransactionType = prmType; }

private:
    SQLNullableLong itsAltTransactionID{INV_ID};
    SQLNullableLong itsItemID{INV_ID};
    SQLNullableLong itsUOMID{INV_ID};
    SQLNullableLong itsMOID{INV_ID};
    SQLNullableLong itsAltMOStepID{INV_ID};
    char itsReference[251] = {};
    char itsSourceRefCode[251] = {};
    double itsMulQtyUOM = 1.0;
    double itsQty = 0.0;
    SQLIntWithIndicator itsConsumptionType;
    std::time_t itsTransactionDate = 0;
    std::int32_t itsPctRequired = 0;
    std::int32_t itsTransactionType = -1;
    char itsUserInfo[251] = {};
};

#endif
