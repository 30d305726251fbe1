// The up to three input files read as one stream of significant lines:
// empty and comment lines are skipped, section headers set the current section.
// CR, LF and CR LF all end a line; a line is read whole, up to kMaxLineLength.
#ifndef IMPORTFILEREADER_H
#define IMPORTFILEREADER_H

#include "MCOREstring.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

enum ImportSection { SECTION_NONE = 0, SECTION_CONFIG = 1, SECTION_FORMAT = 2, SECTION_DATA = 3 };

// The section that a line opens, or SECTION_NONE when it is no section header.
ImportSection SectionOfHeader(const MCString& prmLine);

// A line too long to be read: skipped whole, never cut into lines.
struct RefusedLine {
    MCString itsFileName;
    int itsLineNumber = 0;
    MCString itsStart;  // its first bytes, to recognise it by
    std::int64_t itsOffset = 0;  // where it starts in its file
};

// The whole refused line as the reader would have given it, copied from its
// file a block at a time: the line may be larger than the memory the tool
// should take. False when the file can no longer be read there.
bool CopyRefusedLine(const RefusedLine& prmLine, std::ostream& prmStream);

class ImportFileReader {
public:
    // Far beyond any statement (MEMO lines carry long texts); a longer line is refused.
    static constexpr std::size_t kMaxLineLength = 1 << 20;

    ImportFileReader() = default;
    ImportFileReader(const ImportFileReader&) = delete;
    ImportFileReader& operator=(const ImportFileReader&) = delete;

    // Opens the first non-empty name; false when there is none or it cannot be opened.
    bool Open(const MCString& prmConfigFileName, const MCString& prmFormatFileName, const MCString& prmDataFileName);
    // The next significant line; false with an empty line at the end of the last file.
    // A NUL byte in a line is carried as a blank; a line longer than
    // kMaxLineLength is skipped and kept for TakeRefusedLines.
    bool ReadLine(MCString& prmLine, bool prmNoCommentRecording = false);
    // The lines refused since the last call, in file order.
    std::vector<RefusedLine> TakeRefusedLines();
    ImportSection CurrentSection() const { return itsSection; }
    std::int64_t GetPosition() const;
    std::int64_t GetRemainingSize(std::int64_t prmOffset, bool prmRecompute);

private:
    MCString NextFileName();
    bool OpenFile(const MCString& prmFileName);
    // The next line of the current file without its line end; false at its end.
    // A line beyond kMaxLineLength is read to its end and comes back cut,
    // prmTooLong set; prmOffset is where it starts.
    bool ReadRawLine(std::string& prmLine, bool& prmTooLong, std::int64_t& prmOffset);

    struct FileCloser {
        void operator()(std::FILE* prmFileP) const { std::fclose(prmFileP); }
    };

    MCString itsFileNames[3];
    ImportSection itsSection = SECTION_NONE;
    std::unique_ptr<std::FILE, FileCloser> itsFileP;
    MCString itsFileName;
    int itsFileIndex = 0;
    int itsLineNumber = 0;
    std::vector<RefusedLine> itsRefusedLines;
    std::int64_t itsRemainingSize = 0;
};

#endif
