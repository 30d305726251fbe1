// The business layer's transaction scope. Scopes nest per session into one
// database transaction: only the outermost commit makes the object manager
// write its rows and commits; a roll-back of any scope rolls the database back
// at once and undoes in memory what that scope recorded.
#ifndef DBTRANSACTION_H
#define DBTRANSACTION_H

#include "BRObjectType.h"
#include "MCOREdatetime.h"
#include "MCOREletenv.h"
#include "SQLTransaction.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class BRAPIObj;

class DBTransaction : public SQLTransaction {
public:
    using RollbackHook = void (*)(DBTransaction* prmScopeP);

    explicit DBTransaction(DatabaseConnection* prmConnectionP = nullptr);
    // Rolls back, restoring memory too, a scope that was neither committed nor
    // rolled back when an exception unwinds through it or when it is the
    // outermost (that one is logged).
    ~DBTransaction() override;

    // The outermost commit saves every object of the session, then commits.
    virtual bool Commit();
    virtual bool Rollback();

    static DBTransaction* FindInnermost(const DatabaseConnection* prmConnectionP);
    static DBTransaction* FindOutermost(const DatabaseConnection* prmConnectionP);
    bool IsCommitted() const { return itsCommitted; }
    static RollbackHook SetRollbackHook(RollbackHook prmHookP);
    // On SQLite a session keeps the snapshot of its last read until it ends
    // its transaction: for a session without an open scope this ends it, so
    // that the next read sees what other sessions committed since. Nothing on
    // other databases, nor inside a scope.
    static void EndIdleRead(DatabaseConnection* prmConnectionP);

    // What a roll-back of this scope must undo in memory.
    void SaveObjectCopy(const MCEnvelope<BRAPIObj>& prmObjectE);
    void AddNewObject(const MCEnvelope<BRAPIObj>& prmObjectE);
    void AddPostedObject(const MCEnvelope<BRAPIObj>& prmObjectE);
    void AddDeletedObject(const MCEnvelope<BRAPIObj>& prmObjectE);
    // A generic table object posted again, with the values its earlier post
    // gave it: a roll-back gives them back.
    void AddRepostedObject(const MCEnvelope<BRAPIObj>& prmObjectE, const MCEnvelope<BRAPIObj>& prmEarlierValuesE);

    void MarkAsClientTransaction();
    int GetSerialNumber() const { return itsSerialNumber; }

    // The server's time at the opening of the session's outermost scope, which
    // its rows are stamped with; null (0) outside one. Each session has its
    // own, so that two sessions of one process can each hold a transaction.
    static MCDateTime TransactionDate(const DatabaseConnection* prmConnectionP);
    // The session's outermost scope goes on with this date after a commit.
    static void SetTransactionDate(const DatabaseConnection* prmConnectionP, const MCDateTime& prmDate);
    // The date of the session whose outermost scope opened last, for the
    // business rules that ask for the current date without a session.
    static MCDateTime LatestTransactionDate();

private:
    using ObjectsByID = std::map<std::int32_t, MCEnvelope<BRAPIObj>>;
    using ObjectsByTypeAndID = std::map<BRObjectType, ObjectsByID>;

    void HandDeletedObjectsToEnclosing();
    void RestoreSavedCopies();
    void RestoreEarlierValues();
    void RemoveAddedObjects();
    static void CommitIdleRead(DatabaseConnection* prmConnectionP);
    static bool IsClientTransactionOpen(const DatabaseConnection* prmConnectionP);

    ObjectsByTypeAndID itsSavedCopies;
    std::vector<MCEnvelope<BRAPIObj>> itsPostedObjects;
    ObjectsByTypeAndID itsAddedObjects;
    std::vector<MCEnvelope<BRAPIObj>> itsDeletedObjects;
    // How many of them a commit handed to the enclosing scope.
    std::size_t itsDeletedHandedUp = 0;
    // Each reposted object with its earlier values, in the order of the posts.
    std::vector<std::pair<MCEnvelope<BRAPIObj>, MCEnvelope<BRAPIObj>>> itsRepostedObjects;
    bool isClientTransaction = false;
    bool itsCommitted = false;
    bool itsRolledBack = false;
    int itsSerialNumber;
    int itsUncaughtAtConstruction;
    // Set in an outermost scope only.
    MCDateTime itsDate;
};

#endif
