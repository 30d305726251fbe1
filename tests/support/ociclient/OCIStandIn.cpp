// The stand-in for the Oracle client library: the 19 functions of the version-7
// call interface that the Oracle back end binds, executing on SQLite. Test
// support only; see StandInSession, StandInCursor and StandInTranslation for
// what it does and does not do.
#include "OracleCallInterface.h"
#include "StandInCursor.h"
#include "StandInHandles.h"
#include "StandInSession.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>

// C linkage keeps the plain function names, so they can be looked up by name, and default
// visibility exports them even when the library is built with hidden symbols.
#define STANDIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Owns the sessions. The caller's LDA carries only a number that leads to one here.
StandInHandles<StandInSession>& Sessions()
{
    static StandInHandles<StandInSession> theSessions;
    return theSessions;
}

// Owns the cursors in the same way, by the number in the CDA. Each cursor refers to its session,
// so it must not outlive it.
StandInHandles<StandInCursor>& Cursors()
{
    static StandInHandles<StandInCursor> theCursors;
    return theCursors;
}

// A negative length means null-terminated text; otherwise exactly that many characters are taken
// and no terminator is needed. "SELECT 1" with -1 gives all eight characters, with 6 only
// "SELECT". A null pointer gives an empty string.
std::string TextOf(const char* prmTextP, std::int64_t prmLength)
{
    if (prmTextP == nullptr)
        return std::string();
    return prmLength < 0 ? std::string(prmTextP) : std::string(prmTextP, static_cast<std::size_t>(prmLength));
}

// Sets the data area's return code and, for an error, the session's last error.
int Report(OracleDataArea* prmAreaP, StandInSession* prmSessionP, const StandInError& prmError)
{
    // The area's field has 16 bits, while the function's result keeps the full code.
    prmAreaP->itsReturnCode = static_cast<std::uint16_t>(prmError.itsCode);
    // A success leaves the last error in place, so its text can still be fetched after later calls
    // that went well.
    if (prmError.IsError() && prmSessionP != nullptr)
        prmSessionP->RecordError(prmError);
    return prmError.itsCode;
}

// Null for a null LDA and for one whose number leads to no session, such as after a logoff, which
// writes 0 into it.
StandInSession* SessionOf(OracleLDA* prmLdaP)
{
    return prmLdaP != nullptr ? Sessions().Find(StandInHandles<StandInSession>::NumberIn(*prmLdaP)) : nullptr;
}

// The same lookup for a cursor; a closed CDA holds 0 and finds none.
StandInCursor* CursorOf(OracleCDA* prmCdaP)
{
    return prmCdaP != nullptr ? Cursors().Find(StandInHandles<StandInCursor>::NumberIn(*prmCdaP)) : nullptr;
}

// A connection-level call on a logged-on LDA.
template <class Work> int OnSession(OracleLDA* prmLdaP, Work prmWork)
{
    // Without a session the work isn't run and the answer is 1012, Oracle's "not logged on". It is
    // returned even when there is no LDA to write it into.
    StandInSession* theSessionP = SessionOf(prmLdaP);
    if (theSessionP == nullptr)
        return prmLdaP != nullptr ? Report(prmLdaP, nullptr, StandInError::Of(1012)) : 1012;
    return Report(prmLdaP, theSessionP, prmWork(*theSessionP));
}

// A cursor-level call on an open CDA; the rows processed follow the cursor.
template <class Work> int OnCursor(OracleCDA* prmCdaP, Work prmWork)
{
    // Without a cursor the work isn't run and the answer is 1001, Oracle's "invalid cursor".
    StandInCursor* theCursorP = CursorOf(prmCdaP);
    if (theCursorP == nullptr)
        return prmCdaP != nullptr ? Report(prmCdaP, nullptr, StandInError::Of(1001)) : 1001;
    const StandInError theError = prmWork(*theCursorP);
    // Copied after the work and before the error is looked at, so the count is up to date on
    // failure too.
    prmCdaP->itsRowsProcessed = theCursorP->RowsProcessed();
    // The error is recorded in the cursor's session because oerhms is given an LDA, not a CDA, to
    // find the text by.
    return Report(prmCdaP, &theCursorP->Session(), theError);
}

} // namespace

