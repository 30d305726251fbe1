/*
 * Compares the text printed by the schema display functions, and the rules that pick a
 * definition's fields, with expected values. Output is captured from standard output, then cut
 * into field records or definition lines; field lists are compared sorted or as sets, so the
 * library's own field order does not matter. Hand-built SchemaField values drive the two field
 * filters without going through a library type. The last test closes the loop: it writes the
 * printed definitions to an import file, parses them back and validates each definition whose type
 * the library knows.
 */
#include "DefinitionParser.h"
#include "ImportFileReader.h"
#include "ImportStatement.h"
#include "ObjectTypeNames.h"
#include "QuillonImportSupport.h"
#include "SchemaDescription.h"
#include "StatementTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Google Test allows one standard output capture at a time, so the job must not capture by itself.
// For that reason FieldsOf cannot run inside a captured job; the tests below call it after
// Captured has returned.
std::string Captured(void (*prmJob)())
{
    ::testing::internal::CaptureStdout();
    prmJob();
    return ::testing::internal::GetCapturedStdout();
}

// Holds its own capture because DisplayFields takes an argument, while Captured accepts a plain
// function pointer with no way to pass one on.
std::string FieldsOf(const char* prmTypeNameP)
{
    ::testing::internal::CaptureStdout();
    DisplayFields(prmTypeNameP);
    return ::testing::internal::GetCapturedStdout();
}

// The lines of DisplayFields grouped per field (a field's value lines and the
// line end after them belong to it), sorted: the library's field order is its own.
std::vector<std::string> FieldRecords(const std::string& prmText)
{
    std::vector<std::string> records;
    std::istringstream lines(prmText);
    std::string line;
    while (std::getline(lines, line)) {
        // Three tabs or an empty line continue the record before it. A boolean field followed by
        // "0- No", "1- Yes" and an empty line thus becomes one record ending in "1- Yes\n", the
        // last line end coming from the empty line. The test for an empty vector keeps back() off
        // a list with no record yet.
        if (!records.empty() && (line.rfind("\t\t\t", 0) == 0 || line.empty()))
            records.back() += "\n" + line;
        else
            records.push_back(line);
    }
    std::sort(records.begin(), records.end());
    return records;
}

// Puts an expected list into the same order as FieldRecords, so the literals in the tests can
// stand in any order. The parameter is a copy, which is sorted and returned.
std::vector<std::string> Sorted(std::vector<std::string> prmRecords)
{
    std::sort(prmRecords.begin(), prmRecords.end());
    return prmRecords;
}

// The line of the definition of that name, without its line end ("" when there is none).
std::string DefinitionLineOf(const std::string& prmSection, const std::string& prmName)
{
    for (std::string line : Lines(prmSection)) {
        // "Def=" belongs to the prefix, so that "Item" finds "ItemDef=" and passes over
        // "ItemClassDef=". The first match wins.
        if (line.rfind(prmName + "Def=", 0) != 0)
            continue;
        // Lines of vector elements end in "\r\n" and still carry the '\r' here; without removing
        // it, the last field name would not match.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return line;
    }
    return "";
}

// The field names after the ':' of a definition line.
std::set<std::string> FieldSet(const std::string& prmLine)
{
    std::set<std::string> fields;
    // For a line without a ':', npos + 1 wraps to 0 and the whole line is read; the empty line of
    // a definition that was not found therefore gives an empty set.
    std::istringstream list(prmLine.substr(prmLine.find(':') + 1));
    std::string field;
    while (std::getline(list, field, ',')) {
        // A piece of blanks only is erased whole and goes in as an empty name, so a separator ", "
        // left at the end of a line makes a comparison of sets fail.
        field.erase(0, field.find_first_not_of(' '));
        fields.insert(field);
    }
    return fields;
}

