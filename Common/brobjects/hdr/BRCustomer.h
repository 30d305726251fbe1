// A customer (M_CUSTOMER): the party that places customer orders, with a
// unique code, its contact, its address and a note. Customer-order headers
// and customer cross references name it.
#ifndef BRCUSTOMER_H
#define BRCUSTOMER_H

#include "BRKeyedRecord.h"
#include "BRMemo.h"

#include <ctime>

struct BRCustomerStruct {
    SQLNullableLong CustomerID;
    char Code[251] = {};
    char Name[251] = {};
    char Contact[251] = {};
    char ContactTitle[251] = {};
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
    char Address[2001] = {};
    // The note row as loaded; the memo itself lives beside the record.
    SQLNullableLong NoteID;
};

class BRCustomer : public BRKeyedRecord<BRCustomer, BRCustomerStruct> {
public:
    static constexpr char OBJECT_NAME[] = "Customer";
    static constexpr const char* TABLE_NAME = "M_CUSTOMER";
    static constexpr int OBJECT_TYPE_ID = 23;
    static constexpr SQLNullableLong BRCustomerStruct::*ID_FIELD = &BRCustomerStruct::CustomerID;
    static constexpr int TABLE_ID = 0;
    static constexpr int MSG_OBJECT_TYPE = 270005;
    static constexpr int MSG_ID_CHANGED = 100009;

    BRMemo& Note() { return itsNote; }

    void BuildFieldMap(BRFieldMap& prmMap) override;
    void GenericClone(MCEnvelope<BRAPIObj>& prmOutE, bool prmCopyAll, const MCEnvelope<BRAPIObj>& prmExistingE,
                      bool prmNoVectors) override;
    void InitAttributes() override;

    void InternalPostValidation() override;
    void AfterPost() override;
    void AfterDelete() override;
    void SetErrorHint() override;
    void GetObjectInfoToLog(MCString& prmText) override;

protected:
    void PrepareForLoad(SQLSelectStatement* prmStatementP) override;
    void AfterReload() override;

private:
    BRMemo itsNote;
};

#endif
