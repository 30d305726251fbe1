/*
 * Holds a text in one heap buffer that belongs to a single string, with a 32-bit length and
 * capacity beside it. Calls that set or lengthen the text end in Assign, AppendBytes or Reserve,
 * which check the length, allocate when the text and its NUL do not fit, and free the old buffer
 * only after the new one is filled. A string without a buffer is empty, and CStr then gives a
 * static empty text. Positions are byte offsets, yet searches step by whole characters from the
 * start of the text, because a byte offset may fall inside a multi-byte character.
 */
#include "MCOREstring.h"

#include "MCOREclib.h"
#include "MCOREdebug.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

const char theEmptyText[] = "";

// Capacity for a length: whole blocks of 16 bytes with room for the NUL.
std::uint64_t CapacityFor(std::uint64_t prmLength)
{
    // A length of 15 gives 16 bytes, a length of 16 gives 32, as the NUL needs a byte of its own.
    return (prmLength / 16 + 1) * 16;
}

// Capacity for a length that appends reach: at least twice the capacity
// outgrown, so that text appended piece by piece is copied a bounded number of
// times over, whatever its length.
std::uint64_t GrownCapacityFor(std::uint64_t prmLength, std::uint32_t prmCapacity)
{
    const std::uint64_t theLargest = MCNPOS / 16 * 16;
    // Length 32 outgrowing capacity 32 needs 48 bytes but gets 64; length 100 outgrowing 16 gets
    // 112, since doubling to 32 is too little.
    return std::max(CapacityFor(prmLength), std::min(std::uint64_t{prmCapacity} * 2, theLargest));
}

void CheckLength(std::uint64_t prmLength)
{
    // MCNPOS stays free as the not-found mark, and the rounded capacity may not pass it either, so
    // callers can narrow both to 32 bits after this check.
    if (prmLength >= MCNPOS || CapacityFor(prmLength) > MCNPOS)
        throw std::length_error("MCString: length error");
}

bool InSet(const char* prmCharP, const char* prmSetP)
{
    // A multi-byte character never counts as in the set, so trimming stops at it. Callers test for
    // the end of the text first, because strchr would also find the NUL that ends the set.
    return mcchrlen(prmCharP) == 1 && std::strchr(prmSetP, *prmCharP) != nullptr;
}

// The first character start at or after prmPos.
const char* CharacterAt(const char* prmTextP, std::uint32_t prmPos)
{
    const char* p = prmTextP;
    // Walks from the start because a byte alone does not tell whether it begins a character. With
    // a two-byte character at 0 and prmPos 1, the result is offset 2.
    while (*p != '\0' && p < prmTextP + prmPos)
        p = mcstrnxt(p);
    return p;
}

} // namespace

MCString::MCString(const char* prmTextP)
{
    const char* textP = prmTextP != nullptr ? prmTextP : theEmptyText;
    Assign(textP, static_cast<std::uint32_t>(std::strlen(textP)));
}

MCString::MCString(const MCString& prmOther)
{
    // Copies by length rather than up to a NUL, into a buffer sized for the text and not for the
    // source's spare capacity.
    Assign(prmOther.CStr(), prmOther.itsLength);
}

MCString::MCString(MCString&& prmOther) noexcept
    : itsLength(prmOther.itsLength), itsCapacity(prmOther.itsCapacity), itsBufferP(prmOther.itsBufferP)
{
    // The source becomes an empty string that can be used again: with capacity 0, the next Assign
    // or append allocates before it writes.
    prmOther.itsLength = 0;
    prmOther.itsCapacity = 0;
    prmOther.itsBufferP = nullptr;
}

MCString& MCString::operator=(const MCString& prmOther)
{
    // Two different strings share a buffer value only when both are null, and then both are
    // already empty.
    if (this != &prmOther && itsBufferP != prmOther.itsBufferP)
        Assign(prmOther.CStr(), prmOther.itsLength);
    return *this;
}

MCString& MCString::operator=(MCString&& prmOther) noexcept
{
    // Without this test a self-move would free the buffer and then go on using it.
    if (this != &prmOther) {
        delete[] itsBufferP;
        itsLength = prmOther.itsLength;
        itsCapacity = prmOther.itsCapacity;
        itsBufferP = prmOther.itsBufferP;
        prmOther.itsLength = 0;
        prmOther.itsCapacity = 0;
        prmOther.itsBufferP = nullptr;
    }
    return *this;
}