// The user name and password are ignored; the data source alone decides what is opened.
STANDIN_EXPORT int olog(OracleLDA* prmLdaP, unsigned char*, const char*, int, const char*, int,
                        const char* prmDataSourceP, int prmDataSourceLength, unsigned)
{
    StandInError theError;
    std::unique_ptr<StandInSession> theSessionP = StandInSession::LogOn(TextOf(prmDataSourceP, prmDataSourceLength), theError);
    // A failed logon writes 0, so that later calls with this LDA answer 1012 rather than follow a
    // leftover number.
    StandInHandles<StandInSession>::SetNumberIn(*prmLdaP, theSessionP != nullptr ? Sessions().Add(std::move(theSessionP)) : 0);
    // A failed logon has no session to keep the error, so oerhms can only give the general text
    // for its code.
    return Report(prmLdaP, nullptr, theError);
}

// Oracle commits the open work of a session that logs off normally, and closes
// its cursors.
STANDIN_EXPORT int ologof(OracleLDA* prmLdaP)
{
    // When the commit fails, the session stays logged on with its cursors open, and the caller may
    // still roll back or try again.
    const int theResult = OnSession(prmLdaP, [](StandInSession& prmSession) { return prmSession.Commit(); });
    if (theResult != 0)
        return theResult;
    // The session is taken out of the table but kept alive by this pointer until the function
    // returns, so the cursors that refer to it are destroyed first.
    std::unique_ptr<StandInSession> theSessionP = Sessions().Remove(StandInHandles<StandInSession>::NumberIn(*prmLdaP));
    Cursors().RemoveIf([&](const StandInCursor& prmCursor) { return &prmCursor.Session() == theSessionP.get(); });
    StandInHandles<StandInSession>::SetNumberIn(*prmLdaP, 0);
    return 0;
}

// Only a missing session makes this call or ocof fail; the mode is kept in the session and so
// applies to all its cursors.
STANDIN_EXPORT int ocon(OracleLDA* prmLdaP)
{
    return OnSession(prmLdaP, [](StandInSession& prmSession) {
        prmSession.SetAutoCommit(true);
        return StandInError();
    });
}

STANDIN_EXPORT int ocof(OracleLDA* prmLdaP)
{
    return OnSession(prmLdaP, [](StandInSession& prmSession) {
        prmSession.SetAutoCommit(false);
        return StandInError();
    });
}

// An error of the commit becomes the return code and the session's last error, as with orol.
STANDIN_EXPORT int ocom(OracleLDA* prmLdaP)
{
    return OnSession(prmLdaP, [](StandInSession& prmSession) { return prmSession.Commit(); });
}

STANDIN_EXPORT int orol(OracleLDA* prmLdaP)
{
    return OnSession(prmLdaP, [](StandInSession& prmSession) { return prmSession.Rollback(); });
}

// The session's last error gives its full text; any other code Oracle's own.
STANDIN_EXPORT int oerhms(OracleLDA* prmLdaP, int prmReturnCode, char* prmBufferP, int prmBufferSize)
{
    if (prmBufferP == nullptr || prmBufferSize <= 0)
        return 0;
    // The codes must match because the last error may stem from an earlier call than the one asked
    // about.
    const StandInSession* theSessionP = SessionOf(prmLdaP);
    const std::string theText = theSessionP != nullptr && theSessionP->LastError().itsCode == prmReturnCode
                                    ? theSessionP->LastError().itsText
                                    : StandInError::TextOf(prmReturnCode);
    // snprintf returns the length the whole text would need, even when it was cut, so the result
    // is limited to what the buffer holds. Code 1012 in a buffer of 10 leaves "ORA-01012" and
    // returns 9.
    const int theLength = std::snprintf(prmBufferP, static_cast<std::size_t>(prmBufferSize), "ORA-%05d: %s\n",
                                        prmReturnCode, theText.c_str());
    return std::min(theLength, prmBufferSize - 1);
}

