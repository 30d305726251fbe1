/*
 * Runs the schema generator in the test's folder, reads the files it wrote and compares them with
 * HTML put together here. Each page test calls Generate first, since the pages exist only after
 * it, then reads one with Page and cuts a type's table out with TableOf. Link, FieldRow and
 * MemberOfRow build the expected pieces character by character, so a changed blank or line break
 * in the writer fails the tests. The last tests check on their own the escaping and the anchor
 * encoding of single texts.
 */
#include "HtmlSchemaWriter.h"
#include "HtmlText.h"
#include "ImportFileTestSupport.h"
#include "QuillonProcess.h"
#include "SchemaFields.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The frame name main_frame must agree with the TARGET in Link: a link of the index opens its
// table in the right-hand frame only while both are the same.
const char* const kFramesetPage = "<HTML>\n<HEAD>\n<TITLE>Quillon Object Definitions</TITLE>\n"
                                  "<BASE TARGET=\"main_frame\">\n<FRAMESET COLS=\"200, *\">\n"
                                  "<FRAME SRC=\"schema-index.html\" NORESIZE>\n"
                                  "<FRAME SRC=\"schema-main.html\" NAME=\"main_frame\">\n"
                                  "</FRAMESET>\n</HEAD>\n<BODY BGCOLOR=\"#FFFFFF\">\n&nbsp;\n</BODY>\n</HTML>\n";

// The name goes in unescaped, which suits plain type names: the PlainName case below shows that
// escaping and anchoring leave them as they are. The blank before the closing bracket belongs to
// the layout.
std::string Link(const std::string& prmTypeName)
{
    return "<A HREF=\"schema-main.html#" + prmTypeName + "\" TARGET=\"main_frame\" >";
}

// The table of the type on the main page, from its leading blank to its end tag.
std::string TableOf(const std::string& prmMainPage, const std::string& prmTypeName)
{
    // The whole caption is searched, closing quote included, so that Item does not find the table
    // of ItemClass.
    const std::size_t caption =
        prmMainPage.find("<CAPTION><A NAME=\"" + prmTypeName + "\"></A><B>" + prmTypeName + "</B></CAPTION>\n");
    // An empty text means that the page has no table for the type;
    // ElementTypeWithoutTableIsNamedWithoutLink relies on it.
    if (caption == std::string::npos)
        return "";
    // Searching backwards from the caption gives the nearest table start, the type's own and not
    // that of a table before it.
    const std::size_t start = prmMainPage.rfind("&nbsp;\n<TABLE", caption);
    // 9 is the length of the end tag with its line break, so the cut text includes both.
    const std::size_t end = prmMainPage.find("</TABLE>\n", caption) + 9;
    return prmMainPage.substr(start, end - start);
}

// The caller passes each cell as it stands in the page: "&nbsp;" for a blank cell, but "" for a
// values cell with nothing in it. The line breaks are uneven on purpose of the layout: none stands
// between the default and the flags.
std::string FieldRow(const std::string& prmName, const std::string& prmTypeCell, const std::string& prmValues,
                     const std::string& prmDefault, const std::string& prmFlags, const std::string& prmNote)
{
    return "<TR>\n<TD>" + prmName + "</TD>\n<TD>" + prmTypeCell + "</TD>\n<TD>\n" + prmValues + "</TD>\n" +
           "<TD ALIGN=CENTER>" + prmDefault + "</TD><TD>" + prmFlags + "</TD>\n<TD>\n" + prmNote + "</TD>\n</TR>\n";
}

// The last row of a type's table: the types that hold it in a vector, each
// linked once for every vector field of its own.
std::string MemberOfRow(const std::vector<std::string>& prmOwners)
{
    // The heading cell and the five columns spanned make up the six columns of the table.
    std::string row = "<TR>\n<TD ALIGN=CENTER BGCOLOR=\"#C0C0C0\">\n<P>Member of</TD>\n<TD COLSPAN=\"5\">\n";
    for (const std::string& owner : prmOwners)
        row += " " + Link(owner) + "\n" + owner + "</A>";
    // The row closes the table too, so a test can compare it with the end of what TableOf returns.
    return row + "</TD></TR>\n</TABLE>\n";
}

