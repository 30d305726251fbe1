// Statements carried out through the library's exports against the program's
// database: how each kind finds its object, converts its values, fills its
// vectors, saves or deletes, and what it reports when it cannot.
#include "ImportSettings.h"
#include "ImportTransactions.h"
#include "StatementExecution.h"
#include "StatementExecutionSupport.h"
#include "orvane.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// A statement's values are matched to these fields by position, so under ItemDef the values ",
// Changed" leave Code as it is and set Description to Changed. Reordering a field list silently
// changes what the statements below write.
const char* const kDefinitions = "ItemDef=Item:Code,Description,UOMID\n"
                                 "ValuesDef=Item:Code,LowLevelCode,StdCost,Note,LongDescription,UOMID\n"
                                 "ClassDef=ItemClass:Code,Description\n"
                                 "ItemUomDef=ItemUOM:UOMID,Multiplier\n"
                                 "UnitDef=UOM:Code,UOMSystemID,Multiplier\n";

// Starts each test with the items A1 and A2 on the same unit. A test changes one of them and reads
// the other, or the row count, to see that nothing else was touched.
class StatementKindsTest : public StatementExecutionTest {
protected:
    void SetUp() override
    {
        StatementExecutionTest::SetUp();
        Define(kDefinitions);
        // The units go in first because the items below refer to unit 800001.
        InsertUnits();
        Rows("INSERT INTO M_ITEM (ITEMID, UOMID, CODE, DESCRIPTION) VALUES (810001, 800001, 'A1', 'WIDGET'),"
             " (810002, 800001, 'A2', 'GADGET')");
    }

    // Rows ends each row with a line break, so a found item reads as "WIDGET\n" and expectations
    // have to include the break.
    std::string DescriptionOf(const std::string& prmCode)
    {
        return Rows("SELECT DESCRIPTION FROM M_ITEM WHERE CODE = '" + prmCode + "'");
    }
    std::string ItemCount() { return Rows("SELECT COUNT(*) FROM M_ITEM"); }
};

struct KeyCase {
    const char* itsName;
    const char* itsLine;
};

// GoogleTest finds this overload through the argument's type and prints the statement when a case
// fails; without it the message would show the raw bytes of the struct.
void PrintTo(const KeyCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsLine;
}

class KeyFieldTest : public StatementKindsTest, public ::testing::WithParamInterface<KeyCase> {};

// Each key form finds the item A1 and only it.
TEST_P(KeyFieldTest, FindsTheObjectItNames)
{
    // The value before the first comma is empty, which leaves Code alone. That is why the item can
    // still be found as A1 afterwards, whichever key form was used.
    EXPECT_EQ(ExecuteLine(GetParam().itsLine), "");
    EXPECT_EQ(DescriptionOf("A1"), "Changed\n");
    // A2 shares unit 800001 with A1, so in the TwoFields case a lookup that heeded only the unit
    // could have picked this item.
    EXPECT_EQ(DescriptionOf("A2"), "GADGET\n");
}

// The keys a1 and widget find the stored A1 and WIDGET, so these text lookups ignore case.
// ItemCode and ItemID are accepted although ItemDef lists neither: a key field need not be part of
// the definition. The names become part of the test names, so they must be unique and hold no
// blanks.
INSTANTIATE_TEST_SUITE_P(Keys, KeyFieldTest,
                         ::testing::Values(KeyCase{"Code", "UPDATE(ItemDef, Code, A1): , Changed"},
                                           KeyCase{"ItemCode", "UPDATE(ItemDef, ItemCode, a1): , Changed"},
                                           KeyCase{"ItemID", "UPDATE(ItemDef, ItemID, 810001): , Changed"},
                                           KeyCase{"Description", "UPDATE(ItemDef, Description, widget): , Changed"},
                                           KeyCase{"TwoFields", "UPDATE(ItemDef, Description, Widget, UOMID, 800001): "
                                                                ", Changed"}),
                         [](const ::testing::TestParamInfo<KeyCase>& prmInfo) { return prmInfo.param.itsName; });

TEST_F(StatementKindsTest, TheLogShowsTheLookupTheFieldsAndTheSave)
{
    ASSERT_EQ(ExecuteLine("UPDATE(ItemDef, Code, A1): , Changed"), "");
    // The empty first value leaves no line in the log; only the field that was assigned appears
    // between the lookup and the save.
    EXPECT_EQ(LogText(), "0   : Retrieving an existing object <Item> with CODE=A1 OK\n"
                         "0   : Description=Changed\n"
                         "0   : Saving the object...OK\n");
}

