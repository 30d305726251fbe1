#include "BRMOStep.h"

#include "DBTransaction.h"
#include "MCOREdebug.h"
#include "SQLTextBuilders.h"
#include "SQLUpdateStatement.h"

bool BRMOStep::BackupLastSchedule()
{
    MCTRACE("BRMOStep::BackupLastSchedule");
    DBTransaction theScope(GetDBConnect());
    try {
        SQLUpdateStatement theUpdate(GetDBConnect());
        theUpdate.AddTable(TABLE_NAME);
        theUpdate.SetExpression("M_MOSTEP.PREVSCHSTARTDATE", "SCHSTARTDATE");
        theUpdate.SetExpression("M_MOSTEP.PREVSCHENDDATE", "SCHENDDATE");
        SQLAppendText(theUpdate.GetWhereText(), "M_MOSTEP.MOSTEPSTATUS <> ");
        SQLAppendLong(theUpdate.GetWhereText(), STATUS_COMPLETED);
        theUpdate.Execute();
        theScope.Commit();
        return true;
    } catch (const SQLException& prmError) {
        BRErrObj& theError = *GetErrObj();
        theError.SetText(prmError.GetText());
        theError.SetCode(BRErrObj::ROW_GONE);
        theError.SetDetails(prmError.GetExtraText());
    } catch (const BRErrObj& prmError) {
        *GetErrObj() = prmError;
    }
    theScope.Rollback();
    return false;
}