class HtmlSchemaPagesTest : public ImportFileTest {
protected:
    // Returns what the generator printed, its progress and its outcome; the pages themselves stay
    // in the folder for Page to read.
    std::string Generate()
    {
        ::testing::internal::CaptureStdout();
        GenerateHtmlSchema();
        return ::testing::internal::GetCapturedStdout();
    }

    std::string Page(const char* prmNameP) const { return ReadWholeFile((itsFolder / prmNameP).string()); }
};

TEST_F(HtmlSchemaPagesTest, IndexAndFramesetFollowTheLayout)
{
    EXPECT_EQ(Generate(), "Generating HTML schema...done.\n\tThe file to view is schema.html\n");
    std::string index = "<html>\n<HEAD>\n<TITLE>Objects</TITLE>\n</HEAD>\n<BODY BGCOLOR=\"#FFFFFF\">\n";
    // The index follows the sorted names, so a page in another order fails. Here a blank stands
    // before the end of the link, unlike in the links of MemberOfRow.
    for (const MCString& typeName : SortedSchemaTypeNames())
        index += Link(typeName.CStr()) + "\n" + typeName.CStr() + " </A><BR>\n";
    index += "</BODY>\n</html>\n";
    EXPECT_EQ(Page("schema-index.html"), index);
    EXPECT_EQ(Page("schema.html"), kFramesetPage);
}

TEST_F(HtmlSchemaPagesTest, MainPageHasOneTableOfFieldRowsPerType)
{
    Generate();
    const std::string main = Page("schema-main.html");
    // The opening tags with their line breaks are 14 characters, the closing ones below 16.
    EXPECT_EQ(main.substr(0, 14), "<HTML>\n<BODY>\n");
    EXPECT_EQ(main.substr(main.size() - 16), "</BODY>\n</HTML>\n");

    const std::string supplierRefs = TableOf(main, "CrossRefSup");
    // The head runs up to the start tag of the first field's row, so the column titles and the
    // beginning of the rows are checked together.
    const std::string head = "&nbsp;\n<TABLE BORDER WIDTH=\"100%\" BGCOLOR=\"#FFFFFF\" >\n"
                             "<CAPTION><A NAME=\"CrossRefSup\"></A><B>CrossRefSup</B></CAPTION>\n"
                             "<TR ALIGN=CENTER BGCOLOR=\"#C0C0C0\">\n<TD>Attributes</TD>\n<TD>Type</TD>\n"
                             "<TD>Values</TD>\n<TD>Default</TD>\n<TD>Flags</TD>\n<TD>Note</TD>\n</TR>\n<TR>\n";
    // A backward search from position 0 can match only there, so this asks whether the table
    // begins with the head.
    EXPECT_EQ(supplierRefs.rfind(head, 0), 0u) << supplierRefs;
    // A mandatory field shows no default, whatever it has.
    EXPECT_NE(supplierRefs.find(FieldRow("ITEMID", "LONG (" + Link("Item") + "Item</A>)<BR>\n", "&nbsp;", "-",
                                         "(<FONT COLOR=\"#FF0000\">MANDATORY</FONT>) (FOREIGN KEY)",
                                         "Not found twice with the same supplier")),
              std::string::npos)
        << supplierRefs;
    EXPECT_NE(supplierRefs.find(FieldRow("DEFAULTSUPPLIER", "INT", "0- No<BR>1- Yes<BR>", "FALSE", "&nbsp;", "&nbsp;")),
              std::string::npos)
        << supplierRefs;
    // The read-only flag brings its own trailing blank, and so does the mandatory one; the foreign
    // key flag has none. That is why "(MANDATORY) (FOREIGN KEY)" is parted by one blank and a lone
    // flag ends with one.
    EXPECT_NE(supplierRefs.find(FieldRow("CREATIONDATE", "DATE", "&nbsp;", "0", "(READ-ONLY) ", "&nbsp;")),
              std::string::npos)
        << supplierRefs;
    EXPECT_EQ(supplierRefs.find("Member of"), std::string::npos) << "no type holds it in a vector";
    // With no "Member of" row, the end tag of the last field's row is directly followed by that of
    // the table, 15 characters in all.
    EXPECT_EQ(supplierRefs.substr(supplierRefs.size() - 15), "</TR>\n</TABLE>\n");

    // A vector's type cell links its element type, with the line break before the name and a blank
    // after it; a foreign key's cell has neither.
    EXPECT_NE(TableOf(main, "ItemClass")
                  .find(FieldRow("ITEMLIST", "VECTOR of " + Link("Item") + "\nItem </A><BR>\n", "&nbsp;", "-", "&nbsp;",
                                 "&nbsp;")),
              std::string::npos);
    EXPECT_NE(TableOf(main, "Item").find(FieldRow("ITEMTYPE", "INT", "", "0", "&nbsp;", "&nbsp;")), std::string::npos)
        << "without a session a coded field has no values";
    // Library texts are shown as text.
    EXPECT_NE(TableOf(main, "BOMAltItem").find("<TD>\n&gt;= EffectStartDate</TD>\n"), std::string::npos);
}

