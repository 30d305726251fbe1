// The base of every SQL statement: the pieces from which the back end writes
// the SQL text (tables, WHERE text), the parameters bound to the placeholders
// of that text, the text once built and the back end's cursor. Database kinds
// are not subclasses: the statement drives each execution and has the back end
// of its connection take each step.
#ifndef SQLSTATEMENT_H
#define SQLSTATEMENT_H

#include "MCOREstring.h"
#include "SQLBoundValues.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class DatabaseConnection;
class SQLException;
class SQLStatement;
struct SQLStatementOperations;
enum class SQLCursorKind;

// The back end's cursor of one statement.
class DBCursor {
public:
    virtual ~DBCursor() = default;
};

// The condition of a statement, without the keyword WHERE, and the statement
// that owns it: the binding builders add their parameters to that statement. A
// text without an owner cannot bind.
class SQLWhereText : public MCString {
public:
    explicit SQLWhereText(SQLStatement* prmOwnerP = nullptr) : itsOwnerP(prmOwnerP) {}
    SQLWhereText(const SQLWhereText&) = delete;
    SQLWhereText& operator=(const SQLWhereText&) = delete;
    using MCString::operator=;

    SQLStatement* GetOwner() const { return itsOwnerP; }

private:
    SQLStatement* itsOwnerP;
};

class SQLStatement {
public:
    // On the default connection when prmConnectionP is null; one must exist.
    explicit SQLStatement(DatabaseConnection* prmConnectionP = nullptr);
    virtual ~SQLStatement();
    SQLStatement(const SQLStatement&) = delete;
    SQLStatement& operator=(const SQLStatement&) = delete;

    // The first call after construction or Clear builds the text (the build
    // prepares and binds); every call sends the bound variables' current values.
    virtual void Execute();
    // Back to empty on the same cursor: parameters, text, tables and WHERE text.
    virtual void Clear();
    // Appends the SQL text as last built; a statement kind with a detailed
    // description appends that instead when prmTextOnly is false.
    virtual void GetText(MCString& prmOut, bool prmTextOnly) const;
    // The long binary value of the statement, where its kind carries one.
    virtual const void* GetLongBuffer() const { return nullptr; }
    virtual std::int32_t GetLongSize() const { return 0; }
    // Builds the SQL text, prepares a statement with parameters and binds them.
    virtual void BuildText();
    virtual void Bind();
    // The parameters in the order of their placeholders in the text.
    virtual std::vector<std::size_t> GetParameterOrder() const;
    // The WHERE text and the parameters from prmFirstParameter on, for the
    // detailed text and the SQL debug log.
    void DumpWhere(MCString& prmOut, std::size_t prmFirstParameter) const;
    virtual MCString DumpValue(std::size_t prmIndex) const;

    void AddTable(const MCString& prmName);
    // A statement written by its user as it stands (a session setting, a
    // maintenance text); built on the next execution.
    void SetText(const MCString& prmText);
    // Adds a parameter that points at the caller's value and returns its
    // placeholder in the back end's form.
    MCString AddBoundVariable(void* prmDataP, SQLBoundType prmType, std::int32_t prmLength);
    // A parameter of type 0 holding the statement's own copy of the text.
    MCString AddBoundCopy(const MCString& prmText);
    void Commit();

    // Maintenance of the schema on the statement's connection, each through
    // statements of its own. Constraints, locks and emptying report failure as
    // false; committing is the caller's, except that DropIndex and RecreateIndex
    // commit the connection.
    bool DisableAllConstraints();
    bool EnableAllConstraints();
    bool DisableTableConstraints(const MCString& prmTable);
    bool EnableTableConstraints(const MCString& prmTable);
    bool DisableTableConstraintsRetry(const MCString& prmTable, int prmAttempts);
    bool LockTable(const MCString& prmTable);
    bool EmptyTable(const MCString& prmTable);
    // The text that re-creates the dropped index; "" when no such index (other
    // than a unique or primary-key index) exists, and nothing is dropped then.
    MCString DropIndex(const MCString& prmIndex, const MCString& prmTable);
    void RecreateIndex(const MCString& prmIndex, const MCString& prmCreationText);

    [[noreturn]] void ThrowError() const;
    [[noreturn]] void ThrowMessage(const char* prmMessageP) const;
    int GetNativeError() const;

    SQLWhereText& GetWhereText() { return itsWhereText; }
    const SQLWhereText& GetWhereText() const { return itsWhereText; }
    MCString& GetTableList() { return itsTableList; }
    const MCString& GetTableList() const { return itsTableList; }
    const std::vector<SQLBindVariable>& GetParameters() const { return itsParameters; }
    DatabaseConnection* GetConnection() const { return itsConnectionP; }
    int GetDBMSIndex() const { return itsDBMSIndex; }
    bool IsBuilt() const { return itsBuilt; }
    const MCString& GetSQLText() const { return itsSQLText; }

protected:
    const SQLStatementOperations& Operations() const { return *itsOperationsP; }
    // The built text, then the cursor, the prepare and the parameters' binding.
    void BuildFrom(const MCString& prmText);
    void SetBuiltText(const MCString& prmText);
    virtual SQLCursorKind CursorKind() const;
    // One execution of the first prmRows rows of the bound parameter arrays;
    // the rows the database processed. A refusal throws, naming the refused
    // row where the database says which.
    std::int32_t ExecuteRows(std::int32_t prmRows);
    // Raises the cursor's last error when the step failed.
    void CheckStep(bool prmDone) const;
    void ClearStatement();
    // A statement that changes rows and has no parameters is not executed twice.
    void ClearWhenUnbound();

private:
    // The cursor's last error, or the message when one is given.
    SQLException LastException(const char* prmMessageP) const;
    // For a database that refuses a many-row execution as a whole: the row it refuses.
    std::int32_t SearchRefusedRow(std::int32_t prmRows);

    SQLWhereText itsWhereText;
    MCString itsTableList;
    std::vector<SQLBindVariable> itsParameters;
    // The texts that parameters of AddBoundCopy point at; a deque keeps them in place.
    std::deque<std::string> itsBoundCopies;
    DatabaseConnection* itsConnectionP;
    bool itsBuilt = false;
    std::unique_ptr<DBCursor> itsCursorP;
    MCString itsSQLText;
    int itsDBMSIndex;
    const SQLStatementOperations* itsOperationsP;

    friend class SQLStatementBackEnd;
};

#endif
