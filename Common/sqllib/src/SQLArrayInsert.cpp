/*
 * Collects the rows of an insert in column arrays and sends them in batches. Each Execute or
 * AddRow copies the current parameter values as one row, and a full batch is flushed by itself.
 * Where identities have to be reserved, an ID array is bound as an extra last parameter, and Flush
 * can hand the new IDs back.
 */
#include "SQLArrayInsert.h"

#include "MCOREdebug.h"
#include "SQLStatementOperations.h"

SQLArrayInsert::SQLArrayInsert(DatabaseConnection* prmConnectionP) : SQLInsertStatement(prmConnectionP) {}

// Sends the rows still waiting. An exception must not leave a destructor, so a failure is only
// logged; a caller that has to know calls Flush first.
SQLArrayInsert::~SQLArrayInsert()
{
    try {
        Flush();
    } catch (const SQLException& prmError) {
        MCLogError(__FILE__, __LINE__, prmError.what(), false);
    }
}

void SQLArrayInsert::Execute() { AddRow(1000); }

void SQLArrayInsert::Clear()
{
    SQLInsertStatement::Clear();
    itsRows.Clear();
    itsIDs.clear();
}

void SQLArrayInsert::GetText(MCString& prmOut, bool prmTextOnly) const
{
    SQLInsertStatement::GetText(prmOut, prmTextOnly);
    prmOut += MCFormatString("\nROW PROCESSED COUNT: %d", itsRows.RowsProcessed());
}

void SQLArrayInsert::Bind() { CheckStep(Operations().BindParameterArrays(*this, itsRows.ColumnArrays())); }

MCString SQLArrayInsert::DumpValue(std::size_t prmIndex) const
{
    return itsRows.IsMade() ? itsRows.Dump(prmIndex) : SQLInsertStatement::DumpValue(prmIndex);
}

// The identity column, bound over the first ID, is the last parameter.
void SQLArrayInsert::MakeColumnArrays(std::int32_t prmRowsPerBatch)
{
    if (NeedsReservedID()) {
        // Sized once for a whole batch, because the binding below keeps the address of the first
        // element.
        itsIDs.assign(static_cast<std::size_t>(prmRowsPerBatch), SQLNullableLong());
        BindNullableLong(GetIdentityColumn(), itsIDs.data());
    }
    itsRows.Make(GetParameters(), prmRowsPerBatch);
}

std::size_t SQLArrayInsert::CallerParameterCount() const
{
    // Leaves out the identity parameter, whose values come from AssignIdentities and not from the
    // caller.
    return GetParameters().size() - (itsIDs.empty() ? 0 : 1);
}

void SQLArrayInsert::AddRow(std::int32_t prmRowsPerBatch, std::vector<SQLNullableLong>* prmIDsP)
{
    MCASSERT(prmRowsPerBatch > 0);
    if (!itsRows.IsMade())
        MakeColumnArrays(prmRowsPerBatch);
    if (itsRows.AddRow(GetParameters(), CallerParameterCount()))
        Flush(prmIDsP);
}

void SQLArrayInsert::Flush(std::vector<SQLNullableLong>* prmIDsP)
{
    if (itsRows.RowsCollected() == 0)
        return;
    // The rows of the batch are dropped whether or not it is written.
    const std::int32_t theRows = itsRows.TakeRows();
    const std::int32_t theProcessed = ExecuteMany(theRows, itsIDs.empty() ? nullptr : itsIDs.data());
    itsRows.CountProcessed(theProcessed);
    if (theProcessed != theRows)
        ThrowMessage("The database inserted fewer rows than were sent.");
    // The array has room for a full batch, so only the part in use is appended: 30 IDs for a last
    // batch of 30.
    if (prmIDsP != nullptr && !itsIDs.empty())
        prmIDsP->insert(prmIDsP->end(), itsIDs.begin(), itsIDs.begin() + theRows);
}

void SQLArrayInsert::AssignIdentities(SQLNullableLong* prmIDsP, std::int32_t prmRows)
{
    SQLInsertStatement::AssignIdentities(prmIDsP, prmRows);
    // The reserved IDs are copied into the last column array, since the arrays are what Bind gives
    // to the driver.
    SQLColumnArray& theIdentityArray = itsRows.ColumnArrays().back();
    for (std::int32_t i = 0; i < prmRows; ++i)
        theIdentityArray.StoreID(i, prmIDsP[i]);
}