// One owner item per vector field: the process holds operation blocks in two,
// an alternative route and an indivisible group in one each.
TEST_F(HtmlSchemaPagesTest, MemberOfNamesTheOwnerOfEachVectorField)
{
    Generate();
    const std::string blocks = TableOf(Page("schema-main.html"), "OperationBlock");
    // Process stands twice because it has two vector fields of this type; a list that dropped
    // duplicates would fail here.
    EXPECT_TRUE(blocks.ends_with(MemberOfRow({"AltBlockRoute", "IndvisOprBlk", "Process", "Process"}))) << blocks;
}

// A step group holds its steps and its links; a user move names its step and
// its resource and needs its new date.
TEST_F(HtmlSchemaPagesTest, StepGroupsHoldTheirStepsAndLinks)
{
    Generate();
    const std::string main = Page("schema-main.html");
    const std::string links = TableOf(main, "MOStepGroupSP");
    EXPECT_TRUE(links.ends_with(MemberOfRow({"MOStepGroup"}))) << links;
    // The note comes from the field's own description and is compared along with its type and
    // flags.
    EXPECT_NE(links.find(FieldRow("MOSTEPGROUPPREDID", "LONG (" + Link("MOStepGroup") + "MOStepGroup</A>)<BR>\n",
                                  "&nbsp;", "-", "(<FONT COLOR=\"#FF0000\">MANDATORY</FONT>) (FOREIGN KEY)",
                                  "MUST BE != MOStepGroupSuccID")),
              std::string::npos)
        << links;
    const std::string steps = TableOf(main, "MOStep");
    EXPECT_TRUE(steps.ends_with(MemberOfRow({"MOStepGroup"}))) << steps;
    // Mandatory but no foreign key: the type cell is a plain DATE without a link, and the flags
    // end with the blank.
    EXPECT_NE(TableOf(main, "UserMOStepMove")
                  .find(FieldRow("NEWDATE", "DATE", "&nbsp;", "-", "(<FONT COLOR=\"#FF0000\">MANDATORY</FONT>) ",
                                 "&nbsp;")),
              std::string::npos);
}