// A value-list field shows its values on lines of their own (a boolean's
// without a session); a mandatory field its default; the note before the flags.
TEST(SchemaTextTest, FieldLinesShowTypeNoteFlagsDefaultAndValues)
{
    EXPECT_EQ(FieldRecords(FieldsOf("CrossRefSup")),
              Sorted({"\t\tCROSSREFSUPID <LONG> (IDENTITY) Default: -1 ",
                      "\t\tMODIFICATIONDATE <DATE>  Default: 0 ",
                      "\t\tITEMID <LONG> Not found twice with the same supplier (MANDATORY) (FOREIGN KEY) Default: -1 ",
                      "\t\tDEFAULTSUPPLIER <INT>  Default: FALSE \n\t\t\t0- No\n\t\t\t1- Yes\n",
                      "\t\tCOST <DOUBLE> >=0  Default: 0.000000 ",
                      "\t\tCREATIONDATE <DATE> (READ-ONLY)  Default: 0 ",
                      "\t\tSUPPLIERID <LONG> (MANDATORY) (FOREIGN KEY) Default: -1 ",
                      "\t\tLEADTIMELOTSIZE <DOUBLE> >= 0.0  Default: 0.000000 ",
                      "\t\tLEADTIME <INT> >=0  Default: 0 ",
                      "\t\tCROSSREFCODE <STRING> "}));
    EXPECT_EQ(FieldRecords(FieldsOf("ItemClass")),
              Sorted({"\t\tNOTE <MEMO>  Default: -1 ",
                      "\t\tMODIFICATIONDATE <DATE>  Default: 0 ",
                      "\t\tDESCRIPTION <STRING> ",
                      "\t\tITEMCLASSID <LONG> (IDENTITY) Default: -1 ",
                      "\t\tCREATIONDATE <DATE> (READ-ONLY)  Default: 0 ",
                      "\t\tITEMLIST <VECTOR of Item> ",
                      "\t\tCODE <STRING> (MANDATORY) "}));
}

// Without a session a coded field's list is empty: its field line, then an empty line.
TEST(SchemaTextTest, CodedFieldWithoutSessionShowsAnEmptyList)
{
    const std::string fields = FieldsOf("Item");
    EXPECT_NE(fields.find("\n\t\tITEMTYPE <INT>  Default: 0 \n\n\t\t"), std::string::npos) << fields;
}

// Both kinds of allocation are listed, each with its fields; the type's codes
// come from the database (none without a session).
TEST(SchemaTextTest, AllocationsAreListedWithTheirFields)
{
    // The schema is captured whole before the loop, as FieldsOf starts a capture of its own for
    // each type.
    const std::string schema = Captured(DisplaySupportedObjectsAndFields);
    for (const char* theTypeP : {"FirmAllocation", "TempAllocation"})
        EXPECT_NE(schema.find(std::string("\t") + theTypeP + "\n" + FieldsOf(theTypeP)), std::string::npos) << theTypeP;
    EXPECT_EQ(FieldRecords(FieldsOf("FirmAllocation")),
              Sorted({"\t\tFIRMALLOCID <LONG> (IDENTITY) Default: -1 ",
                      "\t\tPRODUCTIONID <LONG> (MANDATORY) (FOREIGN KEY) Default: -1 ",
                      "\t\tCONSUMPTIONID <LONG> (MANDATORY) (FOREIGN KEY) Default: -1 ",
                      "\t\tCREATIONDATE <DATE> (READ-ONLY)  Default: 0 ",
                      "\t\tMODIFICATIONDATE <DATE>  Default: 0 ",
                      "\t\tFIRMALLOCTYPE <INT>  Default: -1 \n",
                      "\t\tQTY <DOUBLE> > 0.0 (MANDATORY)  Default: 0.000000 "}));
}

TEST(SchemaTextTest, EveryListedTypeInByteOrderFollowedByItsFields)
{
    const std::string schema = Captured(DisplaySupportedObjectsAndFields);
    std::vector<std::string> typeLines;
    for (const std::string& line : Lines(schema)) {
        // One tab marks a type and two or more a field or its values, so only type names are
        // collected, without their tab.
        if (line.rfind("\t", 0) == 0 && line.rfind("\t\t", 0) != 0)
            typeLines.push_back(line.substr(1));
    }
    // Strings compare byte by byte, capitals before small letters. Equal neighbours also count as
    // sorted, hence the separate check that "Item" stands there once.
    EXPECT_TRUE(std::is_sorted(typeLines.begin(), typeLines.end()));
    EXPECT_EQ(std::count(typeLines.begin(), typeLines.end(), "Item"), 1);
    EXPECT_EQ(std::count(typeLines.begin(), typeLines.end(), "NoteObject"), 0) << "not a listed type";
    const std::string itemClass = "\tItemClass\n" + FieldsOf("ItemClass");
    // With the next type's line joined on, the search also proves that nothing, not even an empty
    // line, stands between the last field of ItemClass and ItemUOM.
    EXPECT_NE(schema.find(itemClass + "\tItemUOM\n"), std::string::npos) << schema;
}

