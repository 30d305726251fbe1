/*
 * Reports a failed assertion unless its file and line are on the ignore list, and lists them when
 * the report returns true.
 */
#include "MCAssertIgnoreList.h"
#include "MCOREdebug.h"

#include <cstdint>

namespace {

MCCriticalSection theIgnoreListLock;

constexpr std::uint32_t theExpressionLimit = 256;

} // namespace

bool MCIsAssertIgnored(const char* prmFileP, int prmLine)
{
    const MCCriticalSectionGuard guard(theIgnoreListLock);
    return MCAssertIgnoreList::Instance().Contains(prmFileP, prmLine);
}

// The expression is cut without splitting a multi-byte character.
void MCAssertFailed(const char* prmExpressionP, const char* prmFileP, int prmLine)
{
    // Held through the report, so another thread failing meanwhile waits and then sees any new
    // entry; the nested check relocks, hence the re-entrant mutex.
    const MCCriticalSectionGuard guard(theIgnoreListLock);
    if (MCIsAssertIgnored(prmFileP, prmLine))
        return;
    char expression[theExpressionLimit + 1];
    MCStrNCopy(expression, prmExpressionP, theExpressionLimit);
    const MCString text = MCFormatString("Assertion failed: \"%.256s\"", expression);
    if (MCReportAssertion(prmFileP, prmLine, text.CStr(), false))
        MCAssertIgnoreList::Instance().Add(prmFileP, prmLine);
}
