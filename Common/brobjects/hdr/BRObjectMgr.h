// The memory of one session's business layer: the live business objects by
// type and ID (the cache) until the end of the session's outermost
// transaction, the blocks of IDs reserved for new objects, and the save that
// writes every cached change at the outermost commit, table by table in the
// order of the schema's foreign keys, through array statements.
#ifndef BROBJECTMGR_H
#define BROBJECTMGR_H

#include "BRCodeIndex.h"
#include "BRDBBaseObj.h"
#include "BRObjectLogWriter.h"
#include "BRObjectMgrConstants.h"
#include "BRObjectType.h"
#include "BRTypeArrayWriter.h"
#include "MCORERefCount.h"
#include "MCOREletenv.h"
#include "MCOREstring.h"
#include "SQLNullableLong.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class BRAPIObj;
class BRDBBaseObj;
class BRRenewedIdentities;
class DBCondition;
class DatabaseConnection;
class SQLException;

class BRObjectMgr : public MCLetter {
public:
    explicit BRObjectMgr(DatabaseConnection* prmDBConnectP) : itsDBConnectP(prmDBConnectP) {}
    ~BRObjectMgr() override;
    BRObjectMgr(const BRObjectMgr&) = delete;
    BRObjectMgr& operator=(const BRObjectMgr&) = delete;

    virtual bool Clear(bool prmAll);
    virtual MCEnvelope<BRAPIObj> FindEqualObject(const MCEnvelope<BRAPIObj>& prmObject);
    virtual MCEnvelope<BRAPIObj> FindObject(const BRObjectType& prmObjectType, std::int32_t prmId);
    // The first object of the type, in ID order, that satisfies the condition.
    virtual MCEnvelope<BRAPIObj> FindObject(const BRObjectType& prmObjectType, const DBCondition& prmCondition);
    virtual bool UnLinkObject(const MCEnvelope<BRAPIObj>& prmObjE);
    // Caches the object, giving a new one without row its ID first; with
    // prmInTransaction the innermost scope records it for a roll-back.
    virtual bool LinkObject(const MCEnvelope<BRAPIObj>& prmObjToAddE, bool prmIsNew, bool prmInTransaction) = 0;
    virtual void LinkDeletedObject(const MCEnvelope<BRAPIObj>& prmObjToDelE) = 0;
    // A generic table object to be written at the commit.
    virtual bool PostObject(const MCEnvelope<BRAPIObj>& prmObjE) = 0;
    // At the commit, every row that satisfies the condition gets the generic
    // object's column values.
    virtual bool UpdateObjects(const MCEnvelope<BRAPIObj>& prmObjE, const DBCondition& prmCondition) = 0;
    // Business objects in memory that satisfy the condition are deleted now;
    // rows of a generic type are deleted at the commit (prmFlags
    // BRObjectMgr_DELETE_AFTER_INSERT: after every insert and update).
    virtual bool DeleteObjects(const BRObjectType& prmObjectType, const DBCondition& prmCondition, int prmFlags) = 0;
    // Drops the set-based operations recorded under the scope.
    virtual void DiscardPendingOperations(int prmSerialNumber) = 0;
    virtual void GetRAMObjects(std::vector<MCEnvelope<BRAPIObj>>& prmRetV, const BRObjectType& prmObjectType);
    virtual int GetTypesWithDeletedObjects(std::vector<BRObjectType>& prmRetV);

