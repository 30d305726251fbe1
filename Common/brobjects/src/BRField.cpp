/*
 * Describes one field of a business object: type, name, column, length, note and a typed default.
 * The constructors share InitCommon and then store the default as an integer, a double or a text,
 * depending on the field type. The getters read that variant back and convert between the two
 * number forms, and GetDefaultAsString picks the print format by field type. The values themselves
 * live elsewhere; Keeps only judges one that is passed in.
 */
#include "BRField.h"

#include "BRObjectTypeRegistry.h"
#include "MCOREdebug.h"

#include <climits>
#include <cmath>
#include <cstring>

namespace {
const char* OrEmpty(const char* prmTextP)
{
    return prmTextP != nullptr ? prmTextP : "";
}

bool KeepsIntegerDefault(int prmType)
{
    // The test relies on the order of the type constants: a type placed between BR_INT and
    // BR_NULLABLELONG counts as an integer type unless it is excluded here.
    return prmType >= BRField::BR_INT && prmType <= BRField::BR_NULLABLELONG && prmType != BRField::BR_DOUBLE
           && prmType != BRField::BR_QTY && prmType != BRField::BR_VECTOR;
}
} // namespace

void BRField::InitCommon(int prmType, const char* prmNameP, const char* prmNoteP, int prmLength,
                         const char* prmLinkedTypeNameP)
{
    itsType = prmType;
    // Null texts are stored as empty ones. The name is kept in upper case, so "ItemID" is stored
    // as "ITEMID", and GetName does not give back the spelling that was passed in.
    MCStrNCopy(itsName, OrEmpty(prmNameP), MAX_NAME_LEN);
    MCStrUpper(itsName);
    itsNote = OrEmpty(prmNoteP);
    itsLength = prmLength;
    MCStrNCopy(itsLinkedTypeName, OrEmpty(prmLinkedTypeNameP), MAX_LINKED_NAME_LEN);
}

BRField::BRField(int prmType, const char* prmNameP, std::int32_t prmDefault, const char* prmNoteP, int prmLength,
                 const char* prmLinkedTypeNameP)
{
    InitCommon(prmType, prmNameP, prmNoteP, prmLength, prmLinkedTypeNameP);
    // A whole number is also accepted for the floating types and stored as a double, so that the
    // variant matches the field type. A vector takes this constructor too but keeps no default.
    if (KeepsIntegerDefault(prmType))
        itsDefault = prmDefault;
    else if (prmType == BR_DOUBLE || prmType == BR_QTY)
        itsDefault = static_cast<double>(prmDefault);
    else if (prmType != BR_VECTOR)
        MCDEFAULTASSERT();
}

BRField::BRField(int prmType, const char* prmNameP, const char* prmDefaultP, const char* prmNoteP, int prmLength,
                 const char* prmLinkedTypeNameP)
{
    InitCommon(prmType, prmNameP, prmNoteP, prmLength, prmLinkedTypeNameP);
    if (prmType == BR_STRING)
        itsDefault = MCString(OrEmpty(prmDefaultP));
    else
        MCDEFAULTASSERT();
}

BRField::BRField(int prmType, const char* prmNameP, double prmDefault, const char* prmNoteP, int prmLength,
                 const char* prmLinkedTypeNameP)
{
    InitCommon(prmType, prmNameP, prmNoteP, prmLength, prmLinkedTypeNameP);
    if (prmType == BR_DOUBLE || prmType == BR_QTY)
        itsDefault = prmDefault;
    else
        MCDEFAULTASSERT();
}

void BRField::SetColumn(const char* prmColumnP)
{
    MCStrNCopy(itsColumn, OrEmpty(prmColumnP), MAX_COLUMN_LEN);
}

void BRField::SetFkObjectType(const char* prmObjectTypeNameP)
{
    itsFkObjectType = GetObjectTypeIDByName(prmObjectTypeNameP);
}

const char* BRField::GetDefaultText() const
{
    const MCString* theTextP = std::get_if<MCString>(&itsDefault);
    return theTextP != nullptr ? theTextP->CStr() : "";
}

// A double default loses its fraction, so 2.9 gives 2, and it must fit in 32 bits. A text or a
// missing default gives 0.
std::int32_t BRField::GetDefaultInt() const
{
    if (const auto* theIntP = std::get_if<std::int32_t>(&itsDefault))
        return *theIntP;
    if (const auto* theDoubleP = std::get_if<double>(&itsDefault))
        return static_cast<std::int32_t>(*theDoubleP);
    return 0;
}

double BRField::GetDefaultDouble() const
{
    if (const auto* theDoubleP = std::get_if<double>(&itsDefault))
        return *theDoubleP;
    if (const auto* theIntP = std::get_if<std::int32_t>(&itsDefault))
        return *theIntP;
    return 0.0;
}

MCString BRField::GetDefaultAsString() const
{
    if (!HasDefault())
        return MCString("");
    switch (itsType) {
    case BR_STRING:
        return MCString(GetDefaultText());
    case BR_ULONG:
        // The cast to 32 unsigned bits comes before the widening, so a stored -1 prints as
        // 4294967295 even where long has 64 bits.
        return MCFormatString("%lu", static_cast<unsigned long>(static_cast<std::uint32_t>(GetDefaultInt())));
    case BR_DOUBLE:
    case BR_QTY:
        // The format writes six decimals: 1.0 becomes "1.000000".
        return MCFormatString("%f", GetDefaultDouble());
    case BR_BOOL:
        return MCString(GetDefaultInt() != 0 ? "TRUE" : "FALSE");
    case BR_INT:
    case BR_NULLABLELONG:
        return MCFormatString("%d", GetDefaultInt());
    case BR_ID:
    case BR_LONG:
    case BR_DATE:
    case BR_DATETIME:
    case BR_MEMO:
        return MCFormatString("%ld", static_cast<long>(GetDefaultInt()));
    default:
        return MCString("");
    }
}

bool BRField::Keeps(int prmType, const void* prmValueP)
{
    switch (prmType) {
    case BR_DOUBLE:
    case BR_QTY:
        // Infinities and NaN are refused. The pointer must refer to an aligned double, as it is
        // read directly.
        return std::isfinite(*static_cast<const double*>(prmValueP));
    case BR_BOOL: {
        // The value is read as four bytes, by a copy that needs no alignment. The range is that of
        // an unsigned char: 255 passes, 256 and -1 do not.
        std::int32_t theValue = 0;
        std::memcpy(&theValue, prmValueP, sizeof theValue);
        return theValue >= 0 && theValue <= UCHAR_MAX;
    }
    default:
        return true;
    }
}

bool BRField::IsNamed(const char* prmFldNameP) const
{
    // An empty name on either side asserts and never matches, so a descriptor without a name
    // cannot be found by comparing empty texts.
    if (prmFldNameP == nullptr || prmFldNameP[0] == '\0' || itsName[0] == '\0') {
        MCASSERTTEXT("prmFldNameP != 0 && strlen(prmFldNameP) > 0 && strlen(name) > 0");
        return false;
    }
    return MCStrICmp(prmFldNameP, itsName) == 0;
}

const char* SkipTablePrefix(const char* prmColumnP)
{
    // Cuts after the first point: "M_ITEM.CODE" gives "CODE". The result points into the argument
    // and lives no longer than it; the argument must not be null.
    const char* thePointP = std::strchr(prmColumnP, '.');
    return thePointP != nullptr ? thePointP + 1 : prmColumnP;
}
