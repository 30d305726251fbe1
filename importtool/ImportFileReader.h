// The up to three input files read as one stream of significant lines:
// empty and comment lines are skipped, section headers set the current section.
#ifndef IMPORTFILEREADER_H
#define IMPORTFILEREADER_H

#include "MCOREstring.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

enum ImportSection { SECTION_NONE = 0, SECTION_CONFIG = 1, SECTION_FORMAT = 2, SECTION_DATA = 3 };

// The section that a line opens, or SECTION_NONE when it is no section header.
ImportSection SectionOfHeader(const MCString& prmLine);

class ImportFileReader {
public:
    static constexpr std::size_t kMaxLinePiece = 4095;

    ImportFileReader() = default;
    ImportFileReader(const ImportFileReader&) = delete;
    ImportFileReader& operator=(const ImportFileReader&) = delete;

    // Opens the first non-empty name; false when there is none or it cannot be opened.
    bool Open(const MCString& prmConfigFileName, const MCString& prmFormatFileName, const MCString& prmDataFileName);
    // The next significant line; false with an empty line at the end of the last file.
    // A line is at most kMaxLinePiece bytes; a NUL byte in it is carried as a blank.
    bool ReadLine(MCString& prmLine, bool prmNoCommentRecording = false);
    ImportSection CurrentSection() const { return itsSection; }
    std::int64_t GetPosition() const;
    std::int64_t GetRemainingSize(std::int64_t prmOffset, bool prmRecompute);

private:
    MCString NextFileName();
    bool OpenFile(const MCString& prmFileName);
    // The next raw piece of the current file; false at its end.
    bool ReadPiece(std::string& prmPiece);

    struct FileCloser {
        void operator()(std::FILE* prmFileP) const { std::fclose(prmFileP); }
    };

    MCString itsFileNames[3];
    ImportSection itsSection = SECTION_NONE;
    std::unique_ptr<std::FILE, FileCloser> itsFileP;
    int itsFileIndex = 0;
    std::int64_t itsRemainingSize = 0;
};

#endif
