/*
 * Looks up one value per call by scanning the file again from its start. GetValue lets
 * SkipToSection rewind and find the section's line, then reads on from there until the key matches
 * or another section begins. The steps share the stream's position, so their order matters.
 */
#include "MCIniReader.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace {

// Longer lines are cut here; the rest of such a line is ignored.
constexpr std::size_t kMaxLineLength = 254;
// '=' separates only the key and the value's first word; later words end at blanks or tabs, so
// "key = a b=c" yields "a b=c".
constexpr std::string_view kKeyDelimiters = " \t=";
constexpr std::string_view kWordDelimiters = " \t";

// Splits a line into tokens the way strtok does: each token consumes the one
// delimiter that ended it, so "key=a=b" yields "key", then "a", then "b".
class LineTokens {
public:
    explicit LineTokens(std::string_view prmLine) : itsRest(prmLine) {}

    std::string_view Next(std::string_view prmDelimiters)
    {
        const std::size_t start = itsRest.find_first_not_of(prmDelimiters);
        if (start == std::string_view::npos) {
            itsRest = {};
            return {};
        }
        itsRest.remove_prefix(start);
        const std::size_t end = std::min(itsRest.find_first_of(prmDelimiters), itsRest.size());
        const std::string_view token = itsRest.substr(0, end);
        // A token that ends the line has no delimiter after it; the min keeps the cut within the
        // text.
        itsRest.remove_prefix(std::min(end + 1, itsRest.size()));
        return token;
    }

private:
    std::string_view itsRest;
};

bool NamesMatch(std::string_view prmName, std::string_view prmWanted)
{
    // A name that begins the other one matches: the key "Lang" in the file answers a request for
    // "Language".
    const std::size_t length = std::min(prmName.size(), prmWanted.size());
    for (std::size_t i = 0; i < length; ++i) {
        if (std::tolower(static_cast<unsigned char>(prmName[i])) !=
            std::tolower(static_cast<unsigned char>(prmWanted[i])))
            return false;
    }
    return true;
}

std::string_view SectionName(std::string_view prmLine)
{
    // The line must start with '['; without a ']' the whole rest is the name.
    prmLine.remove_prefix(1);
    return prmLine.substr(0, prmLine.find(']'));
}

} // namespace

MCIniReader::MCIniReader(const char* prmPathP) : itsStream(prmPathP, std::ios::in) {}

MCString MCIniReader::GetValue(const char* prmSectionP, const char* prmKeyP, const char* prmDefaultP)
{
    if (!itsStream.is_open() || !SkipToSection(prmSectionP))
        return prmDefaultP;
    std::string line;
    while (ReadLine(line)) {
        if (line.starts_with(';'))
            continue;
        LineTokens tokens(line);
        const std::string_view key = tokens.Next(kKeyDelimiters);
        if (key.empty())
            continue;
        // The next section's line ends the search, even when blanks stand before its '['.
        if (key.starts_with('['))
            return prmDefaultP;
        if (!NamesMatch(key, prmKeyP))
            continue;
        std::string value(tokens.Next(kKeyDelimiters));
        if (value.empty())
            return prmDefaultP;
        for (std::string_view word = tokens.Next(kWordDelimiters); !word.empty(); word = tokens.Next(kWordDelimiters))
            value.append(1, ' ').append(word);
        return value.c_str();
    }
    return prmDefaultP;
}

bool MCIniReader::SkipToSection(const char* prmSectionP)
{
    // An earlier call may have read to the end and left the stream failed, and seekg does nothing
    // on a failed stream.
    itsStream.clear();
    itsStream.seekg(0);
    std::string line;
    while (ReadLine(line)) {
        if (line.starts_with('[') && NamesMatch(SectionName(line), prmSectionP))
            return true;
    }
    return false;
}

bool MCIniReader::ReadLine(std::string& prmLine)
{
    if (!std::getline(itsStream, prmLine))
        return false;
    // A file written on Windows keeps its carriage returns.
    if (prmLine.ends_with('\r'))
        prmLine.pop_back();
    if (prmLine.size() > kMaxLineLength)
        prmLine.resize(kMaxLineLength);
    return true;
}
