/*
 * Keeps a private copy of a field's value, so that it survives later changes to the source.
 * CopyFrom sizes the buffer by field type, copies the bytes and points the base entry at them. The
 * descriptor is shared, not copied, and must outlive the entry.
 */
#include "BRFieldCopyEntry.h"

#include "SQLBoundValues.h"
#include "SQLNullableLong.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace {
// A descriptor for the empty entry, before its first copy.
const BRField& NoField()
{
    static const BRField theField(BRField::BR_INT, "", 0, "", 4, "");
    return theField;
}
} // namespace

// The base constructor reads the field's type, so even an empty entry needs a real descriptor.
BRFieldCopyEntry::BRFieldCopyEntry() : BRFieldEntry(nullptr, &NoField(), 0) {}

std::size_t BRFieldCopyEntry::ValueSize(const BRFieldEntry& prmEntry)
{
    switch (prmEntry.GetType()) {
    case BRField::BR_STRING:
        // At least one byte, so that a string of no length still has room for its terminator.
        return static_cast<std::size_t>(std::max(prmEntry.GetBufLen(), 1));
    case BRField::BR_ID:
        return sizeof(SQLNullableLong);
    case BRField::BR_DOUBLE:
    case BRField::BR_QTY:
        return sizeof(double);
    case BRField::BR_DATETIME:
        return sizeof(std::time_t);
    case BRField::BR_NULLABLELONG:
        return sizeof(SQLIntWithIndicator);
    case BRField::BR_VECTOR:
    // These are not plain bytes; their copy carries the descriptor and flags with a null value.
    case BRField::BR_MEMO:
        return 0;
    default:
        return sizeof(std::int32_t);
    }
}

void BRFieldCopyEntry::CopyFrom(const BRFieldEntry& prmSource, std::uint32_t prmExtraFlags)
{
    const std::size_t theSize = ValueSize(prmSource);
    itsValue.assign(theSize, 0);
    if (theSize > 0 && prmSource.GetLocalValueBufP() != nullptr)
        std::memcpy(itsValue.data(), prmSource.GetLocalValueBufP(), theSize);
    // Rebinding comes last because assign may have moved the buffer.
    Rebind(theSize > 0 ? itsValue.data() : nullptr, &prmSource.GetField(), prmSource.GetFlags() | prmExtraFlags);
}
