// An update that collects the values of its bound parameters row by row and
// changes N rows with one execution. A row whose WHERE text matches nothing
// counts as processed.
#ifndef SQLARRAYUPDATE_H
#define SQLARRAYUPDATE_H

#include "SQLParameterArrays.h"
#include "SQLUpdateStatement.h"

class SQLArrayUpdate : public SQLUpdateStatement {
public:
    explicit SQLArrayUpdate(DatabaseConnection* prmConnectionP = nullptr);
    // Writes the rows still collected; a failure goes to the error log.
    ~SQLArrayUpdate() override;

    // AddRow with batches of 1000 rows.
    void Execute() override;
    void Clear() override;
    void Bind() override;
    // The value of the parameter in the row last written.
    MCString DumpValue(std::size_t prmIndex) const override;

    // Takes the current values of the bound parameters as the next row; the
    // first row fixes N. Writes the rows when N are collected.
    void AddRow(std::int32_t prmRowsPerBatch);
    // Writes the rows collected so far in one execution. On a failure the rows
    // of the batch are dropped and the exception goes on.
    void Flush();
    // Forgets the rows collected and not yet written.
    void DropRows() { itsRows.TakeRows(); }

    std::int32_t GetRowsProcessed() const { return itsRows.RowsProcessed(); }

private:
    SQLParameterArrays itsRows;
};

#endif
