// Where a bound value lives in the caller's memory: its bytes and, for the
// values that carry one, their own null indicator. Parameters, result columns
// and their arrays all find their values here.
#ifndef SQLVALUESLOT_H
#define SQLVALUESLOT_H

#include "SQLBoundValues.h"

// The width of a 32-bit value in its slot.
inline constexpr std::int32_t SQL_WORD_WIDTH = 4;

struct SQLValueSlot {
    void* itsDataP = nullptr;
    std::int32_t itsWidth = 0;
    SQLIndicator* itsIndicatorP = nullptr;
};

// prmSize: the buffer size of a text or binary value. A time_t has no slot of
// its own: it travels through a date.
SQLValueSlot SQLSlotOf(SQLBoundType prmType, void* prmDataP, std::int32_t prmSize);
// A time_t parameter: the slot of its internal date.
SQLValueSlot SQLSlotOfParameter(const SQLBindVariable& prmParameter);

#endif
