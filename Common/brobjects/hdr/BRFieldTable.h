// The descriptors of one class, built on the class's first field-map build and
// kept for the life of the process.
#ifndef BRFIELDTABLE_H
#define BRFIELDTABLE_H

#include "BRField.h"

#include <array>
#include <cstddef>
#include <memory>

class BRFieldTable {
public:
    static constexpr std::size_t MAX_FIELDS = 100;

    BRFieldTable() = default;
    BRFieldTable(const BRFieldTable&) = delete;
    BRFieldTable& operator=(const BRFieldTable&) = delete;

    // 0 until the first build.
    std::size_t Count() const { return itsCount; }
    bool IsBuilt() const { return itsBuilt; }
    void MarkBuilt() { itsBuilt = true; }
    // Null (and the descriptor dropped) when the table is full.
    BRField* Add(std::unique_ptr<BRField> prmFieldP);
    BRField* At(std::size_t prmIndex) const;
    void DeleteAll();

private:
    std::array<std::unique_ptr<BRField>, MAX_FIELDS> itsFields;
    std::size_t itsCount = 0;
    bool itsBuilt = false;
};

#endif
