/*
 * Gives each test a session of its own and leaves the test tables empty behind it. The Insert
 * functions write rows through the database's client, past the session, whereas the PostNew
 * functions create objects in the session and post them, so a test can choose whether data starts
 * in the table or in memory.
 */
#include "IteratorFixture.h"

#include "BRClientContext.h"

#include <cstring>

void IteratorTest::SetUp()
{
    itsConnectionP = Database().Connect();
}

// The session is rolled back and closed before the client deletes, so no open transaction of it
// can stand in the way. Grandchildren go before children and children before parents, so no row
// outlives the one it refers to.
void IteratorTest::TearDown()
{
    BRClientContext::Set(0);
    itsConnectionP->Rollback();
    itsConnectionP.reset();
    Database().RunClient("DELETE FROM T_TESTGRANDCHILD; DELETE FROM T_TESTCHILD; DELETE FROM T_TESTPARENT; "
                         "DELETE FROM M_OBJECTSLOG; DELETE FROM T_TESTLINK;");
}

namespace {

// The code as an SQL literal of the database's own client.
std::string Literal(const std::string& prmText)
{
    // A quote inside the text is doubled: O'BRIEN becomes 'O''BRIEN'.
    std::string theLiteral = "'";
    for (const char theChar : prmText) {
        theLiteral += theChar;
        if (theChar == '\'')
            theLiteral += theChar;
    }
    return theLiteral + "'";
}

} // namespace

void IteratorTest::InsertParent(std::int32_t prmId, const std::string& prmCode, int prmPriority)
{
    Database().RunClient("INSERT INTO T_TESTPARENT (PARENTID, CODE, PRIORITY) VALUES (" + std::to_string(prmId)
                         + ", " + Literal(prmCode) + ", " + std::to_string(prmPriority) + ");");
}

void IteratorTest::InsertChild(std::int32_t prmId, std::int32_t prmParentId, const std::string& prmCode)
{
    Database().RunClient("INSERT INTO T_TESTCHILD (CHILDID, PARENTID, CODE) VALUES (" + std::to_string(prmId) + ", "
                         + std::to_string(prmParentId) + ", " + Literal(prmCode) + ");");
}

void IteratorTest::InsertGrandchild(std::int32_t prmId, std::int32_t prmChildId, const std::string& prmCode)
{
    Database().RunClient("INSERT INTO T_TESTGRANDCHILD (GRANDCHILDID, CHILDID, CODE) VALUES ("
                         + std::to_string(prmId) + ", " + std::to_string(prmChildId) + ", " + Literal(prmCode) + ");");
}

// Returns the live object, so a caller can still change its record after the post. A failed post
// is only noted with EXPECT, because gtest's ASSERT cannot be used in a function that returns a
// value.
MCEnvelope<TestParent> IteratorTest::PostNewParent(const char* prmCodeP, int prmPriority)
{
    MCEnvelope<TestParent> theParentE(TestParent::Create(Session()));
    // The code must fit into Code together with its closing zero.
    std::strcpy(theParentE->Record().Code, prmCodeP);
    theParentE->Record().Priority = prmPriority;
    EXPECT_TRUE(theParentE->Post(0)) << ErrorText(*theParentE.GetPtr());
    return theParentE;
}

MCEnvelope<TestChild> IteratorTest::PostNewChild(std::int32_t prmParentId, const char* prmCodeP)
{
    MCEnvelope<TestChild> theChildE(TestChild::Create(Session()));
    theChildE->Record().ParentID = SQLNullableLong(prmParentId);
    std::strcpy(theChildE->Record().Code, prmCodeP);
    EXPECT_TRUE(theChildE->Post(0)) << ErrorText(*theChildE.GetPtr());
    return theChildE;
}

std::string IteratorTest::ErrorText(BRBaseObj& prmObject)
{
    // The text can be null, and a std::string must not be built from a null pointer.
    const char* theTextP = prmObject.GetErrObj()->GetText();
    return theTextP != nullptr ? theTextP : "";
}
