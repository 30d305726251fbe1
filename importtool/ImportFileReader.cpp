/*
 * Delivers the lines of up to three files as one stream and remembers the lines that were too long
 * to deliver. Open stores the names and opens the first one given; ReadLine then takes raw lines,
 * moves to the next file when one ends, drops empty and comment lines and tracks the current
 * section. The last comment goes into the shared ImportSettings, for the error records. A refused
 * line is kept as a file name and an offset, from which CopyRefusedLine later reads it again
 * without holding it in memory.
 */
#include "ImportFileReader.h"

#include "ImportSettings.h"
#include "TextOperations.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include <sys/stat.h>

namespace {

// What a refused line shows of itself.
constexpr std::size_t kRefusedLineStart = 60;

// The line as the parsers see it: a NUL byte becomes a blank, so that neither
// the C texts downstream nor the copy into the error file lose what follows it;
// the line's leading blanks and tabs go.
void CleanBytes(std::string& prmBytes, bool prmAtLineStart)
{
    // Replaced before the trimming, so that NUL bytes at the start of a line are removed together
    // with its blanks.
    std::replace(prmBytes.begin(), prmBytes.end(), '\0', ' ');
    if (prmAtLineStart)
        prmBytes.erase(0, std::min(prmBytes.find_first_not_of(" \t"), prmBytes.size()));
}

MCString CleanLine(std::string& prmLine)
{
    CleanBytes(prmLine, true);
    return MCString(prmLine.c_str());
}

} // namespace

// A header is recognised anywhere in the line and in any case, so "  [Data] x" opens the data
// section. With two headers in one line, the order of the tests decides.
ImportSection SectionOfHeader(const MCString& prmLine)
{
    // Every line passes here: upper-cased once for the three searches.
    const MCString line = MCToUpperCopy(prmLine);
    if (line.Find("[CONFIG]") != MCNPOS)
        return SECTION_CONFIG;
    if (line.Find("[FORMAT]") != MCNPOS)
        return SECTION_FORMAT;
    if (line.Find("[DATA]") != MCNPOS)
        return SECTION_DATA;
    return SECTION_NONE;
}

bool ImportFileReader::Open(const MCString& prmConfigFileName, const MCString& prmFormatFileName,
                            const MCString& prmDataFileName)
{
    itsFileNames[0] = prmConfigFileName;
    itsFileNames[1] = prmFormatFileName;
    itsFileNames[2] = prmDataFileName;
    itsFileIndex = 0;
    itsSection = SECTION_NONE;
    itsFileP.reset();
    const MCString fileName = NextFileName();
    return fileName.Len() != 0 && OpenFile(fileName);
}

MCString ImportFileReader::NextFileName()
{
    while (itsFileIndex < 3) {
        // The index moves on before the name is returned, so each name is handed out once and
        // empty ones are passed over.
        const MCString& fileName = itsFileNames[itsFileIndex++];
        if (fileName.Len() != 0)
            return fileName;
    }
    return {};
}

// A directory opens for reading here but holds no lines: it counts as a file that cannot be opened.
bool ImportFileReader::OpenFile(const MCString& prmFileName)
{
    itsFileName = prmFileName;
    // Line numbers count within one file, so a refused line is located by its file name and number
    // together.
    itsLineNumber = 0;
    itsFileP.reset(std::fopen(prmFileName.CStr(), "rb"));
    struct stat status {};
    if (itsFileP != nullptr && (fstat(fileno(itsFileP.get()), &status) != 0 || S_ISDIR(status.st_mode)))
        itsFileP.reset();
    return itsFileP != nullptr;
}

// A read error ends the file like its end does, so a broken file cannot hold the reader.
bool ImportFileReader::ReadRawLine(std::string& prmLine, bool& prmTooLong, std::int64_t& prmOffset)
{
    prmLine.clear();
    prmTooLong = false;
    std::FILE* const fileP = itsFileP.get();
    // Taken before the first byte is read, so that CopyRefusedLine can seek to the start of this
    // line.
    prmOffset = static_cast<std::int64_t>(ftello(fileP));
    int ch = std::getc(fileP);
    // Only an end of file in place of the first byte means that there is no line. A last line
    // without a line end is still returned, and the next call comes back false.
    if (ch == EOF)
        return false;
    for (; ch != EOF && ch != '\n' && ch != '\r'; ch = std::getc(fileP)) {
        // A line of exactly 1048576 bytes is accepted; one more sets prmTooLong. The rest is read
        // but not stored, so the next call starts at the next line.
        if (prmLine.size() < kMaxLineLength)
            prmLine.push_back(static_cast<char>(ch));
        else
            prmTooLong = true;
    }
    // A CR takes a following LF with it, so CR LF counts as one line end. Any other byte already
    // belongs to the next line and is put back.
    if (ch == '\r') {
        const int next = std::getc(fileP);
        if (next != '\n' && next != EOF)
            std::ungetc(next, fileP);
    }
    ++itsLineNumber;
    return true;
}

