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

void BRTypeArrayWriter::AddInsert(BRDBBaseObj& prmObj)
{
    if (!itsInsertP) {
        itsInsertP = std::make_unique<SQLArrayInsert>(itsConnectionP);
        WorkObject().BindColumns(*itsInsertP);
        itsInsertP->AddTable(itsTable);
    }
    CopyIntoWorkObject(prmObj);
    itsInsertP->AddRow(ROWS_PER_BLOCK);
}

void BRTypeArrayWriter::AddUpdate(BRDBBaseObj& prmObj)
{
    if (!itsUpdateP) {
        itsUpdateP = std::make_unique<SQLArrayUpdate>(itsConnectionP);
        WorkObject().BindColumns(*itsUpdateP);
        itsUpdateP->AddTable(itsTable);
    }
    CopyIntoWorkObject(prmObj);
    itsUpdateP->AddRow(ROWS_PER_BLOCK);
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

void BRTypeArrayWriter::CopyIntoWorkObject(BRDBBaseObj& prmObj) { prmObj.CloneInto(itsWorkE, true); }
