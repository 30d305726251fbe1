/*
 * Makes and saves setup classes for the tests, links them by class resets, and registers the rows
 * to be removed afterwards. NewClass builds an unsaved class, Saved posts and commits it, and
 * StoredClass chains the two to hand back an ID. AddReset goes through the class's own list, so
 * its reset is checked and written by the next post, whereas WriteReset inserts the row by SQL and
 * passes by those rules.
 */
#include "SetupClassFixture.h"

#include "ClassReset.h"

#include <cstring>

namespace {
// A subquery rather than a list of IDs, so it can be registered before a test has made a class. It
// finds a class only while that class's M_SETUPCLASS row exists.
const std::string OWN_CLASSES = "SELECT SETUPCLASSID FROM M_SETUPCLASS WHERE CODE LIKE 'TSC%'";
} // namespace

void SetupClassTest::SetUp()
{
    RemoveAfterwards("M_CLASSRESET", "AFFECTSID", "AFFECTSID IN (" + OWN_CLASSES + ")");
    RemoveAfterwards("M_CLASSRESET", "AFFECTEDBYID", "AFFECTEDBYID IN (" + OWN_CLASSES + ")");
    RemoveAfterwards("M_DEFRSCSETUPCLASS", "SETUPCLASSID", "SETUPCLASSID IN (" + OWN_CLASSES + ")");
    RemoveAfterwards("M_RSCMODELSETUPRSP", "SETUPCLASSID", "SETUPCLASSID IN (" + OWN_CLASSES + ")");
    RemoveAfterwards("M_RSCMODELLIST", "RSCMODELLISTID", "RSCMODELLISTID = " + std::to_string(MODEL_LIST_ID));
    RemoveAfterwards("M_RESOURCE", "RESOURCEID", "RESOURCEID = " + std::to_string(RESOURCE_ID));
    RemoveAfterwards("M_SETUPCLASS", "SETUPCLASSID", "SETUPCLASSID IN (" + OWN_CLASSES + ")", true);
    SessionTest::SetUp();
}

MCEnvelope<BRSetupClass> SetupClassTest::NewClass(const char* prmCodeP)
{
    MCEnvelope<BRSetupClass> theClassE(BRSetupClass::Create(Session()));
    std::strcpy(theClassE->Record().Code, prmCodeP);
    theClassE->Record().GradationType = 0;
    return theClassE;
}

bool SetupClassTest::Saved(BRSetupClass& prmClass)
{
    const bool thePosted = prmClass.Post(0);
    EXPECT_TRUE(thePosted) << ErrorText(prmClass);
    // The commit follows a refused post as well, so the transaction is ended either way.
    Session()->Commit();
    return thePosted;
}

SQLNullableLong SetupClassTest::StoredClass(const char* prmCodeP)
{
    const MCEnvelope<BRSetupClass> theClassE = NewClass(prmCodeP);
    Saved(*theClassE.GetPtr());
    return theClassE->GetID();
}

bool SetupClassTest::AddReset(BRSetupClass& prmClass, const SQLNullableLong& prmAffectsID,
                              const SQLNullableLong& prmAffectedByID)
{
    const MCEnvelope<BRAPIObj> theResetE = ClassReset::Create(prmClass.GetDBConnect());
    auto& theReset = static_cast<ClassReset&>(*theResetE.GetPtr());
    theReset.SetAffectsID(prmAffectsID);
    theReset.SetAffectedByID(prmAffectedByID);
    return prmClass.BRVectorAddElement("ClassResetList", theResetE);
}

std::string SetupClassTest::StoredResets()
{
    // Both sides are joined to M_SETUPCLASS, so a reset is listed only if both its classes are
    // stored. One side with a TSC code is enough.
    return Rows("SELECT A.CODE || '>' || B.CODE FROM M_CLASSRESET R, M_SETUPCLASS A, M_SETUPCLASS B"
                " WHERE A.SETUPCLASSID = R.AFFECTSID AND B.SETUPCLASSID = R.AFFECTEDBYID"
                " AND (A.CODE LIKE 'TSC%' OR B.CODE LIKE 'TSC%') ORDER BY 1");
}

void SetupClassTest::WriteReset(const SQLNullableLong& prmAffectsID, const SQLNullableLong& prmAffectedByID)
{
    Rows("INSERT INTO M_CLASSRESET (AFFECTSID, AFFECTEDBYID) VALUES (" + Text(prmAffectsID) + ", "
         + Text(prmAffectedByID) + ")");
}
