// The items of the import benchmark, one definition for both sides: the import
// file that quillon reads and the rows that the floor writes directly. Every
// item weighs in kilograms, belongs to one item class and may also be counted
// in pieces and, every second one, measured in metres: a further unit must
// belong to another unit class than the main unit.
#ifndef BENCHMARKITEMS_H
#define BENCHMARKITEMS_H

#include <cstdint>
#include <string>
#include <vector>

// A unit class with its one unit system.
struct BenchmarkUnitClass {
    const char* itsCodeP;
    const char* itsDescriptionP;
    const char* itsSystemCodeP;
    const char* itsSystemDescriptionP;
};

const std::vector<BenchmarkUnitClass>& BenchmarkUnitClasses();

struct BenchmarkUnit {
    const char* itsCodeP;
    const char* itsDescriptionP;
    double itsMultiplier;
    // An index into BenchmarkUnitClasses().
    std::size_t itsClass;
};

// The first is every item's main unit.
const std::vector<BenchmarkUnit>& BenchmarkUnits();

struct BenchmarkAllowedUnit {
    // An index into BenchmarkUnits().
    std::size_t itsUnit;
    double itsMultiplier;
};

struct BenchmarkItem {
    std::string itsCode;
    std::string itsDescription;
    double itsStdCost;
    std::int32_t itsLeadTime;
    double itsMinimumLot;
    std::vector<BenchmarkAllowedUnit> itsAllowedUnits;
};

// Item 1 to N.
BenchmarkItem BenchmarkItemOf(std::int32_t prmIndex);
std::int32_t AllowedUnitCount(std::int32_t prmItemCount);

// The whole import file of N items. A batch size of 0 keeps quillon's default.
// prmBindItems: each item's statement binds a variable named as the item's code.
std::string BenchmarkImportText(std::int32_t prmItemCount, std::int32_t prmBatchSize, bool prmBindItems);

#endif
