#include "BREngine.h"

#include "BRAPIErrorText.h"
#include "BRClientContext.h"
#include "BRExportGuard.h"
#include "BRLockRows.h"
#include "BRRelatedObjects.h"
#include "BRSessionTable.h"
#include "DBTransaction.h"
#include "DatabaseConnection.h"
#include "MCORECommandLine.h"
#include "MCOREdatetime.h"
#include "MCOREdebug.h"
#include "MCOREexception.h"
#include "MessageLib.h"
#include "SQLDateTime.h"
#include "SQLDeleteStatement.h"
#include "SQLException.h"
#include "SQLInsertStatement.h"
#include "SQLNullableLong.h"
#include "SQLSelectStatement.h"
#include "SQLTextBuilders.h"
#include "SQLUpdateStatement.h"
#include "orvane.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

int BREngine::theMessageCursor = 0;

namespace {
constexpr int MSG_BAD_PART_DELIVERY_TYPE = 247001;
constexpr int MSG_NO_PART_DELIVERY_ID = 247002;
constexpr int MSG_BAD_SCHEDULE_TYPE = 247003;
constexpr int MSG_NO_JOB = 247004;
constexpr int MSG_NO_START_DATE = 247005;
constexpr int MSG_NO_END_DATE = 247006;
constexpr int MSG_BAD_RECOMMENDATION_TYPE = 247007;
constexpr int MSG_NO_MORE_MESSAGES = 247008;
constexpr int MSG_JOB_NOT_TAKEN = 508124;

constexpr int STATUS_NOT_TAKEN = 0;
constexpr int STATUS_STOP_REQUEST = 4;
constexpr int POLL_WAITS = 10;
constexpr std::uint32_t POLL_WAIT_MS = 1000;
// Levelling goes through 14 phases.
constexpr int LEVEL_PHASES = 14;

// A bad argument of a start: the message that says which.
struct BadArgument {
    int itsMessageNumber;
};

struct EngineTables {
    const char* itsTableP;
    const char* itsIDColumnP;
    const char* itsStatusColumnP;
    // The column of M_MSGMONITOR that names the kind's jobs.
    const char* itsMessageColumnP;
};

const EngineTables& TablesOf(int prmType)
{
    static constexpr EngineTables theTables[] = {
        {"M_SCHMONITOR", "M_SCHMONITOR.SCHMONITORID", "M_SCHMONITOR.JOBSTATUS", "M_MSGMONITOR.SCHMONITORID"},
        {"M_LVLMONITOR", "M_LVLMONITOR.LVLMONITORID", "M_LVLMONITOR.JOBSTATUS", "M_MSGMONITOR.LVLMONITORID"},
        {"M_RCMMONITOR", "M_RCMMONITOR.RCMMONITORID", "M_RCMMONITOR.JOBSTATUS", "M_MSGMONITOR.RCMMONITORID"},
    };
    return theTables[prmType];
}

std::uint32_t ShippedPollWait()
{
    return POLL_WAIT_MS;
}

std::uint32_t (*thePollWaitP)() = &ShippedPollWait;

// The argument texts as a command line behind a program name: at most the
// first MAX_START_ARGUMENTS, and of those only the ones that start with '/'.
class StartArguments {
public:
    StartArguments(int prmCount, const char* const* prmTextsP)
        : itsTexts(Texts(prmCount, prmTextsP)), itsPointers(Pointers(itsTexts)),
          itsLine(static_cast<int>(itsPointers.size()), itsPointers.data(), '/', ':', false)
    {
    }

    const MCCommandLine& Line() const { return itsLine; }

private:
    static std::vector<std::string> Texts(int prmCount, const char* const* prmTextsP)
    {
        std::vector<std::string> theTexts{"dummy_exec_name"};
        const int theUsed = prmTextsP != nullptr ? std::clamp(prmCount, 0, BREngine::MAX_START_ARGUMENTS) : 0;
        for (int i = 0; i < theUsed; ++i) {
            if (prmTextsP[i] != nullptr && prmTextsP[i][0] == '/')
                theTexts.emplace_back(prmTextsP[i]);
        }
        return theTexts;
    }

