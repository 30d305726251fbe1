// Parameters by name, the session's date pattern, the language of the message
// texts, the C locale, the login user name, the decimal tolerance and the
// build number.
#include "BRAPIErrorText.h"
#include "BRAPIObjects.h"
#include "BRBaseObj.h"
#include "BRDatePattern.h"
#include "BRDecimalPrecision.h"
#include "BRExportGuard.h"
#include "BRLanguage.h"
#include "BRRelatedObjects.h"
#include "DatabaseConnection.h"
#include "MCOREclib.h"
#include "MessageLib.h"
#include "SQLBindingBuilders.h"
#include "SQLException.h"
#include "SQLSelectStatement.h"
#include "SQLSysParam.h"
#include "SQLTextBuilders.h"
#include "SQLUpdateStatement.h"
#include "orvane.h"

#include <cstring>
#include <optional>

namespace {
// The text of this number is formatted with the parameter's name as its argument.
constexpr int MSG_UNKNOWN_PARAMETER = 100132;

// The table and column names that set one parameter type apart from the other, so that one set of
// statements serves both. A lookup takes two steps: the type table turns a name into a number,
// then the value table turns that number into the value. The column names carry their table name
// because they go as they stand into the bindings and the where texts.
struct ParameterTables {
    const char* itsTableP;
    const char* itsValueColumnP;
    const char* itsNumberColumnP;
    const char* itsTypeTableP;
    const char* itsNameColumnP;
    const char* itsTypeNumberColumnP;
};

// A two-way choice: whatever is not BR_PARAM_SYSTEM gets the M_INTERPARAM tables, a type out of
// range included. BRGetParameter and BRSetParameter therefore run CheckParameterCall first. The
// tables are static, so the returned reference stays valid after the call.
const ParameterTables& ParameterTablesOf(int prmType)
{
    static constexpr ParameterTables theSystem{"M_SYSPARAM",     "M_SYSPARAM.PARAMVALUE",   "M_SYSPARAM.PARAMNUMBER",
                                               "M_SYSPARAMTYPE", "M_SYSPARAMTYPE.TYPENAME", "M_SYSPARAMTYPE.TYPENUMBER"};
    static constexpr ParameterTables theInter{"M_INTERPARAM",      "M_INTERPARAM.PARAMVALUE",
                                              "M_INTERPARAM.PARAMNUMBER", "M_INTERPARAMTYPE",
                                              "M_INTERPARAMTYPE.TYPENAME", "M_INTERPARAMTYPE.TYPENUMBER"};
    return prmType == BR_PARAM_SYSTEM ? theSystem : theInter;
}

// The parameter's number from its type table; none, with the API error text
// naming the parameter, when no row has that name. The name is a bound value.
std::optional<std::int32_t> ParameterNumber(DatabaseConnection* prmConnectionP, int prmType, const char* prmNameP)
{
    const ParameterTables& theTables = ParameterTablesOf(prmType);
    std::int32_t theNumber = 0;
    const std::int32_t theNullNumber = 0;
    SQLSelectStatement theSelect(prmConnectionP);
    theSelect.BindLong(theTables.itsTypeNumberColumnP, &theNumber, &theNullNumber);
    theSelect.AddTable(theTables.itsTypeTableP);
    SQLAppendText(theSelect.GetWhereText(), theTables.itsNameColumnP);
    SQLAppendText(theSelect.GetWhereText(), " = ");
    SQLAppendBoundString(theSelect.GetWhereText(), MCString(prmNameP));
    theSelect.Execute();
    // The first row fetched decides, should several carry the name. Callers test whether the
    // optional holds a number and not the number itself, so a parameter numbered 0 still counts as
    // found.
    if (theSelect.Fetch())
        return theNumber;
    BRAPIErrorText::SetFormatted(MSG_UNKNOWN_PARAMETER, prmNameP);
    return std::nullopt;
}

// Runs inside ParameterCall's body, so a session that cannot be found is reported before a bad
// argument is. A condition that does not hold ends the call before a statement is built.
void CheckParameterCall(int prmType, const char* prmNameP, const void* prmValueP)
{
    // Types 1 and 2 pass; 0 and 3 are refused. Without this, 3 would reach ParameterTablesOf and
    // be read from the M_INTERPARAM tables.
    BRRequire(prmType > 0 && prmType <= 2, "prmType > 0 && prmType <= 2");
    // The null test must stand before the look at the first character, which would otherwise read
    // through a null pointer.
    BRRequire(prmNameP != nullptr && *prmNameP != '\0', "*prmParamNameP != '\\0'");
    BRRequire(prmValueP != nullptr, "prmParamValueP != 0");
}

// The value row of the number into a buffer of BR_PARAM_VALUE_SIZE; false when there is none.
bool ReadValueRow(DatabaseConnection* prmConnectionP, int prmType, std::int32_t prmNumber, char* prmValueP)
{
    const ParameterTables& theTables = ParameterTablesOf(prmType);
    SQLSelectStatement theSelect(prmConnectionP);
    // The fetch writes straight into the caller's memory, so a buffer shorter than
    // BR_PARAM_VALUE_SIZE would be overrun.
    theSelect.BindString(theTables.itsValueColumnP, prmValueP, BR_PARAM_VALUE_SIZE);
    theSelect.AddTable(theTables.itsTableP);
    SQLAppendText(theSelect.GetWhereText(), theTables.itsNumberColumnP);
    SQLAppendText(theSelect.GetWhereText(), " = ");
    SQLAppendLong(theSelect.GetWhereText(), prmNumber);
    theSelect.Execute();
    return theSelect.Fetch();
}

// Tells three outcomes apart: BR_FAILED for a name missing from the type table, with the error
// text set by ParameterNumber; BR_OK with the value; BR_NOTHING_DONE with an empty value for a
// known name that has no value row.
int GetParameter(DatabaseConnection* prmConnectionP, int prmType, const char* prmNameP, char* prmValueP)
{
    const std::optional<std::int32_t> theNumber = ParameterNumber(prmConnectionP, prmType, prmNameP);
    if (!theNumber)
        return BR_FAILED;
    if (ReadValueRow(prmConnectionP, prmType, *theNumber, prmValueP))
        return BR_OK;
    prmValueP[0] = '\0';
    return BR_NOTHING_DONE;
}

// Changes an existing value row and does not insert one. The new value passes through four stages
// in a fixed order: cut to the buffer, checked, stored and committed, then put in the cache. An
// exception at any stage leaves the later ones undone, so the cache does not run ahead of the
// database.
int SetParameter(DatabaseConnection* prmConnectionP, int prmType, const char* prmNameP, const char* prmValueP)
{
    const std::optional<std::int32_t> theNumber = ParameterNumber(prmConnectionP, prmType, prmNameP);
    if (!theNumber)
        return BR_FAILED;
    // Serves twice: first it receives the old value, which is read only to learn whether the row
    // exists, then it takes the new one for the update.
    char theValue[BR_PARAM_VALUE_SIZE] = {};
    // A number without a value row changes nothing.
    if (!ReadValueRow(prmConnectionP, prmType, *theNumber, theValue))
        return BR_NOTHING_DONE;
    const ParameterTables& theTables = ParameterTablesOf(prmType);
    // The check, the update and the cache all use this bounded copy rather than the caller's text,
    // so the three agree on the value even when the caller's text is longer than the column
    // buffer.
    MCStrNCopy(theValue, prmValueP, BR_PARAM_VALUE_SIZE - 1);
    // Must come before the update: a refused value then leaves both the row and the cache as they
    // were.
    if (!BRDecimalPrecision::Accepts(*theNumber, prmType, theValue))
        return BR_NOTHING_DONE;
    SQLUpdateStatement theUpdate(prmConnectionP);
    theUpdate.BindString(theTables.itsValueColumnP, theValue, BR_PARAM_VALUE_SIZE);
    theUpdate.AddTable(theTables.itsTableP);
    SQLAppendText(theUpdate.GetWhereText(), theTables.itsNumberColumnP);
    SQLAppendText(theUpdate.GetWhereText(), " = ");
    SQLAppendLong(theUpdate.GetWhereText(), *theNumber);
    theUpdate.Execute();
    prmConnectionP->Commit();
    // Comes after the commit, since an update or commit that throws must leave the cached value as
    // it was.
    UpdateCachedParameter(*theNumber, prmType, MCString(theValue));
    return BR_OK;
}

// A parameter call on the session: an SQL error gives 2 with its text, any
// other failure 1 (session 0 with the text that says why).
template <class F>
int ParameterCall(const char* prmTraceP, int prmSession, F&& prmBody)
{
    // Two layers handle failures. The inner catch takes SQL errors, keeps their text and gives
    // BR_FAILED; whatever else is thrown passes on to the guard, which gives BR_NOTHING_DONE. The
    // casts give each return of the lambda the type int, as its deduced return type requires.
    return BRGuardedExport(prmTraceP, static_cast<int>(BR_NOTHING_DONE), [&] {
        DatabaseConnection* theConnectionP = nullptr;
        if (!BRAPIObjects::FindNumberedSession(prmSession, theConnectionP))
            return static_cast<int>(BR_NOTHING_DONE);
        try {
            return prmBody(theConnectionP);
        } catch (const SQLException& theError) {
            BRAPIErrorText::Set(theError.GetText());
            return static_cast<int>(BR_FAILED);
        }
    });
}
} // namespace

