/*
 * Turns a message text source into a list of checked definitions and a list of errors, all while
 * the constructor runs. ReadLine cuts the number, the kinds and the text off a line in that order
 * and passes them to Check, which compares the declared kinds with those ScanPrintfKinds finds in
 * the text. A line stops at its first problem, adding one error and no definition, and reading
 * goes on with the next line. Errors and definitions both take their line from itsLineNumber, so
 * it has to be raised before the line is read.
 */
#include "MessageSource.h"

#include "PrintfKinds.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kArgumentKinds = "sdulf";
// Nine digits reach at most 999999999, which fits an std::int32_t, so std::stoi in MessageNumber
// cannot overflow. Leading zeros count towards the nine.
constexpr std::size_t kMaxNumberDigits = 9;

// Cuts the next blank-separated word off the front of prmRest.
std::string NextWord(std::string_view& prmRest)
{
    // The find functions give npos when nothing matches; std::min turns that into the full size,
    // so remove_prefix stays within the view and a blank rest yields an empty word.
    const std::size_t start = std::min(prmRest.find_first_not_of(kBlanks), prmRest.size());
    prmRest.remove_prefix(start);
    const std::size_t end = std::min(prmRest.find_first_of(kBlanks), prmRest.size());
    std::string word(prmRest.substr(0, end));
    prmRest.remove_prefix(end);
    return word;
}

std::optional<char> Unescaped(char prmEscape)
{
    switch (prmEscape) {
    case 'n':
        return '\n';
    case 't':
        return '\t';
    case '\\':
    case '"':
        return prmEscape;
    default:
        return std::nullopt;
    }
}

// The text of a C string literal that makes up the rest of the line.
std::optional<std::string> QuotedText(std::string_view prmRest, std::string& prmProblem)
{
    prmRest.remove_prefix(std::min(prmRest.find_first_not_of(kBlanks), prmRest.size()));
    if (!prmRest.starts_with('"')) {
        prmProblem = "the text must be written in double quotes";
        return std::nullopt;
    }
    std::string text;
    for (std::size_t i = 1; i < prmRest.size(); ++i) {
        if (prmRest[i] == '"') {
            if (prmRest.find_first_not_of(kBlanks, i + 1) != std::string_view::npos) {
                prmProblem = "something follows the closing quote";
                return std::nullopt;
            }
            return text;
        }
        if (prmRest[i] != '\\') {
            text += prmRest[i];
            continue;
        }
        // The ++i steps over the escaped character, so \" does not end the text. A backslash as
        // the last character has nothing after it and is refused like an unknown escape.
        const std::optional<char> unescaped = i + 1 < prmRest.size() ? Unescaped(prmRest[++i]) : std::nullopt;
        if (!unescaped) {
            prmProblem = "unknown escape in the text (allowed: \\n \\t \\\\ \\\")";
            return std::nullopt;
        }
        text += *unescaped;
    }
    prmProblem = "the text has no closing quote";
    return std::nullopt;
}

std::optional<std::int32_t> MessageNumber(const std::string& prmWord)
{
    const bool digitsOnly = std::all_of(prmWord.begin(), prmWord.end(), [](char prmCh) { return prmCh >= '0' && prmCh <= '9'; });
    // The digit test alone would accept an empty word, as std::all_of is true for no characters. A
    // sign is no digit, so "-5" and "+5" are refused here and "0" below.
    if (prmWord.empty() || prmWord.size() > kMaxNumberDigits || !digitsOnly)
        return std::nullopt;
    const std::int32_t number = std::stoi(prmWord);
    return number > 0 ? std::optional<std::int32_t>(number) : std::nullopt;
}

std::string Shown(const std::string& prmKinds)
{
    return "\"" + (prmKinds.empty() ? std::string("-") : prmKinds) + "\"";
}

} // namespace

MessageSource::MessageSource(std::istream& prmStream, const std::string& prmName) : itsName(prmName)
{
    for (std::string line; std::getline(prmStream, line);) {
        ++itsLineNumber;
        ReadLine(line);
    }
}

void MessageSource::ReadLine(const std::string& prmLine)
{
    std::string_view rest(prmLine);
    // std::getline leaves the '\r' of a CRLF line ending in place, where QuotedText would take it
    // for something after the closing quote.
    if (rest.ends_with('\r'))
        rest.remove_suffix(1);
    const std::size_t start = rest.find_first_not_of(kBlanks);
    if (start == std::string_view::npos || rest[start] == '#')
        return;
    const std::string numberWord = NextWord(rest);
    const std::optional<std::int32_t> number = MessageNumber(numberWord);
    if (!number) {
        AddError("\"" + numberWord + "\" is not a message number");
        return;
    }
    const std::string about = "message " + numberWord + ": ";
    const std::string kinds = NextWord(rest);
    std::string problem;
    const std::optional<std::string> text = QuotedText(rest, problem);
    if (!text) {
        AddError(about + problem);
        return;
    }
    Check(*number, about, kinds, *text);
}

void MessageSource::Check(std::int32_t prmNumber, const std::string& prmAbout, const std::string& prmKinds,
                          const std::string& prmText)
{
    // The '-' becomes an empty string because that is what ScanPrintfKinds reports for a text
    // without conversions, so the two can be compared directly.
    const std::string declared = prmKinds == "-" ? std::string() : prmKinds;
    if (prmKinds.empty() || declared.find_first_not_of(kArgumentKinds) != std::string::npos) {
        AddError(prmAbout + "the argument kinds " + Shown(prmKinds) + " are not '-' or letters of \"sdulf\"");
        return;
    }
    // The size is taken after unescaping, so \n counts as one byte.
    if (prmText.empty() || prmText.size() > kMaxTextLength) {
        AddError(prmAbout + "the text must hold 1 to " + std::to_string(kMaxTextLength) + " bytes");
        return;
    }
    const PrintfKinds scanned = ScanPrintfKinds(prmText);
    if (!scanned.itsKinds) {
        AddError(prmAbout + scanned.itsProblem);
        return;
    }
    if (*scanned.itsKinds != declared) {
        AddError(prmAbout + "the text's conversions take " + Shown(*scanned.itsKinds) + " but " + Shown(declared) +
                 " is declared");
        return;
    }
    // Only definitions that passed the checks above are searched; a number whose first line was
    // refused can still be defined by a later one.
    const auto same = std::find_if(itsMessages.begin(), itsMessages.end(),
                                   [&](const MessageDefinition& prmOther) { return prmOther.itsNumber == prmNumber; });
    if (same != itsMessages.end()) {
        AddError(prmAbout + "defined again (first on line " + std::to_string(same->itsLine) + ")");
        return;
    }
    itsMessages.push_back({prmNumber, declared, prmText, itsLineNumber});
}

void MessageSource::AddError(const std::string& prmProblem)
{
    itsErrors.push_back(itsName + ":" + std::to_string(itsLineNumber) + ": " + prmProblem);
}
