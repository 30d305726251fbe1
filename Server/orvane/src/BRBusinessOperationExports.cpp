// The plain C functions that run one business operation each: confirming
// recommended MOs and purchase recommendations, adding a step to an MO, the
// backup of the last schedule, questions about processes and blocks, the depth
// of the resource tree and setup durations.
#include "BRAPIObjects.h"
#include "BRExportGuard.h"
#include "BRIndvisOprBlk.h"
#include "BRMO.h"
#include "BRMOStep.h"
#include "BROperationBlock.h"
#include "BRPlainSession.h"
#include "BRProcess.h"
#include "BRPurchaseRcm.h"
#include "BRResource.h"
#include "BRSetup.h"
#include "DBTransaction.h"
#include "DatabaseConnection.h"
#include "MCOREexception.h"
#include "MessageLib.h"
#include "PlatformMessageBox.h"
#include "SQLBindingBuilders.h"
#include "SQLException.h"
#include "SQLNullableLong.h"
#include "SQLSelectStatement.h"
#include "SQLTextBuilders.h"
#include "SQLTransaction.h"
#include "orvane.h"

#include <ctime>
#include <exception>
#include <utility>

namespace {

// Tree levels run from 0 to this value, both included; ChangeResourceTreeLevel refuses the rest.
constexpr int BOP_TREE_LEVEL_MAX = 3;
constexpr int BOP_MSG_MO_NOT_FOUND = 100043;

// A failure that is no business error: its text goes where the client reads
// the step's errors, and the answer is 1.
int BOPStepFailed(BRMOStep& prmStep, const char* prmTextP)
{
    // The error is built in a fresh object and assigned as a whole, so it replaces what the step's
    // error object held before.
    BRErrObj theError;
    theError.SetText(prmTextP);
    *prmStep.GetErrObj() = theError;
    return 1;
}

// Nobody waits at a box: it goes to standard error and the error log.
void BOPShowFailure(const MCException& prmError)
{
    MCString theText(prmError.what());
    theText += "\n";
    theText += prmError.Context();
    theText += "\n";
    PlatformMessageBox(theText.CStr(), "Error", unsigned{PlatformBoxOk} | PlatformBoxIconError);
}

// The step behind the handle takes the modification date of its stored row,
// so that a later save through the handle finds it unchanged.
void BOPTakeStoredModificationDate(BRMOStep& prmStep)
{
    SQLSelectStatement theSelect(BRPlainSession::Connection());
    // The select writes the fetched date into this variable through its address, so it has to
    // outlive Execute and Fetch.
    std::time_t theDate = 0;
    theSelect.BindTime("M_MOSTEP.MODIFICATIONDATE", &theDate);
    theSelect.AddTable("M_MOSTEP");
    // A local copy of the ID, because the WHERE text binds it by address until the statement has
    // run.
    SQLNullableLong theStepID = prmStep.GetID();
    SQLAppendText(theSelect.GetWhereText(), "M_MOSTEP.MOSTEPID = ");
    SQLAppendBoundNullableLong(theSelect.GetWhereText(), &theStepID);
    theSelect.Execute();
    // Without a stored row the step keeps the date it has.
    if (theSelect.Fetch())
        *prmStep.GetModificationDateP() = theDate;
}

// An MO that has no row is a failure of the confirmation, whose statements
// would change nothing for it.
void BOPRequireStoredMO(const SQLNullableLong& prmMOID)
{
    // COUNT(*) gives a row even when no MO matches, so a successful fetch proves nothing and the
    // count itself has to be tested.
    std::int32_t theCount = 0;
    const std::int32_t theNullCount = 0;
    SQLNullableLong theMOID = prmMOID;
    SQLSelectStatement theSelect(DatabaseConnection::GetDefault());
    theSelect.BindLong("COUNT(*)", &theCount, &theNullCount);
    theSelect.AddTable(BRMO::TABLE_NAME);
    SQLAppendText(theSelect.GetWhereText(), "M_MO.MOID = ");
    SQLAppendBoundNullableLong(theSelect.GetWhereText(), &theMOID);
    theSelect.Execute();
    // The exception ends the loop of ConfirmMORcm, whose MCException handler rolls back and stores
    // this text for the client.
    if (!theSelect.Fetch() || theCount == 0)
        throw MCException(BRAPIErrorText::Messages()->FormatMessage(BOP_MSG_MO_NOT_FOUND).CStr());
}

// The blocks that may form an indivisible group with the block, in routing order.
BRProcess::BlockList BOPPotentialMembers(int prmProcessHandle, std::int32_t prmBlockID)
{
    // Both exports for potential members take their blocks from here, so the count and the handles
    // follow the same rule and order.
    BRProcess& theProcess = GetObjectOfTypeFromHandle<BRProcess>(prmProcessHandle);
    BRProcess::BlockList theBlocks;
    theProcess.GetPotentialGroupMembers(theBlocks, SQLNullableLong(prmBlockID));
    return theBlocks;
}

// A work setup on the default session runs the operation; the text of a
// refusal, or of any other failure, goes to the caller's buffer, as does the
// library's text when no session is open.
template <class F>
int BOPRunSetupDurationWork(char* prmErrorP, F&& prmOperation)
{
    // The buffer is required before any work, since each failure below writes its text there.
    BRRequire(prmErrorP != nullptr, "prmError != 0");
    // DefaultConnection stores the reason in the API error text when it finds no session, and that
    // text is what the buffer gets.
    if (BRAPIObjects::DefaultConnection() == nullptr) {
        CopyToErrorBuffer(prmErrorP, BRAPIErrorText::Get().CStr());
        return 0;
    }
    try {
        // The envelope holds the work setup for the length of the call; it is created only to run
        // the operation and to carry its error text.
        const MCEnvelope<BRSetup> theSetupE(BRSetup::Create(nullptr));
        // An operation that returns false has left its reason in the setup's error object. It is
        // copied before the envelope lets the setup go.
        if (std::forward<F>(prmOperation)(*theSetupE.GetPtr()))
            return 1;
        const char* const theTextP = theSetupE->GetErrObj()->GetText();
        CopyToErrorBuffer(prmErrorP, theTextP != nullptr ? theTextP : "");
    } catch (...) {
        // The text is copied first and the failure then thrown on, so the buffer is filled and
        // BRGuardedExport still sees the exception.
        CopyToErrorBuffer(prmErrorP, BRCurrentFailureText().CStr());
        throw;
    }
    return 0;
}

} // namespace

