/*
 * Collects rows for M_OBJECTSLOG and inserts them in batches. Add fills the member variables bound
 * to the columns and hands the row to the array insert; Flush must follow the last Add to send
 * what is still waiting, while DropRows discards it.
 */
#include "BRObjectLogWriter.h"

#include "BRBaseObj.h"
#include "BRClientContext.h"
#include "BRObjectTypeRegistry.h"
#include "MCOREdatetime.h"
#include "MessageLib.h"

#include <cstdio>

namespace {

void CopyText(char* prmTargetP, std::size_t prmSize, const char* prmTextP)
{
    // Cuts a longer text to prmSize - 1 characters and terminates it; a null pointer becomes an
    // empty text.
    std::snprintf(prmTargetP, prmSize, "%s", prmTextP != nullptr ? prmTextP : "");
}

} // namespace

BRObjectLogWriter::BRObjectLogWriter(DatabaseConnection* prmConnectionP, std::int32_t prmRowsPerBatch)
    : itsInsert(prmConnectionP), itsRowsPerBatch(prmRowsPerBatch)
{
}

// Binds the addresses of this object's members, so the writer must stay where it is afterwards.
void BRObjectLogWriter::Bind()
{
    itsInsert.AddTable("M_OBJECTSLOG");
    itsInsert.BindString("M_OBJECTSLOG.TABLENAME", itsTableName, TABLE_NAME_SIZE);
    itsInsert.BindTime("M_OBJECTSLOG.MODIFICATIONDATE", &itsModificationDate);
    itsInsert.BindString("M_OBJECTSLOG.OBJECTNAME", itsObjectName, OBJECT_NAME_SIZE);
    itsInsert.BindNullableLong("M_OBJECTSLOG.OBJECTID", &itsObjectID);
    itsInsert.BindString("M_OBJECTSLOG.OBJECTINFO", itsObjectInfo, OBJECT_INFO_SIZE);
    itsInsert.BindInt("M_OBJECTSLOG.STATUS", &itsStatus);
    itsInsert.BindInt("M_OBJECTSLOG.TABLEACTION", &itsTableAction);
    itsBound = true;
}

void BRObjectLogWriter::Add(BRBaseObj& prmObj, int prmAction)
{
    if (!itsBound)
        Bind();
    const MCString theObjectName = prmObj.GetObjectName();
    CopyText(itsTableName, sizeof(itsTableName), GetTableNameByObjectName(theObjectName));
    itsModificationDate = MCDateTime::LocalStandardNow().Value();
    const int theNumber = GetObjectTypeMessageNumber(theObjectName);
    // A type without a message number is logged with an empty name.
    CopyText(itsObjectName, sizeof(itsObjectName), theNumber != 0 ? MessageLib::DefaultText(theNumber).CStr() : "");
    itsObjectID = prmObj.GetID();
    MCString theInfo;
    prmObj.GetObjectInfoToLog(theInfo);
    CopyText(itsObjectInfo, sizeof(itsObjectInfo), theInfo);
    itsStatus = BRClientContext::Get();
    itsTableAction = prmAction;
    itsInsert.AddRow(itsRowsPerBatch);
}

void BRObjectLogWriter::Flush()
{
    // Before the first Add no table or column is bound, so there is nothing to send.
    if (itsBound)
        itsInsert.Flush();
}

void BRObjectLogWriter::DropRows() { itsInsert.DropRows(); }
