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

    static const BRColumns<BRCrossRefSup> COLUMNS;
    // The item's code and the supplier's, either empty when it is not there.
    void SetErrorHint() override;
    void GetObjectInfoToLog(MCString& prmText) override;
};

#endif