MCString& MCString::operator=(const char* prmTextP)
{
    const char* textP = prmTextP != nullptr ? prmTextP : theEmptyText;
    Assign(textP, static_cast<std::uint32_t>(std::strlen(textP)));
    return *this;
}

MCString::~MCString()
{
    delete[] itsBufferP;
}

const char* MCString::CStr() const
{
    return itsBufferP != nullptr ? itsBufferP : theEmptyText;
}

void MCString::Reserve(std::uint64_t prmLength)
{
    CheckLength(prmLength);
    // Strictly less, because the NUL takes one byte beyond prmLength.
    if (prmLength < itsCapacity)
        return;
    const auto capacity = static_cast<std::uint32_t>(GrownCapacityFor(prmLength, itsCapacity));
    auto bufferP = std::make_unique<char[]>(capacity);
    // The extra byte is the NUL. Without an old buffer nothing needs copying, as make_unique has
    // zeroed the new one and it already reads as empty.
    if (itsBufferP != nullptr)
        std::memcpy(bufferP.get(), itsBufferP, itsLength + 1);
    delete[] itsBufferP;
    itsBufferP = bufferP.release();
    itsCapacity = capacity;
}

// Replaces the text; prmTextP may lie inside this string's own buffer.
void MCString::Assign(const char* prmTextP, std::uint32_t prmLength)
{
    CheckLength(prmLength);
    // A string without a buffer has capacity 0, so even an empty text allocates here and the write
    // of the NUL below has a target.
    if (prmLength >= itsCapacity) {
        const auto capacity = static_cast<std::uint32_t>(CapacityFor(prmLength));
        auto bufferP = std::make_unique<char[]>(capacity);
        // Must come before the delete, since the source may be part of the old buffer. If the
        // allocation above throws, the string is still unchanged.
        std::memcpy(bufferP.get(), prmTextP, prmLength);
        delete[] itsBufferP;
        itsBufferP = bufferP.release();
        itsCapacity = capacity;
    } else {
        // Source and destination may overlap when a string is assigned a part of itself, which
        // memcpy does not allow.
        std::memmove(itsBufferP, prmTextP, prmLength);
    }
    itsLength = prmLength;
    itsBufferP[itsLength] = '\0';
}

// Appends prmCount bytes; the source may lie inside this string's own buffer,
// which stays valid until the bytes are copied.
void MCString::AppendBytes(const char* prmBytesP, std::uint32_t prmCount)
{
    // Added in 64 bits, so that the sum cannot wrap round before it is checked.
    const std::uint64_t newLength = std::uint64_t{itsLength} + prmCount;
    CheckLength(newLength);
    if (newLength >= itsCapacity) {
        const auto capacity = static_cast<std::uint32_t>(GrownCapacityFor(newLength, itsCapacity));
        auto bufferP = std::make_unique<char[]>(capacity);
        // CStr stands in for a missing buffer. Both parts are copied before the delete because
        // prmBytesP may point into the old buffer.
        std::memcpy(bufferP.get(), CStr(), itsLength);
        std::memcpy(bufferP.get() + itsLength, prmBytesP, prmCount);
        delete[] itsBufferP;
        itsBufferP = bufferP.release();
        itsCapacity = capacity;
    } else {
        std::memmove(itsBufferP + itsLength, prmBytesP, prmCount);
    }
    itsLength = static_cast<std::uint32_t>(newLength);
    itsBufferP[itsLength] = '\0';
}

MCString MCString::SubString(std::uint32_t prmPos, std::uint32_t prmLen) const
{
    // A position equal to the length is allowed and gives an empty part.
    if (prmPos > itsLength)
        throw std::out_of_range("MCString: out of range error");
    const std::uint32_t available = itsLength - prmPos;
    // Comparing with what is left avoids adding position and length, which could overflow: for
    // "abcdef", position 4 and length 10 give the 2 bytes "ef".
    const std::uint32_t count = prmLen < available ? prmLen : available;
    const char* partP = CStr() + prmPos;
    MCString part;
    // The part ends at the first NUL inside the range, whereas Append copies such bytes along.
    part.Assign(partP, static_cast<std::uint32_t>(strnlen(partP, count)));
    return part;
}

void MCString::Append(const MCString& prmOther, std::uint32_t prmPos, std::uint32_t prmCount)
{
    if (prmPos > prmOther.itsLength)
        throw std::out_of_range("MCString: out of range error");
    const std::uint32_t available = prmOther.itsLength - prmPos;
    AppendBytes(prmOther.CStr() + prmPos, prmCount < available ? prmCount : available);
}

