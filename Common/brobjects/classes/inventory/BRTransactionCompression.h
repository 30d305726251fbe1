// Transaction compression: in a range of transaction dates, each group of
// finished transactions of the same item, type and order links becomes one
// transaction of their summed quantity, and the rows it replaces go through
// the business delete, in slices of 100 groups committed as the run goes.
#ifndef BRTRANSACTIONCOMPRESSION_H
#define BRTRANSACTIONCOMPRESSION_H

#include <ctime>

class BRMaintenanceRun;

class BRTransactionCompression {
public:
    // The reference that a transaction of a group's sum carries.
    static constexpr int MSG_COMPRESSED_REFERENCE = 260024;

    // The range's groups compressed on the run's session, with system
    // parameter 57 at 0 meanwhile. prmToProcess becomes the number of
    // groups, prmProcessed counts each one worked on. False when the run
    // failed, its text kept by the run.
    static bool Run(BRMaintenanceRun& prmRun, std::time_t prmFrom, std::time_t prmTo, int* prmProcessed,
                    int* prmToProcess);
};

#endif
