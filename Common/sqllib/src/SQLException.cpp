/*
 * Carries a database error with its message, codes and statement text, and tells callers what the
 * error means without their knowing each database's codes. The Is... questions all search one
 * table by meaning and vendor. The text for what() is composed once, during construction. A
 * process-wide hook, if set, is called for each new exception to supply extra text.
 */
#include "SQLException.h"

#include "PlatformMessageBox.h"
#include "SQLDebugLog.h"

#include <cstdio>
#include <cstring>

namespace {

SQLException::TextHook theTextHookP = nullptr;

// A blank after every comma, so that long column lists break in a box.
MCString SpacedAfterCommas(const MCString& prmText)
{
    // "a,b" becomes "a, b". Commas inside quoted values get a blank too, so the result is for
    // display and not for execution.
    MCString theSpaced;
    for (const char* theCharP = prmText.CStr(); *theCharP != '\0'; ++theCharP) {
        theSpaced += *theCharP;
        if (*theCharP == ',')
            theSpaced += ' ';
    }
    return theSpaced;
}

enum class SQLErrorMeaning { LockTimeout, RowLocked, UniqueKey, ForeignKey, Deadlock };

// How each database reports each meaning: by SQLSTATE where it has its own, else
// by native code (SQLite's primary result codes), narrowed by the message's text
// where one code has several meanings.
struct SQLErrorCode {
    SQLErrorMeaning itsMeaning;
    int itsVendor;
    int itsNativeCode;
    // When a state is given, it alone is compared and the native code of the entry is ignored.
    const char* itsStateP;
    // Null means that the code is enough by itself.
    const char* itsMessageP;
};

// The same code may stand under two meanings: 1222 of SQL Server answers both IsLockTimeout and
// IsRowLocked with true. A meaning without an entry for a vendor is simply never reported for it,
// as with a deadlock in SQLite. Supporting another database means adding its entries here.
constexpr SQLErrorCode theErrorCodes[] = {
    {SQLErrorMeaning::LockTimeout, SQLVENDOR_ORACLE, 30006, nullptr, nullptr},
    {SQLErrorMeaning::LockTimeout, SQLVENDOR_SQLSERVER, 1222, nullptr, nullptr},
    {SQLErrorMeaning::LockTimeout, SQLVENDOR_POSTGRESQL, 0, "55P03", nullptr},
    {SQLErrorMeaning::LockTimeout, SQLVENDOR_SQLITE, 5, nullptr, nullptr},
    {SQLErrorMeaning::LockTimeout, SQLVENDOR_SQLITE, 6, nullptr, nullptr},
    // A locked row, where the database tells it apart; the others report their lock time-out.
    {SQLErrorMeaning::RowLocked, SQLVENDOR_ORACLE, 54, nullptr, nullptr},
    {SQLErrorMeaning::RowLocked, SQLVENDOR_ORACLE, 30006, nullptr, nullptr},
    {SQLErrorMeaning::RowLocked, SQLVENDOR_INFORMIX, -243, nullptr, nullptr},
    {SQLErrorMeaning::RowLocked, SQLVENDOR_SQLSERVER, 1222, nullptr, nullptr},
    {SQLErrorMeaning::RowLocked, SQLVENDOR_POSTGRESQL, 0, "55P03", nullptr},
    {SQLErrorMeaning::RowLocked, SQLVENDOR_SQLITE, 5, nullptr, nullptr},
    {SQLErrorMeaning::RowLocked, SQLVENDOR_SQLITE, 6, nullptr, nullptr},
    {SQLErrorMeaning::UniqueKey, SQLVENDOR_ORACLE, 1, nullptr, nullptr},
    {SQLErrorMeaning::UniqueKey, SQLVENDOR_SQLSERVER, 2627, nullptr, nullptr},
    {SQLErrorMeaning::UniqueKey, SQLVENDOR_SQLSERVER, 2601, nullptr, nullptr},
    {SQLErrorMeaning::UniqueKey, SQLVENDOR_POSTGRESQL, 0, "23505", nullptr},
    {SQLErrorMeaning::UniqueKey, SQLVENDOR_SQLITE, 19, nullptr, "UNIQUE constraint failed"},
    {SQLErrorMeaning::ForeignKey, SQLVENDOR_ORACLE, 2291, nullptr, nullptr},
    {SQLErrorMeaning::ForeignKey, SQLVENDOR_ORACLE, 2292, nullptr, nullptr},
    {SQLErrorMeaning::ForeignKey, SQLVENDOR_SQLSERVER, 547, nullptr, nullptr},
    {SQLErrorMeaning::ForeignKey, SQLVENDOR_POSTGRESQL, 0, "23503", nullptr},
    {SQLErrorMeaning::ForeignKey, SQLVENDOR_SQLITE, 19, nullptr, "FOREIGN KEY constraint failed"},
    {SQLErrorMeaning::Deadlock, SQLVENDOR_ORACLE, 60, nullptr, nullptr},
    {SQLErrorMeaning::Deadlock, SQLVENDOR_SQLSERVER, 1205, nullptr, nullptr},
    {SQLErrorMeaning::Deadlock, SQLVENDOR_POSTGRESQL, 0, "40P01", nullptr},
};

bool HasMeaning(const SQLException& prmError, SQLErrorMeaning prmMeaning)
{
    for (const SQLErrorCode& theCode : theErrorCodes) {
        if (theCode.itsMeaning != prmMeaning || theCode.itsVendor != prmError.GetVendor())
            continue;
        const bool theCodeMatches = theCode.itsStateP != nullptr ? prmError.GetSQLState() == theCode.itsStateP
                                                                 : prmError.GetNativeCode() == theCode.itsNativeCode;
        // SQLite's 19 covers several constraints, so the message decides: one containing "UNIQUE
        // constraint failed" fits the unique key entry and not the foreign key one. A failed match
        // goes on to the next entry, because a vendor can have several for one meaning.
        if (theCodeMatches && (theCode.itsMessageP == nullptr || prmError.GetMessage().Find(theCode.itsMessageP) != MCNPOS))
            return true;
    }
    return false;
}

} // namespace