// Stores the pattern that DateFormatOf later finds under the same number. The session number is
// not looked up, so a pattern can be stored for a number that has no open session. A later call
// for the same number replaces the pattern.
int BRSetDateFormat(int prmSession, const char* prmStrfTimeFormatP)
{
    return BRGuardedExport("(API)::BRSetDateFormat", static_cast<int>(BR_NOTHING_DONE), [&] {
        std::map<int, MCString>* theFormatsP = BRRelatedObjects::DateFormats();
        // The table is null until BRRelatedObjects::Create has run. The null pattern has to be
        // caught here too, before it is checked and copied into a string.
        if (theFormatsP == nullptr || prmStrfTimeFormatP == nullptr)
            return static_cast<int>(BR_NOTHING_DONE);
        // Checked before the assignment, so a refused pattern leaves the session's earlier one in
        // force.
        if (!BRDatePattern::Fits(prmStrfTimeFormatP))
            return static_cast<int>(BR_FAILED);
        (*theFormatsP)[prmSession] = prmStrfTimeFormatP;
        return static_cast<int>(BR_OK);
    });
}

int BRSetLanguage(const char* prmLanguageP)
{
    return BRGuardedExport("(API)::BRSetLanguage()", static_cast<int>(BR_NOTHING_DONE), [&] {
        BRRequire(prmLanguageP != nullptr, "*prmLanguageP != '\\0'");
        // The message library refuses an empty language as one without texts.
        if (!MessageLib::StartDefault(prmLanguageP, "")) {
            BRAPIErrorText::Set(MessageLib::LastStartError());
            return static_cast<int>(BR_NOTHING_DONE);
        }
        // Reached only once the message library has started with the language, so a refused
        // language leaves the flag as it was. The comparison is exact: "JPN" sets the flag, while
        // "jpn" or another accepted language clears it.
        BRLanguage::SetJapanese(std::strcmp(prmLanguageP, "JPN") == 0);
        return static_cast<int>(BR_OK);
    });
}

