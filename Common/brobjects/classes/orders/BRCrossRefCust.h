// A customer cross reference (M_CROSSREFCUST): the code under which a
// customer knows one of the plant's items.
#ifndef BRCROSSREFCUST_H
#define BRCROSSREFCUST_H

#include "BRKeyedRecord.h"

#include <ctime>

struct BRCrossRefCustStruct {
    SQLNullableLong CrossRefCustID;
    SQLNullableLong CustomerID;
    SQLNullableLong ItemID;
    char CrossRefCode[251] = {};
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
};

class BRCrossRefCust : public BRKeyedRecord<BRCrossRefCust, BRCrossRefCustStruct> {
public:
    static constexpr char OBJECT_NAME[] = "CrossRefCust";
    static constexpr const char* TABLE_NAME = "M_CROSSREFCUST";
    static constexpr int OBJECT_TYPE_ID = 21;
    static constexpr SQLNullableLong BRCrossRefCustStruct::*ID_FIELD = &BRCrossRefCustStruct::CrossRefCustID;
    static constexpr int TABLE_ID = 41;
    static constexpr int MSG_OBJECT_TYPE = 270040;

    static const BRColumns<BRCrossRefCust> COLUMNS;
    // The item's code and the customer's, either empty when it is not there.
    void SetErrorHint() override;
    void GetObjectInfoToLog(MCString& prmText) override;
};

#endif