    static std::vector<char*> Pointers(std::vector<std::string>& prmTexts)
    {
        std::vector<char*> thePointers;
        for (std::string& theText : prmTexts)
            thePointers.push_back(theText.data());
        return thePointers;
    }

    std::vector<std::string> itsTexts;
    std::vector<char*> itsPointers;
    MCCommandLine itsLine;
};

// The argument's value upper-cased; "" when absent.
MCString UpperValue(const MCCommandLine& prmArguments, const char* prmNameP)
{
    return MCToUpperCopy(prmArguments.GetArg(MCString(prmNameP), MCString("")));
}

// The position of the value in the list; the message when it is not there.
int Choice(const MCString& prmValue, const std::vector<const char*>& prmChoices, int prmMessageNumber)
{
    for (std::size_t i = 0; i < prmChoices.size(); ++i) {
        if (prmValue == prmChoices[i])
            return static_cast<int>(i);
    }
    throw BadArgument{prmMessageNumber};
}

void AppendJobCondition(SQLStatement& prmStatement, const char* prmColumnP, std::int32_t prmJobID)
{
    SQLAppendText(prmStatement.GetWhereText(), prmColumnP);
    SQLAppendText(prmStatement.GetWhereText(), " = ");
    SQLAppendLong(prmStatement.GetWhereText(), prmJobID);
}

// The body's answer; the failure, with the error's full text in the API error
// text, when a statement failed.
template <class R, class F>
R ReportingSQLErrors(R prmFailure, F&& prmBody)
{
    try {
        return prmBody();
    } catch (const SQLException& theError) {
        BRAPIErrorText::Set(theError.GetText());
        return prmFailure;
    }
}

// Truncated to an integer: the part of a whole of prmWeight that prmCount is of
// prmEstimate; 0 without an estimate.
int Share(int prmWeight, double prmCount, double prmEstimate)
{
    return prmEstimate > 0 ? static_cast<int>(prmWeight * prmCount / prmEstimate) : 0;
}
} // namespace

BREngine::BREngine(DatabaseConnection* prmSession, int prmType)
    : itsSession(prmSession), itsType(prmType), itsSessionNumber(BRSessionTable::NumberOf(prmSession))
{
    MCTRACE("BREngine::BREngine()");
    BRRequire(prmSession != nullptr, "prmSession != 0");
    BRRequire(itsType == ENG_SCH || itsType == ENG_LVL || itsType == ENG_RCM,
              "itsType == ENG_SCH || itsType == ENG_LVL || itsType == ENG_RCM");
    std::map<int, MCString>* theFormatsP = BRRelatedObjects::DateFormats();
    const MCString* theFormatP = theFormatsP != nullptr ? &(*theFormatsP)[itsSessionNumber] : nullptr;
    BRRequire(theFormatP != nullptr && theFormatP->Len() > 0, "*itsDateFormatP != '\\0'");
}

BREngine::~BREngine()
{
    MCTRACE("BREngine::~BREngine()");
}

void BREngine::SetErrorMsg(int prmMessageNumber)
{
    MCTRACE("BREngine::SetErrorMsg()");
    MessageLib* theLibraryP = BRAPIErrorText::Messages();
    BRAPIErrorText::Set(theLibraryP != nullptr ? theLibraryP->GetMessageText(prmMessageNumber)
                                               : MessageLib::LastStartError());
}

void BREngine::SetPollWait(std::uint32_t (*prmWaitP)())
{
    thePollWaitP = prmWaitP != nullptr ? prmWaitP : &ShippedPollWait;
}

