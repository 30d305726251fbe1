// An object with one field of each kind that conditions compare, for the
// parser and the evaluation in memory. Not registered and bound to no table.
#ifndef CONDITIONPROBE_H
#define CONDITIONPROBE_H

#include "BRAPIObj.h"
#include "SQLBoundValues.h"

#include <ctime>

class ConditionProbe : public BRAPIObj {
public:
    static constexpr int CODE_LENGTH = 301;

    static MCEnvelope<BRAPIObj> Create() { return MCEnvelope<BRAPIObj>(new ConditionProbe()); }
    static ConditionProbe& Of(const MCEnvelope<BRAPIObj>& prmObjectE)
    {
        return *static_cast<ConditionProbe*>(prmObjectE.GetPtr());
    }

    const SQLNullableLong& GetID() const override { return itsID; }
    MCString GetObjectName() const override { return "ConditionProbe"; }
    const BRObjectType& GetObjectType() const override;
    void BuildFieldMap(BRFieldMap& prmMap) override;
    void ResetAttributes() override {}

    SQLNullableLong itsID;
    char itsCode[CODE_LENGTH] = {};
    std::int32_t itsQty = 0;
    std::int32_t itsTotal = 0;
    std::uint32_t itsCount = 0;
    double itsPrice = 0.0;
    double itsAmount = 0.0;
    std::time_t itsDueDate = 0;
    SQLNullableLong itsParentID;
    std::int32_t itsFlag = 0;
    SQLIntWithIndicator itsLevel;
    std::int32_t itsDay = 0;
};

#endif
