// One line of a class's field list: what its descriptor holds and the flags of
// its entries. Written with designated initializers, so that a field names only
// what differs from the defaults:
//   {.itsType = BRField::BR_STRING, .itsName = "Code", .itsColumn = "M_ITEM.CODE",
//    .itsFlags = BRFieldEntry::MANDATORY, .itsLength = 21}
#ifndef BRFIELDDEF_H
#define BRFIELDDEF_H

#include <cstdint>

struct BRFieldDef {
    int itsType = 0;
    const char* itsName = "";
    // Table, point, column; empty for a field without a column.
    const char* itsColumn = "";
    std::uint32_t itsFlags = 0;
    // Characters + 1 for a text; 4 for the other kinds.
    int itsLength = 4;
    // The default of its kind: text for type 1, double for 6 and 7, else the integer.
    std::int32_t itsIntDefault = 0;
    double itsDoubleDefault = 0.0;
    const char* itsTextDefault = "";
    const char* itsNote = "";
    // The registered name of the type that a foreign key refers to.
    const char* itsForeignType = nullptr;
    // The registered name of the elements of a vector.
    const char* itsElementType = "";
    // The column that links a vector's elements to their owner; null where
    // the class loads the vector itself.
    const char* itsElementsBy = nullptr;
};

#endif