bool BREngine::Start(int prmArgCount, const char* const* prmArgsP)
{
    MCTRACE("BREngine::Start()");
    try {
        const StartArguments theArguments(prmArgCount, prmArgsP);
        InsertJob(theArguments.Line());
        const std::optional<int> theStatus = WaitForEngine();
        if (theStatus && *theStatus != STATUS_NOT_TAKEN)
            return true;
        // A status that could not be read is no job taken either: the job is
        // withdrawn, and the read's error stays the reason.
        const MCString theReadError = BRAPIErrorText::Get();
        WithdrawJob();
        if (theStatus)
            SetErrorMsg(MSG_JOB_NOT_TAKEN);
        else
            BRAPIErrorText::Set(theReadError);
    } catch (const BadArgument& theBad) {
        SetErrorMsg(theBad.itsMessageNumber);
    } catch (const SQLException& theError) {
        BRAPIErrorText::Set(theError.GetText());
    } catch (const MCException& theError) {
        BRAPIErrorText::Set(theError.what());
    } catch (...) {
        BRAPIErrorText::Set("Unknown error.");
    }
    return false;
}

// The job row, written and committed so that the engine can see it. In the ZQV
// context the client's lock row goes in the same commit: a job row that cannot
// be written leaves the client its lock.
void BREngine::InsertJob(const MCCommandLine& prmArguments)
{
    const EngineTables& theTables = TablesOf(itsType);
    SQLInsertStatement theInsert(itsSession);
    theInsert.AddTable(theTables.itsTableP);
    theInsert.SetIdentityColumn(theTables.itsIDColumnP);
    FillJobRow(prmArguments, theInsert);
    SQLNullableLong theNewJobID;
    if (BRClientContext::IsZQVClient()) {
        // What the session has pending is committed first, as handing over
        // the lock always did, so that a failed start undoes only its own work.
        itsSession->Commit();
        try {
            BRLockRows::DeleteZQVRows(*itsSession);
            theInsert.ExecuteAndGetID(theNewJobID);
            itsSession->Commit();
        } catch (...) {
            itsSession->Rollback();
            throw;
        }
        itsLockReleased = true;
    } else {
        theInsert.ExecuteAndGetID(theNewJobID);
        itsSession->Commit();
    }
    BRRequire(theNewJobID != INV_ID, "newJobID != INV_ID");
    itsJobID = theNewJobID;
}

void BREngine::FillJobRow(const MCCommandLine& prmArguments, SQLInsertStatement& prmInsert)
{
    switch (itsType) {
    case ENG_SCH:
        StartSch(prmArguments, prmInsert);
        break;
    case ENG_LVL:
        StartLvl(prmArguments, prmInsert);
        break;
    default:
        StartRcm(prmArguments, prmInsert);
        break;
    }
}

void BREngine::StartSch(const MCCommandLine& prmArguments, SQLInsertStatement& prmInsert)
{
    MCTRACE("BREngine::StartSch()");
    SetLanguage(prmArguments, prmInsert);
    const int theScheduleType =
        Choice(UpperValue(prmArguments, "SCHTYPE"), {"COMPLETE", "GLOBALDELIVERY", "PARTIALDELIVERY"},
               MSG_BAD_SCHEDULE_TYPE);
    prmInsert.SetInt("M_SCHMONITOR.SCHTYPE", theScheduleType);
    if (theScheduleType == 2) {
        // The delivery kinds count from 1.
        const int theDeliveryType =
            1 + Choice(UpperValue(prmArguments, "PARTDELIVERYTYPE"), {"COLINEITEM", "MO"}, MSG_BAD_PART_DELIVERY_TYPE);
        prmInsert.SetInt("M_SCHMONITOR.PARTDELIVERYTYPE", theDeliveryType);
        const int theDeliveryID = prmArguments.GetArg(MCString("PARTDELIVERYID"), 0);
        if (theDeliveryID == 0)
            throw BadArgument{MSG_NO_PART_DELIVERY_ID};
        prmInsert.SetLong("M_SCHMONITOR.PARTDELIVERYID", theDeliveryID);
    }
    if (prmArguments.ArgPresent(MCString("STARTDATE")))
        SetDateArgument(prmArguments, "STARTDATE", "M_SCHMONITOR.STARTDATE", prmInsert);
    SetCreationDate(prmInsert);
}

