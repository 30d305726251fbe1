// A customer cross reference (M_CROSSREFCUST): the code under which a
// customer knows one of the plant's items. With system parameter 102 at 2 a
// customer that has cross references orders only their items.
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
    static constexpr int MSG_ID_CHANGED = 100009;
    static constexpr int MSG_NO_ITEM = 100031;
    static constexpr int MSG_NO_CUSTOMER = 234001;

    static const BRColumns<BRCrossRefCust> COLUMNS;
    // The item and the customer exist; the code is given and well formed,
    // keeps its letters' case and may be another cross reference's too.
    void InternalPostValidation() override;
    // A new cross reference of the same item and customer under the new code;
    // this one stays as it is.
    bool DatabaseDuplicate(const char* prmNewCodeP, SQLNullableLong& prmNewID) override;
    // The item's code and the customer's, either empty when it is not there.
    void SetErrorHint() override;
    void GetObjectInfoToLog(MCString& prmText) override;
};

#endif
