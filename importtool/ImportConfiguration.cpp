/*
 * Applies the [Config] section to the shared ImportSettings and loads the message numbers to be
 * left out of the summary. ReadConfiguration skips to the first section header, sends each line of
 * a [Config] section through a table of key handlers, then settles the batch size and reads
 * summary.cfg. It leaves the caller's reader just behind the next header, whose section
 * CurrentSection then names. CopySectionToStream works apart from that, reading the input files
 * again from the start through a reader of its own.
 */
#include "ImportConfiguration.h"

#include "ImportRun.h"
#include "ImportSettings.h"
#include "LeadingNumber.h"
#include "TextOperations.h"
#include "orvane.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <string_view>
#include <vector>

namespace {

constexpr int theDefaultBatchSize = 25;

bool IsTrueValue(const MCString& prmValue)
{
    return CompareNoCase(prmValue, "true") || CompareNoCase(prmValue, "VRAI");
}

// Takes the number at the start of the value. Text without one, and 0, give the default of 25, so
// the 0 that ReadConfiguration stores for NOBATCH cannot come from a BatchSize line.
int BatchSizeOf(const MCString& prmValue)
{
    const LeadingNumber<std::int32_t> number = ReadLeadingInteger(prmValue);
    if (number.itsKind != LeadingNumberKind::NUMBER || number.itsValue == 0)
        return theDefaultBatchSize;
    return number.itsValue;
}

// A number too large for any message names none.
void AddExclusion(std::set<int>& prmExclusions, std::string_view prmDigits)
{
    int number = 0;
    // Bounded by the end pointer, since the digits are a piece of a longer line and no NUL byte
    // follows them.
    const auto [end, error] = std::from_chars(prmDigits.data(), prmDigits.data() + prmDigits.size(), number);
    if (error == std::errc{})
        prmExclusions.insert(number);
}

// Each key's rule; false only when the library refuses the date pattern.
using ConfigKeyHandler = bool (*)(ImportSettings& prmSettings, const MCString& prmValue);

bool SetDateFormat(ImportSettings& prmSettings, const MCString& prmValue)
{
    // The library's result 0 means that the pattern was accepted. Any other result is reported on
    // the console and, through the false returned here, ends ReadConfiguration.
    if (BRSetDateFormat(prmSettings.itsSession, StripQuotes(prmValue).CStr()) == 0)
        return true;
    std::cout << "Error in DateFormat (" << prmValue << ")" << std::endl;
    return false;
}

// The setting is a template argument, so each instance is a plain function with the signature of
// ConfigKeyHandler and fits into the key table.
template <MCString ImportSettings::*Path>
bool SetDirectory(ImportSettings& prmSettings, const MCString& prmValue)
{
    prmSettings.*Path = MakeDirectoryPrefix(prmValue);
    return true;
}

template <bool ImportSettings::*Flag>
bool SetFlag(ImportSettings& prmSettings, const MCString& prmValue)
{
    prmSettings.*Flag = IsTrueValue(prmValue);
    return true;
}

bool SetVariablePrefixChar(ImportSettings& prmSettings, const MCString& prmValue)
{
    // A value of any length but one byte leaves the prefix character as it was.
    if (prmValue.Len() == 1)
        prmSettings.itsVariablePrefixChar = prmValue.CStr()[0];
    return true;
}

bool SetLanguage(ImportSettings&, const MCString& prmValue)
{
    // A value of fewer than two bytes is ignored and the language stays as it was.
    if (prmValue.Len() >= 2)
        SetImportLanguage(prmValue);
    return true;
}

bool SetBatchSize(ImportSettings& prmSettings, const MCString& prmValue)
{
    prmSettings.itsBatchSize = BatchSizeOf(prmValue);
    return true;
}

struct ConfigKey {
    const char* itsName;
    ConfigKeyHandler itsHandler;
};

// Keys are compared without regard to case and the first match handles the line. A new key needs
// an entry here and a handler that returns true unless the whole configuration must be refused.
constexpr ConfigKey theConfigKeys[] = {
    {"DateFormat", SetDateFormat},
    {"ErrorFilePath", SetDirectory<&ImportSettings::itsErrorFilePath>},
    {"LogFilePath", SetDirectory<&ImportSettings::itsLogFilePath>},
    {"ForceCROnMemo", SetFlag<&ImportSettings::itsForceCROnMemo>},
    {"VariablePrefixChar", SetVariablePrefixChar},
    {"Language", SetLanguage},
    {"LogInfo", SetFlag<&ImportSettings::itsLogInfo>},
    {"BatchSize", SetBatchSize},
    {"ShowLastCommentOnError", SetFlag<&ImportSettings::itsShowLastCommentOnError>},
};

// A line without a key and a value, or with a key that is not known, is ignored.
bool ApplyConfigLine(ImportSettings& prmSettings, const MCString& prmLine)
{
    std::vector<MCString> pieces;
    // "BatchSize=50" gives the pieces "BatchSize" and "50"; the first selects the handler and the
    // second is its value.
    SplitArguments(pieces, prmLine, '=');
    if (pieces.size() < 2 || pieces[1].Len() == 0)
        return true;
    for (const ConfigKey& key : theConfigKeys) {
        if (CompareNoCase(pieces[0], key.itsName))
            return key.itsHandler(prmSettings, pieces[1]);
    }
    return true;
}

// Reads up to the first section header; true when there is one.
bool SkipToSectionHeader(ImportFileReader& prmReader)
{
    MCString line;
    while (prmReader.ReadLine(line)) {
        // The header line is consumed here. The caller learns which section it opened from the
        // reader's CurrentSection.
        if (SectionOfHeader(line) != SECTION_NONE)
            return true;
    }
    return false;
}

bool ReadConfigSection(ImportFileReader& prmReader, ImportSettings& prmSettings)
{
    MCString line;
    // The header that ends the section is consumed as well, and the reader has already switched to
    // the new section when the loop stops.
    while (prmReader.ReadLine(line) && SectionOfHeader(line) == SECTION_NONE) {
        if (!ApplyConfigLine(prmSettings, line))
            return false;
    }
    return true;
}

void ReadSummaryExclusions(ImportSettings& prmSettings)
{
    ImportFileReader summaryReader;
    // With the first two names empty, the reader opens summary.cfg alone, from the working
    // directory. When it cannot be opened, itsNoSummary is set.
    if (summaryReader.Open("", "", "summary.cfg"))
        ReadSummaryConfig(summaryReader);
    else
        prmSettings.itsNoSummary = true;
}

} // namespace

