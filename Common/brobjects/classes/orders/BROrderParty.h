// What the parties of the orders (customers, suppliers) share: a keyed record
// known by a unique Code, with a name, a contact, its title, an address and a
// note. Its log text is the code and the name; its duplicate is a new party
// under a new code with the same details and a note of its own, without the
// orders and cross references of this one:
//   class BRSupplier : public BROrderParty<BRSupplier, BRSupplierStruct> { ... };
#ifndef BRORDERPARTY_H
#define BRORDERPARTY_H

#include "BRKeyedRecord.h"
#include "BRNotedCodeRecord.h"
#include "BRSharedRules.h"

template <class T, class S>
class BROrderParty : public BRNotedCodeRecord<T, BRKeyedRecord<T, S>> {
public:
    bool DatabaseDuplicate(const char* prmNewCodeP, SQLNullableLong& prmNewID) override
    {
        return this->DuplicateByColumns(prmNewCodeP, prmNewID, &S::Code);
    }

    void GetObjectInfoToLog(MCString& prmText) override
    {
        prmText = CodeWithDescription(this->Record().Code, this->Record().Name);
    }
};

#endif
