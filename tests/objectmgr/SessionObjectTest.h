// Business objects of the test types on a session of their own, for the tests
// of what the save at commit writes; the rows the tests commit are removed
// afterwards.
#ifndef SESSIONOBJECTTEST_H
#define SESSIONOBJECTTEST_H

#include "BRBaseObj.h"
#include "BRObjectMgr.h"
#include "BRObjectType.h"
#include "DatabaseFixture.h"
#include "TestParent.h"

#include <cstring>
#include <memory>
#include <string>

template <class T>
MCEnvelope<T> NewSessionObject(DatabaseConnection* prmConnectionP)
{
    return MCEnvelope<T>(BRAPIObj::ConstructNewObject(BRObjectType(T::OBJECT_NAME), prmConnectionP));
}

class SessionObjectTest : public DatabaseTest {
protected:
    void SetUp() override { itsConnectionP = Database().Connect(); }

    void TearDown() override
    {
        itsConnectionP->Rollback();
        itsConnectionP.reset();
        Database().RunClient("DELETE FROM T_TESTGRANDCHILD; DELETE FROM T_TESTCHILD; DELETE FROM T_TESTPARENT; "
                             "DELETE FROM M_NOTE; DELETE FROM M_OBJECTSLOG; DELETE FROM M_LOCK;");
    }

    DatabaseConnection* Session() { return itsConnectionP.get(); }
    BRObjectMgr& Manager() { return *BRBaseObj::GetCacheMgr(Session()); }

    MCEnvelope<TestParent> NewParent(const char* prmCode)
    {
        MCEnvelope<TestParent> theParentE = NewSessionObject<TestParent>(Session());
        std::strcpy(theParentE->Record().Code, prmCode);
        return theParentE;
    }

    // The stored object in a new object, as a later client reads it.
    template <class T>
    MCEnvelope<T> Reloaded(const MCEnvelope<T>& prmObjectE)
    {
        MCEnvelope<T> theCopyE = NewSessionObject<T>(Session());
        EXPECT_TRUE(theCopyE->LoadByID(prmObjectE->GetID()));
        return theCopyE;
    }

    std::string Rows(const std::string& prmSelect) { return Database().RunClient(prmSelect + ";"); }

    static std::string ErrorText(BRBaseObj& prmObject)
    {
        const char* theTextP = prmObject.GetErrObj()->GetText();
        return theTextP != nullptr ? theTextP : "";
    }

    std::unique_ptr<DatabaseConnection> itsConnectionP;
};

#endif