// A recommendation names its MO and needs it; its Applied is a yes or no.
// A reported work team names its step and lists its resources.
TEST_F(HtmlSchemaPagesTest, RecommendationsNameTheirMOAndTeamsTheirStep)
{
    Generate();
    const std::string main = Page("schema-main.html");
    const std::string recommendations = TableOf(main, "MOChangeRcm");
    EXPECT_NE(recommendations.find(FieldRow("MOID", "LONG (" + Link("MO") + "MO</A>)<BR>\n", "&nbsp;", "-",
                                            "(<FONT COLOR=\"#FF0000\">MANDATORY</FONT>) (FOREIGN KEY)", "&nbsp;")),
              std::string::npos)
        << recommendations;
    EXPECT_NE(recommendations.find(FieldRow("APPLIED", "INT", "0- No<BR>1- Yes<BR>", "FALSE", "&nbsp;", "&nbsp;")),
              std::string::npos)
        << recommendations;
    EXPECT_EQ(recommendations.find("Member of"), std::string::npos) << "no type holds it in a vector";
    const std::string teams = TableOf(main, "HstWorkTeam");
    EXPECT_NE(teams.find(FieldRow("MOSTEPID", "LONG (" + Link("MOStep") + "MOStep</A>)<BR>\n", "&nbsp;", "-",
                                  "(<FONT COLOR=\"#FF0000\">MANDATORY</FONT>) (FOREIGN KEY)", "&nbsp;")),
              std::string::npos)
        << teams;
    // Only the presence of the row is checked, not its cells.
    EXPECT_NE(teams.find("<TD>RESOURCELIST</TD>"), std::string::npos) << teams;
}

// A cross reference names its customer and item and needs both; a
// customer order names its customer and holds its lines, each of which
// names its header.
TEST_F(HtmlSchemaPagesTest, CustomerOrdersHoldTheirLinesAndNameTheirCustomer)
{
    Generate();
    const std::string main = Page("schema-main.html");
    const std::string crossReferences = TableOf(main, "CrossRefCust");
    EXPECT_NE(crossReferences.find(FieldRow("CUSTOMERID", "LONG (" + Link("Customer") + "Customer</A>)<BR>\n",
                                            "&nbsp;", "-",
                                            "(<FONT COLOR=\"#FF0000\">MANDATORY</FONT>) (FOREIGN KEY)", "&nbsp;")),
              std::string::npos)
        << crossReferences;
    EXPECT_EQ(crossReferences.find("Member of"), std::string::npos) << "no type holds it in a vector";
    const std::string headers = TableOf(main, "COHeader");
    // The same field name as in CrossRefCust, but not mandatory here, so its default of -1 is
    // shown in place of the dash.
    EXPECT_NE(headers.find(FieldRow("CUSTOMERID", "LONG (" + Link("Customer") + "Customer</A>)<BR>\n", "&nbsp;", "-1",
                                    "(FOREIGN KEY)", "&nbsp;")),
              std::string::npos)
        << headers;
    EXPECT_NE(headers.find("<TD>LINEITEMSLIST</TD>"), std::string::npos) << headers;
    const std::string lines = TableOf(main, "COLineItem");
    EXPECT_TRUE(lines.ends_with(MemberOfRow({"COHeader"}))) << lines;
    // The link back to the header is a foreign key that is not mandatory, with -1 as its default.
    EXPECT_NE(lines.find(FieldRow("COHEADERID", "LONG (" + Link("COHeader") + "COHeader</A>)<BR>\n", "&nbsp;", "-1",
                                  "(FOREIGN KEY)", "&nbsp;")),
              std::string::npos)
        << lines;
}

// A purchase order holds its lines, each of which names its header; a
// change recommendation names the line it changes and needs it, and no type
// holds it in a vector.
TEST_F(HtmlSchemaPagesTest, PurchaseOrdersHoldTheirLinesAndChangesNameTheirLine)
{
    Generate();
    const std::string main = Page("schema-main.html");
    EXPECT_NE(TableOf(main, "POHeader").find("<TD>LINEITEMSLIST</TD>"), std::string::npos);
    const std::string lines = TableOf(main, "POLineItem");
    EXPECT_TRUE(lines.ends_with(MemberOfRow({"POHeader"}))) << lines;
    const std::string changes = TableOf(main, "POChangeRcm");
    // The dash for the default goes with the mandatory flag, as for the other mandatory fields.
    EXPECT_NE(changes.find(FieldRow("POLINEITEMID", "LONG (" + Link("POLineItem") + "POLineItem</A>)<BR>\n", "&nbsp;",
                                    "-", "(<FONT COLOR=\"#FF0000\">MANDATORY</FONT>) (FOREIGN KEY)", "&nbsp;")),
              std::string::npos)
        << changes;
    EXPECT_EQ(changes.find("Member of"), std::string::npos) << "no type holds it in a vector";
}

