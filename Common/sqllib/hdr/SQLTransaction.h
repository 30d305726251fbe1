// A transaction scope on one connection. Scopes nested on the same connection
// leave the commit to the outermost; a roll-back of any of them rolls the
// connection back at once. Every open scope is listed process-wide in the
// order of construction, so that the selects can ask whether to lock rows.
#ifndef SQLTRANSACTION_H
#define SQLTRANSACTION_H

class DatabaseConnection;
struct SQLTransactionOperations;

class SQLTransaction {
public:
    // On the default connection when prmConnectionP is null. Sends nothing.
    explicit SQLTransaction(DatabaseConnection* prmConnectionP = nullptr);
    // Never throws. Commits a scope that was committed before and not rolled
    // back since; rolls the connection back when an exception unwinds, and when
    // an outermost scope ends without Commit or Rollback (logged). A nested
    // scope otherwise ends without a database call.
    virtual ~SQLTransaction();
    SQLTransaction(const SQLTransaction&) = delete;
    SQLTransaction& operator=(const SQLTransaction&) = delete;

    // True without a database call while nested. The scope stays open.
    bool Commit();
    // Marks the scope and rolls the connection back, nested or not.
    bool Rollback();
    // Another open scope (not this one) uses the same connection.
    bool IsNested() const;
    // Levels 1 read uncommitted, 2 read committed, 3 repeatable read,
    // 4 serializable; only an outermost scope sets a level.
    bool SetIsolationLevel(int prmLevel);

    void SetLockRows(bool prmOn) { itsLockRows = prmOn; }
    bool GetLockRows() const { return itsLockRows; }
    void SetNoWait(bool prmOn) { itsNoWait = prmOn; }
    bool GetNoWait() const { return itsNoWait; }
    bool IsRolledBack() const { return itsRolledBack; }
    DatabaseConnection* GetConnection() const { return itsConnectionP; }
    int GetDBMSIndex() const { return itsDBMSIndex; }

    // Whether an open scope on the connection asks the selects to lock the rows
    // they read, or not to wait for a lock.
    static bool AnyLockRows(const DatabaseConnection* prmConnectionP);
    static bool AnyNoWait(const DatabaseConnection* prmConnectionP);
    // Whether any scope is open on the connection.
    static bool AnyOpen(const DatabaseConnection* prmConnectionP);

protected:
    virtual void InitOperations();
    // For a derived scope whose roll-back must still end like a commit.
    void ClearRolledBack() { itsRolledBack = false; }

private:
    void EndAtDestruction();
    void LeaveOpenList();

    DatabaseConnection* itsConnectionP;
    bool itsRolledBack = false;
    bool itsCommitted = false;
    bool itsLockRows = false;
    int itsDBMSIndex;
    bool itsNoWait = false;
    int itsUncaughtAtConstruction;
    const SQLTransactionOperations* itsOperationsP = nullptr;
};

#endif
