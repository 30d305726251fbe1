// What the business classes whose record holds an ID, a Code, a Description
// and the creation and modification dates share: the ID is the record's member
// that the class names as ID_FIELD, the object log names the object by its code
// and description, the error hint by the text of the class's MSG_OBJECT_TYPE
// and its code, and a whole clone copies the record at once:
//   class BRUOM : public BRCodedRecord<BRUOM, BRUOMStruct> { ... };
#ifndef BRCODEDRECORD_H
#define BRCODEDRECORD_H

#include "BRRecordTemplate.h"
#include "BRSharedRules.h"
#include "BRTypedObject.h"

#include <ctime>

template <class T, class S>
class BRCodedRecord : public BRTypedObject<T, BRRecordTemplate<S>> {
public:
    const SQLNullableLong& GetID() const override { return Record().*T::ID_FIELD; }
    void SetID(const SQLNullableLong& prmID) override { Record().*T::ID_FIELD = prmID; }
    int GetTableId() const override { return T::TABLE_ID; }
    S& Record() { return this->Current(); }
    const S& Record() const { return this->Current(); }

    void SetCreationDate(const MCDateTime* prmDateP) override
    {
        Record().CreationDate = prmDateP != nullptr ? prmDateP->Value() : 0;
    }
    std::time_t* GetCreationDateP() override { return &Record().CreationDate; }
    std::time_t* GetModificationDateP() override { return &Record().ModificationDate; }
    void GetObjectInfoToLog(MCString& prmText) override
    {
        prmText = CodeWithDescription(Record().Code, Record().Description);
    }
    void SetErrorHint() override { BRDBBaseObj::SetPendingErrorHint(T::MSG_OBJECT_TYPE, Record().Code); }

    void InitAttributes() override
    {
        BRRecordTemplate<S>::InitAttributes();
        SetID(SQLNullableLong(INV_ID));
        SetCreationDate(nullptr);
    }

    void GenericClone(MCEnvelope<BRAPIObj>& prmOutE, bool prmCopyAll, const MCEnvelope<BRAPIObj>& prmExistingE,
                      bool prmNoVectors) override
    {
        if (!this->CloneWholeRecord(prmOutE, prmCopyAll, prmExistingE, prmNoVectors))
            BRAPIObj::GenericClone(prmOutE, prmCopyAll, prmExistingE, prmNoVectors);
    }

protected:
    // The record as last loaded or posted; null for an object never stored.
    const S* Saved() { return static_cast<const S*>(this->GetOldStruct()); }
    // Whether an object already stored has had its ID changed.
    bool IsIDChanged()
    {
        const S* theSavedP = Saved();
        return theSavedP != nullptr && !(theSavedP->*T::ID_FIELD == GetID());
    }
};

#endif
