/*
 * Builds and runs inserts, and provides the new row's ID when an identity column is set and the
 * connection does not generate keys. Without parameters the ID is reserved while the text is
 * built; with parameters, before each execution; for many rows, as one block.
 */
#include "SQLInsertStatement.h"

#include "DatabaseConnection.h"
#include "SQLStatementOperations.h"

SQLInsertStatement::SQLInsertStatement(DatabaseConnection* prmConnectionP) : SQLModifyStatement(prmConnectionP) {}

// The ID is reserved before the statement runs because the identity column is bound to itsNewID,
// which must hold the new number by then.
void SQLInsertStatement::Execute()
{
    // Each execution with new parameter values inserts a new row with a new ID.
    if (!GetParameters().empty() && NeedsReservedID())
        ReserveID();
    SQLStatement::Execute();
    ClearWhenUnbound();
}

void SQLInsertStatement::Clear()
{
    ClearStatement();
    ClearAssignments();
    itsIdentityColumn = "";
    itsSelectText = "";
    itsArrayFlag = false;
}

void SQLInsertStatement::BuildText()
{
    AssignIdentity();
    BuildFrom(Operations().InsertText(*this));
}

void SQLInsertStatement::ExecuteAndGetID(SQLNullableLong& prmNewID)
{
    Execute();
    prmNewID = itsNewID;
}

// The select replaces values assigned earlier. Its text is taken now, so later changes to the
// select have no effect here.
void SQLInsertStatement::SetSelect(SQLSelectStatement& prmSelect)
{
    DropValues();
    prmSelect.BuildText();
    itsSelectText = prmSelect.GetSQLText();
}

bool SQLInsertStatement::NeedsReservedID() const
{
    return itsIdentityColumn.Len() > 0 && !GetConnection()->GeneratesKeys();
}

SQLNullableLong SQLInsertStatement::ReserveIDs(std::int32_t prmCount)
{
    return GetConnection()->GetSequenceConnection()->GetNextSequenceNumber(GetTableList(), prmCount);
}

void SQLInsertStatement::ReserveID() { itsNewID = ReserveIDs(1); }

// A statement without parameters gets the ID as a literal; one with parameters
// binds the identity column to the ID that each execution reserves.
void SQLInsertStatement::AssignIdentity()
{
    if (!NeedsReservedID())
        return;
    if (GetParameters().empty()) {
        ReserveID();
        SetNullableLong(itsIdentityColumn, itsNewID);
    } else if (!itsArrayFlag) {
        BindNullableLong(itsIdentityColumn, &itsNewID);
    }
}

std::int32_t SQLInsertStatement::ExecuteMany(std::int32_t prmRows, SQLNullableLong* prmIDsP)
{
    // The flag keeps AssignIdentity from binding the single itsNewID, which would serve all rows.
    // It is reset on failure too, so that a later single execution binds its ID again.
    itsArrayFlag = true;
    try {
        if (prmIDsP != nullptr && NeedsReservedID())
            AssignIdentities(prmIDsP, prmRows);
        const std::int32_t theProcessed = ExecuteRows(prmRows);
        itsArrayFlag = false;
        return theProcessed;
    } catch (...) {
        itsArrayFlag = false;
        throw;
    }
}

void SQLInsertStatement::AssignIdentities(SQLNullableLong* prmIDsP, std::int32_t prmRows)
{
    // One request reserves the whole block, and the rows take consecutive numbers from it: a first
    // ID of 100 with 3 rows gives 100, 101 and 102. prmIDsP must have room for prmRows entries.
    const SQLNullableLong theFirst = ReserveIDs(prmRows);
    for (std::int32_t i = 0; i < prmRows; ++i)
        prmIDsP[i].Assign(theFirst.Value() + i);
}
