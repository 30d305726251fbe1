// What the test business types share: their record is a BRRecordTemplate whose
// first member is the ID, and the object log names them by their code.
#ifndef TESTBUSINESSTYPE_H
#define TESTBUSINESSTYPE_H

#include "BRRecordTemplate.h"
#include "BRTypedObject.h"

#include <type_traits>

template <class T, class S>
class TestBusinessType : public BRTypedObject<T, BRRecordTemplate<S>> {
    static_assert(std::is_standard_layout_v<S>, "the ID is read as the record's first member");

public:
    const SQLNullableLong& GetID() const override { return *reinterpret_cast<const SQLNullableLong*>(&Record()); }
    void SetID(const SQLNullableLong& prmID) override { *reinterpret_cast<SQLNullableLong*>(&Record()) = prmID; }
    void GetObjectInfoToLog(MCString& prmText) override { prmText = Record().Code; }
    void SetCreationDate(const MCDateTime*) override {}
    std::time_t* GetCreationDateP() override { return nullptr; }
    std::time_t* GetModificationDateP() override { return nullptr; }

    S& Record() { return this->Current(); }
    const S& Record() const { return this->Current(); }
};

#endif
