/*
 * Turns a numeric processor fault or status code into an exception whose what() is a readable
 * name. The base class receives a fixed text and still records its context, while the name is
 * looked up from the stored code on each call. The fault handler of the debug log uses the same
 * lookup without building an exception.
 */
#include "MCOREexception.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

struct CodeName {
    std::uint32_t itsCode;
    const char* itsNameP;
};

// Searched from the front, so the order of entries does not matter, but a repeated code would hide
// the later entry.
constexpr std::array theCodeNames{
    CodeName{0x0u, "MC_STATUS WAIT 0"},
    CodeName{0x80u, "ABANDONED WAIT 0"},
    CodeName{0xC0u, "USER APC"},
    CodeName{0x102u, "TIMEOUT"},
    CodeName{0x103u, "PENDING"},
    CodeName{0x40000005u, "SEGMENT NOTIFICATION"},
    CodeName{0x80000001u, "GUARD PAGE VIOLATION"},
    CodeName{0x80000002u, "DATATYPE MISALIGNMENT"},
    CodeName{0x80000003u, "BREAKPOINT"},
    CodeName{0x80000004u, "SINGLE STEP"},
    CodeName{0xC0000005u, "ACCESS VIOLATION"},
    CodeName{0xC0000006u, "IN PAGE ERROR"},
    CodeName{0xC0000017u, "NO MEMORY"},
    CodeName{0xC000001Du, "ILLEGAL INSTRUCTION"},
    CodeName{0xC0000025u, "NONCONTINUABLE EXCEPTION"},
    CodeName{0xC0000026u, "INVALID DISPOSITION"},
    CodeName{0xC000008Cu, "ARRAY BOUNDS EXCEEDED"},
    CodeName{0xC000008Du, "FLOAT DENORMAL OPERAND"},
    CodeName{0xC000008Eu, "FLOAT DIVIDE BY ZERO"},
    CodeName{0xC000008Fu, "FLOAT INEXACT RESULT"},
    CodeName{0xC0000090u, "FLOAT INVALID OPERATION"},
    CodeName{0xC0000091u, "FLOAT OVERFLOW"},
    CodeName{0xC0000092u, "FLOAT STACK CHECK"},
    CodeName{0xC0000093u, "FLOAT UNDERFLOW"},
    CodeName{0xC0000094u, "INTEGER DIVIDE BY ZERO"},
    CodeName{0xC0000095u, "INTEGER OVERFLOW"},
    CodeName{0xC0000096u, "PRIVILEGED INSTRUCTION"},
    CodeName{0xC00000FDu, "STACK OVERFLOW"},
    CodeName{0xC000013Au, "CONTROL C EXIT"},
};

constexpr const char* theBaseTextP = "MCSignalException";

} // namespace

MCSignalException::MCSignalException(int prmCode) : MCException(theBaseTextP), itsCode(prmCode)
{
}

// A copy is a new exception of the same code, with the context of its own moment.
MCSignalException::MCSignalException(const MCSignalException& prmOther)
    : MCException(theBaseTextP), itsCode(prmOther.itsCode)
{
}

const char* MCSignalException::what() const noexcept
{
    // Replaces the base text, which is therefore not seen through what().
    return CodeName(itsCode);
}

// The names are literals, so a name stays valid for the life of the process.
const char* MCSignalException::CodeName(int prmCode)
{
    // Codes with the top bit set arrive as negative ints: -1073741819 converts back to 0xC0000005
    // and finds "ACCESS VIOLATION".
    const auto code = static_cast<std::uint32_t>(prmCode);
    const auto nameP = std::find_if(theCodeNames.begin(), theCodeNames.end(),
                                    [code](const auto& prmEntry) { return prmEntry.itsCode == code; });
    // A code outside the table, such as 1, gives "Continue"; the result is never null.
    return nameP != theCodeNames.end() ? nameP->itsNameP : "Continue";
}
