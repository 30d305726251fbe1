/*
 * Builds message files byte by byte in a temporary folder that lives as long as its object.
 * WriteMessageFile puts the header first and then, for each record, a big-endian number, a
 * big-endian length and the text without a terminator, and hands the bytes to WriteFile. A folder
 * or file that cannot be written throws std::runtime_error.
 */
#include "TestMessageFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

std::string BigEndian(std::int32_t prmValue)
{
    // The shifts work on the unsigned bit pattern: 258 becomes the bytes 00 00 01 02, and -1
    // becomes FF four times.
    const auto value = static_cast<std::uint32_t>(prmValue);
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

} // namespace

TestMessageFiles::TestMessageFiles()
{
    // mkdtemp replaces the X characters in place, so the string must be writable and afterwards
    // holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "msgtest.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder for message files");
    itsFolder = pattern;
}

TestMessageFiles::~TestMessageFiles()
{
    std::error_code error;
    std::filesystem::remove_all(itsFolder, error);
}

std::string TestMessageFiles::WriteFile(const std::string& prmName, const std::string& prmBytes) const
{
    const std::string path = Path(prmName);
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(prmBytes.data(), static_cast<std::streamsize>(prmBytes.size()));
    // Flushing here makes a write error show now instead of being lost when the stream closes.
    if (!stream.flush())
        throw std::runtime_error("cannot write " + path);
    return path;
}

std::string TestMessageFiles::WriteMessageFile(const std::string& prmName,
                                               const std::vector<TestMessageRecord>& prmRecords) const
{
    std::string bytes = HeaderBytes();
    for (const TestMessageRecord& record : prmRecords)
        bytes += RecordBytes(record);
    return WriteFile(prmName, bytes);
}

std::string TestMessageFiles::RecordBytes(std::int32_t prmNumber, std::int32_t prmLength, const std::string& prmText)
{
    return BigEndian(prmNumber) + BigEndian(prmLength) + prmText;
}

std::string TestMessageFiles::RecordBytes(const TestMessageRecord& prmRecord)
{
    return RecordBytes(prmRecord.itsNumber, static_cast<std::int32_t>(prmRecord.itsText.size()), prmRecord.itsText);
}
