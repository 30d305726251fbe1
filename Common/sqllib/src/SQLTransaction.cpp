/*
 * Ties a connection's transaction to the lifetime of scope objects. Each object stands in a shared
 * list while it lives, and the list tells whether a connection has other open scopes and whether
 * any of them asks for row locks or no waiting. Commit in a nested scope is only recorded and
 * leaves the database commit to a scope that is alone on the connection, while Rollback reaches
 * the connection at once from any level. The destructor settles what the scope left open.
 */
#include "SQLTransaction.h"

#include "DBConnectionOperations.h"
#include "MCOREdebug.h"
#include "SQLException.h"
#include "SQLTransactionOperations.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace {

// The open scopes of every connection, in the order of construction.
std::vector<SQLTransaction*>& OpenTransactions()
{
    // Created on first use, so a scope built during static initialization finds the list ready.
    static std::vector<SQLTransaction*> theOpenTransactions;
    return theOpenTransactions;
}

template <typename Predicate>
bool AnyOpenOn(const DatabaseConnection* prmConnectionP, Predicate prmPredicate)
{
    const auto& theList = OpenTransactions();
    return std::any_of(theList.begin(), theList.end(), [&](const SQLTransaction* prmTransactionP) {
        return prmTransactionP->GetConnection() == prmConnectionP && prmPredicate(*prmTransactionP);
    });
}

} // namespace

// The number of exceptions in flight is kept for the destructor to compare with. A scope opened by
// a destructor during unwinding starts at 1, and so is not taken for a failed one just because
// that exception is still under way.
SQLTransaction::SQLTransaction(DatabaseConnection* prmConnectionP)
    : itsConnectionP(prmConnectionP != nullptr ? prmConnectionP : DatabaseConnection::GetDefault()),
      itsDBMSIndex(SQLDBMS_ORACLE), itsUncaughtAtConstruction(std::uncaught_exceptions())
{
    MCTRACE("SQLTransaction::SQLTransaction");
    MCASSERT(itsConnectionP != nullptr);
    itsDBMSIndex = itsConnectionP->GetDBMSIndex();
    OpenTransactions().push_back(this);
    InitOperations();
}

SQLTransaction::~SQLTransaction()
{
    MCTRACE("SQLTransaction::~SQLTransaction");
    try {
        EndAtDestruction();
    } catch (const SQLException& prmError) {
        MCLogError(__FILE__, __LINE__, prmError.what(), false);
    } catch (const std::exception& prmError) {
        MCLogError(__FILE__, __LINE__, prmError.what(), false);
    }
    // Runs after a caught error too; otherwise the list would keep a pointer to a destroyed
    // object.
    LeaveOpenList();
}

void SQLTransaction::InitOperations()
{
    itsOperationsP = DBBackEndAccess::BackEnd(*itsConnectionP).itsTransactionP;
}

void SQLTransaction::EndAtDestruction()
{
    if (itsRolledBack)
        return;
    // The work of the scope is incomplete: the database keeps none of it.
    if (std::uncaught_exceptions() > itsUncaughtAtConstruction) {
        // Rolls back the whole connection even from a nested scope, so the work of the outer
        // scopes goes with it.
        itsConnectionP->Rollback();
        return;
    }
    // A nested scope that ends normally decides nothing, whether or not Commit was called on it.
    if (IsNested())
        return;
    if (!itsCommitted) {
        MCLogError(__FILE__, __LINE__, "SQLTransaction ended without Commit or Rollback: rolled back", false);
        itsConnectionP->Rollback();
        return;
    }
    // Also covers work done after Commit, and a Commit that was only recorded because another
    // scope was still open.
    itsConnectionP->Commit();
}

void SQLTransaction::LeaveOpenList()
{
    auto& theList = OpenTransactions();
    const auto theEntryP = std::find(theList.begin(), theList.end(), this);
    if (theEntryP != theList.end())
        theList.erase(theEntryP);
}

bool SQLTransaction::Commit()
{
    MCTRACE("SQLTransaction::Commit");
    itsCommitted = true;
    // True here says only that the wish was recorded; the database has not been asked yet.
    if (IsNested())
        return true;
    return itsConnectionP->Commit();
}

bool SQLTransaction::Rollback()
{
    MCTRACE("SQLTransaction::Rollback");
    itsRolledBack = true;
    return itsConnectionP->Rollback();
}

// Any other open scope on the connection counts, older or newer. With an outer and an inner scope
// both are nested; once the inner one is gone, the outer one is not.
bool SQLTransaction::IsNested() const
{
    return AnyOpenOn(itsConnectionP, [this](const SQLTransaction& prmOther) { return &prmOther != this; });
}

bool SQLTransaction::SetIsolationLevel(int prmLevel)
{
    MCTRACE("SQLTransaction::SetIsolationLevel");
    return itsOperationsP->SetIsolationLevel(*this, prmLevel);
}

// One scope's setting holds for the whole connection, so an inner scope need not repeat it.
bool SQLTransaction::AnyLockRows(const DatabaseConnection* prmConnectionP)
{
    return AnyOpenOn(prmConnectionP, [](const SQLTransaction& prmOther) { return prmOther.GetLockRows(); });
}

bool SQLTransaction::AnyNoWait(const DatabaseConnection* prmConnectionP)
{
    return AnyOpenOn(prmConnectionP, [](const SQLTransaction& prmOther) { return prmOther.GetNoWait(); });
}

bool SQLTransaction::AnyOpen(const DatabaseConnection* prmConnectionP)
{
    return AnyOpenOn(prmConnectionP, [](const SQLTransaction&) { return true; });
}