void BREngine::StartLvl(const MCCommandLine& prmArguments, SQLInsertStatement& prmInsert)
{
    MCTRACE("BREngine::StartLvl()");
    SetLanguage(prmArguments, prmInsert);
    if (prmArguments.ArgPresent(MCString("LASTUPDATE")))
        SetDateArgument(prmArguments, "LASTUPDATE", "M_LVLMONITOR.LASTUPDATE", prmInsert);
    if (prmArguments.GetArg(MCString("STARTDATE"), MCString("")).Len() == 0)
        throw BadArgument{MSG_NO_START_DATE};
    SetDateArgument(prmArguments, "STARTDATE", "M_LVLMONITOR.STARTDATE", prmInsert);
    SetCreationDate(prmInsert);
}

void BREngine::StartRcm(const MCCommandLine& prmArguments, SQLInsertStatement& prmInsert)
{
    MCTRACE("BREngine::StartRcm()");
    SetLanguage(prmArguments, prmInsert);
    if (prmArguments.GetArg(MCString("STARTDATE"), MCString("")).Len() == 0)
        throw BadArgument{MSG_NO_START_DATE};
    SetDateArgument(prmArguments, "STARTDATE", "M_RCMMONITOR.STARTDATE", prmInsert);
    if (prmArguments.GetArg(MCString("ENDDATE"), MCString("")).Len() == 0)
        throw BadArgument{MSG_NO_END_DATE};
    SetDateArgument(prmArguments, "ENDDATE", "M_RCMMONITOR.ENDDATE", prmInsert);
    prmInsert.SetInt("M_RCMMONITOR.RCMTYPE",
                     Choice(UpperValue(prmArguments, "RCMTYPE"), {"COMPLETE", "PURCHASE", "PRODUCTION"},
                            MSG_BAD_RECOMMENDATION_TYPE));
    if (prmArguments.ArgPresent(MCString("MINLOWLEVELCODE")) || prmArguments.ArgPresent(MCString("MAXLOWLEVELCODE"))) {
        prmInsert.SetLong("M_RCMMONITOR.MINLOWLEVELCODE", prmArguments.GetArg(MCString("MINLOWLEVELCODE"), 0));
        prmInsert.SetLong("M_RCMMONITOR.MAXLOWLEVELCODE", prmArguments.GetArg(MCString("MAXLOWLEVELCODE"), 0));
    }
    if (prmArguments.ArgPresent(MCString("ITEMID")))
        prmInsert.SetLong("M_RCMMONITOR.PARTIALITEMID", prmArguments.GetArg(MCString("ITEMID"), 0));
    SetCreationDate(prmInsert);
}

// Both language columns of the kind's table get the argument, "ENU" without one.
void BREngine::SetLanguage(const MCCommandLine& prmArguments, SQLInsertStatement& prmInsert) const
{
    const MCString theTable(TablesOf(itsType).itsTableP);
    const MCString theLanguage = prmArguments.GetArg(MCString("LANGUAGE"), MCString("ENU"));
    prmInsert.SetString((theTable + ".TYPELANGUAGE").CStr(), theLanguage.CStr());
    prmInsert.SetString((theTable + ".DBLANGUAGE").CStr(), theLanguage.CStr());
}

// A date argument read in the session's date pattern, as a date field of the
// session reads its text.
void BREngine::SetDateArgument(const MCCommandLine& prmArguments, const char* prmNameP, const char* prmColumnP,
                               SQLInsertStatement& prmInsert) const
{
    const MCString theText = prmArguments.GetArg(MCString(prmNameP), MCString(""));
    const MCString thePattern = BRRelatedObjects::DateFormatOf(itsSessionNumber);
    const bool theStrict = BRClientContext::Get() == BRClientContext::IMPORT_TOOL;
    const MCDateTime theDate(theText.CStr(), thePattern.CStr(), theStrict);
    SQLDateTime theValue(itsSession);
    theValue.SetTime(theDate.Value());
    prmInsert.SetDate(prmColumnP, theValue);
}

