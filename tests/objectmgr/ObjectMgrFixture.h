// The fixture of the object manager's tests: business objects of the test
// types on a session of their own.
#ifndef OBJECTMGRFIXTURE_H
#define OBJECTMGRFIXTURE_H

#include "BRBaseObj.h"
#include "BRClientContext.h"
#include "BRClientNotificationList.h"
#include "BRObjectMgr.h"
#include "DatabaseFixture.h"
#include "MessageLib.h"
#include "TestParent.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

template <class T>
MCEnvelope<T> NewObject(DatabaseConnection* prmConnectionP)
{
    return MCEnvelope<T>(BRAPIObj::ConstructNewObject(BRObjectType(T::OBJECT_NAME), prmConnectionP));
}

// Business objects of the test types on a session of their own; the rows the
// tests commit are removed afterwards.
class ObjectMgrFixture : public DatabaseTest {
protected:
    void SetUp() override
    {
        itsConnectionP = Database().Connect();
        Database().RunClient("DELETE FROM M_LOGTABLECFG WHERE TABLENAME LIKE 'T_TEST%';");
    }

    void TearDown() override
    {
        BRClientContext::Set(0);
        BRBaseObj::DeleteAllNotifications();
        BRBaseObj::GetNotificationList().SetActive(false);
        itsConnectionP->Rollback();
        itsConnectionP.reset();
        Database().RunClient("DELETE FROM T_TESTGRANDCHILD; DELETE FROM T_TESTCHILD; DELETE FROM T_TESTPARENT; "
                             "DELETE FROM T_TESTLINK; DELETE FROM M_OBJECTSLOG; DELETE FROM M_LOCK;");
    }

    DatabaseConnection* Session() { return itsConnectionP.get(); }
    BRObjectMgr& Manager() { return *BRBaseObj::GetCacheMgr(Session()); }

    MCEnvelope<TestParent> NewParent(const char* prmCode)
    {
        MCEnvelope<TestParent> theParentE = NewObject<TestParent>(Session());
        std::strcpy(theParentE->Record().Code, prmCode);
        return theParentE;
    }

    std::string Rows(const std::string& prmSelect) { return Database().RunClient(prmSelect + ";"); }

    // The column's date that many days later (earlier when negative), in the
    // database's own SQL.
    std::string DaysLater(const std::string& prmColumn, int prmDays)
    {
        const std::string theDays = (prmDays < 0 ? "" : "+") + std::to_string(prmDays) + " days";
        if (Database().IsPostgreSQL())
            return prmColumn + " + INTERVAL '" + theDays + "'";
        return "datetime(" + prmColumn + ", '" + theDays + "')";
    }

    // As an error object shows it: without its final period.
    std::string Message(int prmNumber)
    {
        std::string theText = MessageLib::GetDefault()->GetMessageText(prmNumber).CStr();
        if (!theText.empty() && theText.back() == '.')
            theText.pop_back();
        return theText;
    }

    static std::string ErrorText(BRBaseObj& prmObject)
    {
        const char* theTextP = prmObject.GetErrObj()->GetText();
        return theTextP != nullptr ? theTextP : "";
    }

    // The object of that ID as the session's object manager gives it.
    template <class T>
    MCEnvelope<T> Load(const SQLNullableLong& prmId)
    {
        return MCEnvelope<T>(Manager().LoadObject(BRObjectType(T::OBJECT_NAME), prmId, true, true));
    }

    std::unique_ptr<DatabaseConnection> itsConnectionP;
};

#endif

