/*
 * Collects rows of one table and writes them in blocks, with one statement for inserts and one for
 * updates, each created at its first row. Both are bound to the same work object, into which each
 * object is cloned before its row is added. Rows still waiting go out with a flush or are
 * discarded by DropRows.
 */
#include "BRTypeArrayWriter.h"

#include "BRDBBaseObj.h"
#include "BRObjectMgr.h"
#include "SQLArrayInsert.h"
#include "SQLArrayUpdate.h"

BRTypeArrayWriter::BRTypeArrayWriter(DatabaseConnection* prmConnectionP, const MCEnvelope<BRAPIObj>& prmWorkE)
    : itsConnectionP(prmConnectionP), itsWorkE(prmWorkE), itsTable(BRObjectMgr::GetObjectTableName(prmWorkE))
{
}

BRTypeArrayWriter::~BRTypeArrayWriter() = default;

BRDBBaseObj& BRTypeArrayWriter::WorkObject() { return dynamic_cast<BRDBBaseObj&>(*itsWorkE.GetPtr()); }

void BRTypeArrayWriter::AddInsert(BRDBBaseObj& prmObj) { AddRow(itsInsertP, prmObj); }

void BRTypeArrayWriter::AddUpdate(BRDBBaseObj& prmObj) { AddRow(itsUpdateP, prmObj); }

template <class Statement>
void BRTypeArrayWriter::AddRow(std::unique_ptr<Statement>& prmStatementP, BRDBBaseObj& prmObj)
{
    if (!prmStatementP) {
        prmStatementP = std::make_unique<Statement>(itsConnectionP);
        // The binding is made once per statement, so cloning must keep filling this same work
        // object; a binding to the passed object would miss the later ones.
        WorkObject().BindColumns(*prmStatementP);
        prmStatementP->AddTable(itsTable);
    }
    prmObj.CloneInto(itsWorkE, true);
    prmStatementP->AddRow(ROWS_PER_BLOCK);
}

void BRTypeArrayWriter::FlushInserts()
{
    if (itsInsertP)
        itsInsertP->Flush();
}

void BRTypeArrayWriter::FlushUpdates()
{
    if (itsUpdateP)
        itsUpdateP->Flush();
}

void BRTypeArrayWriter::DropRows()
{
    if (itsInsertP)
        itsInsertP->DropRows();
    if (itsUpdateP)
        itsUpdateP->DropRows();
}

std::int32_t BRTypeArrayWriter::InsertsWritten() const { return itsInsertP ? itsInsertP->GetRowsProcessed() : 0; }

std::int32_t BRTypeArrayWriter::UpdatesWritten() const { return itsUpdateP ? itsUpdateP->GetRowsProcessed() : 0; }
