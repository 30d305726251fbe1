// What every iterator over the objects of one type shares: the step that
// starts the walk on its first call and goes on from there, the session it
// walks on and the fetch mode, which says what a database row is handed out as.
#ifndef BRITERATORACCESS_H
#define BRITERATORACCESS_H

#include "MCOREletenv.h"
#include "MCOREstring.h"

#include <cstdint>
#include <ctime>

class BRAPIObj;
class DatabaseConnection;

class BRIteratorAccess {
public:
    // What a database row is handed out as, unless the object manager holds it.
    enum FetchMode : int {
        // The working object itself (a copy per row for generic table objects).
        FETCH_WORKING_OBJECT = 0,
        // A new object per row; a business object joins the object manager.
        FETCH_NEW_OBJECT = 1,
        // The object the object manager loads by ID (a copy per row for generic ones).
        FETCH_LOADED_OBJECT = 2,
        // Every object comes from the join with a previous result set.
        FETCH_JOINED = 3,
    };

    // On the session, or on the current connection when it is null.
    explicit BRIteratorAccess(DatabaseConnection* prmDBConnectP) : itsDBConnectP(prmDBConnectP) {}
    BRIteratorAccess(const BRIteratorAccess&) = delete;
    BRIteratorAccess& operator=(const BRIteratorAccess&) = delete;

    // The next object; false when nothing is left. The first call starts the walk.
    virtual bool Next();
    // The greatest value of the column (qualified by its table) over the selection; 0 when none.
    virtual std::int32_t Max(const MCString& prmColumn) = 0;
    virtual std::time_t MaxDate(const MCString& prmColumn) = 0;
    virtual void SetFetchMode(int prmMode);
    virtual ~BRIteratorAccess() = default;
    // Starts the walk; false when there is nothing to walk.
    virtual bool Execute() = 0;
    virtual bool FetchNext() = 0;
    virtual void AllocateWorkingObject() = 0;
    // A new, empty object of the iterated type on the iterator's session.
    virtual MCEnvelope<BRAPIObj> CreateNewObject() = 0;

    int GetFetchMode() const { return itsFetchMode; }
    DatabaseConnection* GetDBConnect() const { return itsDBConnectP; }
    bool IsExecuted() const { return isExecuted != 0; }

protected:
    unsigned char isExecuted = 0;
    DatabaseConnection* itsDBConnectP;
    int itsFetchMode = FETCH_NEW_OBJECT;
};

#endif
