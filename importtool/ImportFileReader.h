// The up to three input files read as one stream of significant lines:
// empty and comment lines are skipped, section headers set the current section.
#ifndef IMPORTFILEREADER_H
#define IMPORTFILEREADER_H

#include "MCOREstring.h"

#include <cstdint>
#include <cstdio>
#include <memory>

enum ImportSection { SECTION_NONE = 0, SECTION_CONFIG = 1, SECTION_FORMAT = 2, SECTION_DATA = 3 };

class ImportFileReader {
public:
    ImportFileReader() = default;
    ImportFileReader(const ImportFileReader&) = delete;
    ImportFileReader& operator=(const ImportFileReader&) = delete;

    // Opens the first non-empty name; false when there is none or it cannot be opened.
    bool Open(const MCString& prmConfigFileName, const MCString& prmFormatFileName, const MCString& prmDataFileName);
    // The next significant line; false with an empty line at the end of the last file.
    bool ReadLine(MCString& prmLine, bool prmNoCommentRecording = false);
    ImportSection CurrentSection() const { return itsSection; }
    std::int64_t GetPosition() const;
    std::int64_t GetRemainingSize(std::int64_t prmOffset, bool prmRecompute);

private:
    MCString NextFileName();
    bool OpenFile(const MCString& prmFileName);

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
