/*
 * Reads a result from the database in blocks of rows and hands the rows out one at a time. The
 * first Execute creates an array for each result column, and every Execute fetches the first
 * block. Fetch copies the next row from the arrays into the caller's bound columns and gets
 * another block when the current one is used up.
 */
#include "SQLArrayCursor.h"

#include "MCOREdebug.h"
#include "SQLStatementOperations.h"

SQLArrayCursor::SQLArrayCursor(DatabaseConnection* prmConnectionP) : SQLSelectStatement(prmConnectionP) {}

void SQLArrayCursor::Execute() { Execute(1000); }

void SQLArrayCursor::Execute(std::int32_t prmRowsPerBlock)
{
    MCASSERT(prmRowsPerBlock > 0);
    if (!IsBuilt()) {
        itsRowsPerBlock = prmRowsPerBlock;
        for (const SQLBoundColumn& theColumn : GetResultColumns())
            itsColumnArrays.push_back(SQLColumnArray::ForColumn(theColumn, prmRowsPerBlock));
    } else {
        ResetBlock();
        // The column arrays bound to the driver hold the rows of the first block size.
        if (prmRowsPerBlock != itsRowsPerBlock)
            throw SQLException(SQLMessageText(226008), 0, MCString());
    }
    SQLStatement::Execute();
    FetchBlock(prmRowsPerBlock);
}

void SQLArrayCursor::ResetBlock()
{
    itsMoreRows = false;
    itsRowsLeft = 0;
    itsRowIndex = 0;
    itsRowsDelivered = 0;
}

void SQLArrayCursor::Clear()
{
    SQLSelectStatement::Clear();
    itsColumnArrays.clear();
    itsRowsPerBlock = 0;
    ResetBlock();
}

void SQLArrayCursor::BindColumns() { CheckStep(Operations().BindColumnArrays(*this, itsColumnArrays)); }

bool SQLArrayCursor::FetchBlock(std::int32_t prmRowsPerBlock)
{
    itsRowsPerBlock = prmRowsPerBlock;
    // Passed in as the block size and read back as the number of rows that arrived.
    int theCount = prmRowsPerBlock;
    itsRowsLeft = FetchBlockRows(theCount) ? theCount : 0;
    // Only a full block suggests more rows: with blocks of 1000, a result of 2000 rows takes a
    // third, empty fetch to find its end.
    itsMoreRows = itsRowsLeft == prmRowsPerBlock;
    itsRowIndex = 0;
    return itsMoreRows;
}

bool SQLArrayCursor::Fetch()
{
    if (itsRowsLeft == 0 && itsMoreRows)
        FetchBlock(itsRowsPerBlock);
    if (itsRowsLeft == 0)
        return false;
    std::vector<SQLBoundColumn>& theColumns = SQLStatementBackEnd::ResultColumns(*this);
    for (std::size_t i = 0; i < theColumns.size(); ++i)
        itsColumnArrays[i].LoadRow(itsRowIndex, theColumns[i]);
    // Has to follow LoadRow, as it converts the values just copied.
    SQLConvertFetchedColumns(theColumns, true);
    ++itsRowIndex;
    ++itsRowsDelivered;
    --itsRowsLeft;
    return true;
}
