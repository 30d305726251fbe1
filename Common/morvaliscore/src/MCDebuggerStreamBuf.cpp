#include "MCDebuggerStreamBuf.h"

#include "PlatformDebug.h"

#include <algorithm>

namespace {

constexpr std::size_t theMinimumCapacity = 16;
constexpr std::size_t theMaximumCapacity = 4096;

} // namespace

MCDebuggerStreamBuf::MCDebuggerStreamBuf(std::size_t prmCapacity)
    : itsLine(std::clamp(prmCapacity, theMinimumCapacity, theMaximumCapacity))
{
}

// There is no put area, so every character arrives here. One byte of the
// buffer is kept for the terminator.
MCDebuggerStreamBuf::int_type MCDebuggerStreamBuf::overflow(int_type prmCh)
{
    if (traits_type::eq_int_type(prmCh, traits_type::eof())) {
        Emit();
        return traits_type::not_eof(prmCh);
    }
    const char ch = traits_type::to_char_type(prmCh);
    itsLine[itsFill++] = ch;
    if (ch == '\n' || itsFill + 1 == itsLine.size())
        Emit();
    return prmCh;
}

void MCDebuggerStreamBuf::Emit()
{
    itsLine[itsFill] = '\0';
    PlatformDebugOutput(itsLine.data());
    itsFill = 0;
}
