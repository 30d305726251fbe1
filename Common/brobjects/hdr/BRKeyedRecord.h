// What the business classes whose record holds its ID and the creation and
// modification dates share: the ID is the record's member that the class
// names as ID_FIELD, the table id is the class's TABLE_ID, a new object is the
// record's defaults without ID, a whole clone copies the record at once, and
// a duplicate repeats what its column table does not mark NOT_COPIED:
//   class BRSupplier : public BRKeyedRecord<BRSupplier, BRSupplierStruct> { ... };
#ifndef BRKEYEDRECORD_H
#define BRKEYEDRECORD_H

#include "BRErrObj.h"
#include "BRMemo.h"
#include "BRRecordTemplate.h"
#include "BRTypedObject.h"
#include "MCOREdebug.h"
#include "MCOREstring.h"

#include <cstddef>
#include <cstring>
#include <ctime>
#include <string>

template <class T, class S>
class BRKeyedRecord : public BRTypedObject<T, BRRecordTemplate<S>> {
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

    // The code rule of a class known by the Code of its record, in two steps
    // that a class's own rules may stand between: a stored object keeps its
    // ID (the class's MSG_ID_CHANGED), and the code is neither missing nor
    // badly formed nor, unless the class checks it otherwise, taken.
    void RefuseChangedID()
    {
        if (IsIDChanged())
            this->ThrowErr(BRErrObj::RULE_VIOLATION, T::MSG_ID_CHANGED);
    }
    void ValidateOwnCode(bool prmCheckUnique = true)
    {
        this->ValidateCode((std::string(T::TABLE_NAME) + ".CODE").c_str(), Record().Code, prmCheckUnique, true);
    }
    void ValidateCodeRule()
    {
        RefuseChangedID();
        ValidateOwnCode();
    }

    // A new object of T to duplicate this one under the new code (given,
    // cut to the code's width), in the record's code member.
    template <std::size_t N>
    MCEnvelope<T> NewDuplicate(const char* prmNewCodeP, char (S::*prmCodeP)[N])
    {
        MCASSERT(prmNewCodeP != nullptr);
        MCASSERT(std::strlen(prmNewCodeP) > 0);
        const MCEnvelope<T> theCopyE(T::Create(this->GetDBConnect()));
        MCASSERT(!theCopyE.IsNull());
        MCStrNCopy(theCopyE->Record().*prmCodeP, prmNewCodeP, N - 1);
        return theCopyE;
    }

    // This object saved again under the new code, in the record's code
    // member: what the column table has a duplicate repeat, the note's text
    // included, then what prmAddBeyond puts into the copy (the class's lists),
    // posted with prmPostFlags.
    template <std::size_t N, class F = void (*)(T&)>
    bool DuplicateByColumns(const char* prmNewCodeP, SQLNullableLong& prmNewID, char (S::*prmCodeP)[N],
                            F prmAddBeyond = [](T&) {}, int prmPostFlags = 0)
    {
        const MCEnvelope<T> theCopyE = NewDuplicate(prmNewCodeP, prmCodeP);
        T& theCopy = *theCopyE.GetPtr();
        CopyColumnsInto(theCopy, Record().*prmCodeP);
        prmAddBeyond(theCopy);
        return this->PostDuplicate(theCopy, prmNewID, prmPostFlags);
    }

    // This object saved again as a new row, for a class without a code of its
    // own (an order's line): what the column table has a duplicate repeat.
    bool DuplicateByColumns(SQLNullableLong& prmNewID)
    {
        const MCEnvelope<T> theCopyE(T::Create(this->GetDBConnect()));
        MCASSERT(!theCopyE.IsNull());
        T& theCopy = *theCopyE.GetPtr();
        CopyColumnsInto(theCopy, nullptr);
        return this->PostDuplicate(theCopy, prmNewID);
    }

private:
    // The copy keeps its own code (at prmCodeP of this record, if any) and dates.
    void CopyColumnsInto(T& prmCopy, const void* prmCodeP)
    {
        DatabaseConnection* theConnectionP = this->GetDBConnect();
        T::COLUMNS.CopyForDuplicate(static_cast<T&>(*this), prmCopy, {prmCodeP, GetCreationDateP(), GetModificationDateP()},
                                    [theConnectionP](BRMemo& prmFrom, BRMemo& prmTo) {
                                        prmFrom.Load(theConnectionP);
                                        prmTo.SetText(prmFrom.GetText(), theConnectionP);
                                    });
    }
};

#endif
