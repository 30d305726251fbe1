// Sessions: the connect exports and the sequence every new session passes,
// the disconnect, the open-session check, the database kind and the client
// context.
#include "BRAPIErrorText.h"
#include "BRAPIObjects.h"
#include "BRBaseObj.h"
#include "BRConnectChecks.h"
#include "BREngine.h"
#include "BRClientContext.h"
#include "BRExportGuard.h"
#include "BRLibraryEntry.h"
#include "BRRelatedObjects.h"
#include "BRRollbackInProgress.h"
#include "BRSessionRelease.h"
#include "BRSessionTable.h"
#include "DatabaseConnection.h"
#include "MessageLib.h"
#include "BRObjectMgr.h"
#include "MCOREclib.h"
#include "OneShotUpgrade.h"
#include "PlatformThread.h"
#include "SQLException.h"
#include "SQLSysParam.h"
#include "orvane.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace {
constexpr int MSG_ZQV_NOT_ALLOWED = 100133;
// The account name is read into a buffer of this size, terminator included.
constexpr std::uint32_t ACCOUNT_NAME_SIZE = 100;

// The database kind of the next connection; kept from one connection to the next.
int theDBMSType = BR_DBMS_ORACLE;

// Carries the arguments of one connect export down to LogIn. The pointers are borrowed from the
// client's call and nothing is copied here. An itsArgc of -1 means that the four texts hold the
// login; any other count means that the argument list does.
struct LoginValues {
    int itsArgc;
    char* const* itsArgvP;
    const char* itsUserP;
    const char* itsPasswordP;
    const char* itsDataSourceP;
    const char* itsDatabaseP;
};

// The choice rests on itsArgc alone. The command-line export refuses negative counts, so a
// client's argument list cannot be mistaken for the -1 of a text login.
void LogIn(DatabaseConnection& prmConnection, const LoginValues& prmLogin)
{
    if (prmLogin.itsArgc == -1)
        prmConnection.Connect(prmLogin.itsUserP, prmLogin.itsPasswordP, prmLogin.itsDataSourceP, prmLogin.itsDatabaseP);
    else
        prmConnection.ConnectFromArgs(prmLogin.itsArgc, prmLogin.itsArgvP);
}

// The operating-system account that runs the process becomes the login user
// name that business objects record.
void SetBRBaseObjLoginUserName()
{
    MCTRACE("SetBRBaseObjLoginUserName()");
    char theName[ACCOUNT_NAME_SIZE] = {};
    // At most 99 characters are copied into the zero-filled buffer, so a longer account name is
    // cut and still ends in a terminator.
    MCStrNCopy(theName, PlatformLoginName().c_str(), ACCOUNT_NAME_SIZE - 1);
    BRBaseObj::SetLoginUserName(theName);
}

// In client context 4 one of the two switches must be on.
bool IsZQVAllowed()
{
    // The two switches are added, so 1 + 0 passes and 0 + 0 is refused with the message below.
    if (GetSysParamInt(SysParamNumber("MOD_ZQVInterface")) + GetSysParamInt(SysParamNumber("MOD_ZQVClient")) >= 1)
        return true;
    BREngine::SetErrorMsg(MSG_ZQV_NOT_ALLOWED);
    return false;
}

// Login to the end of the checks; false with the API error text set.
bool PrepareSession(DatabaseConnection& prmConnection, const LoginValues& prmLogin, int prmSession)
{
    // The message library is started by the first connection that finds it stopped. The second
    // test catches a start that failed, before any login is tried.
    if (!MessageLib::IsDefaultStarted())
        MessageLib::StartDefault("ENU", "");
    if (!MessageLib::IsDefaultStarted()) {
        BRAPIErrorText::Set(BRLibraryEntry::MessageLibErrorText());
        return false;
    }
    LogIn(prmConnection, prmLogin);
    SetBRBaseObjLoginUserName();
    (*BRRelatedObjects::DateFormats())[prmSession] = BRRelatedObjects::DEFAULT_DATE_FORMAT;
    // The version is checked before the upgrade step, so a database of an unsupported version is
    // left without it.
    if (!BRConnectChecks::IsDBVersionSupported(&prmConnection))
        return false;
    OneShotUpgrade(&prmConnection).Run();
    const bool theParametersPresent = BRConnectChecks::CheckParams(&prmConnection);
    // Missing parameters stop only a ZQV client; for other clients the result of CheckParams is
    // not looked at. IsZQVAllowed is asked last because it sets an error message when it refuses.
    if (BRClientContext::IsZQVClient() && (!theParametersPresent || !IsZQVAllowed()))
        return false;
    BRChangeDecimalPrecision();
    BRBaseObj::UpdateLogTableCFG(&prmConnection);
    return true;
}

// Opens a session and returns its number, or 0 on failure. The number is drawn before the login
// because PrepareSession files the date format under it. A failed connect therefore uses its
// number up: if the connect that drew 1 fails, the next one draws 2.
int GenericDBConnect(const LoginValues& prmLogin)
{
    MCTRACE("GenericDBConnect()");
    auto theConnectionP = std::make_unique<DatabaseConnection>(true, theDBMSType, false);
    BRRelatedObjects::Create();
    const int theSession = BRSessionTable::NewNumber();
    bool thePrepared = false;
    try {
        thePrepared = PrepareSession(*theConnectionP, prmLogin, theSession);
    } catch (const SQLException& theError) {
        BRAPIErrorText::Set(theError.GetText());
    }
    // Reached both by a check that refused and by an SQLException caught above. The date format
    // filed under the unused number is taken out again, and the unique_ptr destroys the connection
    // on return.
    if (!thePrepared) {
        BRRelatedObjects::DateFormats()->erase(theSession);
        return 0;
    }
    // From here the table's plain pointer is what leads to the connection; BRDBDisconnect deletes
    // it.
    BRSessionTable::Add(theSession, theConnectionP.release());
    return theSession;
}

