/*
 * Builds the benchmark's items and the text of the import file from fixed unit tables and an
 * item's index, with no random input, so that separate callers get identical data.
 * BenchmarkImportText writes the settings, the formats and then the data, where each record comes
 * after those it names with @: classes, systems, units, the item class, the items. The unit tables
 * refer to each other by position, so their order matters.
 */
#include "BenchmarkItems.h"

#include <cstdio>

namespace {

std::string Number(double prmValue)
{
    char theText[32];
    // Drops trailing zeros and keeps up to ten significant digits: 1000 stays 1000 and 0.25 stays
    // 0.25.
    std::snprintf(theText, sizeof theText, "%.10g", prmValue);
    return theText;
}

std::string ItemLines(std::int32_t prmIndex, bool prmBindItems)
{
    const BenchmarkItem theItem = BenchmarkItemOf(prmIndex);
    // The values follow the field order of ItemDef in the [Format] section. Item 7 becomes
    // ITEM-000007, Item 7 of the benchmark, @KG, @RAW, 1.75, 8, 70.
    std::string theLines = (prmBindItems ? theItem.itsCode + "=" : std::string()) + "INSERT(ItemDef): " + theItem.itsCode + ", " + theItem.itsDescription + ", @"
                           + BenchmarkUnits().front().itsCodeP + ", @RAW, " + Number(theItem.itsStdCost) + ", "
                           + std::to_string(theItem.itsLeadTime) + ", " + Number(theItem.itsMinimumLot) + "\n";
    // These lines do not name their item, so they have to come directly after its own line.
    for (const BenchmarkAllowedUnit& theUnit : theItem.itsAllowedUnits)
        theLines += std::string("M_INSERT(UOMList, AllowedUnitDef): @") + BenchmarkUnits()[theUnit.itsUnit].itsCodeP
                    + ", " + Number(theUnit.itsMultiplier) + "\n";
    return theLines;
}

} // namespace

const std::vector<BenchmarkUnitClass>& BenchmarkUnitClasses()
{
    static const std::vector<BenchmarkUnitClass> theClasses{{"WEIGHT", "Weight", "METRIC-W", "Metric weights"},
                                                            {"COUNT", "Count", "PIECES", "Counted units"},
                                                            {"LENGTH", "Length", "METRIC-L", "Metric lengths"}};
    return theClasses;
}

const std::vector<BenchmarkUnit>& BenchmarkUnits()
{
    // The last number is the position in BenchmarkUnitClasses. BenchmarkItemOf picks units by
    // their position here, so a new unit belongs at the end.
    static const std::vector<BenchmarkUnit> theUnits{{"KG", "Kilogram", 1000, 0}, {"G", "Gram", 1, 0},
                                                     {"PC", "Piece", 1, 1},        {"BOX", "Box of fifty", 50, 1},
                                                     {"M", "Metre", 1000, 2},      {"MM", "Millimetre", 1, 2}};
    return theUnits;
}

BenchmarkItem BenchmarkItemOf(std::int32_t prmIndex)
{
    char theCode[32];
    std::snprintf(theCode, sizeof theCode, "ITEM-%06d", prmIndex);
    // Each item allows unit 2, PC, with multiplier 4. The cost repeats after 400 items, the lead
    // time after 10 and the minimum lot after 50.
    BenchmarkItem theItem{theCode, "Item " + std::to_string(prmIndex) + " of the benchmark", 0.25 * (prmIndex % 400),
                          1 + prmIndex % 10, static_cast<double>(10 * (prmIndex % 50)), {{2, 4}}};
    // Unit 4 is M, for even items.
    if (prmIndex % 2 == 0)
        theItem.itsAllowedUnits.push_back({4, 1.5});
    return theItem;
}

// Must agree with BenchmarkItemOf: one unit for each item and a second for each even one. Five
// items give 5 + 2 = 7.
std::int32_t AllowedUnitCount(std::int32_t prmItemCount) { return prmItemCount + prmItemCount / 2; }

std::string BenchmarkImportText(std::int32_t prmItemCount, std::int32_t prmBatchSize, bool prmBindItems)
{
    std::string theText = "; The import benchmark: " + std::to_string(prmItemCount)
                          + " items with their allowed units"
                          + (prmBindItems ? ", each bound to a variable" : "") + ".\n[Config]\nVariablePrefixChar=@\n";
    if (prmBatchSize > 0)
        theText += "BatchSize=" + std::to_string(prmBatchSize) + "\n";
    theText += "\n[Format]\n"
               "UnitClassDef=UOMClass:Code,Description\n"
               "UnitSystemDef=UOMSystem:UOMClassID,Code,Description,Multiplier\n"
               "UnitDef=UOM:UOMSystemID,Code,Description,Multiplier\n"
               "ItemClassDef=ItemClass:Code,Description\n"
               "ItemDef=Item:Code,Description,UOMID,ItemClassID,StdCost,LeadTime,MinimumLot\n"
               "AllowedUnitDef=ItemUOM:UOMID,Multiplier\n"
               "\n[Data]\n";
    // The class binds the variable that its system names on the next line, and the units below
    // name the system in turn.
    for (const BenchmarkUnitClass& theClass : BenchmarkUnitClasses())
        theText += std::string(theClass.itsCodeP) + "=INSERT(UnitClassDef): " + theClass.itsCodeP + ", "
                   + theClass.itsDescriptionP + "\n" + theClass.itsSystemCodeP + "=INSERT(UnitSystemDef): @"
                   + theClass.itsCodeP + ", " + theClass.itsSystemCodeP + ", " + theClass.itsSystemDescriptionP
                   + ", 1\n";
    for (const BenchmarkUnit& theUnit : BenchmarkUnits())
        theText += std::string(theUnit.itsCodeP) + "=INSERT(UnitDef): @"
                   + BenchmarkUnitClasses()[theUnit.itsClass].itsSystemCodeP + ", " + theUnit.itsCodeP + ", "
                   + theUnit.itsDescriptionP + ", " + Number(theUnit.itsMultiplier) + "\n";
    theText += "RAW=INSERT(ItemClassDef): RAW, Raw materials\n";
    for (std::int32_t i = 1; i <= prmItemCount; ++i)
        theText += ItemLines(i, prmBindItems);
    return theText;
}
