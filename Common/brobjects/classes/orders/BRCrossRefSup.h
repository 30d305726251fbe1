// A supplier cross reference (M_CROSSREFSUP): one supplier delivers one item,
// under its own code for it, with a lead time, a lead-time lot size and a
// cost; one cross reference of each item is the item's default supplier.
#ifndef BRCROSSREFSUP_H
#define BRCROSSREFSUP_H

#include "BRKeyedRecord.h"

#include <cstdint>
#include <ctime>

struct BRCrossRefSupStruct {
    SQLNullableLong CrossRefSupID;
    SQLNullableLong SupplierID;
    SQLNullableLong ItemID;
    char CrossRefCode[251] = {};
    std::int32_t LeadTime = 0;
    double LeadTimeLotSize = 0.0;
    double Cost = 0.0;
    // 0 or 1.
    std::int32_t DefaultSupplier = 0;
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
};

class BRCrossRefSup : public BRKeyedRecord<BRCrossRefSup, BRCrossRefSupStruct> {
public:
    static constexpr char OBJECT_NAME[] = "CrossRefSup";
    static constexpr const char* TABLE_NAME = "M_CROSSREFSUP";
    static constexpr int OBJECT_TYPE_ID = 22;
    static constexpr SQLNullableLong BRCrossRefSupStruct::*ID_FIELD = &BRCrossRefSupStruct::CrossRefSupID;
    static constexpr int TABLE_ID = 40;
    static constexpr int MSG_OBJECT_TYPE = 270039;
    static constexpr int MSG_ID_CHANGED = 100009;
    static constexpr int MSG_NO_ITEM = 100031;
    static constexpr int MSG_LOT_SIZE_WITHOUT_LEAD_TIME = 211002;
    static constexpr int MSG_LOT_SIZE_NEGATIVE = 211038;
    static constexpr int MSG_LEAD_TIME_NEGATIVE = 211039;
    static constexpr int MSG_COST_NEGATIVE = 211040;
    static constexpr int MSG_NO_SUPPLIER = 233001;
    static constexpr int MSG_DEFAULT_RANGE = 235001;
    static constexpr int MSG_DEFAULT_WITH_OTHERS = 235002;

    static const BRColumns<BRCrossRefSup> COLUMNS;
    // A client's post keeps one default supplier per item: one posted as the
    // default takes the default from the others; the first of an item, or
    // one posted while the item has none, becomes it.
    void ExternalPostValidation() override;
    // The item and the supplier exist; lead time, lot size and cost are not
    // negative, a lot size needs a lead time; the code, if any, is well formed.
    void InternalPostValidation() override;
    // The default is deleted last: not while the item has other cross references.
    void ExternalDeleteValidation() override;
    // A new cross reference of the same item and supplier under the new code,
    // not the default: the item's default stays where it is.
    bool DatabaseDuplicate(const char* prmNewCodeP, SQLNullableLong& prmNewID) override;
    // The item's code and the supplier's, either empty when it is not there.
    void SetErrorHint() override;
    void GetObjectInfoToLog(MCString& prmText) override;
};

#endif
