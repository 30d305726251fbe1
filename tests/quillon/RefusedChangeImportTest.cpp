// A refused change of stored objects stores nothing of itself, whatever step
// refused it (a field, a nested line, a look-up, the save): the fields it set,
// the units its nested lines changed, removed or added stay out of the
// database, although the batch that stored the objects goes on and saves
// them again. Its record, corrected, then
// completes the import as a clean import of the corrected file does.
#include "QuillonImportSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using ::testing::HasSubstr;

// One refused statement of refused-changes.txt.
struct RefusedChange {
    // The statement with its nested lines, as the file holds them.
    std::string itsLines;
    // Its record in the error file.
    std::string itsRecord;
    std::pair<std::string, std::string> itsCorrection;
};

const std::vector<RefusedChange>& RefusedChanges()
{
    static const std::vector<RefusedChange> changes{
        {"UPDATE(LeadChangeDef, Code, BASE-1): Changed by a refused statement, abc\n",
         ";*ERROR: Can't assign the field<LeadTime> to value <abc>: the value is not a number\n"
         "UPDATE(LeadChangeDef, Code, BASE-1): Changed by a refused statement, abc\n",
         {"statement, abc", "statement, 4"}},
        {"UPDATE(ItemChangeDef, Code, BASE-2): Changed by a refused statement, 2\n"
         "M_UPDATE(UOMList, AllowedUnitDef, UOMID, @GETID(UOM, KG)): , 5\n"
         "M_UPDATE(UOMList, AllowedUnitDef, UOMID, 999999): , 3\n",
         ";*ERROR: Can't find an element that match UOMID=999999\n\n"
         "UPDATE(ItemChangeDef, Code, BASE-2): Changed by a refused statement, 2\n"
         "\tM_UPDATE(UOMLIST, ALLOWEDUNITDEF, UOMID, @GETID(UOM, KG)): , 5\n"
         "\tM_UPDATE(UOMLIST, ALLOWEDUNITDEF, UOMID, 999999): , 3\n",
         {"999999", "@GETID(UOM, KG)"}},
        {"CREATE(ItemDef, Code): BASE-3, Changed by a refused statement, @GETID(UOM, PCS), 2\n",
         ";*ERROR: ;GETID: Can't retrieve object UOM with code=PCS\n"
         "CREATE(ItemDef, Code): BASE-3, Changed by a refused statement, @GETID(UOM, PCS), 2\n",
         {"(UOM, PCS)", "(UOM, PC)"}},
        {"UPDATE(ItemChangeDef, Code, BASE-4): Changed by a refused statement, 2\n"
         "M_DELETE(UOMList, UOMID, @GETID(UOM, KG))\n"
         "M_INSERT(UOMList, AllowedUnitDef): @GETID(UOM, MM), 7\n",
         ";*ERROR: ;GETID: Can't retrieve object UOM with code=MM\n"
         "UPDATE(ItemChangeDef, Code, BASE-4): Changed by a refused statement, 2\n"
         "\tM_DELETE(UOMLIST, UOMID, @GETID(UOM, KG))\n"
         "\tM_INSERT(UOMLIST, ALLOWEDUNITDEF): @GETID(UOM, MM), 7\n",
         {"(UOM, MM)", "(UOM, M)"}},
        {"UPDATE(ItemChangeDef, Code, BASE-5): Changed by a refused statement, 2\n"
         "M_INSERT(UOMList, AllowedUnitDef): @GETID(UOM, M), 7\n"
         "M_UPDATE(UOMList, AllowedUnitDef, UOMID, 999998): , 3\n",
         ";*ERROR: Can't find an element that match UOMID=999998\n\n"
         "UPDATE(ItemChangeDef, Code, BASE-5): Changed by a refused statement, 2\n"
         "\tM_INSERT(UOMLIST, ALLOWEDUNITDEF): @GETID(UOM, M), 7\n"
         "\tM_UPDATE(UOMLIST, ALLOWEDUNITDEF, UOMID, 999998): , 3\n",
         {"999998", "@GETID(UOM, M)"}},
        {"UPDATE(ItemChangeDef, Code, BASE-6): Changed by a refused statement, -5\n"
         "M_UPDATE(UOMList, AllowedUnitDef, UOMID, @GETID(UOM, KG)): , 5\n",
         ";*ERROR: ZENT [211040] The cost may not be negative.  Item: BASE-6\n"
         "UPDATE(ItemChangeDef, Code, BASE-6): Changed by a refused statement, -5\n"
         "\tM_UPDATE(UOMLIST, ALLOWEDUNITDEF, UOMID, @GETID(UOM, KG)): , 5\n",
         {"statement, -5", "statement, 5"}},
    };
    return changes;
}

