#include "TextOperations.h"

#include "MCOREclib.h"
#include "QuillonException.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr const char* theBlanks = " \t";

// The view holds the bytes up to the first NUL, as every other text operation sees them.
std::string_view ViewOf(const MCString& prmText)
{
    return std::string_view(prmText.CStr());
}

MCString TextOf(std::string_view prmView)
{
    return MCString(std::string(prmView).c_str());
}

// Blanks and tabs are ASCII, so a byte that matches them is never part of a
// multi-byte character.
std::string_view TrimView(std::string_view prmView)
{
    const std::size_t first = prmView.find_first_not_of(theBlanks);
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = prmView.find_last_not_of(theBlanks);
    return prmView.substr(first, last - first + 1);
}

bool ContainsNoCase(const MCString& prmText, const MCString& prmPart)
{
    if (prmPart.Len() == 0)
        return true;
    return MCToUpperCopy(prmText).Find(MCToUpperCopy(prmPart)) != MCNPOS;
}

bool IsFunctionCall(std::string_view prmPiece)
{
    const MCString piece = MCToUpperCopy(TextOf(prmPiece));
    return piece.Find("GETID") != MCNPOS || piece.Find("GETFIELD") != MCNPOS;
}

// Where the next piece of prmRest ends: before a separator, before a quote, or at its end.
struct PieceEnd {
    std::string_view itsRest;
    std::size_t itsEnd = 0;

    std::string_view Piece() const { return itsRest.substr(0, itsEnd); }
    bool ReachedEnd() const { return itsEnd >= itsRest.size(); }
};

PieceEnd FindPieceEnd(std::string_view prmRest, char prmSeparator, bool prmQuotedValue)
{
    if (prmQuotedValue) {
        const std::size_t first = prmRest.find_first_not_of('"');
        const std::string_view value = first == std::string_view::npos ? std::string_view{} : prmRest.substr(first);
        return {value, std::min(value.find('"'), value.size())};
    }
    return {prmRest, std::min(prmRest.find(prmSeparator), prmRest.size())};
}

// A piece that holds a quote but does not end with one was cut inside a quoted text.
// Without a quote before a comma the text runs to the end of the rest, less its
// closing quote; a quote that never closes keeps the last character.
void ExtendOverQuotedText(PieceEnd& prmEnd)
{
    const std::string_view piece = prmEnd.Piece();
    if (piece.find('"') == std::string_view::npos || piece.ends_with('"'))
        return;
    const std::string_view rest = prmEnd.itsRest;
    const std::size_t from = prmEnd.ReachedEnd() ? rest.size() - 1 : prmEnd.itsEnd;
    const std::size_t closing = rest.find("\",", from);
    if (closing != std::string_view::npos)
        prmEnd.itsEnd = closing + 1;
    else
        prmEnd.itsEnd = rest.ends_with('"') ? rest.size() - 1 : rest.size();
}

int CountParentheses(std::string_view prmSpan)
{
    return CountOf("()", TextOf(prmSpan));
}

// Each round moves the end past a ')' or to the end of the rest, so it ends;
// only the added span is counted, so a long text stays linear.
void ExtendOverFunctionCall(PieceEnd& prmEnd, char prmSeparator)
{
    if (!IsFunctionCall(prmEnd.Piece()))
        return;
    int parentheses = CountParentheses(prmEnd.Piece());
    while (parentheses % 2 != 0 && !prmEnd.ReachedEnd()) {
        const std::size_t closing = prmEnd.itsRest.find(')', prmEnd.itsEnd);
        if (closing == std::string_view::npos)
            throw QuillonException(MCString("String too complex, do not use ',' and '  ' all at the same time. (") +
                                   TextOf(prmEnd.itsRest) + ")");
        const std::size_t end = std::min(prmEnd.itsRest.find(prmSeparator, closing + 1), prmEnd.itsRest.size());
        parentheses += CountParentheses(prmEnd.itsRest.substr(prmEnd.itsEnd, end - prmEnd.itsEnd));
        prmEnd.itsEnd = end;
    }
}

} // namespace

MCString Trim(const MCString& prmText)
{
    return TextOf(TrimView(ViewOf(prmText)));
}

MCString QuotedLiteral(const MCString& prmText, char prmQuote)
{
    std::string literal(1, prmQuote);
    for (const char character : ViewOf(prmText)) {
        literal += character;
        if (character == prmQuote)
            literal += prmQuote;
    }
    literal += prmQuote;
    return MCString(literal.c_str());
}

