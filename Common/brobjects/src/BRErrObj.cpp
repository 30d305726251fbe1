/*
 * Carries an error with a code, its own copy of a hint text, and a details text that can be filled
 * from a dump of the thread stacks. Copy construction goes through assignment, so both duplicate
 * the hint. The free functions at the end use a temporary error just to obtain the dump as text.
 */
#include "BRErrObj.h"

#include "MCOREdebug.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace {
// The dump of the call stacks is cut to this many bytes.
constexpr std::size_t DETAILS_LIMIT = 500;
} // namespace

BRErrObj::BRErrObj(const BRErrObj& prmOther) : DBMessage()
{
    MCTRACE("BRErrObj::BRErrObj(const BRErrObj &)");
    *this = prmOther;
}

BRErrObj& BRErrObj::operator=(const BRErrObj& prmOther)
{
    if (this == &prmOther)
        return *this;
    DBMessage::operator=(prmOther);
    itsCode = prmOther.itsCode;
    CopyHint(prmOther.GetHint());
    itsDetails = prmOther.itsDetails;
    return *this;
}

void BRErrObj::CopyHint(const char* prmHintP)
{
    // The old hint is freed first, so prmHintP must not point into it; the self-assignment test in
    // operator= rules that case out.
    itsHintP.reset();
    if (prmHintP == nullptr)
        return;
    const std::size_t theSize = std::strlen(prmHintP) + 1;
    itsHintP = std::make_unique<char[]>(theSize);
    std::memcpy(itsHintP.get(), prmHintP, theSize);
}

void BRErrObj::SetHint(const char* prmFormatP, ...)
{
    // Formatting into a local buffer lets the arguments refer to the current hint, which CopyHint
    // frees before it copies. Text that doesn't fit is cut and raises the assertion.
    char szHint[MAX_HINT_SIZE];
    va_list theArgs;
    va_start(theArgs, prmFormatP);
    const int CharsWritten = std::vsnprintf(szHint, sizeof(szHint), prmFormatP, theArgs);
    va_end(theArgs);
    if (CharsWritten < 0 || static_cast<std::size_t>(CharsWritten) >= sizeof(szHint))
        MCASSERTTEXT("CharsWritten < sizeof(szHint)");
    CopyHint(szHint);
}

void BRErrObj::BuildDetails()
{
    std::ostringstream theStream;
    MCDumpThreadStacks(theStream);
    std::string theDump = theStream.str();
    if (theDump.size() > DETAILS_LIMIT)
        theDump.resize(DETAILS_LIMIT);
    // Drops the last character that is not a blank, and what follows it: the
    // dump's final line end.
    const std::size_t theLast = theDump.find_last_not_of(' ');
    // The dump "main\n  " becomes "main"; an empty or all-blank one becomes empty.
    theDump.resize(theLast == std::string::npos ? 0 : theLast);
    itsDetails = theDump.c_str();
}

void GetBRErrObjContext(MCString& prmContext)
{
    BRErrObj theError;
    theError.BuildDetails();
    prmContext = theError.GetDetails();
}

MCString BRErrObjContextText()
{
    MCString theContext;
    GetBRErrObjContext(theContext);
    return theContext;
}