TEST_F(StatementKindsTest, AMissingObjectFailsWithTheLookupsMessage)
{
    // The message repeats the key field in capitals, except that ItemID is reported as plain ID. A
    // field that does not exist gets its own text instead of being reported as an object not
    // found.
    EXPECT_EQ(ExecuteLine("UPDATE(ItemDef, Code, NOPE): , Changed"),
              "Error loading object: Cannot find an object <Item> where CODE = NOPE");
    EXPECT_EQ(ExecuteLine("UPDATE(ItemDef, ItemID, 999): , Changed"),
              "Error loading object: Cannot find an object <Item> where ID = 999");
    EXPECT_EQ(ExecuteLine("UPDATE(ItemDef, NoSuchField, x): , Changed"),
              "Error loading object: NOSUCHFIELD is not a valid field name ");
    EXPECT_EQ(DescriptionOf("A1"), "WIDGET\n");
}

TEST_F(StatementKindsTest, NullClearsTextsAndMemosAndSetsIntegersToMinusOneAndRealsToZero)
{
    // Fills every field first, so that the update has something to clear; the check on NOTEID
    // proves that a note was stored.
    ASSERT_EQ(ExecuteLine("INSERT(ValuesDef): N1, 4, 2.5, a note, long, 800001"), "");
    ASSERT_EQ(Rows("SELECT COUNT(*) FROM M_ITEM WHERE CODE = 'N1' AND LOWLEVELCODE = 4 AND STDCOST = 2.5 AND NOTEID IS NOT NULL"),
              "1\n");
    // The word is recognised in any mix of case. It differs from an empty value: the empty first
    // value keeps the code N1, while null overwrites the field.
    ASSERT_EQ(ExecuteLine("UPDATE(ValuesDef, Code, N1): , null, NULL, Null, NULL"), "");
    // COALESCE lets the check pass whether the cleared text is stored as an empty string or as a
    // database null.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_ITEM WHERE CODE = 'N1' AND LOWLEVELCODE = -1 AND STDCOST = 0"
                   " AND COALESCE(LONGDESCRIPTION, '') = ''"),
              "1\n");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_NOTE"), "0\n") << "the empty memo leaves no note";
}

struct StatementNumberCase {
    const char* itsName;
    const char* itsValues;
    const char* itsFailure;  // "" when the statement goes through
    const char* itsCheck;    // the condition that the stored item satisfies
};

void PrintTo(const StatementNumberCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsValues;
}

// Runs once per case on a fresh database state, so a refused value is compared with the numbers
// inserted at the start of the test and not with leftovers of another case.
class NumberValueTest : public StatementKindsTest, public ::testing::WithParamInterface<StatementNumberCase> {};

// A number is read from the start of the value; a value with no number at all,
// or one the field cannot hold, fails the statement and changes nothing.
TEST_P(NumberValueTest, IsStoredOrRefused)
{
    // The 4 and the 2.5 are what the refused cases expect to find unchanged; changing them here
    // means changing those cases too.
    ASSERT_EQ(ExecuteLine("INSERT(ValuesDef): N1, 4, 2.5, , , 800001"), "");
    // The case's values start with a comma, which keeps the code N1 so that the check below can
    // find the item.
    EXPECT_EQ(ExecuteLine(std::string("UPDATE(ValuesDef, Code, N1): ") + GetParam().itsValues),
              GetParam().itsFailure);
    // The count is 1 only if the item N1 meets the case's condition, so the same query serves
    // stored and refused values.
    EXPECT_EQ(Rows(std::string("SELECT COUNT(*) FROM M_ITEM WHERE CODE = 'N1' AND ") + GetParam().itsCheck), "1\n");
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberValueTest,
    ::testing::Values(
        StatementNumberCase{"LeadingInteger", ", 12abc, 3.25x", "", "LOWLEVELCODE = 12 AND STDCOST = 3.25"},
        StatementNumberCase{"FractionOfAnInteger", ", 7.9", "", "LOWLEVELCODE = 7"},
        StatementNumberCase{"TextOnInteger", ", abc", "Can't assign the field<LowLevelCode> to value <abc>: the value is not a number",
                   "LOWLEVELCODE = 4"},
        StatementNumberCase{"IntegerOutOfRange", ", 99999999999",
                   "Can't assign the field<LowLevelCode> to value <99999999999>: the number is out of range", "LOWLEVELCODE = 4"},
        StatementNumberCase{"NegativeInteger", ", -1", "", "LOWLEVELCODE = -1"},
        StatementNumberCase{"TextOnReal", ", , x1", "Can't assign the field<StdCost> to value <x1>: the value is not a number",
                   "STDCOST = 2.5"},
        StatementNumberCase{"QuotedReal", ", , '3'", "Can't assign the field<StdCost> to value <'3'>: the value is not a number",
                   "STDCOST = 2.5"},
        StatementNumberCase{"RealOutOfRange", ", , 1e999",
                   "Can't assign the field<StdCost> to value <1e999>: the number is out of range", "STDCOST = 2.5"}),
    [](const ::testing::TestParamInfo<StatementNumberCase>& prmInfo) { return prmInfo.param.itsName; });