int BackupLastScheduleMOStep(void)
{
    return BRGuardedExport("BackupLastScheduleMOStep", 0, [] {
        if (BRAPIObjects::DefaultConnection() == nullptr)
            return 0;
        // The backup is a method of a step but is given no step to work on, so a new one made on
        // the default session serves as its host.
        const MCEnvelope<BRMOStep> theStepE(BRMOStep::Create(nullptr));
        return theStepE->BackupLastSchedule() ? 1 : 0;
    });
}

// Confirms the listed MOs as one unit: one transaction spans the list, and the first failure
// undoes the MOs already done. The answer is 1 after the commit and 0 otherwise, with the reason
// in the API error text for failures inside the loop.
int ConfirmMORcm(const int32_t* prmMOIDArrayP, int prmMOCount, int* prmProgressP)
{
    return BRGuardedExport("ConfirmMORcm", 0, [&] {
        BRRequire(prmMOCount > 0, "prmMOCount > 0");
        BRRequire(prmMOIDArrayP != nullptr, "prmMOIDArray != 0");
        BRRequire(prmProgressP != nullptr, "prmProgress != 0");
        DatabaseConnection* const theSessionP = BRAPIObjects::DefaultConnection();
        if (theSessionP == nullptr)
            return 0;
        SQLTransaction theScope(theSessionP);
        // The database time is read once, so every MO and step of the call gets the same date,
        // however long the list takes.
        const std::time_t theDate = GetDatabaseTime(theSessionP).Value();
        try {
            // Progress is a percentage cut to a whole number after each MO: a list of three
            // reports 33, 66 and 100. The division is done in double, as an integer division would
            // give 0 until the last MO. After a failure the last value reached stays, although the
            // work is rolled back.
            for (int theDone = 0; theDone < prmMOCount; ++theDone) {
                const SQLNullableLong theMOID(prmMOIDArrayP[theDone]);
                // The check comes before the updates of the same MO and inside the transaction, so
                // an unknown ID in the middle of the list also takes back the MOs before it.
                BOPRequireStoredMO(theMOID);
                BRMO::UpdateMO(nullptr, theMOID, theDate);
                BRMO::UpdateMOStep(nullptr, theMOID, theDate);
                *prmProgressP = static_cast<int>(static_cast<double>(theDone + 1) / prmMOCount * 100.0);
            }
        } catch (const SQLException& theError) {
            // Each handler rolls back before it shows or stores the error, so the transaction is
            // not held open while the failure is reported. None of them throws on: the export
            // answers 0 itself.
            theScope.Rollback();
            theError.ShowMessageBox();
            BRAPIErrorText::Set(theError.GetText());
            return 0;
        } catch (const MCException& theError) {
            theScope.Rollback();
            BOPShowFailure(theError);
            BRAPIErrorText::Set(theError.what());
            return 0;
        } catch (...) {
            // Failures of other kinds are stored for the client but not shown in a box.
            theScope.Rollback();
            BRAPIErrorText::Set(BRCurrentFailureText());
            return 0;
        }
        // Reached only when the whole list went through; 100 percent progress alone does not mean
        // that the changes are committed.
        theScope.Commit();
        return 1;
    });
}