    // The objects of the type in memory that satisfy the condition.
    void GetObjects(std::vector<MCEnvelope<BRAPIObj>>& prmRetV, const BRObjectType& prmObjectType,
                    const DBCondition& prmCondition);
    // The generic table objects of the type that satisfy the condition and
    // that the commit will write: rows of the open transaction that neither
    // the database nor the cache shows yet.
    void GetPendingObjects(std::vector<MCEnvelope<BRAPIObj>>& prmRetV, const BRObjectType& prmObjectType,
                           const DBCondition& prmCondition) const;
    // From memory, else from the database; with prmLink a loaded business
    // object is cached. Empty when there is no such row.
    MCEnvelope<BRAPIObj> LoadObject(const BRObjectType& prmObjectType, const SQLNullableLong& prmId,
                                    bool prmBaseObjectsOnly, bool prmLink);
    // As LoadObject, an object that the session deleted included: its row
    // stays until the commit.
    MCEnvelope<BRAPIObj> LoadObjectDeletedToo(const BRObjectType& prmObjectType, const SQLNullableLong& prmId);
    bool AddObject(const MCEnvelope<BRAPIObj>& prmObjE, bool prmIsNew, bool prmInTransaction);
    bool RemoveObject(const BRObjectType& prmObjectType, std::int32_t prmId);
    int GetObjectTypes(std::vector<BRObjectType>& prmRetV) const;
    // Whether the cache holds this very object, deleted or not.
    bool HoldsObject(const BRAPIObj& prmObj) const;
    // The object's code may have changed in memory: a held object is found
    // under its code as it is now.
    void RefreshCode(BRAPIObj& prmObj);
    bool IsObjectDeleted(const BRObjectType& prmObjectType, std::int32_t prmId);
    static MCString GetObjectTableName(const MCEnvelope<BRAPIObj>& prmObjE);
    MCString GetTypeTableName(const BRObjectType& prmObjType);

    // Identities from blocks reserved in M_SEQUENCE.
    SQLNullableLong AssignIdentity(const MCEnvelope<BRAPIObj>& prmObjE, bool prmOnlyWhenMissing);
    SQLNullableLong GetNextID(const MCString& prmTable);
    // Gives back the unused rest of every block nobody reserved behind.
    void ReleaseReservedIDs();
    // The session's transaction committed: its blocks are the session's for
    // good, and the objects written have their rows.
    void OnDatabaseCommit();
    // The session's transaction rolled back. Where the reservation ran inside
    // it (no child session), the blocks reserved since its last commit went
    // back with it: they are forgotten, and every cached object that took its
    // ID from one and has no row gets a new one at once, its saved record
    // too, with prmReassign, as it stays cached. Without prmReassign (the outermost roll-back) every
    // cached object without a row leaves the cache new again
    // (BRBaseObj::BecomeNewAgain), whichever block its ID came from; so do
    // the given objects that already left the cache. Objects that a failed
    // commit wrote have no row either: they are as before its write.
    void OnDatabaseRollback(bool prmReassign, const std::vector<MCEnvelope<BRAPIObj>>& prmUncachedV);

    // The client's label of the work under way, which the objects it changes
    // take; the label of the object whose row the database refused at the
    // last failed save, -1 when the database did not say which row.
    void SetWorkLabel(std::int32_t prmLabel) { itsWorkLabel = prmLabel; }
    std::int32_t GetWorkLabel() const { return itsWorkLabel; }
    std::int32_t GetRefusedWorkLabel() const { return itsRefusedWorkLabel; }

    // The save at the outermost commit.
    bool SaveAll(bool prmClearAfterwards);
    bool SaveType(const BRObjectType& prmObjectType, bool prmDeletePass);
    void GetParentsFirstTypes(const BRObjectType& prmObjectType, std::vector<BRObjectType>& prmDependentV);
    void GetChildrenFirstTypes(const BRObjectType& prmObjectType, std::vector<BRObjectType>& prmDependentV);
    void ExecuteUpdateBeforeDelete();
    void AddSpecialType(const BRObjectType& prmObjectType);

    DatabaseConnection* GetDBConnect() const { return itsDBConnectP; }
    bool IsInLookup() const { return bInLookup; }
    void SetInLookup(bool prmOn) { bInLookup = prmOn; }

protected:
    using ObjectsByID = std::map<std::int32_t, MCEnvelope<BRAPIObj>>;

