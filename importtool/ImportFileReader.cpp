#include "ImportFileReader.h"

#include "ImportSettings.h"
#include "TextOperations.h"

#include <algorithm>

#include <sys/stat.h>

namespace {

// The line as the parsers see it: a NUL byte becomes a blank, so that neither
// the C texts downstream nor the copy into the error file lose what follows it;
// leading blanks and tabs go, and so does every line end.
MCString CleanLine(std::string& prmPiece)
{
    std::replace(prmPiece.begin(), prmPiece.end(), '\0', ' ');
    prmPiece.erase(0, std::min(prmPiece.find_first_not_of(" \t"), prmPiece.size()));
    std::erase_if(prmPiece, [](char prmCh) { return prmCh == '\r' || prmCh == '\n'; });
    return MCString(prmPiece.c_str());
}

} // namespace

ImportSection SectionOfHeader(const MCString& prmLine)
{
    if (CompareNoCase(prmLine, "[config]", true))
        return SECTION_CONFIG;
    if (CompareNoCase(prmLine, "[format]", true))
        return SECTION_FORMAT;
    if (CompareNoCase(prmLine, "[data]", true))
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
        const MCString& fileName = itsFileNames[itsFileIndex++];
        if (fileName.Len() != 0)
            return fileName;
    }
    return {};
}

// A directory opens for reading here but holds no lines: it counts as a file that cannot be opened.
bool ImportFileReader::OpenFile(const MCString& prmFileName)
{
    itsFileP.reset(std::fopen(prmFileName.CStr(), "rb"));
    struct stat status {};
    if (itsFileP != nullptr && (fstat(fileno(itsFileP.get()), &status) != 0 || S_ISDIR(status.st_mode)))
        itsFileP.reset();
    return itsFileP != nullptr;
}

// Up to and including the line end, at most kMaxLinePiece bytes; a read error
// ends the file like its end does, so a broken file cannot hold the reader.
bool ImportFileReader::ReadPiece(std::string& prmPiece)
{
    prmPiece.clear();
    int ch = EOF;
    while (prmPiece.size() < kMaxLinePiece && (ch = std::getc(itsFileP.get())) != EOF) {
        prmPiece.push_back(static_cast<char>(ch));
        if (ch == '\n')
            break;
    }
    return !prmPiece.empty();
}

bool ImportFileReader::ReadLine(MCString& prmLine, bool prmNoCommentRecording)
{
    prmLine = "";
    ImportSettings& settings = ImportSettings::Get();
    std::string piece;
    while (itsFileP != nullptr) {
        if (!ReadPiece(piece)) {
            const MCString fileName = NextFileName();
            itsFileP.reset();
            if (fileName.Len() != 0)
                OpenFile(fileName);
            continue;
        }
        MCString line = CleanLine(piece);
        if (line.Len() == 0 || line.CStr()[0] == ';') {
            if (line.Len() != 0 && settings.itsShowLastCommentOnError && !prmNoCommentRecording)
                settings.itsLastComment = line;
            continue;
        }
        const ImportSection section = SectionOfHeader(line);
        if (section != SECTION_NONE)
            itsSection = section;
        prmLine = std::move(line);
        return true;
    }
    return false;
}

std::int64_t ImportFileReader::GetPosition() const
{
    return itsFileP != nullptr ? static_cast<std::int64_t>(ftello(itsFileP.get())) : 0;
}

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
        itsRemainingSize = std::max<std::int64_t>(ftello(fileP) - prmOffset, 0);
        fseeko(fileP, position, SEEK_SET);
    }
    return itsRemainingSize;
}
