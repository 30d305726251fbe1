/*
 * Deletes the objects of one type that match a condition, committing in chunks. ExecuteDeleteAll
 * sets up the transactions, DeleteInChunks drives the loop, and DeleteWalk holds the iterator, the
 * current handle and the IDs of objects the library refused to delete. A refusal does not stop the
 * run: the failure is raised only when the walk has nothing left to offer. After DeleteCurrent the
 * loop has to call Next or Restart, since the current handle is gone.
 */
#include "ImportSettings.h"
#include "ImportTransactions.h"
#include "MCOREdebug.h"
#include "QuillonException.h"
#include "StatementExecution.h"
#include "StatementSteps.h"
#include "orvane.h"

#include <cstdint>
#include <set>

namespace {

// The walk over the objects to delete. A refused delete rolls back the
// chunk's earlier deletions, so the walk starts again after it; the refused
// objects are passed over by their IDs, never by their position.
class DeleteWalk {
public:
    DeleteWalk(int prmSession, const MCString& prmObjectName, const MCString& prmCondition)
        : itsSession(prmSession), itsObjectName(prmObjectName), itsCondition(prmCondition)
    {
        Start();
    }
    ~DeleteWalk()
    {
        ReleaseCurrent();
        BRCloseIterator(itsIterator);
    }
    DeleteWalk(const DeleteWalk&) = delete;
    DeleteWalk& operator=(const DeleteWalk&) = delete;

    // Deletes the current object; the BRDestroyObject result.
    int DeleteCurrent()
    {
        // Read before the delete, while the handle still refers to the object.
        std::int32_t id = 0;
        BRGetObjectID(itsHandle, &id);
        const int result = BRDestroyObject(itsHandle);
        if (result != BR_OK) {
            itsRefused.insert(id);
            itsRefusalText = LibraryErrorText(0);
        }
        // Released whatever the result, because Advance and Start overwrite the handle without
        // releasing it.
        ReleaseCurrent();
        return result;
    }
    void Next()
    {
        Advance();
        SkipRefused();
    }
    void Restart()
    {
        BRCloseIterator(itsIterator);
        Start();
    }
    bool HasObject() const { return itsHandle != 0; }
    // Why the walk ended early or objects were left; empty when all went.
    MCString FailureText() const
    {
        if (itsWalkError.Len() > 0)
            return itsWalkError;
        if (itsRefused.empty())
            return "";
        return itsRefusalText + MCFormatString(" (%zu objects could not be deleted)", itsRefused.size());
    }

private:
    // A walk that the library could not make (an unreadable condition, a
    // database error) is a failure, not an empty result.
    void Start()
    {
        LibraryErrorText(0);
        itsHandle = 0;
        itsIterator = BRFindFirstObject(itsSession, itsObjectName, itsCondition, &itsHandle);
        if (itsIterator == 0)
            itsWalkError = LibraryErrorText(0);
        SkipRefused();
    }
    void Advance()
    {
        const int result = BRFindNextObject(itsIterator, &itsHandle);
        if (result == BR_OK)
            return;
        // A result other than BR_OK ends the walk, as the zero handle turns HasObject false. Only
        // BR_FAILED also leaves an error text, so running out of objects is no failure.
        itsHandle = 0;
        itsIterator = 0;
        if (result == BR_FAILED)
            itsWalkError = LibraryErrorText(0);
    }
    void SkipRefused()
    {
        while (itsHandle != 0 && IsRefused(itsHandle)) {
            ReleaseCurrent();
            Advance();
        }
    }
    bool IsRefused(int prmHandle) const
    {
        // An object whose ID can't be read counts as not refused and is offered for deletion.
        std::int32_t id = 0;
        return BRGetObjectID(prmHandle, &id) == BR_OK && itsRefused.contains(id);
    }
    void ReleaseCurrent()
    {
        if (itsHandle != 0)
            BRReleaseHandle(itsHandle);
        itsHandle = 0;
    }

    int itsSession;
    MCString itsObjectName;
    MCString itsCondition;
    int itsIterator = 0;
    int itsHandle = 0;
    std::set<std::int32_t> itsRefused;
    MCString itsRefusalText;
    MCString itsWalkError;
};

int DeleteInChunks(DeleteWalk& prmWalk, int prmSession, int prmChunk)
{
    ImportTransactions& transactions = ImportTransactions::Get();
    int result = BR_OK;
    int count = 0;
    while (prmWalk.HasObject()) {
        ++count;
        result = prmWalk.DeleteCurrent();
        if (result == BR_OK && count % prmChunk != 0) {
            prmWalk.Next();
            continue;
        }
        // With chunks of 25, attempts 1 to 24 move on and the 25th commits. If attempt 30 is
        // refused, the transaction is closed there and the new walk meets the objects of attempts
        // 26 to 29 again. The count is not reset, so the next full chunk ends at attempt 50.
        transactions.CommitTop();
        transactions.Begin(prmSession, BR_TRANSACTION_CLIENT);
        prmWalk.Restart();
    }
    // The result of the last attempt; an earlier refusal shows in FailureText instead.
    return result;
}

} // namespace

int ExecuteDeleteAll(int prmSession, const MCString& prmObjectTypeName, const MCString& prmCondition)
{
    MCTRACE("ExecuteDeleteAll");
    ImportSettings& settings = ImportSettings::Get();
    ImportTransactions& transactions = ImportTransactions::Get();
    // A batch size of 0 is replaced because the chunk is the divisor in DeleteInChunks.
    const int chunk = settings.itsBatchSize != 0 ? settings.itsBatchSize : 25;
    // An open batch is committed first, so that a refused delete can't roll back its statements. A
    // new one is begun before the throw below, so the caller has a transaction open again either
    // way.
    const bool batchWasOpen = !transactions.Stack().empty();
    if (batchWasOpen)
        transactions.CommitTop();
    transactions.Begin(prmSession, BR_TRANSACTION_CLIENT);

    DeleteWalk walk(prmSession, prmObjectTypeName, prmCondition);
    const int result = DeleteInChunks(walk, prmSession, chunk);
    const MCString failure = walk.FailureText();
    transactions.CommitTop();
    if (batchWasOpen)
        transactions.Begin(prmSession, BR_TRANSACTION_CLIENT);
    if (failure.Len() > 0) {
        settings.itsLogFile << "ERROR. See Error File.\n";
        throw QuillonException(failure);
    }
    return result;
}