// Adds the step behind the handle to the MO named in its own record. The answer is 0 on success, 2
// for a business error and 1 for other failures caught here; in both error cases the step's error
// object holds the details.
int AddMOStepToMO(int prmMOStepHandle, int32_t prmSuccMOStepId)
{
    return BRGuardedExport("AddMOStepToMO", 1, [&] {
        BRRequire(prmMOStepHandle != 0, "prmMOStepHandle != 0");
        BRRequire(prmSuccMOStepId != INV_ID, "prmSuccMOStepID != INV_ID");
        BRMOStep& theStep = GetObjectOfTypeFromHandle<BRMOStep>(prmMOStepHandle);
        DatabaseConnection* const theSessionP = BRPlainSession::Required();
        // The step has to carry its MOID before the call, because the MO is found through it and a
        // missing MO is not accepted.
        const MCEnvelope<BRMO> theMOE = BRMO::GetByID(theStep.Record().MOID, theSessionP);
        BRRequire(!theMOE.IsNull(), "!moE.IsNull()");
        try {
            DBTransaction theScope(theSessionP);
            // The envelope wraps the client's own step and not a copy, so what AddMOStep changes
            // in it is seen through the handle afterwards.
            theMOE->AddMOStep(MCEnvelope<BRMOStep>(&theStep), SQLNullableLong(prmSuccMOStepId));
            theScope.Commit();
        } catch (const BRErrObj& theError) {
            *theStep.GetErrObj() = theError;
            // A business error is copied whole into the step, not just its text, and is told apart
            // from the technical failures below by the 2.
            return 2;
        } catch (const SQLException& theError) {
            return BOPStepFailed(theStep, theError.GetText().CStr());
        } catch (const std::exception& theError) {
            return BOPStepFailed(theStep, theError.what());
        }
        // This runs after the commit and outside the try block: the step is already added, and a
        // failure while reading the date goes to BRGuardedExport instead of the step's error
        // object.
        BOPTakeStoredModificationDate(theStep);
        return 0;
    });
}

int ConfirmRcm(int prmHandle, int32_t prmPOHeaderId)
{
    return BRGuardedExport("ConfirmRcm", 0, [&] {
        BRRequire(prmHandle != 0, "prmHandle != 0");
        BRPurchaseRcm& theRcm = GetObjectOfTypeFromHandle<BRPurchaseRcm>(prmHandle);
        // The business method's bool becomes the 1 or 0 of the C interface.
        return theRcm.ConfirmRcm(SQLNullableLong(prmPOHeaderId)) ? 1 : 0;
    });
}

int ProcessGetEvalMO(int prmHandle)
{
    return BRGuardedExport("ProcessGetEvalMO", 0,
                           [&] { return GetObjectOfTypeFromHandle<BRProcess>(prmHandle).GetEvalMO() ? 1 : 0; });
}

int32_t BRGetActiveOperationID(int prmHandle)
{
    return BRGuardedExport("BRGetActiveOperationID", static_cast<int32_t>(INV_ID), [&] {
        BROperationBlock& theBlock = GetObjectOfTypeFromHandle<BROperationBlock>(prmHandle);
        // The active operation is looked up for the database's time and not the host's clock,
        // which may differ.
        const std::time_t theNow = GetDatabaseTime(DatabaseConnection::GetDefault()).Value();
        const SQLNullableLong theID = theBlock.GetActiveOperationID(theNow, true, false);
        // A null ID, no active operation, becomes INV_ID, since the C result has no null of its
        // own.
        return theID.IsNull() ? static_cast<int32_t>(INV_ID) : theID.Value();
    });
}

