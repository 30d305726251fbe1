// A follow-up row (M_RSCMOSTEP): a resource at an MO step since a date. A
// generic table object without an ID of its own.
#ifndef RSCMOSTEP_H
#define RSCMOSTEP_H

#include "BRKeylessObject.h"
#include "SQLNullableLong.h"

#include <ctime>

class RscMOStep : public BRKeylessObject<RscMOStep> {
public:
    static constexpr char OBJECT_NAME[] = "RscMOStep";
    static constexpr const char* TABLE_NAME = "M_RSCMOSTEP";
    static constexpr int OBJECT_TYPE_ID = 75;

    static const BRColumns<RscMOStep> COLUMNS;

    const SQLNullableLong& GetMOStepID() const { return itsMOStepID; }
    void SetMOStepID(const SQLNullableLong& prmID) { itsMOStepID = prmID; }
    const SQLNullableLong& GetResourceID() const { return itsResourceID; }
    void SetResourceID(const SQLNullableLong& prmID) { itsResourceID = prmID; }
    std::time_t GetFollowupDate() const { return itsFollowupDate; }
    void SetFollowupDate(std::time_t prmDate) { itsFollowupDate = prmDate; }

private:
    SQLNullableLong itsMOStepID{INV_ID};
    SQLNullableLong itsResourceID{INV_ID};
    std::time_t itsFollowupDate = 0;
};

#endif