std::vector<std::pair<std::string, std::string>> Corrections()
{
    std::vector<std::pair<std::string, std::string>> corrections;
    for (const RefusedChange& change : RefusedChanges())
        corrections.push_back(change.itsCorrection);
    return corrections;
}

std::vector<std::pair<std::string, std::string>> Removals()
{
    std::vector<std::pair<std::string, std::string>> removals;
    for (const RefusedChange& change : RefusedChanges())
        removals.emplace_back(change.itsLines, "");
    return removals;
}

std::size_t Messages(const std::string& prmErrors)
{
    std::size_t count = 0;
    for (const std::string& line : Lines(prmErrors))
        count += line.rfind(";*", 0) == 0 ? 1 : 0;
    return count;
}

class RefusedChangeImportTest : public QuillonImportTest {
protected:
    // Each item with its further units.
    std::string Items()
    {
        return SortedRows(Query(
            "SELECT i.CODE || '|' || i.DESCRIPTION || '|' || CAST(i.STDCOST AS INTEGER) || '|' || i.LEADTIME"
            " || '|' || i.MAXIMUMGROUPING || '|' || COALESCE(u.CODE, '-') || '|'"
            " || COALESCE(CAST(CAST(iu.MULTIPLIER AS INTEGER) AS VARCHAR(20)), '-')"
            " FROM M_ITEM i LEFT JOIN M_ITEMUOM iu ON iu.ITEMID = i.ITEMID LEFT JOIN M_UOM u ON u.UOMID = iu.UOMID;"));
    }

    // Every row of the imported tables after the file is imported into
    // emptied tables, which it leaves empty again.
    std::string RowsOfImport(const std::string& prmName, const std::string& prmText)
    {
        const QuillonRun run = ImportText(prmName + ".txt", prmText);
        EXPECT_EQ(run.itsExitCode, 0) << run.itsOutput << ErrorFile(prmName);
        const std::string rows = ImportedRows(ImportTarget::First);
        EmptyImportedTables(ImportTarget::First);
        return rows;
    }
};

TEST_F(RefusedChangeImportTest, RefusedChangesStoreNothingAndTheirCorrectedRecordsCompleteTheImport)
{
    const std::string dataFile = ImportFileOfTests("reimport/refused-changes.txt");
    const std::string file = ReadWholeFile(dataFile);
    const std::string rowsWithoutRefused = RowsOfImport("without-refused", Replaced(file, Removals()));
    const std::string rowsOfCleanImport = RowsOfImport("clean", Replaced(file, Corrections()));

    const QuillonRun run = Import(dataFile);
    EXPECT_EQ(run.itsExitCode, 1) << run.itsOutput;
    const std::string errors = ErrorFile("refused-changes");
    for (const RefusedChange& change : RefusedChanges())
        EXPECT_THAT(errors, HasSubstr(change.itsRecord)) << errors;
    EXPECT_EQ(Messages(errors), RefusedChanges().size()) << errors;
    // Every item as the batch stored it before the refused statements, with
    // only the later change of its grouping (none for BASE-3).
    EXPECT_EQ(Items(), "BASE-1|Base item|1|0|9|KG|2\nBASE-2|Base item|1|0|9|KG|2\nBASE-3|Base item|1|0|0|KG|2\n"
                       "BASE-4|Base item|1|0|9|KG|2\nBASE-5|Base item|1|0|9|KG|2\nBASE-6|Base item|1|0|9|KG|2\n");
    EXPECT_EQ(ImportedRows(ImportTarget::First), rowsWithoutRefused);

    WriteWholeFile(Path("corrected.txt"), Replaced(errors, Corrections()));
    const QuillonRun corrected = Import(Path("corrected.txt"));
    EXPECT_EQ(corrected.itsExitCode, 0) << corrected.itsOutput << ErrorFile("corrected");
    EXPECT_FALSE(HasErrorFile("corrected"));
    EXPECT_EQ(Items(), "BASE-1|Changed by a refused statement|1|4|9|KG|2\n"
                       "BASE-2|Changed by a refused statement|2|0|9|KG|3\n"
                       "BASE-3|Changed by a refused statement|2|0|0|KG|2\n"
                       "BASE-4|Changed by a refused statement|2|0|9|M|7\n"
                       "BASE-5|Changed by a refused statement|2|0|9|KG|2\n"
                       "BASE-5|Changed by a refused statement|2|0|9|M|3\n"
                       "BASE-6|Changed by a refused statement|5|0|9|KG|5\n");
    EXPECT_EQ(ImportedRows(ImportTarget::First), rowsOfCleanImport);
}

} // namespace
