// The one exception of the SQL library: the message, the database's native code
// and SQLSTATE, and the SQL text of the statement concerned.
#ifndef SQLEXCEPTION_H
#define SQLEXCEPTION_H

#include "MCOREstring.h"
#include "SQLTypes.h"

#include <cstdint>

class SQLException {
public:
    using TextHook = MCString (*)();

    // An error without a statement; statementText may carry a text of the thrower.
    SQLException(const char* prmMessageP, int prmNativeCode, const MCString& prmStatementText,
                 const char* prmSQLStateP = "", int prmVendor = SQLVENDOR_UNKNOWN);
    // An error of a statement: its SQL text, and the detailed text (with the bound
    // values) that goes to the SQL debug log when that is active.
    SQLException(const char* prmMessageP, int prmNativeCode, const MCString& prmStatementText,
                 const MCString& prmDetailedText, const char* prmSQLStateP, int prmVendor);
    SQLException(const SQLException& prmOther) = default;
    SQLException& operator=(const SQLException& prmOther) = default;
    virtual ~SQLException() = default;

    // The full text: the message, then "\nSQLStatement: " and the statement text
    // with a blank after every comma when there is one.
    virtual const char* what() const noexcept;
    MCString GetText() const;
    void ShowMessageBox() const;

    int GetNativeCode() const { return itsNativeCode; }
    const MCString& GetMessage() const { return itsMessage; }
    const MCString& GetStatementText() const { return itsStatementText; }
    const MCString& GetExtraText() const { return itsExtraText; }
    const MCString& GetSQLState() const { return itsSQLState; }
    int GetVendor() const { return itsVendor; }
    // Of a many-row execution: the row the database refused, counted from the
    // first row of that execution; -1 when it does not say which.
    std::int32_t GetRefusedRow() const { return itsRefusedRow; }
    void SetRefusedRow(std::int32_t prmRow) { itsRefusedRow = prmRow; }

    // One question per meaning, answered from the codes of each database kind.
    bool IsLockTimeout() const;
    bool IsRowLocked() const;
    bool IsUniqueViolation() const;
    bool IsForeignKeyViolation() const;
    bool IsDeadlock() const;

    // The process-wide hook whose text each new exception records; null removes it.
    static void SetTextHook(TextHook prmHookP);
    static TextHook GetTextHook();

private:
    int itsNativeCode;
    MCString itsMessage;
    MCString itsStatementText;
    MCString itsExtraText;
    MCString itsSQLState;
    int itsVendor;
    MCString itsFullText;
    std::int32_t itsRefusedRow = -1;
};

// The text of one of the SQL library's message numbers (226001 .. 226013).
MCString SQLMessageText(int prmNumber, ...);

#endif
