/*
 * Writes one error entry (nesting, user, date, text and thread stacks) to a stream, or into a
 * string by running the same writer over a temporary stream.
 */
#include "MCErrorEntry.h"

#include "MCOREdatetime.h"
#include "MCOREdebug.h"

#include <cstdlib>
#include <vector>

namespace {

// Held for the whole entry, so entries from two threads cannot mix; MCLogError takes its own lock
// before this one.
MCCriticalSection theErrorEntryLock;

constexpr std::uint32_t theEntryTextLimit = 4095;

} // namespace

void MCWriteErrorEntry(std::ostream& prmStream, const char* prmFileP, int prmLine, const char* prmTextP,
                       int prmNesting, bool prmDebugMark)
{
    const MCCriticalSectionGuard guard(theErrorEntryLock);
    // The outermost report has no prefix; a nesting of 3 prints "(2)".
    if (prmNesting > 1)
        prmStream << "(" << prmNesting - 1 << ")";
    if (const char* userP = std::getenv("LOGNAME"))
        prmStream << "USER : " << userP << ", ";
    prmStream << "DATE: " << MCDateTime::LocalStandardNow() << std::endl;
    if (prmDebugMark)
        prmStream << "DBG";
    // With a null text only the user, date and stacks are written, which is how MCException builds
    // its context.
    if (prmTextP != nullptr) {
        prmStream << "ERROR: " << prmTextP;
        if (prmFileP != nullptr)
            prmStream << " (File: " << prmFileP << ": " << prmLine << ")";
        prmStream << std::endl;
    }
    MCDumpThreadStacks(prmStream);
    prmStream << std::endl;
}

MCString MCErrorEntryText(const char* prmFileP, int prmLine, const char* prmTextP, int prmNesting, bool prmDebugMark)
{
    MCStringStream entry;
    MCWriteErrorEntry(entry, prmFileP, prmLine, prmTextP, prmNesting, prmDebugMark);
    // One byte beyond the limit leaves room for the terminator.
    std::vector<char> text(theEntryTextLimit + 1);
    MCStrNCopy(text.data(), entry.Str().CStr(), theEntryTextLimit);
    return MCString(text.data());
}
