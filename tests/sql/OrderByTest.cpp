/*
 * Runs SQLOrderByToPositions over a table of statements and compares the rewritten text with the
 * expected one. Each table row becomes one parameterised test: ValuesIn hands the rows to gtest,
 * the lambda at the end turns a row's description into the test's name, and PrintTo describes the
 * row when a test fails. The rows share no state and need no database.
 */
#include "SQLOrderBy.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace {

// One input and its outcome. itsColumnsP repeats the statement's select list, because the function
// takes that list as its own argument; the positions in itsExpectedP count its entries from 1. The
// pointers refer to string literals, so copies of a case stay valid.
struct OrderByCase {
    const char* itsNameP;
    const char* itsSQLP;
    const char* itsColumnsP;
    const char* itsExpectedP;
};

// An ORDER BY item that matches an entry is replaced by the entry's position and an explicit
// direction, ASC where none is written: with the list A.X,A.Y the item A.Y becomes 2 ASC. An item
// without a match keeps its text and direction, and its neighbours are still replaced. The
// description of a new row has to give a test name that no other row gives.
const OrderByCase theOrderByCases[] = {
    {"names become positions with their directions",
     "SELECT M_ITEM.ITEMID,M_ITEM.CODE FROM M_ITEM ORDER BY M_ITEM.CODE DESC, M_ITEM.ITEMID",
     "M_ITEM.ITEMID,M_ITEM.CODE", "SELECT M_ITEM.ITEMID,M_ITEM.CODE FROM M_ITEM ORDER BY 2 DESC, 1 ASC"},
    {"any case matches and the text keeps its own case",
     "select m_item.itemid,m_item.code from m_item order by m_item.code desc", "M_ITEM.ITEMID,M_ITEM.CODE",
     "select m_item.itemid,m_item.code from m_item order by 2 DESC"},
    {"an explicit ASC stays ASC", "SELECT A.X,A.Y FROM A ORDER BY A.Y ASC,A.X  DESC", "A.X,A.Y",
     "SELECT A.X,A.Y FROM A ORDER BY 2 ASC, 1 DESC"},
    {"a column twice in the select list gives both positions", "SELECT A.X,A.Y,A.X FROM A ORDER BY A.X", "A.X,A.Y,A.X",
     "SELECT A.X,A.Y,A.X FROM A ORDER BY 1 ASC, 3 ASC"},
    {"an item in no entry stays as written", "SELECT A.X,A.Y FROM A ORDER BY A.Z desc, A.Y", "A.X,A.Y",
     "SELECT A.X,A.Y FROM A ORDER BY A.Z desc, 2 ASC"},
    {"no item in any entry leaves the text unchanged", "SELECT A.X FROM A ORDER BY  A.Z ,A.W", "A.X",
     "SELECT A.X FROM A ORDER BY  A.Z ,A.W"},
    {"an expression with an alias counts as one entry, named by either",
     "SELECT A.QTY * 2 AS DOUBLED,A.X FROM A ORDER BY A.X, DOUBLED DESC, a.qty*2", "A.QTY * 2 AS DOUBLED,A.X",
     "SELECT A.QTY * 2 AS DOUBLED,A.X FROM A ORDER BY 2 ASC, 1 DESC, 1 ASC"},
    {"an alias without AS", "SELECT A.CODE C,A.X FROM A ORDER BY C DESC", "A.CODE C,A.X",
     "SELECT A.CODE C,A.X FROM A ORDER BY 1 DESC"},
    {"commas inside a call do not split the entry or the item",
     "SELECT COALESCE(A.X, 0),A.Y FROM A ORDER BY A.Y,COALESCE(A.X,0) DESC", "COALESCE(A.X, 0),A.Y",
     "SELECT COALESCE(A.X, 0),A.Y FROM A ORDER BY 2 ASC, 1 DESC"},
    {"an expression ending in an operand is no alias", "SELECT A.X + A.Y,A.Z FROM A ORDER BY A.X+A.Y", "A.X + A.Y,A.Z",
     "SELECT A.X + A.Y,A.Z FROM A ORDER BY 1 ASC"},
    {"a CASE expression is not cut at its END",
     "SELECT CASE WHEN A.X = 1 THEN 'a' ELSE 'b' END,A.Y FROM A ORDER BY CASE WHEN A.X=1 THEN 'a' ELSE 'b' END DESC",
     "CASE WHEN A.X = 1 THEN 'a' ELSE 'b' END,A.Y",
     "SELECT CASE WHEN A.X = 1 THEN 'a' ELSE 'b' END,A.Y FROM A ORDER BY 1 DESC"},
    {"ORDER BY inside a literal is data, not the clause",
     "SELECT A.X,A.Y FROM A WHERE A.NAME = 'x ORDER BY A.Y' ORDER BY A.Y", "A.X,A.Y",
     "SELECT A.X,A.Y FROM A WHERE A.NAME = 'x ORDER BY A.Y' ORDER BY 2 ASC"},
    {"ORDER BY inside parentheses belongs to a sub-query",
     "SELECT A.X,A.Y FROM A WHERE A.X IN (SELECT TOP 1 B.X FROM B ORDER BY B.X) ORDER BY A.Y", "A.X,A.Y",
     "SELECT A.X,A.Y FROM A WHERE A.X IN (SELECT TOP 1 B.X FROM B ORDER BY B.X) ORDER BY 2 ASC"},
    {"ORDER BY at the end and the start of names is not the clause",
     "SELECT BYW.A,BYW.B FROM WORKORDER BYW ORDER BY BYW.A, BYW.B", "BYW.A,BYW.B",
     "SELECT BYW.A,BYW.B FROM WORKORDER BYW ORDER BY 1 ASC, 2 ASC"},
    {"an unmatched item keeps its line comment and line end",
     "SELECT A.X,A.Y FROM A ORDER BY A.Z -- by zone\n, A.Y", "A.X,A.Y",
     "SELECT A.X,A.Y FROM A ORDER BY A.Z -- by zone\n, 2 ASC"},
    {"a comma inside a comment splits no item",
     "SELECT A.CODE CODE,A.Y FROM A ORDER BY A.Z -- then, code\n, A.Y /* a, code */ DESC", "A.CODE CODE,A.Y",
     "SELECT A.CODE CODE,A.Y FROM A ORDER BY A.Z -- then, code\n, A.Y /* a, code */ DESC"},
    {"ORDER BY inside a comment is not the clause", "SELECT A.X FROM A -- ORDER BY A.Q\nORDER BY A.X", "A.X",
     "SELECT A.X FROM A -- ORDER BY A.Q\nORDER BY 1 ASC"},
    {"without ORDER BY nothing changes", "SELECT A.X FROM A WHERE A.X = 1", "A.X", "SELECT A.X FROM A WHERE A.X = 1"},
    {"an empty ORDER BY part changes nothing", "SELECT A.X FROM A ORDER BY ", "A.X", "SELECT A.X FROM A ORDER BY "},
};