// A type the pages hold no table for is named without a link, so that no link leads nowhere.
TEST_F(HtmlSchemaPagesTest, ElementTypeWithoutTableIsNamedWithoutLink)
{
    Generate();
    const std::string main = Page("schema-main.html");
    // Remembers whether the loops checked a field at all; without one the test is skipped instead
    // of passing with nothing compared.
    bool sawOne = false;
    for (const MCString& typeName : SchemaTypeNames()) {
        for (const SchemaField& field : SchemaFieldsOf(typeName)) {
            // The page itself is asked, not a list of types, so the check follows what was really
            // written.
            const bool withTable = TableOf(main, field.itsElementType.CStr()) != "";
            // Fields that get past this line name an element type that has no table, and their
            // cell is expected to read "VECTOR of" and the bare name.
            if (field.itsType != 7 || field.itsElementType.Len() == 0 || withTable)
                continue;
            sawOne = true;
            EXPECT_NE(main.find("<TD>VECTOR of " + std::string(field.itsElementType.CStr()) + "<BR>\n</TD>\n"),
                      std::string::npos)
                << field.itsElementType;
        }
    }
    if (!sawOne)
        GTEST_SKIP() << "the library lists every element type of its vectors";
}

// A page that cannot be written is reported, not announced as done.
TEST_F(HtmlSchemaPagesTest, PageThatCannotBeWrittenIsReported)
{
    // A directory of that name keeps the page from being opened for writing.
    std::filesystem::create_directory(itsFolder / "schema-main.html");
    EXPECT_EQ(Generate(), "Generating HTML schema...failed: cannot write schema-main.html\n");
    EXPECT_TRUE(FileExists((itsFolder / "schema-index.html").string()));
    // The index is written before the main page and the frameset after it. The generator stops at
    // the failure, so the page to open first is never made for an incomplete set.
    EXPECT_FALSE(FileExists((itsFolder / "schema.html").string()));
}

// One text with both of its forms: itsEscaped for use as page text or attribute value, itsAnchor
// for use in a link's fragment.
struct HtmlTextCase {
    const char* itsName;
    const char* itsText;
    const char* itsEscaped;
    const char* itsAnchor;
};

// Shows the case's name in GoogleTest's messages, since the texts may be empty or hold bytes that
// print badly.
void PrintTo(const HtmlTextCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

class HtmlTextTest : public ::testing::TestWithParam<HtmlTextCase> {};

TEST_P(HtmlTextTest, EscapedForTextAndAttributesAndAnchoredAlike)
{
    const HtmlTextCase& testCase = GetParam();
    EXPECT_EQ(HtmlEscaped(testCase.itsText), testCase.itsEscaped);
    EXPECT_EQ(AnchorOf(testCase.itsText), testCase.itsAnchor);
}

// Escaping replaces the angle brackets, the double quote and the ampersand and leaves # and %
// alone; the anchor writes such characters as % and two hex digits, so # becomes %23 and % becomes
// %25, while "_", "-" and "." stay. The two bytes C3 A8 are encoded one by one. That literal is
// split before "ce" because c and e are hex digits and would be read as part of the \xA8 escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, HtmlTextTest,
    ::testing::Values(HtmlTextCase{"PlainName", "OperationBlock", "OperationBlock", "OperationBlock"},
                      HtmlTextCase{"Markup", "<b>\"x\" & y</b>", "&lt;b&gt;&quot;x&quot; &amp; y&lt;/b&gt;",
                                   "%3Cb%3E%22x%22%20%26%20y%3C%2Fb%3E"},
                      HtmlTextCase{"FragmentCharacters", "A#b%c_d-e.f", "A#b%c_d-e.f", "A%23b%25c_d-e.f"},
                      HtmlTextCase{"Utf8", "Pi\xC3\xA8" "ce", "Pi\xC3\xA8" "ce", "Pi%C3%A8ce"},
                      HtmlTextCase{"Empty", "", "", ""}),
    [](const ::testing::TestParamInfo<HtmlTextCase>& prmInfo) { return prmInfo.param.itsName; });

}
