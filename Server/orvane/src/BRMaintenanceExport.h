// What the purge and compression exports do around their operation: the
// checks of the caller's arguments and session, the run on the remembered
// session, and the text of a failure into the caller's buffer.
#ifndef BRMAINTENANCEEXPORT_H
#define BRMAINTENANCEEXPORT_H

#include <ctime>

class BRMaintenanceRun;

class BRMaintenanceExport {
public:
    static constexpr int MSG_REVERSED_RANGE = 260001;

    // A maintenance operation over the range of dates, counting on the
    // caller's counters; false when it failed, its text kept by the run.
    using Operation = bool (*)(BRMaintenanceRun& prmRun, std::time_t prmFrom, std::time_t prmTo, int* prmProcessed,
                               int* prmToProcess);

    // The counters and the buffer are required; a from date after the to
    // date gives the text of 260001, no open session named by
    // UseAPIDBSession the text of 260003, a named session being closed that
    // of 100141, and none of them runs the operation.
    static bool Run(Operation prmOperation, std::time_t prmFrom, std::time_t prmTo, char* prmErrorMsg,
                    int* prmProcessed, int* prmToProcess);
};

#endif
