// A calendar (M_CALENDAR): when a resource can work. Its work shifts are the
// vector field WorkShiftList, each with its absolute working periods; a save
// checks that shifts, and the periods of a changed shift, do not overlap, and
// writes the shifts with the span of their periods. A resource names its
// calendar; a calendar named by one is never deleted. What its delete does to
// resources, shifts and periods their column rows declare.
#ifndef BRCALENDAR_H
#define BRCALENDAR_H

#include "BRKeyedRecord.h"
#include "BRNotedRecord.h"
#include "BRVectorMgr.h"
#include "WorkShift.h"

#include <cstdint>
#include <ctime>

struct BRCalendarStruct {
    SQLNullableLong CalendarID;
    std::int32_t Section = 0;
    char Code[251] = {};
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
};

class BRCalendar : public BRNotedRecord<BRCalendar, BRKeyedRecord<BRCalendar, BRCalendarStruct>> {
public:
    static constexpr char OBJECT_NAME[] = "Calendar";
    static constexpr const char* TABLE_NAME = "M_CALENDAR";
    static constexpr int OBJECT_TYPE_ID = 18;
    static constexpr SQLNullableLong BRCalendarStruct::*ID_FIELD = &BRCalendarStruct::CalendarID;
    static constexpr int TABLE_ID = 12;
    // The type's name in error hints and the object log.
    static constexpr int MSG_OBJECT_TYPE = 270002;
    static constexpr int MSG_ID_CHANGED = 100009;
    static constexpr int MSG_NEGATIVE_SECTION = 224001;
    static constexpr int MSG_USED_BY_RESOURCE = 224005;
    static constexpr int MSG_PERIODS_OVERLAP = 224012;
    static constexpr int MSG_SHIFTS_OVERLAP = 224013;
    static constexpr int MSG_SHIFT_WITHOUT_PERIODS = 224014;
    static constexpr int MSG_PERIOD_AT_ZERO_DATE = 224015;

    BRCalendar();

    static const BRColumns<BRCalendar> COLUMNS;
    void InitAttributes() override;

    void InternalPostValidation() override;
    void AfterPost() override;
    // A copy under the new code with copies of every shift and period.
    bool DatabaseDuplicate(const char* prmNewCodeP, SQLNullableLong& prmNewID) override;
    void SetErrorHint() override;
    void GetObjectInfoToLog(MCString& prmText) override;

    // The seconds from start to end less the gaps between the calendar's
    // periods that start or end within them; INV_ID: no calendar, the plain
    // difference. Reads only, on this object's session.
    std::int32_t GetCalendarDuration(const SQLNullableLong& prmCalendarID, const std::time_t& prmStartDate,
                                     const std::time_t& prmEndDate);

private:
    void ValidateWorkShifts();
    void RefuseZeroDates(WorkShift& prmShift);
    void DeleteRemovedWorkShifts();
    void PostNewWorkShifts();
    void PostWorkShifts();
    // The shift's span from its periods, then its periods as new rows under its ID.
    void SetSpanFromPeriods(WorkShift& prmShift);
    void PostPeriods(WorkShift& prmShift, const SQLNullableLong& prmWorkShiftID);

    BRVectorMgr<WorkShift> itsWorkShiftList;
};

#endif
