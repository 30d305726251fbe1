// A work shift of a calendar (M_WORKSHIFT): its working periods, the vector
// field PeriodList. The shift's StartDate and EndDate are never set by a
// client: the calendar stores the span of the periods when it writes the
// shift. A generic table object with an ID of its own.
#ifndef WORKSHIFT_H
#define WORKSHIFT_H

#include "BRTypedObject.h"
#include "BRVectorMgr.h"
#include "Period.h"
#include "SQLNullableLong.h"

#include <ctime>
#include <vector>

class WorkShift : public BRTypedObject<WorkShift> {
public:
    static constexpr char OBJECT_NAME[] = "WorkShift";
    static constexpr const char* TABLE_NAME = "M_WORKSHIFT";
    static constexpr int OBJECT_TYPE_ID = 105;

    const SQLNullableLong& GetID() const override { return itsWorkShiftID; }
    bool IsIDBased() const override { return true; }
    static const BRColumns<WorkShift> COLUMNS;

    void SetCalendarID(const SQLNullableLong& prmCalendarID) { itsCalendarID = prmCalendarID; }
    // The span as the calendar's rules see it: of the periods while the shift
    // is changed (the zero date without periods), else as stored.
    std::time_t GetStartDate();
    std::time_t GetEndDate();
    void SetSpan(std::time_t prmStartDate, std::time_t prmEndDate);
    // Whether the periods, by start date, each start at or after the end of the one before.
    bool ArePeriodsValid();
    // The periods as they stand, the list loaded first.
    std::vector<MCEnvelope<Period>> Periods();

private:
    std::vector<MCEnvelope<Period>> PeriodsByStart();

    SQLNullableLong itsWorkShiftID{INV_ID};
    SQLNullableLong itsCalendarID{INV_ID};
    std::time_t itsStartDate = 0;
    std::time_t itsEndDate = 0;
    BRVectorMgr<Period> itsPeriodList;
};

#endif
