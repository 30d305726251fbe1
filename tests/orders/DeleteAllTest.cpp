// The levelled constraints and cross references of an item go by a delete over
// a condition, as the item's delete asks for them: exactly the rows the
// condition selects, each through its own delete (a supplier cross reference
// past its client's check), and nothing else. (Scheduled
// constraints refuse such a delete: tests/schedule.)
#include "BRCrossRefCust.h"
#include "BRCrossRefSup.h"
#include "BRDeleteIterator.h"
#include "DBTransaction.h"
#include "LvlConstraint.h"
#include "OrdersFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using DeleteFunction = bool (*)(DatabaseConnection*, const char*, std::int32_t);

// Each through its own delete, or past the refusal of a client's delete as
// the item's delete takes its supplier cross references.
template <BRIterableType T, bool INTERNAL = false>
bool DeleteAllWith(DatabaseConnection* prmSessionP, const char* prmColumnP, std::int32_t prmID)
{
    BRDeleteIterator<T> theIterator(prmSessionP);
    theIterator.itsCondition = DBCondition(prmColumnP);
    theIterator.itsCondition.EqualID(SQLNullableLong(prmID));
    return INTERNAL ? theIterator.InternalDeleteAll() : theIterator.DeleteAll();
}

struct DeleteCase {
    const char* itsTypeP;
    DeleteFunction itsDeleteP;
    const char* itsTableP;
    const char* itsIdentityP;
    const char* itsItemColumnP;
    // Rows 1 and 3 name the bolt, row 2 the nut.
    const char* itsRowsP;
};

void PrintTo(const DeleteCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsTypeP;
}

const DeleteCase theDeleteCases[] = {
    {"LvlConstraint", &DeleteAllWith<LvlConstraint>, "M_LVLCONSTRAINT", "LVLCONSTRAINTID", "M_LVLCONSTRAINT.ITEMID",
     "INSERT INTO M_LVLCONSTRAINT (LVLCONSTRAINTID, MOSTEPID, ITEMID, LVLCONSTRAINTTYPE) VALUES (1, 900001, 800001, 5);"
     "INSERT INTO M_LVLCONSTRAINT (LVLCONSTRAINTID, MOSTEPID, ITEMID, LVLCONSTRAINTTYPE) VALUES (2, 900001, 800002, 5);"
     "INSERT INTO M_LVLCONSTRAINT (LVLCONSTRAINTID, MOSTEPID, ITEMID, LVLCONSTRAINTTYPE) VALUES (3, 900002, 800001, 6);"},
    {"CrossRefSup", &DeleteAllWith<BRCrossRefSup, true>, "M_CROSSREFSUP", "CROSSREFSUPID", "M_CROSSREFSUP.ITEMID",
     "INSERT INTO M_CROSSREFSUP (CROSSREFSUPID, ITEMID, SUPPLIERID, DEFAULTSUPPLIER) VALUES (1, 800001, 800001, 1);"
     "INSERT INTO M_CROSSREFSUP (CROSSREFSUPID, ITEMID, SUPPLIERID, DEFAULTSUPPLIER) VALUES (2, 800002, 800001, 1);"
     "INSERT INTO M_CROSSREFSUP (CROSSREFSUPID, ITEMID, SUPPLIERID, DEFAULTSUPPLIER) VALUES (3, 800001, 800001, 0);"},
    {"CrossRefCust", &DeleteAllWith<BRCrossRefCust>, "M_CROSSREFCUST", "CROSSREFCUSTID", "M_CROSSREFCUST.ITEMID",
     "INSERT INTO M_CROSSREFCUST (CROSSREFCUSTID, CROSSREFCODE, ITEMID, CUSTOMERID) VALUES (1, 'B1', 800001, 800001);"
     "INSERT INTO M_CROSSREFCUST (CROSSREFCUSTID, CROSSREFCODE, ITEMID, CUSTOMERID) VALUES (2, 'N1', 800002, 800001);"
     "INSERT INTO M_CROSSREFCUST (CROSSREFCUSTID, CROSSREFCODE, ITEMID, CUSTOMERID) VALUES (3, 'B2', 800001, 800001);"},
};

class DeleteAllTest : public OrdersTest, public ::testing::WithParamInterface<DeleteCase> {
protected:
    std::string RemainingIDs(const DeleteCase& prmCase)
    {
        return Rows(std::string("SELECT ") + prmCase.itsIdentityP + " FROM " + prmCase.itsTableP + " ORDER BY 1");
    }

    // Inside the caller's transaction, as the item's delete runs it.
    bool DeleteInScope(const DeleteCase& prmCase, std::int32_t prmItemID)
    {
        DBTransaction theScope(Session());
        const bool theDeleted = prmCase.itsDeleteP(Session(), prmCase.itsItemColumnP, prmItemID);
        EXPECT_TRUE(theScope.Commit());
        return theDeleted;
    }
};

TEST_P(DeleteAllTest, DeletesTheRowsOfTheItemOnly)
{
    const DeleteCase& theCase = GetParam();
    Database().RunClient(theCase.itsRowsP);
    EXPECT_TRUE(DeleteInScope(theCase, BOLT));
    EXPECT_EQ(RemainingIDs(theCase), "2\n");
}

TEST_P(DeleteAllTest, AConditionThatSelectsNothingDeletesNothing)
{
    const DeleteCase& theCase = GetParam();
    Database().RunClient(theCase.itsRowsP);
    EXPECT_TRUE(DeleteInScope(theCase, 800003));
    EXPECT_EQ(RemainingIDs(theCase), "1\n2\n3\n");
}

INSTANTIATE_TEST_SUITE_P(Types, DeleteAllTest, ::testing::ValuesIn(theDeleteCases),
                         [](const ::testing::TestParamInfo<DeleteCase>& prmInfo) {
                             return std::string(prmInfo.param.itsTypeP);
                         });

} // namespace