void MCString::Append(const char* prmTextP)
{
    const char* textP = prmTextP != nullptr ? prmTextP : theEmptyText;
    AppendBytes(textP, static_cast<std::uint32_t>(std::strlen(textP)));
}

void MCString::Append(char prmCh, std::uint32_t prmCount)
{
    const std::uint32_t oldLength = itsLength;
    // Checks the 64-bit sum and leaves room for the NUL, so the 32-bit addition below cannot
    // overflow. It also gives an empty string a buffer when prmCount is 0.
    Reserve(std::uint64_t{itsLength} + prmCount);
    std::memset(itsBufferP + oldLength, prmCh, prmCount);
    itsLength = oldLength + prmCount;
    itsBufferP[itsLength] = '\0';
}

MCString& MCString::operator+=(const MCString& prmOther)
{
    Append(prmOther);
    return *this;
}

MCString& MCString::operator+=(const char* prmTextP)
{
    Append(prmTextP);
    return *this;
}

MCString& MCString::operator+=(char prmCh)
{
    Append(prmCh);
    return *this;
}

// A start beyond the text has been reported; the search then finds nothing.
bool MCString::IsSearchStartValid(std::uint32_t prmPos) const
{
    // MCNPOS passes here and is left to the callers: the forward searches then find nothing, while
    // FindLastNotOf takes it as no limit.
    if (prmPos == MCNPOS || prmPos <= std::strlen(CStr()))
        return true;
    MCAssertFailed("prmPos == MCNPOS || prmPos <= strlen(str)", __FILE__, __LINE__);
    return false;
}

std::uint32_t MCString::IndexOf(const char* prmCharP) const
{
    // The pointer must lie in this string's current text. The offset counts from the start of the
    // text, not from where the search began.
    return prmCharP != nullptr ? static_cast<std::uint32_t>(prmCharP - CStr()) : MCNPOS;
}

std::uint32_t MCString::Find(const char* prmTextP, std::uint32_t prmPos) const
{
    // The start is checked first, so a bad one is reported even for an empty text. Unlike in
    // std::string, an empty search text is found nowhere.
    if (!IsSearchStartValid(prmPos) || prmPos == MCNPOS || itsLength == 0 || prmTextP == nullptr ||
        *prmTextP == '\0')
        return MCNPOS;
    return IndexOf(mcstrstr(CharacterAt(CStr(), prmPos), prmTextP));
}

std::uint32_t MCString::Find(const MCString& prmOther, std::uint32_t prmPos) const
{
    return Find(prmOther.CStr(), prmPos);
}

std::uint32_t MCString::Find(char prmCh, std::uint32_t prmPos) const
{
    if (!IsSearchStartValid(prmPos) || prmPos == MCNPOS || itsLength == 0 || prmCh == '\0')
        return MCNPOS;
    return IndexOf(mcstrchr(CharacterAt(CStr(), prmPos), prmCh));
}

std::uint32_t MCString::FindLast(char prmCh) const
{
    const char* lastP = nullptr;
    // Goes forward and keeps the latest hit, stepping past each one: '/' in "a/b/c" is met at 1,
    // then at 3, and 3 is returned. A search for NUL never enters the loop.
    for (const char* p = CStr(); prmCh != '\0' && (p = mcstrchr(p, prmCh)) != nullptr; p = mcstrnxt(p))
        lastP = p;
    return IndexOf(lastP);
}

std::uint32_t MCString::FindFirstNotOf(const char* prmSetP, std::uint32_t prmPos) const
{
    if (!IsSearchStartValid(prmPos) || prmPos == MCNPOS || itsLength == 0 || prmSetP == nullptr ||
        *prmSetP == '\0')
        return MCNPOS;
    for (const char* p = CharacterAt(CStr(), prmPos); *p != '\0'; p = mcstrnxt(p)) {
        if (!InSet(p, prmSetP))
            return IndexOf(p);
    }
    return MCNPOS;
}

std::uint32_t MCString::FindLastNotOf(const char* prmSetP, std::uint32_t prmPos) const
{
    if (!IsSearchStartValid(prmPos) || itsLength == 0 || prmSetP == nullptr || *prmSetP == '\0')
        return MCNPOS;
    const char* lastP = nullptr;
    const char* textP = CStr();
    // The limit is inclusive: a character that starts exactly at prmPos is still looked at.
    for (const char* p = textP; *p != '\0' && (prmPos == MCNPOS || p <= textP + prmPos); p = mcstrnxt(p)) {
        if (!InSet(p, prmSetP))
            lastP = p;
    }
    return IndexOf(lastP);
}