bool ImportFileReader::ReadLine(MCString& prmLine, bool prmNoCommentRecording)
{
    prmLine = "";
    ImportSettings& settings = ImportSettings::Get();
    std::string raw;
    bool tooLong = false;
    std::int64_t offset = 0;
    while (itsFileP != nullptr) {
        if (!ReadRawLine(raw, tooLong, offset)) {
            // Fetched before the reset, but the new file is opened after it. Without a further
            // name, or when the opening fails, the file pointer stays null and the loop ends.
            const MCString fileName = NextFileName();
            itsFileP.reset();
            if (fileName.Len() != 0)
                OpenFile(fileName);
            continue;
        }
        if (tooLong) {
            // A line marked too long holds kMaxLineLength bytes, so this only shortens it, to the
            // 60 bytes kept for recognition.
            raw.resize(kRefusedLineStart);
            itsRefusedLines.push_back({itsFileName, itsLineNumber, CleanLine(raw), offset});
            continue;
        }
        MCString line = CleanLine(raw);
        if (line.Len() == 0 || line.CStr()[0] == ';') {
            if (line.Len() != 0 && settings.itsShowLastCommentOnError && !prmNoCommentRecording) {
                settings.itsLastComment = line;
                // The number tells two comment lines with the same text apart; the error records
                // compare numbers, not texts.
                ++settings.itsLastCommentNumber;
            }
            continue;
        }
        const ImportSection section = SectionOfHeader(line);
        // The section holds until the next header, also across a change of file: a data file
        // without a header continues the section of the file before it.
        if (section != SECTION_NONE)
            itsSection = section;
        prmLine = std::move(line);
        return true;
    }
    return false;
}

bool CopyRefusedLine(const RefusedLine& prmLine, std::ostream& prmStream)
{
    struct Closer {
        void operator()(std::FILE* prmFileP) const { std::fclose(prmFileP); }
    };
    const std::unique_ptr<std::FILE, Closer> fileP(std::fopen(prmLine.itsFileName.CStr(), "rb"));
    if (fileP == nullptr || fseeko(fileP.get(), static_cast<off_t>(prmLine.itsOffset), SEEK_SET) != 0)
        return false;
    // One block is held at a time, whatever the length of the line.
    std::array<char, 65536> block{};
    bool leading = true;
    while (true) {
        const std::size_t count = std::fread(block.data(), 1, block.size(), fileP.get());
        std::string_view bytes(block.data(), count);
        const std::size_t end = bytes.find_first_of("\r\n");
        bytes = bytes.substr(0, end);
        std::string text(bytes);
        CleanBytes(text, leading);
        // Leading blanks may fill more than one block. Trimming goes on as long as the blocks so
        // far left nothing, and stops for good at the first text.
        leading = leading && text.empty();
        prmStream << text;
        // A line end in the block, or a block that was not filled, finishes the line. A full block
        // without a line end is followed by another read.
        if (end != std::string_view::npos || count < block.size())
            return true;
    }
}

std::vector<RefusedLine> ImportFileReader::TakeRefusedLines()
{
    // Leaves an empty list behind, so a refused line is handed out once.
    return std::exchange(itsRefusedLines, {});
}

std::int64_t ImportFileReader::GetPosition() const
{
    return itsFileP != nullptr ? static_cast<std::int64_t>(ftello(itsFileP.get())) : 0;
}

// Without prmRecompute the last result is returned unchanged. With it, the size is measured from
// prmOffset to the end of the current file, later files not included: 1000 bytes and an offset of
// 400 give 600.
std::int64_t ImportFileReader::GetRemainingSize(std::int64_t prmOffset, bool prmRecompute)
{
    if (!prmRecompute)
        return itsRemainingSize;
    itsRemainingSize = 0;
    if (itsFileP == nullptr)
        return itsRemainingSize;
    std::FILE* fileP = itsFileP.get();
    const off_t position = ftello(fileP);
    if (position >= 0 && fseeko(fileP, 0, SEEK_END) == 0) {
        // An offset beyond the end counts as nothing left. The read position is put back
        // afterwards, so the next ReadLine goes on where it was.
        itsRemainingSize = std::max<std::int64_t>(ftello(fileP) - prmOffset, 0);
        fseeko(fileP, position, SEEK_SET);
    }
    return itsRemainingSize;
}