// One field as the library would describe it, with the answer expected from each filter. The case
// name also becomes part of the test's name, so it must be unique and hold only letters, digits
// and underscores.
struct DefinitionFieldCase {
    const char* itsName;
    const char* itsFieldName;
    int itsType;
    unsigned int itsFlags;
    bool itsInDefinition;
    bool itsInElementDefinition;
};

// Google Test finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; without it a failing case would be shown as raw bytes.
void PrintTo(const DefinitionFieldCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

class DefinitionFieldTest : public ::testing::TestWithParam<DefinitionFieldCase> {};

TEST_P(DefinitionFieldTest, ListedUnlessTheLibrarySetsIt)
{
    const DefinitionFieldCase& testCase = GetParam();
    SchemaField field;
    field.itsName = testCase.itsFieldName;
    field.itsType = testCase.itsType;
    field.itsFlags = testCase.itsFlags;
    EXPECT_EQ(IsDefinitionField(field), testCase.itsInDefinition);
    EXPECT_EQ(IsElementDefinitionField(field), testCase.itsInElementDefinition);
}

// The filters part on three rows: the vector and the two dates are left out of a type's definition
// but kept in an element's. The dates are told by name, as CHANGEOVERDATE with the same type and
// flags stays in both. Flags act together: 0x8 alone drops a field while 0x208 keeps it, and 0x2
// alone drops it while 0x12 keeps it.
INSTANTIATE_TEST_SUITE_P(
    Masks, DefinitionFieldTest,
    ::testing::Values(DefinitionFieldCase{"IdentityAndMandatory", "CODE", 1, 0x208, true, true},
                      DefinitionFieldCase{"IdentityAlone", "ITEMID", 3, 0x8, false, false},
                      DefinitionFieldCase{"ReadOnlyAlone", "STATUS", 2, 0x2, false, false},
                      DefinitionFieldCase{"ReadOnlyValueList", "STATUS", 2, 0x12, true, true},
                      DefinitionFieldCase{"Plain", "DESCRIPTION", 1, 0x0, true, true},
                      DefinitionFieldCase{"Vector", "UOMLIST", 7, 0x0, false, true},
                      DefinitionFieldCase{"ModificationDateInUpperCase", "MODIFICATIONDATE", 5, 0x0, false, true},
                      DefinitionFieldCase{"CreationDateAsWritten", "CreationDate", 5, 0x0, false, true},
                      DefinitionFieldCase{"OtherDate", "CHANGEOVERDATE", 5, 0x0, true, true}),
    [](const ::testing::TestParamInfo<DefinitionFieldCase>& prmInfo) { return prmInfo.param.itsName; });

TEST(DefinitionTextTest, SectionHoldsTheTypesThenTheirVectorElements)
{
    const std::string section = Captured(DisplayDefinitions);
    const std::string header = ";Definitions for all Business Rules objects. \n[Format]\n\n";
    // Fatal on failure, because the offsets below are all counted from the end of this header.
    ASSERT_EQ(section.substr(0, header.size()), header);
    EXPECT_EQ(section.substr(section.size() - 3), "\r\n\n");
    const std::size_t firstElement = section.find("\r\n");
    // The first "\r\n" ends the first element line, and the '\n' before it ends the last type
    // line. With a header of 50 characters and that '\n' at 149, the type lines are the 149 + 1 -
    // 50 = 100 characters after the header.
    const std::string typeLines = section.substr(header.size(), section.rfind('\n', firstElement) + 1 - header.size());
    for (const std::string& line : Lines(section.substr(header.size()))) {
        if (line.empty())
            continue;
        // A line shorter than two characters is compared from 0, as size() - 2 would wrap round
        // and make substr throw.
        EXPECT_NE(line.substr(line.size() >= 2 ? line.size() - 2 : 0), ", ") << line;
        EXPECT_NE(line.find("Def="), std::string::npos) << line;
    }

    EXPECT_EQ(FieldSet(DefinitionLineOf(typeLines, "UOMClass")), (std::set<std::string>{"NOTE", "DESCRIPTION", "CODE"}))
        << "no identity, no read-only creation date, no modification date";
    // The item's last field is its unit vector: the line ends with the plain field before it.
    const std::vector<SchemaField> itemFields = SchemaFieldsOf("Item");
    // The missing UOMLIST shows how a line ends after a dropped last field only while the vector
    // really comes last, so the test stops here if the library's order changes.
    ASSERT_EQ(itemFields.back().itsType, 7);
    const std::string itemLine = DefinitionLineOf(typeLines, "Item");
    EXPECT_EQ(itemLine.rfind("ItemDef=Item:", 0), 0u) << itemLine;
    EXPECT_EQ(FieldSet(itemLine).count("UOMLIST"), 0u);
    EXPECT_EQ(FieldSet(itemLine).count("CODE"), 1u);

    const std::string elementLines = section.substr(header.size() + typeLines.size());
    for (const std::string& line : Lines(elementLines)) {
        if (!line.empty()) {
            EXPECT_EQ(line.back(), '\r') << line;
        }
    }
    EXPECT_EQ(DefinitionLineOf(elementLines, "UOMLIST").substr(0, 18), "UOMLISTDef=ItemUOM");
    EXPECT_EQ(FieldSet(DefinitionLineOf(elementLines, "UOMLIST")),
              (std::set<std::string>{"UOMID", "ITEMID", "MULTIPLIER"}));
    // Searched in the whole section, so neither the type lines nor the element lines may hold it.
    EXPECT_EQ(DefinitionLineOf(section, "INTERNALOBLIST"), "") << "a read-only vector gives no element definition";
    // An element type the library cannot describe leaves nothing after the ':'.
    for (const std::string& line : Lines(elementLines)) {
        const std::size_t equalSign = line.find('=');
        const std::size_t colon = line.find(':');
        if (equalSign == std::string::npos)
            continue;
        // The type name stands between '=' and ':'. In "UOMLISTDef=ItemUOM:" these are at 10 and
        // 18, which gives 18 - 10 - 1 = 7 characters from 11, "ItemUOM".
        const std::string typeName = line.substr(equalSign + 1, colon - equalSign - 1);
        if (!IsValidObjectName(typeName.c_str())) {
            EXPECT_EQ(line.substr(colon), ":\r") << line;
        }
    }
}

using DefinitionRoundTripTest = ImportFilesTest;

// The section read back as the [Format] of an import: no line refused, and
// every definition passes the statement check of the types the library lists.
TEST_F(DefinitionRoundTripTest, SectionReadsBackWithEveryDefinitionValid)
{
    const std::string section = Captured(DisplayDefinitions);
    WriteImportFile(section);
    ImportFileReader reader;
    ASSERT_TRUE(reader.Open("", "", itsImportFileName.c_str()));
    DefinitionTable definitions;
    ::testing::internal::CaptureStdout();
    // The result is kept and checked only after the capture has ended: a fatal assertion in
    // between would leave the test with the capture still open, and the next one could not start.
    const bool parsed = ParseDefinitions(definitions, reader);
    const std::string console = ::testing::internal::GetCapturedStdout();

    ASSERT_TRUE(parsed);
    EXPECT_EQ(console, "Parsing Definitions from:\t" + itsImportFileName + "\tDone.\n");
    EXPECT_EQ(ErrorFileText(), "");
    const std::vector<std::string> lines = Lines(section);
    const auto lineCount = std::count_if(lines.begin(), lines.end(), [](const std::string& prmLine) {
        return prmLine.find("Def=") != std::string::npos;
    });
    // Equal counts show that no definition was lost or merged on the way through the file.
    EXPECT_EQ(definitions.size(), static_cast<std::size_t>(lineCount));
    int validCount = 0;
    for (const DefinitionRecord& definition : definitions) {
        ImportStatement statement;
        statement.itsKind = KIND_INSERT;
        statement.itsDefinition = definition;
        // The element lines end in "\r\n", so a reader that cut only at '\n' would leave the '\r'
        // on the last field's name.
        for (const MCString& field : definition.itsFields)
            EXPECT_EQ(field.Find('\r'), MCNPOS) << definition.itsName << ": the line end is no part of a field";
        if (IsValidObjectName(definition.itsObjectTypeName)) {
            EXPECT_TRUE(statement.Validate()) << definition.itsName;
            ++validCount;
        } else {
            EXPECT_TRUE(definition.itsFields.empty()) << definition.itsName << ": the library lists no such type";
        }
    }
    // Read after the loop, so it covers what parsing and every Validate call may have logged.
    EXPECT_EQ(LogText(), "");
    // Without this the test would pass even if the library knew none of the types and no statement
    // had been validated.
    EXPECT_GT(validCount, 0);
    const auto units = std::find_if(definitions.begin(), definitions.end(), [](const DefinitionRecord& prmDefinition) {
        return prmDefinition.itsName == "UOMLISTDef";
    });
    // Must be fatal, as the next line dereferences the iterator.
    ASSERT_NE(units, definitions.end());
    EXPECT_EQ(units->itsObjectTypeName, "ItemUOM") << "an item's unit statements are checked against the unit type";
}

}