// Needs no statement or database, hence no fixture. One hour and thirty minutes are 3600 + 1800 =
// 5400 seconds, and two days, even inside quotes, are 2 * 86400 = 172800. A text with an unknown
// unit falls back to its leading integer, -15 here, and one without a number gives 0.
TEST(DurationText, IsReadByTheLibraryElseByItsLeadingInteger)
{
    const struct {
        const char* itsText;
        int itsSeconds;
    } cases[] = {{"1 hours 30 minutes", 5400}, {"'2days'", 172800}, {"90", 90},
                 {" -15 units", -15},          {"abc", 0},           {"", 0}};
    for (const auto& durationCase : cases) {
        // Starts from a value that no case expects, so a call that left it unset would fail even
        // where the result should be 0.
        int seconds = -1;
        ParseDuration(durationCase.itsText, seconds);
        EXPECT_EQ(seconds, durationCase.itsSeconds) << durationCase.itsText;
    }
}

// The object is created in memory and the statement succeeds, but with no values there is nothing
// to save: the log ends in a bare OK instead of the line about saving, and the count stays at the
// two items of the setup.
TEST_F(StatementKindsTest, AnInsertWithoutValuesReachesOkWithoutSaving)
{
    ASSERT_EQ(ExecuteLine("INSERT(ItemDef)"), "");
    EXPECT_EQ(ItemCount(), "2\n");
    EXPECT_EQ(LogText(), "0   : Creating a new <Item>... OK\n0   : OK\n");
}

TEST_F(StatementKindsTest, ACreateThatFindsNothingInsertsAndOneThatFindsUpdates)
{
    // The key has a field but no value of its own; N1 is taken from the value in the position of
    // Code. The list is kept because executing the statement rewrites its kind, which is read back
    // below.
    StatementList statements = Parse({"CREATE(ItemDef, Code): N1, Fresh, 800001"});
    ASSERT_EQ(Execute(*statements.front().GetPtr()), "");
    EXPECT_EQ(statements.front()->itsKind, KIND_INSERT);
    EXPECT_EQ(DescriptionOf("N1"), "Fresh\n");
    // The failed lookup is logged but is no failure of the statement; it only decides that a new
    // item is created.
    EXPECT_EQ(LogText(), "0   : Retrieving an existing object <Item> with CODE=N1 FAILED\n"
                         "0   : Creating a new <Item>... OK\n"
                         "0   : Code=N1\n0   : Description=Fresh\n0   : UOMID=800001\n"
                         "0   : Saving the object...OK\n");

    // A1 exists, so the same form turns into an update. UOMID gets no value and is left alone, and
    // the count below stays at 3: the two items of the setup and N1.
    statements = Parse({"CREATE(ItemDef, Code): A1, Again"});
    ASSERT_EQ(Execute(*statements.front().GetPtr()), "");
    EXPECT_EQ(statements.front()->itsKind, KIND_UPDATE);
    EXPECT_EQ(DescriptionOf("A1"), "Again\n");
    EXPECT_EQ(ItemCount(), "3\n");
}