void BREngine::SetCreationDate(SQLInsertStatement& prmInsert) const
{
    SQLDateTime theNow(itsSession);
    theNow.SetTime(MCDateTime::LocalStandardNow().Value());
    prmInsert.SetDate((MCString(TablesOf(itsType).itsTableP) + ".CREATIONDATE").CStr(), theNow);
}

// The status until the engine takes the job or the waits are used up, then
// once more; none when a read failed (its error in the API error text).
std::optional<int> BREngine::WaitForEngine()
{
    std::optional<int> theStatus = ReadStatus();
    for (int theWaits = 0; theStatus == STATUS_NOT_TAKEN && theWaits < POLL_WAITS; ++theWaits) {
        MCSleep(thePollWaitP());
        theStatus = ReadStatus();
    }
    return theStatus ? ReadStatus() : theStatus;
}

// A job that the engine did not take goes: the client takes its lock back
// and the row is deleted.
void BREngine::WithdrawJob()
{
    if (BRClientContext::IsZQVClient())
        TakeLockBack();
    const EngineTables& theTables = TablesOf(itsType);
    SQLDeleteStatement theDelete(itsSession);
    theDelete.AddTable(theTables.itsTableP);
    AppendJobCondition(theDelete, theTables.itsIDColumnP, itsJobID);
    theDelete.Execute();
    itsSession->Commit();
    itsJobID = INV_ID;
}

// A refusal is normal while the engine's own lock row is still there: the
// lock then stays released, and the next stop or release tries again.
void BREngine::TakeLockBack()
{
    if (BRLockRows::TakeZQVLock(*itsSession) == BR_OK)
        itsLockReleased = false;
}

bool BREngine::HasJob() const
{
    if (!itsJobID.IsNull())
        return true;
    SetErrorMsg(MSG_NO_JOB);
    return false;
}

bool BREngine::Stop()
{
    MCTRACE("BREngine::Stop()");
    if (!HasJob())
        return false;
    // The stop fails only when the job's stop request could not be written
    // (nor its status read to know whether one is needed).
    const std::optional<int> theStatus = ReadStatus();
    bool theStopped = theStatus.has_value();
    if (theStatus == 1 || theStatus == 3)
        theStopped = SetStatus(STATUS_STOP_REQUEST);
    const MCString theStopError = BRAPIErrorText::Get();
    if (itsLockReleased)
        TakeLockBack();
    if (!theStopped)
        BRAPIErrorText::Set(theStopError);
    return theStopped;
}

int BREngine::GetStatus()
{
    MCTRACE("BREngine::GetStatus()");
    return HasJob() ? ReadStatus().value_or(-1) : -1;
}

// The job row's JOBSTATUS as the engine last committed it; 0 for null or no
// row; none, with the error in the API error text, when the read failed.
std::optional<int> BREngine::ReadStatus()
{
    return ReportingSQLErrors(std::optional<int>(), [this]() -> std::optional<int> {
        DBTransaction::EndIdleRead(itsSession);
        const EngineTables& theTables = TablesOf(itsType);
        std::int32_t theStatus = STATUS_NOT_TAKEN;
        const std::int32_t theNull = STATUS_NOT_TAKEN;
        SQLSelectStatement theSelect(itsSession);
        theSelect.BindInt(theTables.itsStatusColumnP, &theStatus, &theNull);
        theSelect.AddTable(theTables.itsTableP);
        AppendJobCondition(theSelect, theTables.itsIDColumnP, itsJobID);
        theSelect.Execute();
        return theSelect.Fetch() ? theStatus : STATUS_NOT_TAKEN;
    });
}

bool BREngine::SetStatus(int prmStatus)
{
    MCTRACE("BREngine::SetStatus()");
    if (!HasJob())
        return false;
    return ReportingSQLErrors(false, [&] {
        const EngineTables& theTables = TablesOf(itsType);
        SQLUpdateStatement theUpdate(itsSession);
        theUpdate.SetInt(theTables.itsStatusColumnP, prmStatus);
        theUpdate.AddTable(theTables.itsTableP);
        AppendJobCondition(theUpdate, theTables.itsIDColumnP, itsJobID);
        theUpdate.Execute();
        itsSession->Commit();
        return true;
    });
}

