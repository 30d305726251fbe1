// What the purges and the transaction compression share: one run on a
// session in client context 3, its date, its slice commits and the text of
// its failure.
#ifndef BRMAINTENANCERUN_H
#define BRMAINTENANCERUN_H

#include "DBTransaction.h"
#include "MCOREdatetime.h"
#include "MCOREstring.h"

#include <ctime>
#include <functional>

class DatabaseConnection;

class BRMaintenanceRun {
public:
    static constexpr int MSG_UNEXPECTED_FAILURE = 260002;

    // The client context becomes 3 until the run ends, and then goes back to
    // the one found. A run works on prmSessionP alone, never on another.
    explicit BRMaintenanceRun(DatabaseConnection* prmSessionP);
    ~BRMaintenanceRun();
    BRMaintenanceRun(const BRMaintenanceRun&) = delete;
    BRMaintenanceRun& operator=(const BRMaintenanceRun&) = delete;

    // Stored dates lie after the zero date (unset) and within what a date
    // holds: a bound beyond them becomes the nearest one, selecting the same
    // rows, so that "from the beginning" or a far end never fails the run.
    static std::time_t WithinStoredDates(std::time_t prmDate);
    // One more on the caller's count of what the run worked on: a count that
    // a caller started at the largest int stays there instead of overflowing.
    static void CountOne(int* prmProcessedP);

    DatabaseConnection* Session() const { return itsSessionP; }
    const MCDateTime& RunDate() const { return itsRunDate; }
    // The rows written after the commit carry the date of those before it.
    // True when the slice is durable: false inside a client's transaction,
    // which the run's scope joins.
    bool CommitSlice(DBTransaction& prmScope) const;
    // The step; when it fails, the failure's text kept, the scope rolled back
    // and false.
    bool Guard(DBTransaction& prmScope, const std::function<void()>& prmStep);
    // The run's work; a failure outside its slices (the counts, the reads)
    // keeps its text and gives false, as a failure inside them does.
    bool Reporting(const std::function<bool()>& prmWork);
    // The failure's text kept; false.
    bool Fail(const char* prmTextP);
    // Whether the run failed, and the text of its last failure, for the caller.
    bool HasFailed() const { return itsHasFailed; }
    const MCString& FailureText() const { return itsFailureText; }

private:
    // The text of the exception being handled kept.
    void FailOnCurrentException();

    DatabaseConnection* itsSessionP;
    int itsFoundContext;
    MCDateTime itsRunDate;
    bool itsHasFailed = false;
    MCString itsFailureText;
};

#endif
