// Compiles a language's message text source into its binary message file and
// writes the MsgFile.ini that names it:
//   msgcompile <language> <source> <output folder>
// writes <output folder>/msg<language>.dat, <output folder>/MsgFile.ini and
// <output folder>/MessageArgumentKinds.inc, the declared argument kinds of
// each number that the message library is built with.
// A source with any error writes nothing and fails.
#include "MessageSource.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

void WriteBigEndian(std::ostream& prmStream, std::uint32_t prmValue)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        prmStream.put(static_cast<char>(prmValue >> shift));
}

// Written beside the target and renamed over it, so that a failed run never
// leaves half a file behind.
template <typename Writer>
bool WriteFile(const std::filesystem::path& prmPath, Writer prmWriter)
{
    const std::filesystem::path partial = prmPath.string() + ".partial";
    {
        std::ofstream stream(partial, std::ios::binary | std::ios::trunc);
        prmWriter(stream);
        if (!stream.flush()) {
            std::cerr << "msgcompile: cannot write " << partial << '\n';
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, prmPath, error);
    if (error)
        std::cerr << "msgcompile: cannot rename " << partial << ": " << error.message() << '\n';
    return !error;
}

void WriteMessageFile(std::ostream& prmStream, const std::vector<MessageDefinition>& prmMessages)
{
    WriteBigEndian(prmStream, 0xFFFFFFFFu);
    for (const MessageDefinition& message : prmMessages) {
        WriteBigEndian(prmStream, static_cast<std::uint32_t>(message.itsNumber));
        WriteBigEndian(prmStream, static_cast<std::uint32_t>(message.itsText.size()));
        prmStream.write(message.itsText.data(), static_cast<std::streamsize>(message.itsText.size()));
    }
}

void WriteIniFile(std::ostream& prmStream, const std::string& prmLanguage, const std::filesystem::path& prmMessageFile)
{
    prmStream << "; Written by msgcompile: the message file of each language.\n"
              << "[Language Files]\n"
              << prmLanguage << " = " << prmMessageFile.string() << '\n';
}

// Entries of a C++ array, sorted by number: {number, "kinds"},
void WriteKindsTable(std::ostream& prmStream, std::vector<MessageDefinition> prmMessages)
{
    std::sort(prmMessages.begin(), prmMessages.end(),
              [](const MessageDefinition& prmLeft, const MessageDefinition& prmRight) {
                  return prmLeft.itsNumber < prmRight.itsNumber;
              });
    for (const MessageDefinition& message : prmMessages)
        prmStream << '{' << message.itsNumber << ", \"" << message.itsKinds << "\"},\n";
}

} // namespace

int main(int prmArgc, char** prmArgv)
{
    if (prmArgc != 4) {
        std::cerr << "usage: msgcompile <language> <source> <output folder>\n";
        return 2;
    }
    const std::string language = prmArgv[1];
    const std::string sourceName = prmArgv[2];
    std::ifstream sourceStream(sourceName);
    if (!sourceStream) {
        std::cerr << "msgcompile: cannot read " << sourceName << '\n';
        return 1;
    }
    const MessageSource source(sourceStream, sourceName);
    for (const std::string& error : source.Errors())
        std::cerr << error << '\n';
    if (!source.Errors().empty())
        return 1;

    const std::filesystem::path folder = std::filesystem::absolute(prmArgv[3]);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path messageFile = folder / ("msg" + language + ".dat");
    const bool written =
        WriteFile(messageFile, [&](std::ostream& prmStream) { WriteMessageFile(prmStream, source.Messages()); }) &&
        WriteFile(folder / "MsgFile.ini",
                  [&](std::ostream& prmStream) { WriteIniFile(prmStream, language, messageFile); }) &&
        WriteFile(folder / "MessageArgumentKinds.inc",
                  [&](std::ostream& prmStream) { WriteKindsTable(prmStream, source.Messages()); });
    return written ? 0 : 1;
}