// The error for a missing session goes into the CDA, the area the caller checks after a cursor
// call.
STANDIN_EXPORT int oopen(OracleCDA* prmCdaP, OracleLDA* prmLdaP, const char*, int, int, const char*, int)
{
    StandInSession* theSessionP = SessionOf(prmLdaP);
    if (theSessionP == nullptr)
        return Report(prmCdaP, nullptr, StandInError::Of(1012));
    // The new cursor keeps a reference to the session, which is why ologof removes a session's
    // cursors along with it.
    StandInHandles<StandInCursor>::SetNumberIn(*prmCdaP, Cursors().Add(std::make_unique<StandInCursor>(*theSessionP)));
    prmCdaP->itsRowsProcessed = 0;
    return Report(prmCdaP, nullptr, StandInError());
}

STANDIN_EXPORT int oclose(OracleCDA* prmCdaP)
{
    // The removed cursor is destroyed as soon as this condition has been evaluated. Closing the
    // same CDA again finds nothing and answers 1001.
    if (Cursors().Remove(StandInHandles<StandInCursor>::NumberIn(*prmCdaP)) == nullptr)
        return Report(prmCdaP, nullptr, StandInError::Of(1001));
    StandInHandles<StandInCursor>::SetNumberIn(*prmCdaP, 0);
    return Report(prmCdaP, nullptr, StandInError());
}

// The text length follows the rule of TextOf, so -1 stands for null-terminated SQL. Any nonzero
// deferred flag counts as true.
STANDIN_EXPORT int oparse(OracleCDA* prmCdaP, const char* prmTextP, std::int32_t prmTextLength, int prmDeferred,
                          unsigned)
{
    return OnCursor(prmCdaP, [&](StandInCursor& prmCursor) {
        return prmCursor.Parse(TextOf(prmTextP, prmTextLength), prmDeferred != 0);
    });
}

// The single execution is the array execution with one row at offset 0, so both take the same path
// through the cursor.
STANDIN_EXPORT int oexec(OracleCDA* prmCdaP)
{
    return OnCursor(prmCdaP, [](StandInCursor& prmCursor) { return prmCursor.Execute(1, 0); });
}

STANDIN_EXPORT int oexn(OracleCDA* prmCdaP, int prmRows, int prmRowOffset)
{
    return OnCursor(prmCdaP, [&](StandInCursor& prmCursor) { return prmCursor.Execute(prmRows, prmRowOffset); });
}

// The call reports success for any number or type as long as the cursor is open, since
// BindByNumber returns no error. The scale and format arguments are ignored.
STANDIN_EXPORT int obndrn(OracleCDA* prmCdaP, int prmNumber, void* prmBufferP, int prmLength, int prmType, int,
                          OracleIndicator* prmIndicatorP, const char*, int, int)
{
    return OnCursor(prmCdaP, [&](StandInCursor& prmCursor) {
        prmCursor.BindByNumber(prmNumber, prmBufferP, prmLength, prmType, prmIndicatorP);
        return StandInError();
    });
}

// Only the piecewise operation of a LONG bound by its placeholder ":n".
STANDIN_EXPORT int obindps(OracleCDA* prmCdaP, unsigned char prmOperation, const char* prmPlaceholderP,
                           std::int32_t prmPlaceholderLength, void* prmContextP, std::int32_t, int prmType, int,
                           OracleIndicator*, std::uint16_t*, std::uint16_t*, std::int32_t, std::int32_t,
                           std::int32_t, std::int32_t, std::uint32_t, std::uint32_t*, const char*, std::int32_t, int)
{
    return OnCursor(prmCdaP, [&](StandInCursor& prmCursor) {
        const std::string thePlaceholder = TextOf(prmPlaceholderP, prmPlaceholderLength);
        // The size is checked before the first character is read, so an empty placeholder is
        // refused too. The refusal is 932, Oracle's code for inconsistent data types.
        if (prmOperation != ORACLE_BIND_PIECEWISE || prmType != ORACLE_TYPE_LONG || thePlaceholder.size() < 2 ||
            thePlaceholder[0] != ':')
            return StandInError::Of(932, " (the stand-in binds only a LONG piecewise by its number)");
        // The number follows the colon: ":3" binds position 3.
        prmCursor.BindPiecewise(std::atoi(thePlaceholder.c_str() + 1), prmContextP);
        return StandInError();
    });
}

