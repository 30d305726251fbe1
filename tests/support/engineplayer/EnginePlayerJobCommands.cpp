// What the engine does with the jobs that clients write into its monitor
// tables: it takes one (its status leaves 0), reports progress in the job row
// and messages about it, finishes or fails it, and heeds a stop request. The
// job taken last is the current job of the later commands. Nothing is
// committed but by the commit command, so that a client sees a job taken
// together with what the engine wrote about it.
#include "BREngineStopKinds.h"
#include "DatabaseConnection.h"
#include "EnginePlayerCommands.h"
#include "MCOREstring.h"
#include "SQLInsertStatement.h"
#include "SQLSelectStatement.h"
#include "SQLStatement.h"
#include "SQLTextBuilders.h"
#include "SQLUpdateStatement.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {
constexpr auto POLL_PAUSE = std::chrono::milliseconds(20);
constexpr auto PATIENCE = std::chrono::seconds(10);

struct CurrentJob {
    const char* itsTableP = nullptr;
    std::string itsIDColumn;
    std::int32_t itsID = -1;
};

CurrentJob theJob;

// "M_SCHMONITOR" names its jobs by SCHMONITORID, in its own rows and in M_MSGMONITOR.
std::string IDColumnOf(const char* prmTableP)
{
    return std::string(prmTableP + 2) + "ID";
}

MCString Column(const std::string& prmTable, const std::string& prmColumn)
{
    return MCString((prmTable + "." + prmColumn).c_str());
}

int Number(const std::vector<std::string>& prmWords, std::size_t prmPosition)
{
    if (prmWords.size() <= prmPosition)
        throw std::runtime_error("a number is missing");
    char* theEndP = nullptr;
    const long theValue = std::strtol(prmWords[prmPosition].c_str(), &theEndP, 10);
    if (*theEndP != '\0')
        throw std::runtime_error("not a number: " + prmWords[prmPosition]);
    return static_cast<int>(theValue);
}

const CurrentJob& Current()
{
    if (theJob.itsTableP == nullptr)
        throw std::runtime_error("no job taken");
    return theJob;
}

void AppendJobCondition(SQLStatement& prmStatement, const CurrentJob& prmJob, const std::string& prmTable)
{
    SQLAppendString(prmStatement.GetWhereText(), Column(prmTable, prmJob.itsIDColumn) + " = ");
    SQLAppendLong(prmStatement.GetWhereText(), prmJob.itsID);
}

// The oldest job of the table that no engine took; -1 when there is none. A
// fresh transaction first, so that the read sees the clients' last commits.
std::int32_t OldestOpenJob(DatabaseConnection& prmConnection, const char* prmTableP)
{
    prmConnection.Commit();
    const std::string theTable(prmTableP);
    const MCString theStatus = Column(theTable, "JOBSTATUS");
    const MCString theID = Column(theTable, IDColumnOf(prmTableP));
    std::int32_t theJobID = -1;
    const std::int32_t theNone = -1;
    SQLSelectStatement theSelect(&prmConnection);
    theSelect.BindInt(theID.CStr(), &theJobID, &theNone);
    theSelect.AddTable(prmTableP);
    SQLAppendString(theSelect.GetWhereText(), MCString("(") + theStatus + " = 0 OR " + theStatus + " IS NULL)");
    theSelect.AppendOrderBy(MCString(" ORDER BY ") + theID);
    theSelect.Execute();
    theSelect.Fetch();
    return theJobID;
}

void WriteStatus(DatabaseConnection& prmConnection, const CurrentJob& prmJob, int prmStatus)
{
    SQLUpdateStatement theUpdate(&prmConnection);
    theUpdate.SetInt(Column(prmJob.itsTableP, "JOBSTATUS").CStr(), prmStatus);
    theUpdate.AddTable(prmJob.itsTableP);
    AppendJobCondition(theUpdate, prmJob, prmJob.itsTableP);
    theUpdate.Execute();
}

int ReadStatus(DatabaseConnection& prmConnection, const CurrentJob& prmJob)
{
    prmConnection.Commit();
    std::int32_t theStatus = 0;
    const std::int32_t theNull = 0;
    SQLSelectStatement theSelect(&prmConnection);
    theSelect.BindInt(Column(prmJob.itsTableP, "JOBSTATUS").CStr(), &theStatus, &theNull);
    theSelect.AddTable(prmJob.itsTableP);
    AppendJobCondition(theSelect, prmJob, prmJob.itsTableP);
    theSelect.Execute();
    theSelect.Fetch();
    return theStatus;
}

// take KIND STATUS: waits for a job of the kind and writes the status into it.
std::string TakeJob(DatabaseConnection& prmConnection, const std::vector<std::string>& prmWords)
{
    const char* theTableP = BREngineStopKindOf(EnginePlayerStopKind(prmWords, 0))->itsMonitorTableP;
    const int theStatus = Number(prmWords, 1);
    const auto theDeadline = std::chrono::steady_clock::now() + PATIENCE;
    std::int32_t theJobID = OldestOpenJob(prmConnection, theTableP);
    while (theJobID == -1) {
        if (std::chrono::steady_clock::now() >= theDeadline)
            throw std::runtime_error("no job came");
        std::this_thread::sleep_for(POLL_PAUSE);
        theJobID = OldestOpenJob(prmConnection, theTableP);
    }
    theJob = CurrentJob{theTableP, IDColumnOf(theTableP), theJobID};
    WriteStatus(prmConnection, theJob, theStatus);
    return "took " + std::to_string(theJobID);
}