// The count works both ways: the caller passes in the capacity of the handle array and gets back
// the number of entries written. With room for 2 and 5 possible members, two handles are written
// and the count is 2; ProcessGetPotentialIndivisMembersCount tells the full number beforehand.
void ProcessGetPotentialIndivisMembers(int prmProcessHandle, int32_t prmBlockId, int* prmCountP, int* prmHandlesP)
{
    BRGuardedExport("ProcessGetPotentialIndivisMembers", 0, [&] {
        BRRequire(prmCountP != nullptr, "prmCount != 0");
        // Nothing is written on a failure: the count says so before the work.
        const int theCapacity = *prmCountP;
        *prmCountP = 0;
        const BRProcess::BlockList theBlocks = BOPPotentialMembers(prmProcessHandle, prmBlockId);
        // A null array is accepted when the capacity is zero or negative, because the loop then
        // stops before its first write.
        if (theCapacity > 0)
            BRRequire(prmHandlesP != nullptr, "prmHandles != 0");
        for (const MCEnvelope<BROperationBlock>& theBlockE : theBlocks) {
            if (*prmCountP >= theCapacity)
                break;
            // The count is also the index of the next free entry, so it is raised only after the
            // entry is written. Each call asks for new handles for the blocks it returns.
            prmHandlesP[*prmCountP] = BRAPIObjects::AssociateObjWithNewHandle(MCEnvelope<BRAPIObj>(theBlockE));
            ++*prmCountP;
        }
        return 0;
    });
}

// Gives the number of blocks that ProcessGetPotentialIndivisMembers would list, and so the array
// size to allocate for it. No handles are made here.
void ProcessGetPotentialIndivisMembersCount(int prmProcessHandle, int32_t prmBlockId, int* prmCountP)
{
    BRGuardedExport("ProcessGetPotentialIndivisMembersCount", 0, [&] {
        BRRequire(prmCountP != nullptr, "prmCount != 0");
        *prmCountP = 0;
        *prmCountP = static_cast<int>(BOPPotentialMembers(prmProcessHandle, prmBlockId).size());
        return 0;
    });
}

// Runs the group's BeforePost without posting: 0 means that it raised no business error, 2 that it
// did, with the error copied into the group for the client to read.
int BRIndivisValid(int prmHandle)
{
    return BRGuardedExport("BRIndivisValid", 2, [&] {
        BRIndvisOprBlk& theGroup = GetObjectOfTypeFromHandle<BRIndvisOprBlk>(prmHandle);
        // The envelope holds the group while the check runs and the error is copied.
        const MCEnvelope<BRIndvisOprBlk> theHeldE(&theGroup);
        try {
            theHeldE->BeforePost();
        } catch (const BRErrObj& theError) {
            *theHeldE->GetErrObj() = theError;
            return 2;
        }
        return 0;
    });
}

int ChangeResourceTreeLevel(int prmOldLevel, int prmNewLevel)
{
    const auto theInRange = [](int prmLevel) { return prmLevel >= 0 && prmLevel <= BOP_TREE_LEVEL_MAX; };
    // The range is tested before a session is asked for, so a level such as 4 or -1 gives 0
    // without touching the database.
    if (!theInRange(prmOldLevel) || !theInRange(prmNewLevel))
        return 0;
    return BRGuardedExport("ChangeResourceTreeLevel", 0, [&] {
        DatabaseConnection* const theSessionP = BRPlainSession::Required();
        // The scope is declared outside the try block so that the handlers can still reach it for
        // the rollback.
        DBTransaction theScope(theSessionP);
        try {
            BRResource::ChangeTreeLevel(prmOldLevel, prmNewLevel, theSessionP);
            theScope.Commit();
        } catch (const SQLException&) {
            // Database and business errors are both undone and answered with 0; exceptions of
            // other types go on to BRGuardedExport.
            theScope.Rollback();
            return 0;
        } catch (const BRErrObj&) {
            theScope.Rollback();
            return 0;
        }
        return 1;
    });
}

int PostSetupDurationForSetup(int32_t prmSetupFromId, int32_t prmSetupToId, int32_t prmResourceId,
                              int32_t prmDuration, char* prmErrorP)
{
    return BRGuardedExport("PostSetupDurationForSetup", 0, [&] {
        // BOPRunSetupDurationWork calls the lambda before it returns, so capturing the parameters
        // by reference is enough. It also supplies the session check, the setup and the error
        // text.
        return BOPRunSetupDurationWork(prmErrorP, [&](BRSetup& prmSetup) {
            return prmSetup.PostSetupDuration(SQLNullableLong(prmSetupFromId), SQLNullableLong(prmSetupToId),
                                              SQLNullableLong(prmResourceId), prmDuration);
        });
    });
}

int DeleteSetupDurationForSetup(int32_t prmSetupFromId, int32_t prmSetupToId, int32_t prmResourceId,
                                char* prmErrorP)
{
    return BRGuardedExport("DeleteSetupDurationForSetup", 0, [&] {
        // Deleting takes the same path as posting, with the duration left out: the two setups and
        // the resource identify the entry.
        return BOPRunSetupDurationWork(prmErrorP, [&](BRSetup& prmSetup) {
            return prmSetup.DeleteSetupDuration(SQLNullableLong(prmSetupFromId), SQLNullableLong(prmSetupToId),
                                                SQLNullableLong(prmResourceId));
        });
    });
}