// The row count in the CDA is refreshed from the cursor after the cancel, as with every call
// through OnCursor.
STANDIN_EXPORT int ocan(OracleCDA* prmCdaP)
{
    return OnCursor(prmCdaP, [](StandInCursor& prmCursor) {
        prmCursor.Cancel();
        return StandInError();
    });
}

STANDIN_EXPORT int ogetpi(OracleCDA* prmCdaP, unsigned char* prmPieceP, void** prmContextP,
                          std::uint32_t* prmIterationP, std::uint32_t* prmIndexP)
{
    return OnCursor(prmCdaP, [&](StandInCursor& prmCursor) {
        prmCursor.GetPiece(prmPieceP, prmContextP);
        // Iteration and index are reported as 0, the first row, whatever was executed. Either
        // pointer may be null when the caller doesn't want the value.
        if (prmIterationP != nullptr)
            *prmIterationP = 0;
        if (prmIndexP != nullptr)
            *prmIndexP = 0;
        return StandInError();
    });
}

// The length is read from the caller's variable during this call, and a null pointer counts as 0.
// Changing the variable afterwards has no effect on the piece.
STANDIN_EXPORT int osetpi(OracleCDA* prmCdaP, unsigned char prmPiece, void* prmBufferP, std::uint32_t* prmLengthP)
{
    return OnCursor(prmCdaP, [&](StandInCursor& prmCursor) {
        prmCursor.SetPiece(prmPiece, prmBufferP, prmLengthP != nullptr ? *prmLengthP : 0);
        return StandInError();
    });
}

// An error from the fetch becomes the return code, but the CDA's row count is updated all the
// same, so a caller that asked for several rows should read both.
STANDIN_EXPORT int ofen(OracleCDA* prmCdaP, int prmRows)
{
    return OnCursor(prmCdaP, [&](StandInCursor& prmCursor) { return prmCursor.Fetch(prmRows); });
}

// Passes the caller's buffer, indicator, length and column code addresses on to the cursor for one
// select-list position. Like a bind, it fails only without an open cursor, and the scale and
// format arguments are ignored.
STANDIN_EXPORT int odefin(OracleCDA* prmCdaP, int prmPosition, void* prmBufferP, int prmLength, int prmType, int,
                          OracleIndicator* prmIndicatorP, const char*, int, int, std::uint16_t* prmReturnLengthP,
                          std::uint16_t* prmColumnCodeP)
{
    return OnCursor(prmCdaP, [&](StandInCursor& prmCursor) {
        prmCursor.Define(prmPosition, prmBufferP, prmLength, prmType, prmIndicatorP, prmReturnLengthP, prmColumnCodeP);
        return StandInError();
    });
}

// The functions are those that the back end binds, with its signatures.
static_assert(std::is_same_v<decltype(olog), OracleLogon> && std::is_same_v<decltype(ologof), OracleLogoff> &&
              std::is_same_v<decltype(ocon), OracleAutoCommitOn> && std::is_same_v<decltype(ocom), OracleCommit> &&
              std::is_same_v<decltype(ocof), OracleAutoCommitOff> && std::is_same_v<decltype(orol), OracleRollback> &&
              std::is_same_v<decltype(oerhms), OracleErrorMessage> && std::is_same_v<decltype(oopen), OracleOpen> &&
              std::is_same_v<decltype(oclose), OracleClose> && std::is_same_v<decltype(oparse), OracleParse> &&
              std::is_same_v<decltype(oexec), OracleExecute> && std::is_same_v<decltype(obndrn), OracleBindByNumber> &&
              std::is_same_v<decltype(obindps), OracleBindPiecewise> && std::is_same_v<decltype(ocan), OracleCancel> &&
              std::is_same_v<decltype(ogetpi), OracleGetPieceInfo> &&
              std::is_same_v<decltype(osetpi), OracleSetPieceInfo> && std::is_same_v<decltype(ofen), OracleFetch> &&
              std::is_same_v<decltype(odefin), OracleDefine> && std::is_same_v<decltype(oexn), OracleExecuteArray>);
