/*
 * Holds a message number beside its own heap copy of the text, so that two messages never share a
 * buffer. Format and FormatV take the text from the default message library, cut it to a local
 * buffer, drop one final period and store it with the number.
 */
#include "DBMessage.h"

#include "MessageLib.h"

#include <array>
#include <cstring>

namespace {

constexpr std::size_t kTextBufferSize = 2984;
constexpr const char* kNoLibraryText = "Unable to open the message file";

std::unique_ptr<char[]> CopyText(const char* prmTextP)
{
    // Null stays null, so a copy of a message without a text has none either.
    if (prmTextP == nullptr)
        return nullptr;
    const std::size_t size = std::strlen(prmTextP) + 1;
    auto copyP = std::make_unique<char[]>(size);
    std::memcpy(copyP.get(), prmTextP, size);
    return copyP;
}

MCString DefaultLibraryText(int prmNumber, va_list prmArgs)
{
    MessageLib* const libraryP = MessageLib::GetDefault();
    if (libraryP == nullptr)
        return kNoLibraryText;
    MCString text = libraryP->FormatMessageV(prmNumber, prmArgs);
    // A text of just "%s" given "" formats to nothing and ends here too.
    return text.Len() == 0 ? MCString(MessageLib::kMissingMessageText) : text;
}

} // namespace

DBMessage::DBMessage(const DBMessage& prmOther)
    : itsTextP(CopyText(prmOther.itsTextP.get())), itsNumber(prmOther.itsNumber)
{
}

DBMessage& DBMessage::operator=(const DBMessage& prmOther)
{
    if (this != &prmOther) {
        itsTextP = CopyText(prmOther.itsTextP.get());
        itsNumber = prmOther.itsNumber;
    }
    return *this;
}

void DBMessage::SetText(const char* prmTextP)
{
    // The copy is made before the old text is released, so prmTextP may point into this message's
    // own text.
    itsTextP = CopyText(prmTextP == nullptr ? "" : prmTextP);
    itsNumber = -1;
}

const char* DBMessage::Format(int prmNumber, ...)
{
    va_list args;
    va_start(args, prmNumber);
    const char* const textP = FormatV(prmNumber, args);
    va_end(args);
    return textP;
}

const char* DBMessage::FormatV(int prmNumber, va_list prmArgs)
{
    const MCString text = DefaultLibraryText(prmNumber, prmArgs);
    std::array<char, kTextBufferSize> buffer{};
    MCStrNCopy(buffer.data(), text, buffer.size() - 1);
    // Message texts are sentences; the callers add their own punctuation.
    if (const std::size_t length = std::strlen(buffer.data()); length > 0 && buffer[length - 1] == '.')
        buffer[length - 1] = '\0';
    itsTextP = CopyText(buffer.data());
    itsNumber = prmNumber;
    // The pointer is valid until the next Format, SetText or assignment replaces the text.
    return itsTextP.get();
}
