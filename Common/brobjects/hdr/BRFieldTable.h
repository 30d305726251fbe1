// The fields of one class, built on the class's first field-map build and
// kept for the life of the process: the descriptors in the order of the
// class's field list (its rows), the names that find them and the order in
// which the fields are listed. Every object of the class shares it; an
// object's own field map holds only where its values are.
#ifndef BRFIELDTABLE_H
#define BRFIELDTABLE_H

#include "BRField.h"
#include "BRFieldIndex.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

class BRFieldTable {
public:
    static constexpr std::size_t MAX_FIELDS = 100;

    BRFieldTable() = default;
    BRFieldTable(const BRFieldTable&) = delete;
    BRFieldTable& operator=(const BRFieldTable&) = delete;

    // 0 until the first build.
    std::size_t Count() const { return itsCount; }
    bool IsBuilt() const { return itsBuilt; }
    // Fixes the order of the fields: the table does not change after it.
    void MarkBuilt();
    // Null (and the descriptor dropped) when the table is full. A descriptor
    // whose name an earlier one has keeps its row but is never found or listed.
    BRField* Add(std::unique_ptr<BRField> prmFieldP);
    BRField* At(std::size_t prmIndex) const;
    void DeleteAll();

    // The row of the field of that (exact) name.
    std::optional<std::size_t> RowOf(const char* prmNameP) const { return itsNames.Find(prmNameP); }
    // The rows of the fields with a name of their own, in the order fields are listed.
    const std::vector<std::size_t>& Order() const { return itsOrder; }

private:
    std::array<std::unique_ptr<BRField>, MAX_FIELDS> itsFields;
    std::size_t itsCount = 0;
    bool itsBuilt = false;
    BRFieldIndex itsNames;
    std::vector<std::size_t> itsOrder;
};

#endif
