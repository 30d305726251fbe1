// What the keyed records that are known by a unique Code and carry a note,
// with no further rule of their post, share: a new or reset object has no
// note, the post refuses a changed ID (the class's
// MSG_ID_CHANGED) and a code that is missing, badly formed or taken, and an
// emptied note gives its row up after the post:
//   class BRSupplier : public BRNotedCodeRecord<BRSupplier, BRKeyedRecord<BRSupplier, BRSupplierStruct>> { ... };
#ifndef BRNOTEDCODERECORD_H
#define BRNOTEDCODERECORD_H

#include "BRErrorHintScope.h"
#include "BRNotedRecord.h"

template <class T, class Base>
class BRNotedCodeRecord : public BRNotedRecord<T, Base> {
public:
    void InitAttributes() override
    {
        Base::InitAttributes();
        this->ResetNote();
    }

    void InternalPostValidation() override
    {
        const BRErrorHintScope theHint(*this);
        this->ValidateCodeRule();
    }

    void AfterPost() override { this->DeleteEmptiedNote(); }
};

#endif
