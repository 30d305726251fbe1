// An insert that collects the values of its bound parameters row by row and
// writes N rows with one execution. With an identity column, each batch takes
// consecutive IDs from one reservation, handed back to the caller in row order.
#ifndef SQLARRAYINSERT_H
#define SQLARRAYINSERT_H

#include "SQLInsertStatement.h"
#include "SQLParameterArrays.h"

class SQLArrayInsert : public SQLInsertStatement {
public:
    explicit SQLArrayInsert(DatabaseConnection* prmConnectionP = nullptr);
    // Writes the rows still collected; a failure goes to the error log.
    ~SQLArrayInsert() override;

    // AddRow with batches of 1000 rows.
    void Execute() override;
    void Clear() override;
    // The insert's text and the rows processed so far.
    void GetText(MCString& prmOut, bool prmTextOnly) const override;
    void Bind() override;
    // The value of the parameter in the row last written.
    MCString DumpValue(std::size_t prmIndex) const override;

    // Takes the current values of the bound parameters as the next row; the
    // first row fixes N. Writes the rows when N are collected, appending their
    // IDs to prmIDsP when given.
    void AddRow(std::int32_t prmRowsPerBatch, std::vector<SQLNullableLong>* prmIDsP = nullptr);
    // Writes the rows collected so far in one execution. On a failure the rows
    // of the batch are dropped and the exception goes on.
    void Flush(std::vector<SQLNullableLong>* prmIDsP = nullptr);
    // Forgets the rows collected and not yet written.
    void DropRows() { itsRows.TakeRows(); }

    std::int32_t GetRowsProcessed() const { return itsRows.RowsProcessed(); }

protected:
    void AssignIdentities(SQLNullableLong* prmIDsP, std::int32_t prmRows) override;

private:
    void MakeColumnArrays(std::int32_t prmRowsPerBatch);
    // The caller's parameters: all but the identity column, whose values come from the IDs.
    std::size_t CallerParameterCount() const;

    SQLParameterArrays itsRows;
    // One per row, when the statement names an identity column.
    std::vector<SQLNullableLong> itsIDs;
};

#endif
