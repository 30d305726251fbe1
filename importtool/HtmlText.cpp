/*
 * Builds text for HTML output one byte at a time, HtmlEscaped by replacing markup characters and
 * AnchorOf by encoding whatever IsAnchorCharacter rejects.
 */
#include "HtmlText.h"

namespace {

bool IsAnchorCharacter(unsigned char prmCh)
{
    return (prmCh >= 'A' && prmCh <= 'Z') || (prmCh >= 'a' && prmCh <= 'z') || (prmCh >= '0' && prmCh <= '9') ||
           prmCh == '-' || prmCh == '.' || prmCh == '_';
}

}

MCString HtmlEscaped(const MCString& prmText)
{
    MCString escaped;
    for (std::uint32_t index = 0; index < prmText.Len(); ++index) {
        const char ch = prmText.CStr()[index];
        switch (ch) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += ch;
        }
    }
    return escaped;
}

MCString AnchorOf(const MCString& prmTypeName)
{
    static const char kHexDigits[] = "0123456789ABCDEF";
    MCString anchor;
    for (std::uint32_t index = 0; index < prmTypeName.Len(); ++index) {
        // Unsigned, because a byte from 0x80 up would be negative as a signed char and ch >> 4
        // would then index before the digits.
        const auto ch = static_cast<unsigned char>(prmTypeName.CStr()[index]);
        if (IsAnchorCharacter(ch)) {
            anchor += static_cast<char>(ch);
        } else {
            anchor += '%';
            // High half first, then low half: a blank (0x20) becomes "%20". '%' is itself encoded,
            // as "%25", so two different names cannot give the same anchor.
            anchor += kHexDigits[ch >> 4];
            anchor += kHexDigits[ch & 0xF];
        }
    }
    return anchor;
}
