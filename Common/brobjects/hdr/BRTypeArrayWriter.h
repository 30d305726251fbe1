// The array insert and update that write the rows of one object type at the
// commits of a session. Both are prepared on first need and kept with the
// session, bound to a work object of the type, with column arrays of one block
// of rows: a commit of many objects writes them block by block, and the next
// commit reuses statements and arrays.
#ifndef BRTYPEARRAYWRITER_H
#define BRTYPEARRAYWRITER_H

#include "MCOREletenv.h"
#include "MCOREstring.h"

#include <cstdint>
#include <memory>

class BRAPIObj;
class BRDBBaseObj;
class DatabaseConnection;
class SQLArrayInsert;
class SQLArrayUpdate;

class BRTypeArrayWriter {
public:
    static constexpr std::int32_t ROWS_PER_BLOCK = 1000;

    // prmWorkE: a new object of the type, kept for the bindings.
    BRTypeArrayWriter(DatabaseConnection* prmConnectionP, const MCEnvelope<BRAPIObj>& prmWorkE);
    ~BRTypeArrayWriter();
    BRTypeArrayWriter(const BRTypeArrayWriter&) = delete;
    BRTypeArrayWriter& operator=(const BRTypeArrayWriter&) = delete;

    // The object's values as the next row; a full block is written.
    void AddInsert(BRDBBaseObj& prmObj);
    void AddUpdate(BRDBBaseObj& prmObj);
    // Writes the rows collected so far.
    void FlushInserts();
    void FlushUpdates();
    // Forgets the rows collected and not written, so that a failed commit
    // leaves none of its rows to the next one.
    void DropRows();
    // The rows written so far, over every commit.
    std::int32_t InsertsWritten() const;
    std::int32_t UpdatesWritten() const;

    const MCString& Table() const { return itsTable; }
    BRDBBaseObj& WorkObject();

private:
    // The object's values, copied into the work object, as the statement's next row.
    template <class Statement>
    void AddRow(std::unique_ptr<Statement>& prmStatementP, BRDBBaseObj& prmObj);

    DatabaseConnection* itsConnectionP;
    MCEnvelope<BRAPIObj> itsWorkE;
    MCString itsTable;
    std::unique_ptr<SQLArrayInsert> itsInsertP;
    std::unique_ptr<SQLArrayUpdate> itsUpdateP;
};

#endif
