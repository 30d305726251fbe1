// What the keyed records that are known by a unique Code and carry a note,
// with no further rule of their post, share: a new or reset object has no
// note, a whole clone carries it, the post refuses a changed ID (the class's
// MSG_ID_CHANGED) and a code that is missing, badly formed or taken, and an
// emptied note gives its row up after the post:
//   class BRSupplier : public BRNotedCodeRecord<BRSupplier, BRKeyedRecord<BRSupplier, BRSupplierStruct>> { ... };
#ifndef BRNOTEDCODERECORD_H
#define BRNOTEDCODERECORD_H

#include "BRErrObj.h"
#include "BRNotedRecord.h"

#include <string>

template <class T, class Base>
class BRNotedCodeRecord : public BRNotedRecord<T, Base> {
public:
    void InitAttributes() override
    {
        Base::InitAttributes();
        this->ResetNote();
    }

    void GenericClone(MCEnvelope<BRAPIObj>& prmOutE, bool prmCopyAll, const MCEnvelope<BRAPIObj>& prmExistingE,
                      bool prmNoVectors) override
    {
        Base::GenericClone(prmOutE, prmCopyAll, prmExistingE, prmNoVectors);
        if (prmCopyAll && prmNoVectors && !prmOutE.IsNull())
            this->CarryNoteInto(static_cast<T&>(*prmOutE.GetPtr()));
    }

    void InternalPostValidation() override
    {
        this->SetErrorHint();
        if (this->IsIDChanged())
            this->ThrowErr(BRErrObj::RULE_VIOLATION, T::MSG_ID_CHANGED);
        this->ValidateCode((std::string(T::TABLE_NAME) + ".CODE").c_str(), this->Record().Code, true, true);
        this->ClearPendingErrorHint();
    }

    void AfterPost() override { this->DeleteEmptiedNote(); }
};

#endif