MCString StripQuotes(const MCString& prmText)
{
    const std::string_view text = ViewOf(prmText);
    constexpr const char* quotesAndBlanks = " '\"";
    const std::size_t first = text.find_first_not_of(quotesAndBlanks);
    if (first == std::string_view::npos)
        return prmText;
    const std::size_t last = text.find_last_not_of(quotesAndBlanks);
    return TextOf(text.substr(first, last - first + 1));
}

MCString MakeDirectoryPrefix(const MCString& prmValue)
{
    MCString prefix = StripQuotes(prmValue);
    const std::string_view view = ViewOf(prefix);
    if (!view.empty() && !view.ends_with('\\') && !view.ends_with('/'))
        prefix += '/';
    return prefix;
}

bool CompareNoCase(const MCString& prmText, const MCString& prmOther, bool prmContains)
{
    if (prmContains)
        return ContainsNoCase(prmText, prmOther);
    return prmText.IsEqual(prmOther, true);
}

bool IsInList(const std::vector<MCString>& prmList, const MCString& prmText)
{
    return std::any_of(prmList.begin(), prmList.end(),
                       [&](const MCString& prmElement) { return prmElement.IsEqual(prmText, true); });
}

bool ContainsDelimitedWord(const MCString& prmText, const MCString& prmWord, char prmDelimiter)
{
    // UTF-8 lead bytes differ from continuation bytes, so a byte search only
    // finds the word where a character starts.
    const MCString text = MCToUpperCopy(prmText);
    const MCString word = MCToUpperCopy(prmWord);
    const std::string_view view = ViewOf(text);
    const std::string_view wordView = ViewOf(word);
    if (wordView.empty())
        return false;
    for (std::size_t at = view.find(wordView); at != std::string_view::npos; at = view.find(wordView, at + 1)) {
        const std::size_t after = at + wordView.size();
        const bool startsItem = at == 0 || view[at - 1] == prmDelimiter;
        const bool endsItem = after >= view.size() || view[after] == prmDelimiter;
        if (startsItem && endsItem)
            return true;
    }
    return false;
}

int CountOf(const char* prmSetP, const MCString& prmText)
{
    if (prmSetP == nullptr)
        return 0;
    int count = 0;
    for (const char* p = prmText.CStr(); *p != '\0'; p = mcstrnxt(p)) {
        if (mcchrlen(p) == 1 && std::strchr(prmSetP, *p) != nullptr)
            ++count;
    }
    return count;
}

namespace {

// prmHeld: the pieces of a list that the text's pieces are appended to; the
// quoted second piece counts them.
std::vector<TextSpan> SpansOf(const MCString& prmText, char prmSeparator, SplitMode prmMode, std::size_t prmHeld)
{
    std::vector<TextSpan> spans;
    const std::string_view whole = ViewOf(prmText);
    // Every rest ends where the text ends, so its trailing blanks go once.
    std::string_view text = TrimView(whole);
    for (;;) {
        const std::size_t first = text.find_first_not_of(theBlanks);
        const std::string_view rest = first == std::string_view::npos ? std::string_view{} : text.substr(first);
        if (rest.empty())
            return spans;
        PieceEnd end = FindPieceEnd(rest, prmSeparator, prmMode.itsQuotedSecond && prmHeld + spans.size() == 1);
        if (prmMode.itsQuoteAware)
            ExtendOverQuotedText(end);
        if (prmMode.itsFunctionAware)
            ExtendOverFunctionCall(end, prmSeparator);
        const std::string_view piece = TrimView(end.Piece());
        // An empty piece may view no text at all: it stands where its rest starts.
        const std::size_t offset = static_cast<std::size_t>((piece.empty() ? rest.data() : piece.data()) - whole.data());
        spans.push_back({offset, piece.size()});
        if (end.ReachedEnd())
            return spans;
        const char stop = end.itsRest[end.itsEnd];
        if (stop != prmSeparator && stop != '"')
            return spans;
        text = end.itsRest.substr(end.itsEnd + 1);
    }
}

} // namespace

std::vector<TextSpan> SplitArgumentSpans(const MCString& prmText, char prmSeparator, SplitMode prmMode)
{
    return SpansOf(prmText, prmSeparator, prmMode, 0);
}

void SplitArguments(std::vector<MCString>& prmPieces, const MCString& prmText, char prmSeparator, SplitMode prmMode)
{
    const std::string_view text = ViewOf(prmText);
    for (const TextSpan& span : SpansOf(prmText, prmSeparator, prmMode, prmPieces.size()))
        prmPieces.push_back(TextOf(text.substr(span.itsOffset, span.itsLength)));
}
