// A working period of a work shift (M_PERIOD): an absolute interval from a
// start to an end date-time. A generic table object without an ID of its own:
// a row is named by its shift and its dates, and the calendar writes its rows.
#ifndef PERIOD_H
#define PERIOD_H

#include "BRKeylessObject.h"
#include "SQLNullableLong.h"

#include <ctime>

class Period : public BRKeylessObject<Period> {
public:
    static constexpr char OBJECT_NAME[] = "Period";
    static constexpr const char* TABLE_NAME = "M_PERIOD";
    static constexpr int OBJECT_TYPE_ID = 66;

    static const BRColumns<Period> COLUMNS;

    void SetWorkShiftID(const SQLNullableLong& prmWorkShiftID) { itsWorkShiftID = prmWorkShiftID; }
    std::time_t GetStartDate() const { return itsStartDate; }
    void SetStartDate(std::time_t prmDate) { itsStartDate = prmDate; }
    std::time_t GetEndDate() const { return itsEndDate; }
    void SetEndDate(std::time_t prmDate) { itsEndDate = prmDate; }

private:
    SQLNullableLong itsWorkShiftID{INV_ID};
    std::time_t itsStartDate = 0;
    std::time_t itsEndDate = 0;
};

#endif