// The values stop before UOMID, so the new item has no unit and the library refuses to save it.
// Only the marker in the library's text is checked, as its wording is not the tool's own.
TEST_F(StatementKindsTest, ARefusedSaveFailsWithTheLibrarysText)
{
    const std::string failure = ExecuteLine("INSERT(ItemDef): N1, No unit");
    EXPECT_NE(failure.find("ZENT "), std::string::npos) << failure;
    EXPECT_EQ(failure.find('\n'), std::string::npos) << "line ends become blanks";
    EXPECT_NE(LogText().find("Saving the object...ERROR. See Error File.\n"), std::string::npos);
    EXPECT_EQ(ItemCount(), "2\n");
}

// DELETE names the object type itself and not a definition, and its message shows that type in
// capitals.
TEST_F(StatementKindsTest, DeleteByKeyAndAMissingObjectWithAndWithoutNoErrorOnDelete)
{
    EXPECT_EQ(ExecuteLine("DELETE(Item, Code, A2)"), "");
    EXPECT_EQ(Rows("SELECT CODE FROM M_ITEM"), "A1\n");
    EXPECT_EQ(ExecuteLine("DELETE(Item, Code, NOPE)"),
              "Error loading object: Cannot find an object <ITEM> where CODE = NOPE");
    // With this setting the statement that failed just above succeeds, and the skip flag stays
    // down so that later statements still run.
    ImportSettings::Get().itsNoErrorOnDelete = true;
    EXPECT_EQ(ExecuteLine("DELETE(Item, Code, NOPE)"), "");
    EXPECT_EQ(ImportTransactions::Get().IsSkipping(), false);
}

TEST_F(StatementKindsTest, AFailedStatementOutsideABatchSetsTheSkipFlag)
{
    // The second statement is valid by itself and would rename A1. Its empty result alone does not
    // show whether it ran, so the description is read as well.
    StatementList statements = Parse({"UPDATE(ItemDef, Code, NOPE): , x", "UPDATE(ItemDef, Code, A1): , Skipped"},
                                     false);
    ASSERT_EQ(statements.size(), 2U);
    EXPECT_NE(Execute(*statements.front().GetPtr()), "");
    EXPECT_TRUE(ImportTransactions::Get().IsSkipping());
    EXPECT_EQ(Execute(*statements.back().GetPtr()), "") << "skipped without a record";
    EXPECT_EQ(DescriptionOf("A1"), "WIDGET\n");
}

TEST_F(StatementKindsTest, AnInvalidStatementFailsValidation)
{
    StatementList statements = Parse({"INSERT(ItemDef): N1, x, 800001"});
    // The statement was parsed from a sound line, so the flag is cleared by hand; it is then the
    // only reason for the refusal.
    statements.front()->itsDefinition.itsValid = false;
    EXPECT_EQ(Execute(*statements.front().GetPtr()),
              "Object failed validation. A Field might not be valid in the associated definition.");
}

// An ItemUOM is an element of an item, written under it with M_INSERT into UOMList as in the
// vector tests below. As a main statement it is turned down with a text that names the type, and
// no row is stored.
TEST_F(StatementKindsTest, ATopLevelInsertOfAnElementTypeIsRefused)
{
    EXPECT_EQ(ExecuteLine("INSERT(ItemUomDef): 800002, 12"),
              "Cannot INSERT or UPDATE this kind of object (ItemUOM). Please use M_INSERT or M_UPDATE instead");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_ITEMUOM"), "0\n");
}

// Vector statements on an item class and its items.
// A second unit class with two units, for the further units of an item.
const char* const kWeightUnits =
    "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (800002, 'WEIGHT');"
    "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (800002, 800002, 'METRIC', 1);"
    "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (800003, 800002, 'KG', 1), (800004, 800002, 'G', 1)";

// Makes A3 and A4 members of the class TOOLS and leaves A1 and A2 outside it, so that adding,
// changing and removing members each show in the list of codes.
class VectorStatementTest : public StatementKindsTest {
protected:
    void SetUp() override
    {
        StatementKindsTest::SetUp();
        Rows("INSERT INTO M_ITEMCLASS (ITEMCLASSID, CODE) VALUES (820001, 'TOOLS');"
             "INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ITEMCLASSID) VALUES (810003, 800001, 'A3', 820001),"
             " (810004, 800001, 'A4', 820001)");
    }
    std::string ClassMembers()
    {
        return Rows("SELECT CODE FROM M_ITEM WHERE ITEMCLASSID = 820001 ORDER BY CODE");
    }
};

