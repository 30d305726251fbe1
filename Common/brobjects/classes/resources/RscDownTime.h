// A down time of a resource (M_RSCDOWNTIME): an interval in which the resource
// works at a reduced efficiency, with an optional note. A generic table object
// without an ID of its own; the resource reads, checks and writes its down
// times as its list DownTimeList.
#ifndef RSCDOWNTIME_H
#define RSCDOWNTIME_H

#include "BRMemo.h"
#include "BRKeylessObject.h"
#include "SQLNullableLong.h"

#include <ctime>

class RscDownTime : public BRKeylessObject<RscDownTime> {
public:
    static constexpr char OBJECT_NAME[] = "RscDownTime";
    static constexpr const char* TABLE_NAME = "M_RSCDOWNTIME";
    static constexpr int OBJECT_TYPE_ID = 73;

    static const BRColumns<RscDownTime> COLUMNS;

    const SQLNullableLong& GetResourceID() const { return itsResourceID; }
    void SetResourceID(const SQLNullableLong& prmID) { itsResourceID = prmID; }
    double GetEfficiency() const { return itsEfficiency; }
    void SetEfficiency(double prmEfficiency) { itsEfficiency = prmEfficiency; }
    std::time_t GetStartDate() const { return itsStartDate; }
    std::time_t GetEndDate() const { return itsEndDate; }
    void SetSpan(std::time_t prmStart, std::time_t prmEnd)
    {
        itsStartDate = prmStart;
        itsEndDate = prmEnd;
    }
    BRMemo& Note() { return itsNote; }

private:
    SQLNullableLong itsResourceID{INV_ID};
    double itsEfficiency = 0.0;
    std::time_t itsStartDate = 0;
    std::time_t itsEndDate = 0;
    BRMemo itsNote;
};

#endif
