// The status codes of an MO (M_MO.MOSTATUS) and of an MO step
// (M_MOSTEP.MOSTEPSTATUS). The numbers are stored and clients read them, so
// they never change. Here, below every subsystem, because the process, the
// orders, the schedule and the exports read them as well as the MOs.
#ifndef MOSTATUSCODES_H
#define MOSTATUSCODES_H

#include <cstdint>

// An MO's status, derived from its steps': 0 to 3 and 10 not started, 4 to 8
// in process, 9 completed.
enum MOStatusCode : std::int32_t {
    MO_NOT_STARTED = 0,
    // Steps not started beside steps released or scheduled.
    MO_PARTLY_RELEASED = 1,
    MO_RELEASED = 2,
    MO_SCHEDULED = 3,
    MO_STARTED = 4,
    // Started steps beside steps not started yet.
    MO_PARTLY_STARTED = 5,
    MO_INTERRUPTED = 6,
    // In process with no step being worked on: a completed MO reopened.
    MO_IDLE = 7,
    // A mix of the in-process statuses that none of the others names.
    MO_MIXED = 8,
    MO_COMPLETED = 9,
    // Made by a recommendation and not confirmed yet; an MO puts its linked
    // MOs on hold with it.
    MO_ON_HOLD = 10,
};
constexpr std::int32_t MO_STATUS_COUNT = 11;

// An MO step's status: 0, 1, 2 and 7 not started, 3 to 5 in process, 6
// completed; MOS_INV before a status is given.
enum MOStepStatusCode : std::int32_t {
    MOS_INV = -1,
    MOS_NOT_STARTED = 0,
    MOS_RELEASED = 1,
    MOS_SCHEDULED = 2,
    MOS_STARTED = 3,
    MOS_INTERRUPTED = 4,
    // In process with nothing being done on it: reopened, or left by the
    // resources that reported on it.
    MOS_IDLE = 5,
    MOS_COMPLETED = 6,
    // A step of an MO on hold.
    MOS_ON_HOLD = 7,
};
constexpr std::int32_t MOS_STATUS_COUNT = 8;

#endif