TEST_F(VectorStatementTest, ExistingObjectsAreAddedUpdatedAndRemoved)
{
    // The M_ statements belong to the UPDATE before them and are carried out with it, giving one
    // result for the whole tree. A1 joins, A3 is changed through the class and A4 leaves, so A1
    // and A3 remain.
    EXPECT_EQ(ExecuteLines({"UPDATE(ClassDef, Code, TOOLS): , Tools", "M_INSERTEX(ItemList, ItemDef, Code, A1): ",
                            "M_UPDATE(ItemList, ItemDef, Code, A3): , Renamed", "M_DELETE(ItemList, Code, A4)"}),
              "");
    EXPECT_EQ(ClassMembers(), "A1\nA3\n");
    EXPECT_EQ(DescriptionOf("A3"), "Renamed\n");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_ITEM WHERE CODE = 'A4'"), "1\n") << "a removed member is only detached";
    // The lines of the nested statements begin with 1, even that of M_DELETE, which is the third
    // statement under the main one.
    const std::string log = LogText();
    EXPECT_NE(log.find("1   : \tRetrieving an existing object <Item> with CODE=A1 OK\n"), std::string::npos) << log;
    EXPECT_NE(log.find("1   : Deleting an element of the vector <ITEMLIST> that match CODE=A4\n"),
              std::string::npos)
        << log;
}

TEST_F(VectorStatementTest, ClearingTheVectorComesBeforeTheAdditions)
{
    // The clearing is written last on purpose. Carried out in written order it would take A2 away
    // again; done first, it removes A3 and A4 and leaves A2 as the only member.
    EXPECT_EQ(ExecuteLines({"UPDATE(ClassDef, Code, TOOLS): , Tools", "M_INSERTEX(ItemList, ItemDef, Code, A2): ",
                            "M_DELETE_ALL(ItemList)"}),
              "");
    EXPECT_EQ(ClassMembers(), "A2\n");
    EXPECT_NE(LogText().find("Clearing the vector <ITEMLIST>\n"), std::string::npos);
}

TEST_F(VectorStatementTest, AMissingElementFailsTheMainStatement)
{
    // A1 is stored but is no member of TOOLS: M_UPDATE looks for its element in the vector, not
    // among all items.
    EXPECT_EQ(ExecuteLines({"UPDATE(ClassDef, Code, TOOLS): , Changed", "M_UPDATE(ItemList, ItemDef, Code, A1): , x"}),
              "Can't find an element that match CODE=A1\n");
    // Of a second key, the message repeats the value but not the field.
    EXPECT_EQ(ExecuteLines({"UPDATE(ClassDef, Code, TOOLS): , Changed",
                            "M_INSERTEX(ItemList, ItemDef, Code, NOPE, Description, X): "}),
              "Can't find an element that match CODE=NOPE\n and X\n");
    EXPECT_EQ(ExecuteLines({"UPDATE(ClassDef, Code, TOOLS): , Changed", "M_DELETE(ItemList, Code, NOPE)"}),
              "Error deleting the element of the vector.");
    // The class has no description from the setup. Had one of the three main statements been saved
    // before its elements failed, Changed would show here.
    EXPECT_EQ(Rows("SELECT COALESCE(DESCRIPTION, '') FROM M_ITEMCLASS"), "\n") << "the class was never saved";
    EXPECT_EQ(ClassMembers(), "A3\nA4\n");
}


TEST_F(VectorStatementTest, NewElementsAreSavedWithTheirParent)
{
    Rows(kWeightUnits);
    // The element gives only its unit and multiplier. The join below finds it through the ID of
    // the new item, which the save has filled in.
    EXPECT_EQ(ExecuteLines({"INSERT(ItemDef): N1, New, 800001", "M_INSERT(UOMList, ItemUomDef): 800003, 12"}), "");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_ITEMUOM, M_ITEM WHERE M_ITEMUOM.ITEMID = M_ITEM.ITEMID"
                   " AND M_ITEM.CODE = 'N1' AND M_ITEMUOM.UOMID = 800003"),
              "1\n");
}