// Null pointers for the message and the state are taken as empty texts.
SQLException::SQLException(const char* prmMessageP, int prmNativeCode, const MCString& prmStatementText,
                           const char* prmSQLStateP, int prmVendor)
    : itsNativeCode(prmNativeCode), itsMessage(prmMessageP != nullptr ? prmMessageP : ""),
      itsStatementText(prmStatementText), itsSQLState(prmSQLStateP != nullptr ? prmSQLStateP : ""),
      itsVendor(prmVendor)
{
    if (theTextHookP != nullptr)
        itsExtraText = theTextHookP();
    // The text is kept as a member because what() hands out a pointer into it, which must stay
    // valid as long as the exception lives.
    itsFullText = GetText();
}

// The detailed text goes to the debug log only, and only when that is active; the exception itself
// does not keep it.
SQLException::SQLException(const char* prmMessageP, int prmNativeCode, const MCString& prmStatementText,
                           const MCString& prmDetailedText, const char* prmSQLStateP, int prmVendor)
    : SQLException(prmMessageP, prmNativeCode, prmStatementText, prmSQLStateP, prmVendor)
{
    if (SQLDebugLogActive())
        SQLDebugLogWrite("SQLException: ", prmDetailedText);
}

const char* SQLException::what() const noexcept { return itsFullText.CStr(); }

// The statement is added on a line of its own, and left out when there is none.
MCString SQLException::GetText() const
{
    MCString theText = itsMessage;
    if (itsStatementText.Len() > 0)
        theText += "\nSQLStatement: " + SpacedAfterCommas(itsStatementText);
    return theText;
}

void SQLException::ShowMessageBox() const
{
    const MCString theCaption = SQLMessageText(226010);
    // Both answers return to the caller. Cancel additionally prints the caption to standard output
    // and the bare message, without the statement, to standard error.
    if (PlatformMessageBox(itsFullText, theCaption, unsigned{PlatformBoxOkCancel} | PlatformBoxIconError)
        == PlatformAnswerCancel) {
        std::printf("\n--%s--\n", theCaption.CStr());
        std::fprintf(stderr, "%s\n", itsMessage.CStr());
    }
}

bool SQLException::IsLockTimeout() const { return HasMeaning(*this, SQLErrorMeaning::LockTimeout); }

bool SQLException::IsRowLocked() const { return HasMeaning(*this, SQLErrorMeaning::RowLocked); }

bool SQLException::IsUniqueViolation() const { return HasMeaning(*this, SQLErrorMeaning::UniqueKey); }

bool SQLException::IsForeignKeyViolation() const { return HasMeaning(*this, SQLErrorMeaning::ForeignKey); }

bool SQLException::IsDeadlock() const { return HasMeaning(*this, SQLErrorMeaning::Deadlock); }

// The hook replaces the one set before, and null switches it off. A caller that wants to restore
// the earlier hook must fetch it with GetTextHook first.
void SQLException::SetTextHook(TextHook prmHookP) { theTextHookP = prmHookP; }

SQLException::TextHook SQLException::GetTextHook() { return theTextHookP; }