int BRSetLocale(const char* prmLocaleP)
{
    return BRGuardedExport("(API)::BRSetLocale()", static_cast<int>(BR_NOTHING_DONE), [&] {
        BRRequire(prmLocaleP != nullptr, "*prmLanguageP != '\\0'");
        // Refused as a locale the system lacks: the C library would take an
        // empty name for the environment's locale.
        if (*prmLocaleP == '\0')
            return static_cast<int>(BR_NOTHING_DONE);
        // A null result means that the locale was not set. Unlike BRSetLanguage, this sets no API
        // error text of its own.
        return static_cast<int>(mcsetlocale(prmLocaleP) != nullptr ? BR_OK : BR_NOTHING_DONE);
    });
}

int BRGetParameter(int prmSession, int prmType, const char* prmParamNameP, char* prmParamValueP)
{
    // Done ahead of the guard, so that an unknown session, a refused argument or an SQL error
    // before the fetch leaves an empty string and not the caller's old bytes. A null buffer is
    // only skipped here; CheckParameterCall refuses it afterwards.
    if (prmParamValueP != nullptr)
        prmParamValueP[0] = '\0';
    return ParameterCall("(API)::BRGetParameter", prmSession, [&](DatabaseConnection* prmConnectionP) {
        CheckParameterCall(prmType, prmParamNameP, prmParamValueP);
        return GetParameter(prmConnectionP, prmType, prmParamNameP, prmParamValueP);
    });
}

// The name and value are checked by the same rules as in BRGetParameter. An empty value passes,
// since only a null pointer is refused; SetParameter then decides whether it is accepted.
int BRSetParameter(int prmSession, int prmType, const char* prmParamNameP, const char* prmParamValueP)
{
    return ParameterCall("(API)::BRSetParameter", prmSession, [&](DatabaseConnection* prmConnectionP) {
        CheckParameterCall(prmType, prmParamNameP, prmParamValueP);
        return SetParameter(prmConnectionP, prmType, prmParamNameP, prmParamValueP);
    });
}

// Brings only the cached value up to date: it takes no session and runs no statement here, unlike
// BRSetParameter, which stores the value first. A null value is accepted and changes nothing. A
// value that BRDecimalPrecision refuses gives BR_FAILED, where BRSetParameter answers the same
// refusal with BR_NOTHING_DONE.
int BRRefreshParameter(int prmParamNumber, int prmType, const char* prmParamValueP)
{
    return BRGuardedExport("(API)::BRRefreshParameter", static_cast<int>(BR_OK), [&] {
        if (prmParamValueP == nullptr)
            return static_cast<int>(BR_OK);
        if (!BRDecimalPrecision::Accepts(prmParamNumber, prmType, prmParamValueP))
            return static_cast<int>(BR_FAILED);
        UpdateCachedParameter(prmParamNumber, prmType, MCString(prmParamValueP));
        return static_cast<int>(BR_OK);
    });
}

int BRChangeDecimalPrecision(void)
{
    return BRGuardedExport("(API)::BRChangeDecimalPrecision", static_cast<int>(BR_OK), [&] {
        BRDecimalPrecision::ApplyStored();
        return static_cast<int>(BR_OK);
    });
}

int BRSetUserName(const char* prmUserNameP)
{
    return BRGuardedExport("(API)::BRSetUserName", static_cast<int>(BR_OK), [&] {
        BRBaseObj::SetLoginUserName(prmUserNameP);
        return static_cast<int>(BR_OK);
    });
}

const char* BRGetBuildNumber(void)
{
    return "20010732118";
}
