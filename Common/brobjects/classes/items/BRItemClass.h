// An item class: a named group of items. Each item names at most one class;
// the class offers its items as the vector field ItemList. A class's delete
// is never refused.
#ifndef BRITEMCLASS_H
#define BRITEMCLASS_H

#include "BRNotedRecord.h"
#include "BRRecordTemplate.h"
#include "BRTypedObject.h"
#include "BRVectorMgr.h"

#include <ctime>

class BRItem;

struct BRItemClassStruct {
    SQLNullableLong ItemClassID{INV_ID};
    char Code[251] = {};
    char Description[251] = {};
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
};

class BRItemClass
    : public BRNotedRecord<BRItemClass, BRTypedObject<BRItemClass, BRRecordTemplate<BRItemClassStruct>>> {
public:
    static constexpr char OBJECT_NAME[] = "ItemClass";
    static constexpr const char* TABLE_NAME = "M_ITEMCLASS";
    static constexpr int OBJECT_TYPE_ID = 38;
    static constexpr int TABLE_ID = 24;
    // The type's name in error hints and the object log.
    static constexpr int MSG_TYPE_NAME = 270010;
    static constexpr int MSG_ID_CHANGED = 100009;
    static constexpr int MSG_ITEM_NOT_FOUND = 100031;

    BRItemClass();

    const SQLNullableLong& GetID() const override { return Current().ItemClassID; }
    void SetID(const SQLNullableLong& prmID) override { Current().ItemClassID = prmID; }
    int GetTableId() const override { return TABLE_ID; }
    static const BRColumns<BRItemClass> COLUMNS;
    void InitAttributes() override;

    void InternalPostValidation() override;
    void AfterPost() override;
    // The class's items are kept, without a class.
    void BeforeDelete() override;
    // A new class under the new code with this class's description, posted
    // with its own rules; its note and items stay here.
    bool DatabaseDuplicate(const char* prmNewCodeP, SQLNullableLong& prmNewID) override;
    void SetErrorHint() override;
    void GetObjectInfoToLog(MCString& prmText) override;

    void SetCreationDate(const MCDateTime* prmDateP) override { Current().CreationDate = prmDateP->Value(); }
    std::time_t* GetCreationDateP() override { return &Current().CreationDate; }
    std::time_t* GetModificationDateP() override { return &Current().ModificationDate; }

private:
    // The item posted with its new class, without its validations.
    static void PostWithClass(BRItem& prmItem, const SQLNullableLong& prmClassID);

    BRVectorMgr<BRItem> itsItemList;
};

#endif