// The first argument naming /DBTYPE chooses the kind: ORACLE, or ODBC for any other value.
void ReadDBMSType(int prmArgc, char* const* prmArgvP)
{
    // The search starts at 1 because the first entry of an argument list is by convention the
    // program's name.
    for (int theIndex = 1; theIndex < prmArgc; ++theIndex) {
        if (prmArgvP[theIndex] == nullptr)
            continue;
        MCString theArgument(prmArgvP[theIndex]);
        // Upper case on both sides makes the option and its value match in any case.
        theArgument.ToUpper();
        const std::uint32_t thePosition = theArgument.Find("/DBTYPE");
        if (thePosition == MCNPOS)
            continue;
        // The 7 is the length of "DBTYPE:". For "/dbtype:oracle" the option is found at 0 and
        // "DBTYPE:" at 1, so the value starts at 8 and reads "ORACLE". A bare "/DBTYPE" gives an
        // empty value and so ODBC.
        const std::uint32_t theValue = theArgument.Find("DBTYPE:", thePosition);
        const MCString theType = theValue == MCNPOS ? MCString() : theArgument.SubString(theValue + 7);
        theDBMSType = theType == "ORACLE" ? BR_DBMS_ORACLE : BR_DBMS_ODBC;
        return;
    }
}
} // namespace

int BRDBConnect(const char* prmUserP, const char* prmPasswordP, const char* prmDataSourceP)
{
    return BRGuardedExport("(API)::BRDBConnect()", 0, [&] {
        return GenericDBConnect({-1, nullptr, prmUserP, prmPasswordP, prmDataSourceP, nullptr});
    });
}

int BRDBConnectEx(const char* prmUserP, const char* prmPasswordP, const char* prmDataSourceP, const char* prmDatabaseP)
{
    return BRGuardedExport("(API)::BRDBConnectEx()", 0, [&] {
        return GenericDBConnect({-1, nullptr, prmUserP, prmPasswordP, prmDataSourceP, prmDatabaseP});
    });
}

int BRDBConnectFromCmdLineArg(int prmArgc, char* const* prmArgvP)
{
    return BRGuardedExport("(API)::BRDBConnectFromCmdLineArg()", 0, [&] {
        // A count of 0 may come with a null list; a negative count may not, which keeps -1 free as
        // LogIn's mark for a text login.
        BRRequire(prmArgc >= 0 && (prmArgc == 0 || prmArgvP != nullptr), "prmArgc >= 0 && prmArgvP != 0");
        // This must come before GenericDBConnect, which builds the connection with theDBMSType.
        // Without a /DBTYPE argument the kind set earlier stays in force.
        ReadDBMSType(prmArgc, prmArgvP);
        return GenericDBConnect({prmArgc, prmArgvP, nullptr, nullptr, nullptr, nullptr});
    });
}

int BRDBDisconnect(int prmSession)
{
    return BRGuardedExport("(API)::BRDBDisconnect()", static_cast<int>(BR_NOTHING_DONE), [&] {
        if (BRAPIObjects::RefuseSessionZero(prmSession))
            return static_cast<int>(BR_NOTHING_DONE);
        // A number that was already disconnected is no longer in the table, so a second disconnect
        // ends here without touching the deleted connection.
        DatabaseConnection* theConnectionP = BRSessionTable::Find(prmSession);
        if (theConnectionP == nullptr)
            return static_cast<int>(BR_NOTHING_DONE);
        // A hook that hears of the session's roll-back may not close it; once
        // it closes, the session takes no new work.
        BRRollbackInProgress::Refuse(theConnectionP);
        BRSessionTable::MarkClosing(prmSession);
        // The release rolls back open client transactions, so it needs the connection alive and
        // still listed.
        BRSessionRelease::BeforeReleaseSession(theConnectionP);
        // The number leaves the table before the connection is deleted, so that Find cannot return
        // a dangling pointer.
        BRSessionTable::Remove(prmSession);
        if (BRRelatedObjects::DateFormats() != nullptr)
            BRRelatedObjects::DateFormats()->erase(prmSession);
        delete theConnectionP;
        return static_cast<int>(BR_OK);
    });
}

int BRSetDBMSType(int prmDBMSType)
{
    return BRGuardedExport("(API)::BRSetDBMSType", static_cast<int>(BR_NOTHING_DONE), [&] {
        BRRequire(prmDBMSType == BR_DBMS_ORACLE || prmDBMSType == BR_DBMS_ODBC, "prmDBMSType == 0 || prmDBMSType == 1");
        // Takes effect at the next connect, unless a /DBTYPE argument there chooses again.
        theDBMSType = prmDBMSType;
        return static_cast<int>(BR_OK);
    });
}

int BRIsSessionValid(int prmSession)
{
    return BRGuardedExport("(API)::BRIsSessionValid", 0, [&] {
        const DatabaseConnection* theConnectionP = BRSessionTable::Find(prmSession);
        // A session in the middle of its disconnect is still found in the table but already counts
        // as invalid.
        return theConnectionP != nullptr && !BRSessionTable::IsClosing(theConnectionP) ? 1 : 0;
    });
}

int BRSetContext(int prmContext)
{
    return BRGuardedExport("BRSetContext", static_cast<int>(BR_NOTHING_DONE), [&] {
        BRRequire(prmContext >= 0, "prmContext >= 0");
        // PrepareSession asks for the context during a connect, so a later change does not repeat
        // its ZQV check for sessions already open.
        BRClientContext::Set(prmContext);
        return static_cast<int>(BR_OK);
    });
}
