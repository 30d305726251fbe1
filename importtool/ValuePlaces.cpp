#include "ValuePlaces.h"

#include "DataCommands.h"
#include "DataLine.h"
#include "DefinitionParser.h"
#include "ImportSettings.h"
#include "QuillonException.h"

#include <cstddef>
#include <string_view>

namespace {

constexpr SplitMode kValueMode{.itsQuoteAware = true, .itsFunctionAware = true};
constexpr SplitMode kKeyMode{.itsFunctionAware = true};
constexpr std::size_t kKeyCount = 2;

MCString TextAt(const MCString& prmLine, TextSpan prmSpan)
{
    return prmLine.SubString(static_cast<std::uint32_t>(prmSpan.itsOffset),
                             static_cast<std::uint32_t>(prmSpan.itsLength));
}

// The pieces of a stretch of the line, placed in the line; none where the
// stretch cannot be cut (an unclosed call), as nothing of it was read then.
std::vector<TextSpan> PiecesOf(const MCString& prmLine, std::size_t prmStart, std::size_t prmEnd, SplitMode prmMode)
{
    std::vector<TextSpan> pieces;
    try {
        pieces = SplitArgumentSpans(prmLine.SubString(static_cast<std::uint32_t>(prmStart),
                                                      static_cast<std::uint32_t>(prmEnd - prmStart)),
                                    ',', prmMode);
    } catch (const QuillonException&) {
        return {};
    }
    for (TextSpan& piece : pieces)
        piece.itsOffset += prmStart;
    return pieces;
}

// The piece without the blanks and quotes around it, as a key value is read.
TextSpan WithoutQuotes(const MCString& prmLine, TextSpan prmSpan)
{
    const std::string_view piece = std::string_view(prmLine.CStr()).substr(prmSpan.itsOffset, prmSpan.itsLength);
    constexpr const char* quotesAndBlanks = " '\"";
    const std::size_t first = piece.find_first_not_of(quotesAndBlanks);
    if (first == std::string_view::npos)
        return prmSpan;
    return {prmSpan.itsOffset + first, piece.find_last_not_of(quotesAndBlanks) - first + 1};
}

// The head argument that holds a command's first key value, its key field
// before it and a second key two arguments on; 0 where no key is there.
std::size_t FirstKeyArgument(DataCommand prmCommand, std::size_t prmArgumentCount)
{
    switch (prmCommand) {
    case COMMAND_UPDATE:
    case COMMAND_M_DELETE:
        return 2;
    case COMMAND_DELETE:
        // With fewer arguments it deletes by a code pattern.
        return prmArgumentCount >= 3 ? 2 : 0;
    case COMMAND_M_UPDATE:
    case COMMAND_M_INSERTEX:
        return 3;
    default:
        return 0;
    }
}

// The values of a GETID call that match fields, each read for its field.
void AddCallPlaces(std::vector<ValuePlace>& prmPlaces, const MCString& prmLine, TextSpan prmCall)
{
    const std::string_view call = std::string_view(prmLine.CStr()).substr(prmCall.itsOffset, prmCall.itsLength);
    const char prefix = ImportSettings::Get().itsVariablePrefixChar;
    const std::size_t open = call.find('(');
    const std::size_t close = call.rfind(')');
    if (prefix == '\0' || call.empty() || call.front() != prefix || open == std::string_view::npos ||
        close == std::string_view::npos || close < open ||
        !CompareNoCase(MCString(std::string(call.substr(1, open - 1)).c_str()), "getId"))
        return;
    const std::size_t start = prmCall.itsOffset + open + 1;
    const std::vector<TextSpan> arguments = PiecesOf(prmLine, start, prmCall.itsOffset + close, {});
    for (std::size_t at = 1; arguments.size() >= 3 && at + 1 < arguments.size(); at += 2)
        prmPlaces.push_back({arguments[at + 1], TextAt(prmLine, arguments[at])});
}

void AddKeyPlaces(std::vector<ValuePlace>& prmPlaces, const MCString& prmLine, std::size_t prmHeadStart,
                  std::size_t prmHeadEnd)
{
    const std::string_view head = std::string_view(prmLine.CStr()).substr(0, prmHeadEnd);
    const std::size_t open = head.find('(', prmHeadStart);
    const std::size_t close = head.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open)
        return;
    const std::vector<TextSpan> arguments = PiecesOf(prmLine, open + 1, close, kKeyMode);
    const std::size_t first = FirstKeyArgument(FindCommand(DataLine(prmLine).itsKeywordPart), arguments.size());
    for (std::size_t key = first; first > 0 && key < first + 2 * kKeyCount && key < arguments.size(); key += 2)
        prmPlaces.push_back(
            {WithoutQuotes(prmLine, arguments[key]), StripQuotes(TextAt(prmLine, arguments[key - 1]))});
}

} // namespace

// The line is cut as DataLine cuts it: the head before the first ':' outside
// quotes, its variable before the first '=' of the head.
std::vector<ValuePlace> ValuePlacesOf(const MCString& prmLine, const std::vector<MCString>& prmFields)
{
    std::vector<ValuePlace> places;
    const int colon = FindOutsideQuotes(prmLine, ':');
    const std::size_t headEnd = colon >= 0 ? static_cast<std::size_t>(colon) : prmLine.Len();
    const std::size_t equalSign = std::string_view(prmLine.CStr()).substr(0, headEnd).find('=');
    AddKeyPlaces(places, prmLine, equalSign == std::string_view::npos ? 0 : equalSign + 1, headEnd);
    if (colon >= 0) {
        const std::vector<TextSpan> values = PiecesOf(prmLine, headEnd + 1, prmLine.Len(), kValueMode);
        for (std::size_t index = 0; index < values.size(); ++index)
            places.push_back({values[index], index < prmFields.size() ? prmFields[index] : MCString()});
    }
    const std::size_t ownPlaces = places.size();
    for (std::size_t index = 0; index < ownPlaces; ++index)
        AddCallPlaces(places, prmLine, places[index].itsSpan);
    return places;
}
