// What the keyed records whose record also holds a Code and a Description
// share: the object log names the object by its code and description, the
// error hint by the text of the class's MSG_OBJECT_TYPE and its code:
//   class BRUOM : public BRCodedRecord<BRUOM, BRUOMStruct> { ... };
#ifndef BRCODEDRECORD_H
#define BRCODEDRECORD_H

#include "BRKeyedRecord.h"
#include "BRSharedRules.h"

template <class T, class S>
class BRCodedRecord : public BRKeyedRecord<T, S> {
public:
    void GetObjectInfoToLog(MCString& prmText) override
    {
        prmText = CodeWithDescription(this->Record().Code, this->Record().Description);
    }
    void SetErrorHint() override { BRDBBaseObj::FormatErrorHint(T::MSG_OBJECT_TYPE, "%s", this->Record().Code); }
};

#endif
