#include "BRMOStep.h"

#include "DBTransaction.h"
#include "MCOREdebug.h"
#include "SQLTextBuilders.h"
#include "SQLUpdateStatement.h"

bool BRMOStep::BackupLastSchedule()
{
    MCTRACE("BRMOStep::BackupLastSchedule");
    // A failure unwinds through the scope, which rolls the update back; one
    // that is neither a rule's nor the database's is the caller's to answer.
    return KeepsRuleOrDatabaseErrorOf([this] {
        DBTransaction theScope(GetDBConnect());
        SQLUpdateStatement theUpdate(GetDBConnect());
        theUpdate.AddTable(TABLE_NAME);
        theUpdate.SetExpression("M_MOSTEP.PREVSCHSTARTDATE", "SCHSTARTDATE");
        theUpdate.SetExpression("M_MOSTEP.PREVSCHENDDATE", "SCHENDDATE");
        SQLAppendText(theUpdate.GetWhereText(), "M_MOSTEP.MOSTEPSTATUS <> ");
        SQLAppendLong(theUpdate.GetWhereText(), MOS_COMPLETED);
        theUpdate.Execute();
        theScope.Commit();
    });
}
