/*
 * Keeps one process-wide error text, which Set and SetFormatted replace, Get reads and Take
 * empties. SetFormatted words it through the message library, which Messages starts on first need.
 */
#include "BRAPIErrorText.h"

#include "MCOREdebug.h"
#include "MessageLib.h"

#include <cstdarg>
#include <utility>

namespace {
// Belongs to the host thread, as every process-wide value of the API.
MCString& ErrorText()
{
    static MCString theText;
    return theText;
}
} // namespace

MessageLib* BRAPIErrorText::Messages()
{
    if (!MessageLib::IsDefaultStarted())
        MessageLib::StartDefault("enu", "");
    return MessageLib::GetDefault();
}

void BRAPIErrorText::Set(const MCString& prmText)
{
    ErrorText() = prmText;
}

void BRAPIErrorText::SetFormatted(int prmMessageNumber, ...)
{
    MessageLib* theLibraryP = Messages();
    if (theLibraryP == nullptr) {
        // No message can be looked up without a library, so the reason for its failed start
        // becomes the text.
        Set(MessageLib::LastStartError());
        return;
    }
    va_list theArgs;
    va_start(theArgs, prmMessageNumber);
    // The arguments have to match the message's conversions in order and type.
    Set(theLibraryP->FormatMessageV(prmMessageNumber, theArgs));
    va_end(theArgs);
}

const MCString& BRAPIErrorText::Get()
{
    return ErrorText();
}

MCString BRAPIErrorText::Take()
{
    return std::exchange(ErrorText(), MCString(""));
}