// gtest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// OrderByCase. Without it a failure would show the struct as raw bytes.
void PrintTo(const OrderByCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP << ": " << prmCase.itsSQLP;
}

class OrderByTest : public ::testing::TestWithParam<OrderByCase> {};

TEST_P(OrderByTest, RewritesToPositions)
{
    MCString theSQL(GetParam().itsSQLP);
    // theSQL is input and output at once, hence the copy into an MCString: the literal in the
    // table cannot be written to.
    SQLOrderByToPositions(theSQL, GetParam().itsColumnsP);
    EXPECT_STREQ(theSQL.CStr(), GetParam().itsExpectedP) << GetParam().itsNameP;
}

INSTANTIATE_TEST_SUITE_P(Cases, OrderByTest, ::testing::ValuesIn(theOrderByCases),
                         [](const ::testing::TestParamInfo<OrderByCase>& prmInfo) {
                             // gtest accepts only letters, digits and underscores in a test name.
                             // A run of other characters becomes one underscore, and none is put
                             // at the start: "data, not the clause" gives data_not_the_clause.
                             std::string theName;
                             for (const char* theCharP = prmInfo.param.itsNameP; *theCharP != '\0'; ++theCharP) {
                                 // isalnum is undefined for a negative char, hence the cast.
                                 if (std::isalnum(static_cast<unsigned char>(*theCharP)))
                                     theName += *theCharP;
                                 else if (!theName.empty() && theName.back() != '_')
                                     theName += '_';
                             }
                             return theName;
                         });

} // namespace