TEST_F(VectorStatementTest, ARefusedSaveOfElementsFailsTheMainStatement)
{
    Rows(kWeightUnits);
    // Both further units come from the same unit class, 800002. The refusal takes the parent with
    // it: N1 is not stored either.
    const std::string failure = ExecuteLines({"INSERT(ItemDef): N1, New, 800001",
                                              "M_INSERT(UOMList, ItemUomDef): 800003, 1",
                                              "M_INSERT(UOMList, ItemUomDef): 800004, 1"});
    EXPECT_NE(failure.find("[211001]"), std::string::npos) << failure;
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_ITEM WHERE CODE = 'N1'"), "0\n");
}

// The library refuses an element of another type without a text: the
// failure names the element's position in its vector group.
TEST_F(VectorStatementTest, AnElementTheVectorRefusesFailsTheMainStatement)
{
    Rows(kWeightUnits);
    const std::string failure =
        ExecuteLines({"INSERT(ItemDef): N1, New, 800001", "M_INSERT(UOMList, ItemUomDef): 800003, 1",
                      "M_INSERT(UOMList, ClassDef): WRONG, Not a unit"});
    EXPECT_EQ(failure, "An object of type ItemClass cannot be an element of the vector UOMLIST -> AddToVector failed."
                       " Statement will be skipped.");
    // Nothing of the tree may remain, neither the item with its valid first element nor the class
    // that was offered as an element.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_ITEM WHERE CODE = 'N1'"), "0\n");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_ITEMCLASS WHERE CODE = 'WRONG'"), "0\n");
}


// Variables bound by statements: kept while they name stored objects, gone
// with a failed statement and with the elements of a failed statement tree.
class StatementVariableTest : public VectorStatementTest {
protected:
    void SetUp() override
    {
        VectorStatementTest::SetUp();
        // Marks values such as @NEW as variables. The settings are one shared object and
        // ResetSettings leaves this character alone, so TearDown has to put it back or later tests
        // would inherit it.
        ImportSettings::Get().itsVariablePrefixChar = '@';
    }
    void TearDown() override
    {
        ImportSettings::Get().itsVariablePrefixChar = '\0';
        VectorStatementTest::TearDown();
    }
    // Executes the main statements one after another; their failure texts, "" for a success.
    std::vector<std::string> Run(const std::vector<std::string>& prmLines)
    {
        std::vector<std::string> failures;
        // Parse hangs nested statements under their main one, so there is one text per main
        // statement and not one per line.
        for (StatementEnvelope& statement : Parse(prmLines))
            failures.push_back(Execute(*statement.GetPtr()));
        return failures;
    }
};

TEST_F(StatementVariableTest, ABoundObjectIsReadByLaterStatements)
{
    // The variable is bound as NEW and read as new, so case does not matter. It stands for the
    // object: assigned to Description, it yields the description of N1 and not its code.
    EXPECT_EQ(Run({"NEW=INSERT(ItemDef): N1, Fresh, 800001", "UPDATE(ItemDef, Code, A1): , @new"}),
              (std::vector<std::string>{"", ""}));
    EXPECT_EQ(DescriptionOf("A1"), "Fresh\n");
}

TEST_F(StatementVariableTest, AFailedStatementLosesItsVariable)
{
    // Only the second result is compared; the first is the library's own text for an item without
    // a unit.
    EXPECT_EQ(Run({"NEW=INSERT(ItemDef): N1, No unit", "UPDATE(ItemDef, Code, A1): , @NEW"})[1],
              "Can't find object that match @NEW, statement will be skipped. ");
    EXPECT_EQ(DescriptionOf("A1"), "WIDGET\n");
}

TEST_F(StatementVariableTest, AFailedStatementTreeLosesTheVariablesOfItsElements)
{
    // SAW is bound by an element with nothing wrong in it. The failure of the next element
    // discards the whole tree, so the variable must go too, or it would name an item that was
    // never stored.
    const std::vector<std::string> failures =
        Run({"UPDATE(ClassDef, Code, TOOLS): , Tools", "SAW=M_INSERT(ItemList, ItemDef): S1, Saw, 800001",
             "M_INSERTEX(ItemList, ItemDef, Code, NOPE): ", "UPDATE(ItemDef, Code, A1): , @SAW"});
    // Four lines make two main statements: the class with its two elements, and the update of A1.
    ASSERT_EQ(failures.size(), 2U);
    EXPECT_EQ(failures[0], "Can't find an element that match CODE=NOPE\n");
    EXPECT_EQ(failures[1], "Can't find object that match @SAW, statement will be skipped. ");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_ITEM WHERE CODE = 'S1'"), "0\n");
}

} // namespace
