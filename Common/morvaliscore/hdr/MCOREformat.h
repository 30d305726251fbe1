// Formatting one printf conversion at a time into a text of bounded length.
// Widths and precisions come from format texts that may be damaged or hostile:
// a width of a billion must cost no more than the few bytes that are kept.
#ifndef MCOREFORMAT_H
#define MCOREFORMAT_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// One conversion as written: flags (of "-+ #0'"), width, precision, length
// modifier ("", "hh", "h" or "l") and letter.
struct MCConversion {
    std::string itsFlags;
    std::size_t itsWidth = 0;
    std::optional<std::size_t> itsPrecision;
    std::string itsLength;
    char itsLetter = '\0';

    bool Has(char prmFlag) const { return itsFlags.find(prmFlag) != std::string::npos; }
};

// The value of a width's or a precision's digits; more than a size holds
// counts as the largest size.
inline std::size_t MCSizeOfDigits(std::string_view prmDigits)
{
    std::size_t value = 0;
    for (const char digit : prmDigits) {
        const auto add = static_cast<std::size_t>(digit - '0');
        value = value > (SIZE_MAX - add) / 10 ? SIZE_MAX : value * 10 + add;
    }
    return value;
}

// The first prmLimit bytes of what printf would write. Each conversion costs
// what it keeps, plus the length of a text argument up to the width.
class MCBoundedText {
public:
    explicit MCBoundedText(std::size_t prmLimit) : itsLimit(prmLimit) {}

    void Append(std::string_view prmText);
    void Append(char prmCh, std::size_t prmCount);
    // A text conversion (%s): the precision cuts the text, the width pads it.
    void AppendText(const MCConversion& prmConversion, const char* prmTextP);
    // Numbers, characters and wide texts, through the C library.
    void AppendValue(const MCConversion& prmConversion, int prmValue);
    void AppendValue(const MCConversion& prmConversion, long prmValue);
    void AppendValue(const MCConversion& prmConversion, unsigned prmValue);
    void AppendValue(const MCConversion& prmConversion, unsigned long prmValue);
    void AppendValue(const MCConversion& prmConversion, double prmValue);
    void AppendValue(const MCConversion& prmConversion, const wchar_t* prmTextP);

    const std::string& Text() const { return itsText; }
    bool IsFull() const { return itsText.size() >= itsLimit; }

private:
    template <typename T>
    void AppendFormatted(const MCConversion& prmConversion, T prmValue);
    void AppendPadded(const MCConversion& prmConversion, std::string_view prmBody, std::size_t prmFullLength);
    std::size_t Room() const { return itsLimit - itsText.size(); }

    std::size_t itsLimit;
    std::string itsText;
};

#endif