    // Objects to write of one type: cached ones in ID order, else pending ones.
    virtual void CollectObjectsToSave(const BRObjectType& prmObjectType, bool prmDeletePass,
                                      std::vector<MCEnvelope<BRAPIObj>>& prmObjects);
    virtual void AppendPendingTypes(std::vector<BRObjectType>& prmTypes) const;
    // The generic table objects to be written at the commit.
    virtual void AppendPendingObjects(std::vector<MCEnvelope<BRAPIObj>>& prmObjects) const;
    // The type's objects through array statements; false on an unknown state.
    bool WriteObjects(const BRObjectType& prmObjectType, bool prmDeletePass, const MCEnvelope<BRAPIObj>& prmWorkE,
                      const std::vector<MCEnvelope<BRAPIObj>>& prmObjects);
    // After a refused write: its rows dropped, the refused object's work label kept.
    void ForgetFailedWrite(BRTypeArrayWriter& prmArrays, BRObjectLogWriter& prmLog, const BRDBBaseObj* prmRefusedP);
    // Raises BRStillReferenced for a delete that another table's rows keep;
    // returns when no such rows are found.
    void RefuseStillReferenced(const SQLException& prmError, const BRObjectType& prmObjectType,
                               const BRDBBaseObj* prmRefusedP, const std::vector<MCEnvelope<BRAPIObj>>& prmDeleted);
    // The set-based operations of a generic type, with its pass of the save.
    virtual void ExecutePendingOperations(const BRObjectType& prmObjectType, bool prmDeletePass);
    // The pending deletes flagged to run after every insert and update.
    virtual void ExecuteDeleteAfterInsert();

    bool bInLookup = false;
    std::map<BRObjectType, ObjectsByID> itsCache;
    DatabaseConnection* itsDBConnectP;
    int currentSpecialState = BRObjectMgr_NORMAL;
    std::vector<BRObjectType> specialTypesV;

private:
    struct ReservedBlock {
        std::int32_t itsRemaining = 0;
        std::int32_t itsNext = 0;
        // Its reservation is part of the session's open transaction.
        bool itsUncommitted = false;
        std::int32_t itsFirst = 0;
    };

    // The code the condition seeks when it is nothing but the type's code
    // column equal to a text and the code index covers the type; else null.
    const MCString* IndexedCode(const BRObjectType& prmObjectType, const DBCondition& prmCondition) const;
    // The cached objects of the type with that code that satisfy the
    // condition, in ID order; DELETED ones only during a lookup.
    std::vector<MCEnvelope<BRAPIObj>> CachedWithCode(const BRObjectType& prmObjectType, const MCString& prmCode,
                                                     const DBCondition& prmCondition) const;
    // Per table, the identities handed out from blocks that a roll-back took back.
    using LostRanges = std::map<MCString, std::pair<std::int32_t, std::int32_t>>;

    static bool InLostRange(const LostRanges& prmRanges, const MCString& prmTable, std::int32_t prmId);
    // Table objects still to be written that took a lost identity get a new
    // one; every row still to be written then names the renewed identities.
    void RenewPendingRows(const LostRanges& prmLostRanges, BRRenewedIdentities& prmRenewed);
    bool ReservesInOwnTransaction();
    // The statements that write the type's rows, and the object log's: made
    // on first need and kept from commit to commit.
    BRTypeArrayWriter& TypeArrayWriter(const BRObjectType& prmObjectType, const MCEnvelope<BRAPIObj>& prmWorkE);
    BRObjectLogWriter& LogWriter();
    void ReserveBlock(const MCString& prmTable, ReservedBlock& prmBlock);
    void RenewLostIdentity(BRAPIObj& prmObj, const MCString& prmTable, std::int32_t prmFirst,
                           std::int32_t prmEnd, bool prmReassign);

    std::map<MCString, ReservedBlock> itsReservedIDs;
    // The objects the commit's writes changed since the last commit, as
    // they were before it: a roll-back puts them back so.
    std::vector<std::pair<MCEnvelope<BRAPIObj>, BRDBBaseObj::BeforeWrite>> itsWrittenSinceCommit;
    BRCodeIndex itsCodeIndex;
    std::map<BRObjectType, std::unique_ptr<BRTypeArrayWriter>> itsTypeArrayWriters;
    std::unique_ptr<BRObjectLogWriter> itsLogWriterP;
    std::int32_t itsWorkLabel = 0;
    std::int32_t itsRefusedWorkLabel = -1;
};

#endif
