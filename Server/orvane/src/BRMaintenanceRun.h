// What the purges and the transaction compression share: one run in client
// context 3, its date, its slice commits and its error text for the caller.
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
    static constexpr int MSG_REVERSED_RANGE = 260001;
    static constexpr int MSG_UNEXPECTED_FAILURE = 260002;

    // The caller's counters and error buffer were checked; the client context
    // becomes 3 until the run ends, and then goes back to the one found.
    explicit BRMaintenanceRun(char* prmErrorBufferP);
    ~BRMaintenanceRun();
    BRMaintenanceRun(const BRMaintenanceRun&) = delete;
    BRMaintenanceRun& operator=(const BRMaintenanceRun&) = delete;

    // A from date after the to date: the text of 260001 into the buffer.
    static bool IsReversedRange(std::time_t prmFrom, std::time_t prmTo, char* prmErrorBufferP);
    // No open session named by UseAPIDBSession: the text of 260003 into the
    // buffer. A run works on that session alone, never on another.
    static bool LacksSession(char* prmErrorBufferP);
    // Stored dates lie after the zero date (unset) and within what a date
    // holds: a bound beyond them becomes the nearest one, selecting the same
    // rows, so that "from the beginning" or a far end never fails the run.
    static std::time_t WithinStoredDates(std::time_t prmDate);
    // The three counters' checks of every run.
    static void RequireArguments(const char* prmErrorBufferP, const int* prmProcessedP, const int* prmToProcessP);
    // One more on the caller's count of what the run worked on: a count that
    // a caller started at the largest int stays there instead of overflowing.
    static void CountOne(int* prmProcessedP);

    DatabaseConnection* Session() const;
    const MCDateTime& RunDate() const { return itsRunDate; }
    // The rows written after the commit carry the date of those before it.
    // True when the slice is durable: false inside a client's transaction,
    // which the run's scope joins.
    bool CommitSlice(DBTransaction& prmScope) const;
    // The step; when it fails, the failure's text into the buffer, the scope
    // rolled back and false.
    bool Guard(DBTransaction& prmScope, const std::function<void()>& prmStep);
    // The run's work; a failure outside its slices (the counts, the reads)
    // gives its text in the buffer and false, as a failure inside them does.
    bool Reporting(const std::function<bool()>& prmWork);
    // The failure's text into the buffer; false.
    bool Fail(const char* prmTextP);

private:
    // The text of the exception being handled into the buffer.
    void FailOnCurrentException();

    char* itsErrorBufferP;
    int itsFoundContext;
    MCDateTime itsRunDate;
};

#endif
