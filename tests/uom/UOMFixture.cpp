/*
 * Gives the unit tests a database session, a second one for reading and short ways to build
 * classes, systems and units. The New functions only fill a record, while the Save functions also
 * post it, each taking the saved parent for its ID. SetUp must run before any of them, as they
 * create objects on its session. TearDown undoes the process-wide MCDouble settings and empties
 * the tables, so tests do not affect each other.
 */
#include "UOMFixture.h"

#include "MCOREdouble.h"

#include <cstring>

void UOMTest::SetUp()
{
    itsWasStarted = MCDouble::IsStarted();
    MCDouble::SetStarted(true);
    itsSessionP = Database().Connect();
}

void UOMTest::TearDown()
{
    // Both sessions are rolled back and closed before the client deletes, since an open
    // transaction could still hold locks on these tables. The deletes run from units to systems to
    // classes, children before parents.
    itsSessionP->Rollback();
    if (itsReaderP != nullptr)
        itsReaderP->Rollback();
    itsReaderP.reset();
    itsSessionP.reset();
    MCDouble::SetTolerance(1e-06);
    MCDouble::SetStarted(itsWasStarted);
    Database().RunClient("DELETE FROM M_BOMITEM; DELETE FROM M_UOM; DELETE FROM M_UOMSYSTEM; "
                         "DELETE FROM M_UOMCLASS; DELETE FROM M_NOTE; DELETE FROM M_OBJECTSLOG;");
}

DatabaseConnection* UOMTest::Reader()
{
    // Connects on first use, so tests that never read back open one session only; the fixture
    // keeps ownership.
    if (itsReaderP == nullptr)
        itsReaderP = Database().Connect(false);
    return itsReaderP.get();
}

std::string UOMTest::ErrorText(BRBaseObj& prmObject)
{
    const char* theTextP = prmObject.GetErrObj()->GetText();
    return theTextP != nullptr ? theTextP : "";
}

template <class T>
MCEnvelope<T> UOMTest::Saved(MCEnvelope<T> prmObjectE)
{
    // A failed post is recorded but does not stop the test; the unsaved object is still returned.
    EXPECT_TRUE(prmObjectE->Post(0)) << ErrorText(*prmObjectE.GetPtr());
    return prmObjectE;
}

MCEnvelope<BRUOMClass> UOMTest::SaveClass(const char* prmCodeP)
{
    MCEnvelope<BRUOMClass> theClassE(BRUOMClass::Create(Session()));
    std::strcpy(theClassE->Record().Code, prmCodeP);
    return Saved(theClassE);
}

MCEnvelope<BRUOMSystem> UOMTest::NewSystem(const SQLNullableLong& prmClassID, const char* prmCodeP,
                                           double prmMultiplier)
{
    MCEnvelope<BRUOMSystem> theSystemE(BRUOMSystem::Create(Session()));
    theSystemE->Record().UOMClassID = prmClassID;
    std::strcpy(theSystemE->Record().Code, prmCodeP);
    theSystemE->Record().Multiplier = prmMultiplier;
    return theSystemE;
}

MCEnvelope<BRUOMSystem> UOMTest::SaveSystem(const MCEnvelope<BRUOMClass>& prmClassE, const char* prmCodeP,
                                            double prmMultiplier)
{
    return Saved(NewSystem(prmClassE->GetID(), prmCodeP, prmMultiplier));
}

MCEnvelope<BRUOM> UOMTest::NewUnit(const SQLNullableLong& prmSystemID, const char* prmCodeP, double prmMultiplier)
{
    MCEnvelope<BRUOM> theUnitE(BRUOM::Create(Session()));
    theUnitE->Record().UOMSystemID = prmSystemID;
    std::strcpy(theUnitE->Record().Code, prmCodeP);
    theUnitE->Record().Multiplier = prmMultiplier;
    return theUnitE;
}

MCEnvelope<BRUOM> UOMTest::SaveUnit(const MCEnvelope<BRUOMSystem>& prmSystemE, const char* prmCodeP,
                                    double prmMultiplier)
{
    return Saved(NewUnit(prmSystemE->GetID(), prmCodeP, prmMultiplier));
}
