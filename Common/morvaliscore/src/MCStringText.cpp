// Functions on C texts that go with MCString; multi-byte characters of the
// current LC_CTYPE locale are never split and never case-mapped.
#include "MCOREclib.h"
#include "MCOREstring.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

int UpperByte(char prmCh)
{
    // The cast matters because toupper is undefined for negative values, which bytes above 127
    // have where char is signed.
    return std::toupper(static_cast<unsigned char>(prmCh));
}

// Applies prmMap to every single-byte character; multi-byte ones are stepped over.
char* MapSingleBytes(char* prmTextP, int (*prmMap)(int))
{
    for (char* p = prmTextP; *p != '\0'; p += mcchrlen(p)) {
        if (mcchrlen(p) == 1)
            *p = static_cast<char>(prmMap(static_cast<unsigned char>(*p)));
    }
    return prmTextP;
}

int CompareCharacters(const char* prmAP, std::size_t prmALength, const char* prmBP, std::size_t prmBLength)
{
    // Case is ignored for single bytes only: 'a' against 'B' gives 65 - 66, so less. Multi-byte
    // characters of equal length are compared as raw bytes.
    if (prmALength == 1 && prmBLength == 1)
        return UpperByte(*prmAP) - UpperByte(*prmBP);
    if (prmALength == prmBLength)
        return std::memcmp(prmAP, prmBP, prmALength);
    return static_cast<unsigned char>(*prmAP) - static_cast<unsigned char>(*prmBP);
}

constexpr std::size_t theFormatBufferSize = 1024;

MCString FormatIntoBuffer(const char* prmFormatP, va_list prmArgs)
{
    char buffer[theFormatBufferSize];
    // Longer results are cut to 1023 bytes plus the NUL.
    std::vsnprintf(buffer, sizeof buffer, prmFormatP, prmArgs);
    return MCString(buffer);
}

} // namespace

MCString MCToUpperCopy(const MCString& prmText)
{
    MCString copy(prmText);
    copy.ToUpper();
    return copy;
}

void MCStrNCopy(char* prmDstP, const char* prmSrcP, std::uint32_t prmN)
{
    std::size_t copied = 0;
    if (prmSrcP != nullptr) {
        // Takes a character only if it fits whole: with prmN 3 and two 2-byte characters, copied
        // stops at 2.
        while (prmSrcP[copied] != '\0' && copied + mcchrlen(prmSrcP + copied) <= prmN)
            copied += mcchrlen(prmSrcP + copied);
        std::memcpy(prmDstP, prmSrcP, copied);
    }
    // Fills the rest and always ends the text, so the destination must have room for prmN + 1
    // bytes.
    std::memset(prmDstP + copied, '\0', prmN - copied + 1);
}

int MCStrICmp(const char* prmAP, const char* prmBP)
{
    // A null text compares as an empty one.
    const char* aP = prmAP != nullptr ? prmAP : "";
    const char* bP = prmBP != nullptr ? prmBP : "";
    while (*aP != '\0' && *bP != '\0') {
        const std::size_t aLength = mcchrlen(aP);
        const std::size_t bLength = mcchrlen(bP);
        const int order = CompareCharacters(aP, aLength, bP, bLength);
        if (order != 0)
            return order;
        aP += aLength;
        bP += bLength;
    }
    // The text that ends first is the smaller.
    return UpperByte(*aP) - UpperByte(*bP);
}

char* MCStrUpper(char* prmTextP)
{
    // Works in place and keeps the byte length, so MCString need not adjust its own.
    return MapSingleBytes(prmTextP, [](int prmCh) { return std::toupper(prmCh); });
}

char* MCStrLower(char* prmTextP)
{
    return MapSingleBytes(prmTextP, [](int prmCh) { return std::tolower(prmCh); });
}

MCString MCFormatString(const char* prmFormatP, ...)
{
    va_list args;
    va_start(args, prmFormatP);
    MCString result = FormatIntoBuffer(prmFormatP, args);
    va_end(args);
    return result;
}

void MCFormatString(MCString& prmResult, const char* prmFormatP, ...)
{
    va_list args;
    va_start(args, prmFormatP);
    // The text is complete before prmResult changes, so the arguments may point into prmResult's
    // own text.
    prmResult = FormatIntoBuffer(prmFormatP, args);
    va_end(args);
}
