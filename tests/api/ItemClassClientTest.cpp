// Item classes, the further units of items and BOM lines through the exports,
// as the C client (client/ItemClassClient.c) keeps and reads them, on the
// program's database of the kind under test.
#include "ItemClassClient.h"
#include "DatabaseFixture.h"
#include "orvane.h"

#include <array>
#include <ostream>
#include <string>

namespace {

// Drives the C client and then reads the tables by SQL beside the library, so a class is checked
// both as the client sees it and as it is stored. A client call is expected to return 0; Report()
// is printed when it does not.
class ItemClassClientTest : public DatabaseTest {
protected:
    void SetUp() override { BRSetDBMSType(Database().IsOracle() ? BR_DBMS_ORACLE : BR_DBMS_ODBC); }

    void TearDown() override
    {
        // Puts the type back to ODBC, so that a test that runs after an Oracle one does not
        // inherit its setting.
        BRSetDBMSType(BR_DBMS_ODBC);
        // Rows that name others go first: BOM lines before blocks, processes and items, items
        // before units and item classes, units before their systems, and systems before their
        // classes.
        Database().RunClient("DELETE FROM M_BOMITEM; DELETE FROM M_OPERATIONBLOCK; DELETE FROM M_PROCESS;"
                             " DELETE FROM M_ITEMUOM; DELETE FROM M_ITEM; DELETE FROM M_UOM;"
                             " DELETE FROM M_UOMSYSTEM; DELETE FROM M_UOMCLASS; DELETE FROM M_ITEMCLASS;");
    }

    ApiClientLogin Login()
    {
        const TestDatabase& theDatabase = Database();
        // The login carries plain character pointers, so the strings behind them must outlive its
        // use. An empty database name is passed as a null pointer, not as "".
        return ApiClientLogin{theDatabase.User().c_str(), theDatabase.Password().c_str(),
                              theDatabase.DataSource().c_str(),
                              theDatabase.Database().empty() ? nullptr : theDatabase.Database().c_str()};
    }

    // Appends the last semicolon, so the caller leaves it off. In the answer each row ends in a
    // newline and columns are parted by "|"; a NULL alone in its row reads "\n".
    std::string Rows(const std::string& prmSelect) { return Database().RunClient(prmSelect + ";"); }

    // The class's note row, "" when it has none.
    std::string NoteIDOf(std::int32_t prmClassID)
    {
        // The row's newline stays on the result: a class without a note reads "\n", which the
        // tests compare with.
        return Rows("SELECT NOTEID FROM M_ITEMCLASS WHERE ITEMCLASSID = " + std::to_string(prmClassID));
    }

    std::string NoteRows(const std::string& prmNoteID)
    {
        // Needs a real ID, since an empty one would leave the condition without a right-hand side.
        // The newline that NoteIDOf leaves on it is only white space to SQL.
        return Rows("SELECT COUNT(*) FROM M_NOTE WHERE NOTEID = " + prmNoteID);
    }

    // Two units of one system of one class, and an item counted in the first.
    void InsertUnitsAndItem()
    {
        // PC stands alone in class COUNT, while KG and G share one system of class WEIGHT, where
        // 1000 against 1 makes a kilogram 1000 grams. BOLT is counted in PC, which leaves the
        // weights free to serve as further units. Each row is written after the row it names.
        Rows("INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (810001, 'COUNT'), (810002, 'WEIGHT');"
             "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (810001, 810001, 'UNITS', 1),"
             " (810002, 810002, 'METRIC', 1);"
             "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (810001, 810001, 'PC', 1),"
             " (810002, 810002, 'KG', 1000), (810003, 810002, 'G', 1);"
             "INSERT INTO M_ITEM (ITEMID, UOMID, CODE) VALUES (810001, 810001, 'BOLT')");
    }