bool ReadConfiguration(ImportFileReader& prmReader)
{
    ImportSettings& settings = ImportSettings::Get();
    const MCString& sourceName =
        settings.itsConfigFileName.Len() != 0 ? settings.itsConfigFileName : settings.itsDataFileName;
    std::cout << "Reading Configuration from:\t" << sourceName << '\t';
    // The default pattern is set before the section is read, so that a DateFormat line can replace
    // it.
    BRSetDateFormat(settings.itsSession, "%y-%m-%d %H:%M:%S");
    // A missing header, or a first section other than [Config], is no error: the settings then
    // keep what the command line and the defaults gave them.
    if (SkipToSectionHeader(prmReader) && prmReader.CurrentSection() == SECTION_CONFIG &&
        !ReadConfigSection(prmReader, settings))
        return false;
    // Must follow the section, or a BatchSize line would undo the NOBATCH option.
    if (settings.itsNoBatch)
        settings.itsBatchSize = 0;
    ReadSummaryExclusions(settings);
    std::cout << "Done." << std::endl;
    return true;
}

void ReadSummaryConfig(ImportFileReader& prmReader)
{
    std::set<int>& exclusions = ImportSettings::Get().itsSummaryExclusions;
    MCString line;
    // summary.cfg's own comments are no statement's comment.
    while (prmReader.ReadLine(line, true)) {
        const std::string_view text = line.CStr();
        // Collects the digits directly behind each '#'. "#12 #abc#7" gives 12 and 7: the search
        // goes on from the byte that ended the digits, and "#abc" adds nothing because no digit
        // follows its sign.
        for (std::size_t at = text.find('#'); at != std::string_view::npos; at = text.find('#', at)) {
            const std::size_t digits = at + 1;
            // When the digits run to the end of the line the search finds nothing, and the minimum
            // turns that into the line's length, which both the substring and the next search can
            // use.
            at = std::min(text.find_first_not_of("0123456789", digits), text.size());
            if (at > digits)
                AddExclusion(exclusions, text.substr(digits, at - digits));
        }
    }
}

void CopySectionToStream(std::ostream& prmStream, ImportSection prmSection)
{
    const ImportSettings& settings = ImportSettings::Get();
    // A separate reader leaves the position of the running import alone. Comment recording is
    // switched off in the loop below, as this second pass would otherwise replace the last comment
    // that belongs to the import.
    ImportFileReader reader;
    if (reader.Open(settings.itsConfigFileName, settings.itsFormatFileName, settings.itsDataFileName)) {
        bool inSection = false;
        MCString line;
        while (reader.ReadLine(line, true)) {
            // The reader switches the section before it returns the header line, so the header is
            // copied along with its lines. The first line of a different section ends the copy.
            if (reader.CurrentSection() == prmSection) {
                inSection = true;
                prmStream << line << '\n';
            } else if (inSection) {
                break;
            }
        }
    }
    prmStream << '\n';
}
