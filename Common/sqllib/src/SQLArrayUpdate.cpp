/*
 * Collects the parameter values of an update row by row and runs the statement for a whole batch
 * at once. AddRow creates the arrays on first use, which fixes the batch size until Clear, and
 * flushes when they are full.
 */
#include "SQLArrayUpdate.h"

#include "MCOREdebug.h"
#include "SQLStatementOperations.h"

SQLArrayUpdate::SQLArrayUpdate(DatabaseConnection* prmConnectionP) : SQLUpdateStatement(prmConnectionP) {}

// Rows still waiting are written here, but a failure is only logged, so callers that need the
// error call Flush themselves.
SQLArrayUpdate::~SQLArrayUpdate()
{
    try {
        Flush();
    } catch (const SQLException& prmError) {
        MCLogError(__FILE__, __LINE__, prmError.what(), false);
    }
}

void SQLArrayUpdate::Execute() { AddRow(1000); }

void SQLArrayUpdate::Clear()
{
    SQLUpdateStatement::Clear();
    itsRows.Clear();
}

void SQLArrayUpdate::Bind() { CheckStep(Operations().BindParameterArrays(*this, itsRows.ColumnArrays())); }

MCString SQLArrayUpdate::DumpValue(std::size_t prmIndex) const
{
    return itsRows.IsMade() ? itsRows.Dump(prmIndex) : SQLUpdateStatement::DumpValue(prmIndex);
}

void SQLArrayUpdate::AddRow(std::int32_t prmRowsPerBatch)
{
    MCASSERT(prmRowsPerBatch > 0);
    if (!itsRows.IsMade())
        itsRows.Make(GetParameters(), prmRowsPerBatch);
    if (itsRows.AddRow(GetParameters(), GetParameters().size()))
        Flush();
}

// The back end raises the error of any row; a row that matched nothing is no
// error and counts as processed.
void SQLArrayUpdate::Flush()
{
    if (itsRows.RowsCollected() == 0)
        return;
    // Empties the batch before it runs, so a failed batch is not sent again.
    const std::int32_t theRows = itsRows.TakeRows();
    ExecuteMany(theRows);
    itsRows.CountProcessed(theRows);
}