    // Zero-filled, so Report() is an empty string until a client call writes to it. The calls of
    // one test share it.
    std::array<char, 1024> itsReport{};
    char* Report() { return itsReport.data(); }
    int ReportSize() const { return static_cast<int>(itsReport.size()); }
};

TEST_F(ItemClassClientTest, AnItemClassIsCreatedReadChangedAndDeletedWithItsNote)
{
    const ApiClientLogin theLogin = Login();
    std::int32_t theID = 0;
    ASSERT_EQ(ItemClassClientCreateClass(&theLogin, " raw-1 ", "Raw materials", "Bought in bulk", &theID, Report(),
                                     ReportSize()),
              0)
        << Report();
    EXPECT_EQ(Rows("SELECT CODE FROM M_ITEMCLASS WHERE ITEMCLASSID = " + std::to_string(theID)), "RAW-1\n")
        << "the code is stored trimmed and in upper case";
    // Counts over the whole table, which works because this is the only class stored at this
    // point.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_ITEMCLASS WHERE CREATIONDATE IS NOT NULL"), "1\n")
        << "the first save stamps the creation date";
    const std::string theNoteID = NoteIDOf(theID);
    // Stops the test here when there is no note, because the ID is put into the SQL of the next
    // check.
    ASSERT_NE(theNoteID, "\n") << "the note has a row";
    EXPECT_EQ(NoteRows(theNoteID), "1\n");
    EXPECT_EQ(ItemClassClientCheckClass(&theLogin, theID, "RAW-1", "Raw materials", "Bought in bulk", Report(),
                                    ReportSize()),
              0)
        << Report();

    ASSERT_EQ(ItemClassClientChangeClass(&theLogin, theID, "Raw and semi-finished", "Bought by the pallet", Report(),
                                     ReportSize()),
              0)
        << Report();
    EXPECT_EQ(ItemClassClientCheckClass(&theLogin, theID, "RAW-1", "Raw and semi-finished", "Bought by the pallet",
                                    Report(), ReportSize()),
              0)
        << Report();

    // An empty text takes the note away. The check below uses the ID read after the first save,
    // since the class row no longer names the note.
    ASSERT_EQ(ItemClassClientChangeClass(&theLogin, theID, "Raw and semi-finished", "", Report(), ReportSize()), 0)
        << Report();
    EXPECT_EQ(NoteIDOf(theID), "\n") << "an emptied note leaves the class";
    EXPECT_EQ(NoteRows(theNoteID), "0\n") << "and its row is removed";
    EXPECT_EQ(ItemClassClientCheckClass(&theLogin, theID, "RAW-1", "Raw and semi-finished", "", Report(), ReportSize()),
              0)
        << Report();

    // Gives the class a note again, so that the delete below has a note row to take along; without
    // it the last check would prove nothing.
    ASSERT_EQ(ItemClassClientChangeClass(&theLogin, theID, "Raw and semi-finished", "A new note", Report(), ReportSize()),
              0)
        << Report();
    // Read before the delete, as the class row that holds the ID is gone afterwards.
    const std::string theNewNoteID = NoteIDOf(theID);
    ASSERT_EQ(NoteRows(theNewNoteID), "1\n");
    ASSERT_EQ(ItemClassClientDestroyClass(&theLogin, theID, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_ITEMCLASS WHERE ITEMCLASSID = " + std::to_string(theID)), "0\n");
    EXPECT_EQ(NoteRows(theNewNoteID), "0\n") << "the note goes with its class";
}

TEST_F(ItemClassClientTest, AnItemClassIsDuplicatedUnderANewCodeOnly)
{
    const ApiClientLogin theLogin = Login();
    std::int32_t theID = 0;
    ASSERT_EQ(ItemClassClientCreateClass(&theLogin, "PAINT", "Paints and lacquers", "Keep from frost", &theID, Report(),
                                     ReportSize()),
              0)
        << Report();
    std::int32_t theCopyID = 0;
    ASSERT_EQ(ItemClassClientDuplicateClass(&theLogin, theID, "PAINT-2", &theCopyID, Report(), ReportSize()), 0)
        << Report();
    EXPECT_EQ(ItemClassClientCheckClass(&theLogin, theCopyID, "PAINT-2", "Paints and lacquers", "", Report(), ReportSize()),
              0)
        << "the copy takes the description, not the note: " << Report();
    EXPECT_EQ(ItemClassClientCheckClass(&theLogin, theID, "PAINT", "Paints and lacquers", "Keep from frost", Report(),
                                    ReportSize()),
              0)
        << "the class copied is left as it was: " << Report();

    // The first code is that of the class copied, the second that of the copy just made, in lower
    // case: "paint-2" becomes PAINT-2 and so counts as used.
    for (const char* theUsedCodeP : {"PAINT", "paint-2"})
        EXPECT_EQ(ItemClassClientRefusedDuplicate(&theLogin, theID, theUsedCodeP, 100020, Report(), ReportSize()), 0)
            << theUsedCodeP << ": " << Report();
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_ITEMCLASS"), "2\n") << "no refused copy is left behind";
}

TEST_F(ItemClassClientTest, TheObjectLogNamesTheTypeAndShowsCodeAndDescription)
{
    // Replaces the log setting of the table and empties the log, so that only this test's rows are
    // read below. With 7 set, both creates (logged as 1) and the delete (logged as 4) are written.
    Rows("DELETE FROM M_OBJECTSLOG; DELETE FROM M_LOGTABLECFG WHERE TABLENAME = 'M_ITEMCLASS';"
         "INSERT INTO M_LOGTABLECFG (TABLENAME, TABLEACTION) VALUES ('M_ITEMCLASS', 7)");
    const ApiClientLogin theLogin = Login();
    std::int32_t theFirst = 0;
    std::int32_t theSecond = 0;
    ASSERT_EQ(ItemClassClientCreateClass(&theLogin, "LOGGED", "Described", "", &theFirst, Report(), ReportSize()), 0)
        << Report();
    ASSERT_EQ(ItemClassClientCreateClass(&theLogin, "BARE", "", "", &theSecond, Report(), ReportSize()), 0) << Report();
    ASSERT_EQ(ItemClassClientDestroyClass(&theLogin, theSecond, Report(), ReportSize()), 0) << Report();
    // Sorted by action and then by text, so the two creates come first, BARE before LOGGED. A
    // class without a description shows its code alone, without the " | " separator.
    EXPECT_EQ(Rows("SELECT OBJECTNAME, OBJECTINFO, TABLEACTION FROM M_OBJECTSLOG WHERE TABLENAME = 'M_ITEMCLASS'"
                   " ORDER BY TABLEACTION, OBJECTINFO"),
              "Item class: |BARE|1\nItem class: |LOGGED | Described|1\nItem class: |BARE|4\n");
    // Turns the logging of item classes off again, since TearDown leaves this table alone.
    Rows("UPDATE M_LOGTABLECFG SET TABLEACTION = 0 WHERE TABLENAME = 'M_ITEMCLASS'");
}

// A class refused on save, and the message number that says why.
struct ClassRefusal {
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // letters and digits.
    const char* itsName;
    const char* itsCode;
    int itsMessageNumber;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of ClassRefusal;
// otherwise a failing case is printed as raw bytes.
void PrintTo(const ClassRefusal& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName << " (\"" << prmCase.itsCode << "\", " << prmCase.itsMessageNumber << ")";
}

class ItemClassRefusalTest : public ItemClassClientTest, public ::testing::WithParamInterface<ClassRefusal> {};

TEST_P(ItemClassRefusalTest, IsRefusedWithItsMessage)
{
    const ApiClientLogin theLogin = Login();
    std::int32_t theID = 0;
    // Stored first, so that the cases with a used code have a class to collide with. It is also
    // the one row that must remain at the end.
    ASSERT_EQ(ItemClassClientCreateClass(&theLogin, "TAKEN", "", "", &theID, Report(), ReportSize()), 0) << Report();
    const ClassRefusal& theCase = GetParam();
    EXPECT_EQ(ItemClassClientRefusedClass(&theLogin, theCase.itsCode, theCase.itsMessageNumber, Report(), ReportSize()), 0)
        << Report();
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_ITEMCLASS"), "1\n");
}

// Codes are judged after trimming and upper-casing: three blanks count as no code (100019), and "
// taken" becomes TAKEN, which is used (100020). Quotes, apostrophes and commas give 100021.
INSTANTIATE_TEST_SUITE_P(Codes, ItemClassRefusalTest,
                         ::testing::Values(ClassRefusal{"NoCode", "", 100019}, ClassRefusal{"OnlyBlanks", "   ", 100019},
                                           ClassRefusal{"DoubleQuote", "A\"B", 100021},
                                           ClassRefusal{"Apostrophe", "O'NEIL", 100021},
                                           ClassRefusal{"Comma", "A,B", 100021},
                                           ClassRefusal{"UsedCode", "TAKEN", 100020},
                                           ClassRefusal{"UsedCodeInLowerCase", " taken", 100020}),
                         [](const ::testing::TestParamInfo<ClassRefusal>& prmInfo) { return prmInfo.param.itsName; });

TEST_F(ItemClassClientTest, TheFurtherUnitsOfItemsAreReadByTypeName)
{
    InsertUnitsAndItem();
    // One piece of BOLT weighs 0.25 kilograms: the multiplier tells how many of the further unit
    // make one main unit. The row is written in SQL, as only the reading is tested.
    Rows("INSERT INTO M_ITEMUOM (ITEMID, UOMID, MULTIPLIER) VALUES (810001, 810002, 0.25)");
    const ApiClientLogin theLogin = Login();
    EXPECT_EQ(ItemClassClientFindItemUOM(&theLogin, 810002, 810001, 0.25, Report(), ReportSize()), 0) << Report();
}

TEST_F(ItemClassClientTest, ABOMLineIsFoundByItsUnit)
{
    InsertUnitsAndItem();
    Rows("INSERT INTO M_PROCESS (PROCESSID, ITEMID, CODE) VALUES (910001, 810001, 'MAKING');"
         "INSERT INTO M_OPERATIONBLOCK (OPERATIONBLOCKID, PROCESSID, CODE) VALUES (910001, 910001, 'MAKE');"
         "INSERT INTO M_BOMITEM (BOMITEMID, UOMID, ITEMID, OPERATIONBLOCKID, QTY, PCTREQUIRED, BOMITEMTYPE,"
         " CONSUMPTIONTYPE, MULQTYUOM, MULTIPLEITEMS, ALTSELTYPE) VALUES"
         " (810001, 810003, 810001, 910001, 4, 100, 0, 0, 1, 0, 0),"
         " (810002, 810001, 810001, 910001, 1, 100, 1, 0, 1, 0, 0)");
    const ApiClientLogin theLogin = Login();
    EXPECT_EQ(ItemClassClientFindBOMItem(&theLogin, 810003, 810001, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(ItemClassClientFindBOMItem(&theLogin, 810001, 810002, Report(), ReportSize()), 0) << Report();
}

} // namespace