void MCString::TrimRight(const char* prmSetP, std::uint32_t prmPos)
{
    if (!(prmPos == MCNPOS || prmPos <= Len())) {
        MCAssertFailed("prmPos == MCNPOS || prmPos <= Len()", __FILE__, __LINE__);
        return;
    }
    if (prmSetP == nullptr || *prmSetP == '\0')
        return;
    const std::uint32_t last = FindLastNotOf(prmSetP, prmPos);
    // Adding the character's own length keeps a multi-byte one whole. All that follows it goes,
    // even past prmPos: "ab cd" trimmed of spaces from position 2 becomes "ab". If nothing is left
    // to keep, the text becomes empty.
    Truncate(last == MCNPOS ? 0 : last + static_cast<std::uint32_t>(mcchrlen(CStr() + last)));
}

void MCString::TrimLeft(const char* prmSetP, std::uint32_t prmPos)
{
    if (!(prmPos == 0 || prmPos <= Len())) {
        MCAssertFailed("prmPos == 0 || prmPos <= Len()", __FILE__, __LINE__);
        return;
    }
    if (prmSetP == nullptr || *prmSetP == '\0')
        return;
    // All text before the character found is removed, including what stands before prmPos: "xx
    // ab" trimmed of spaces from position 2 becomes "ab".
    const std::uint32_t first = FindFirstNotOf(prmSetP, prmPos);
    if (first == 0)
        return;
    if (first == MCNPOS) {
        Truncate(0);
        return;
    }
    // The count includes the NUL: for "  ab", first is 2 and 3 bytes move down. The ranges may
    // overlap, hence memmove.
    std::memmove(itsBufferP, itsBufferP + first, itsLength - first + 1);
    itsLength -= first;
}

void MCString::Truncate(std::uint32_t prmLength)
{
    // Only shortens; a larger length is ignored, and the capacity is kept for later appends.
    if (itsBufferP == nullptr || prmLength >= itsLength)
        return;
    itsLength = prmLength;
    itsBufferP[itsLength] = '\0';
}

void MCString::ToUpper()
{
    // Without a buffer CStr would give the shared constant text, which must not be written to.
    if (itsBufferP != nullptr)
        MCStrUpper(itsBufferP);
}

void MCString::ToLower()
{
    if (itsBufferP != nullptr)
        MCStrLower(itsBufferP);
}

bool MCString::IsEqual(const MCString& prmOther, bool prmIgnoreCase) const
{
    // This comparison ends at the first NUL, while the exact one below covers the full length,
    // embedded NULs included.
    if (prmIgnoreCase)
        return MCStrICmp(CStr(), prmOther.CStr()) == 0;
    // Equal lengths are tested first, so that memcmp does not read past the shorter text.
    return itsLength == prmOther.itsLength && std::memcmp(CStr(), prmOther.CStr(), itsLength) == 0;
}

bool MCString::IsEqual(const char* prmTextP, bool prmIgnoreCase) const
{
    const char* textP = prmTextP != nullptr ? prmTextP : theEmptyText;
    if (prmIgnoreCase)
        return MCStrICmp(CStr(), textP) == 0;
    return itsLength == std::strlen(textP) && std::memcmp(CStr(), textP, itsLength) == 0;
}

bool MCString::operator<(const MCString& prmOther) const
{
    const std::uint32_t common = itsLength < prmOther.itsLength ? itsLength : prmOther.itsLength;
    const int order = std::memcmp(CStr(), prmOther.CStr(), common);
    // If the common part is equal, the shorter text comes first: "ab" and "abc" agree on 2 bytes,
    // so "ab" is less.
    return order < 0 || (order == 0 && itsLength < prmOther.itsLength);
}

MCString operator+(const MCString& prmLeft, const MCString& prmRight)
{
    MCString result(prmLeft);
    result.Append(prmRight);
    return result;
}

MCString operator+(const MCString& prmLeft, const char* prmRightP)
{
    MCString result(prmLeft);
    result.Append(prmRightP);
    return result;
}

std::ostream& operator<<(std::ostream& prmStream, const MCString& prmText)
{
    // Writes the full length, embedded NULs included; as unformatted output it ignores the
    // stream's field width.
    return prmStream.write(prmText.CStr(), prmText.Len());
}