int BREngine::GetCompletionPercentage()
{
    MCTRACE("BREngine::GetCompletionPercentage()");
    if (!HasJob())
        return -1;
    return ReportingSQLErrors(-1, [this] {
        DBTransaction::EndIdleRead(itsSession);
        const int thePercentage = ReadCompletionPercentage();
        itsSession->Commit();
        return thePercentage;
    });
}

int BREngine::ReadCompletionPercentage()
{
    const EngineTables& theTables = TablesOf(itsType);
    const MCString theTable(theTables.itsTableP);
    const std::int32_t theNullInt = 0;
    std::int32_t theProgress = 0;
    // Schedule: counts and estimates of loading, computing and updating.
    double theCounts[6] = {};
    SQLSelectStatement theSelect(itsSession);
    theSelect.BindInt((theTable + (itsType == ENG_RCM ? ".PERCENTCOMPLETED" : ".PHASE")).CStr(), &theProgress,
                      &theNullInt);
    if (itsType == ENG_SCH) {
        const char* const theColumns[] = {"M_SCHMONITOR.LOADCOUNT",    "M_SCHMONITOR.LOADEST",
                                          "M_SCHMONITOR.COMPUTECOUNT", "M_SCHMONITOR.COMPUTEEST",
                                          "M_SCHMONITOR.UPDATECOUNT",  "M_SCHMONITOR.UPDATEEST"};
        for (int i = 0; i < 6; ++i)
            theSelect.BindDoubleDefault(theColumns[i], &theCounts[i], 0.0);
    }
    theSelect.AddTable(theTable);
    AppendJobCondition(theSelect, theTables.itsIDColumnP, itsJobID);
    theSelect.Execute();
    theSelect.Fetch();
    switch (itsType) {
    case ENG_SCH: {
        if (theProgress == 0)
            return 0;
        const int theLoad = theProgress > 8 ? 10 : Share(10, theCounts[0], theCounts[1]);
        const int theCompute = theProgress > 9 ? 40 : Share(40, theCounts[2], theCounts[3]);
        return theLoad + theCompute + Share(50, theCounts[4], theCounts[5]);
    }
    case ENG_LVL:
        return theProgress * 100 / LEVEL_PHASES;
    default:
        return theProgress;
    }
}

bool BREngine::GetMessage(char* prmDescriptionP, int* prmTypeP, bool prmNext)
{
    MCTRACE("BREngine::GetMessage()");
    theMessageCursor = prmNext ? theMessageCursor + 1 : 0;
    if (!HasJob())
        return false;
    return ReportingSQLErrors(false, [&] { return ReadMessage(prmDescriptionP, prmTypeP); });
}

// The job's messages in the database's order: the one at the cursor.
bool BREngine::ReadMessage(char* prmDescriptionP, int* prmTypeP)
{
    DBTransaction::EndIdleRead(itsSession);
    char theDescription[MESSAGE_BUFFER_SIZE] = {};
    std::int32_t theType = 0;
    const std::int32_t theNullType = 0;
    SQLSelectStatement theSelect(itsSession);
    theSelect.BindString("M_MSGMONITOR.MSGDESCRIPTION", theDescription, MESSAGE_BUFFER_SIZE);
    theSelect.BindInt("M_MSGMONITOR.MSGTYPE", &theType, &theNullType);
    theSelect.AddTable("M_MSGMONITOR");
    AppendJobCondition(theSelect, TablesOf(itsType).itsMessageColumnP, itsJobID);
    theSelect.Execute();
    for (int i = 0; i <= theMessageCursor; ++i) {
        if (!theSelect.Fetch()) {
            SetErrorMsg(MSG_NO_MORE_MESSAGES);
            return false;
        }
    }
    if (prmDescriptionP != nullptr)
        std::memcpy(prmDescriptionP, theDescription, MESSAGE_BUFFER_SIZE);
    if (prmTypeP != nullptr)
        *prmTypeP = theType;
    return true;
}