// progress COLUMN VALUE: a progress column of the current job; NULL clears it.
std::string WriteProgress(DatabaseConnection& prmConnection, const std::vector<std::string>& prmWords)
{
    const CurrentJob& theCurrent = Current();
    if (prmWords.size() < 2)
        throw std::runtime_error("progress COLUMN VALUE");
    const MCString theColumn = Column(theCurrent.itsTableP, prmWords[0]);
    SQLUpdateStatement theUpdate(&prmConnection);
    if (prmWords[1] == "NULL")
        theUpdate.SetNull(theColumn.CStr());
    else
        theUpdate.SetDouble(theColumn.CStr(), std::strtod(prmWords[1].c_str(), nullptr));
    theUpdate.AddTable(theCurrent.itsTableP);
    AppendJobCondition(theUpdate, theCurrent, theCurrent.itsTableP);
    theUpdate.Execute();
    return "progress";
}

// message TYPE TEXT...: a message about the current job.
std::string WriteMessage(DatabaseConnection& prmConnection, const std::vector<std::string>& prmWords)
{
    const CurrentJob& theCurrent = Current();
    const int theType = Number(prmWords, 0);
    std::string theText;
    for (std::size_t i = 1; i < prmWords.size(); ++i)
        theText += (i > 1 ? " " : "") + prmWords[i];
    SQLInsertStatement theInsert(&prmConnection);
    theInsert.AddTable("M_MSGMONITOR");
    theInsert.SetLong(Column("M_MSGMONITOR", theCurrent.itsIDColumn).CStr(), theCurrent.itsID);
    theInsert.SetString("M_MSGMONITOR.MSGDESCRIPTION", theText.c_str());
    theInsert.SetInt("M_MSGMONITOR.MSGTYPE", theType);
    theInsert.Execute();
    return "message";
}

// jobstatus STATUS: the engine's own status of the current job (finished, failed).
std::string WriteJobStatus(DatabaseConnection& prmConnection, const std::vector<std::string>& prmWords)
{
    WriteStatus(prmConnection, Current(), Number(prmWords, 0));
    return "status";
}

std::string CommitWork(DatabaseConnection& prmConnection, const std::vector<std::string>&)
{
    prmConnection.Commit();
    return "committed";
}

// await STATUS: waits for a client to write the status into the current job.
std::string AwaitStatus(DatabaseConnection& prmConnection, const std::vector<std::string>& prmWords)
{
    const CurrentJob& theCurrent = Current();
    const int theExpected = Number(prmWords, 0);
    const auto theDeadline = std::chrono::steady_clock::now() + PATIENCE;
    int theStatus = ReadStatus(prmConnection, theCurrent);
    while (theStatus != theExpected) {
        if (std::chrono::steady_clock::now() >= theDeadline)
            throw std::runtime_error("the status stayed " + std::to_string(theStatus));
        std::this_thread::sleep_for(POLL_PAUSE);
        theStatus = ReadStatus(prmConnection, theCurrent);
    }
    return "status " + std::to_string(theStatus);
}

// hidejobs KIND: waits for a job of the kind, then renames the kind's monitor
// table away, so that every statement of a client on it fails; showjobs KIND
// renames it back.
std::string HideJobs(DatabaseConnection& prmConnection, const std::vector<std::string>& prmWords)
{
    const char* theTableP = BREngineStopKindOf(EnginePlayerStopKind(prmWords, 0))->itsMonitorTableP;
    const auto theDeadline = std::chrono::steady_clock::now() + PATIENCE;
    while (OldestOpenJob(prmConnection, theTableP) == -1) {
        if (std::chrono::steady_clock::now() >= theDeadline)
            throw std::runtime_error("no job came");
        std::this_thread::sleep_for(POLL_PAUSE);
    }
    SQLStatement theRename(&prmConnection);
    theRename.SetText(MCString("ALTER TABLE ") + theTableP + " RENAME TO " + theTableP + "_GONE");
    theRename.Execute();
    prmConnection.Commit();
    return "hidden";
}

std::string ShowJobs(DatabaseConnection& prmConnection, const std::vector<std::string>& prmWords)
{
    const char* theTableP = BREngineStopKindOf(EnginePlayerStopKind(prmWords, 0))->itsMonitorTableP;
    SQLStatement theRename(&prmConnection);
    theRename.SetText(MCString("ALTER TABLE ") + theTableP + "_GONE RENAME TO " + theTableP);
    theRename.Execute();
    prmConnection.Commit();
    return "shown";
}

const EnginePlayerCommand theTake("take", TakeJob);
const EnginePlayerCommand theProgress("progress", WriteProgress);
const EnginePlayerCommand theMessage("message", WriteMessage);
const EnginePlayerCommand theJobStatus("jobstatus", WriteJobStatus);
const EnginePlayerCommand theCommit("commit", CommitWork);
const EnginePlayerCommand theAwait("await", AwaitStatus);
const EnginePlayerCommand theHideJobs("hidejobs", HideJobs);
const EnginePlayerCommand theShowJobs("showjobs", ShowJobs);
} // namespace
