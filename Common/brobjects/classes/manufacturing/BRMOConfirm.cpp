// The confirmation of MOs made by recommendations: the MO, its steps, the MOs
// linked to its steps and their steps become not started (status 0) at the
// date of the run, by statements alone: no rule of theirs runs.
#include "BRMO.h"

#include "BRMOStep.h"
#include "MCOREdebug.h"
#include "SQLBindingBuilders.h"
#include "SQLTextBuilders.h"
#include "SQLUpdateStatement.h"

namespace {

// The rows of prmTable that the condition picks get status 0 (not started, for
// an MO and a step alike) and the date;
// the condition is prmBeforeP, the MO's ID bound, prmAfterP.
void SetConfirmed(DatabaseConnection* prmSessionP, const char* prmTableP, const char* prmStatusColumnP,
                  const char* prmDateColumnP, std::time_t prmDate, const char* prmBeforeP,
                  const SQLNullableLong& prmMOID, const char* prmAfterP)
{
    std::int32_t theStatus = MO_NOT_STARTED;
    std::time_t theDate = prmDate;
    SQLNullableLong theMOID = prmMOID;
    SQLUpdateStatement theUpdate(prmSessionP);
    theUpdate.AddTable(prmTableP);
    theUpdate.BindLong(prmStatusColumnP, &theStatus);
    theUpdate.BindTime(prmDateColumnP, &theDate);
    SQLAppendText(theUpdate.GetWhereText(), prmBeforeP);
    SQLAppendBoundNullableLong(theUpdate.GetWhereText(), &theMOID);
    SQLAppendText(theUpdate.GetWhereText(), prmAfterP);
    theUpdate.Execute();
}

} // namespace

void BRMO::UpdateMO(DatabaseConnection* prmSessionP, const SQLNullableLong& prmMOID, std::time_t prmDate)
{
    MCTRACE("UpdateMO");
    if (prmMOID.IsNull())
        MCASSERTTEXT("prmMOID != INV_ID");
    SetConfirmed(prmSessionP, TABLE_NAME, "M_MO.MOSTATUS", "M_MO.STATUSDATE", prmDate, "M_MO.MOID = ", prmMOID, "");
}

// One level of linking: the MOs linked to steps of the linked MOs stay.
void BRMO::UpdateMOStep(DatabaseConnection* prmSessionP, const SQLNullableLong& prmMOID, std::time_t prmDate)
{
    MCTRACE("UpdateMOStep");
    if (prmMOID.IsNull())
        MCASSERTTEXT("prmMOID != INV_ID");
    SetConfirmed(prmSessionP, BRMOStep::TABLE_NAME, "M_MOSTEP.MOSTEPSTATUS", "M_MOSTEP.STATUSDATE", prmDate,
                 "M_MOSTEP.MOID = ", prmMOID, "");
    SetConfirmed(prmSessionP, TABLE_NAME, "M_MO.MOSTATUS", "M_MO.STATUSDATE", prmDate,
                 "M_MO.LINKEDTOMOSTEPID IN (SELECT MOSTEPID FROM M_MOSTEP WHERE MOID = ", prmMOID, ")");
    SetConfirmed(prmSessionP, BRMOStep::TABLE_NAME, "M_MOSTEP.MOSTEPSTATUS", "M_MOSTEP.STATUSDATE", prmDate,
                 "M_MOSTEP.MOID IN (SELECT MOID FROM M_MO WHERE LINKEDTOMOSTEPID IN (SELECT MOSTEPID FROM M_MOSTEP"
                 " WHERE MOID = ", prmMOID, "))");
}
