// A temporary folder, removed with the object, into which tests write message
// files and INI files for the message library.
#ifndef TESTMESSAGEFILES_H
#define TESTMESSAGEFILES_H

#include <cstdint>
#include <string>
#include <vector>

struct TestMessageRecord {
    std::int32_t itsNumber;
    std::string itsText;
};

class TestMessageFiles {
public:
    TestMessageFiles();
    ~TestMessageFiles();
    TestMessageFiles(const TestMessageFiles&) = delete;
    TestMessageFiles& operator=(const TestMessageFiles&) = delete;

    const std::string& Folder() const { return itsFolder; }
    std::string Path(const std::string& prmName) const { return itsFolder + "/" + prmName; }

    // Writes the bytes as they are and returns the file's path.
    std::string WriteFile(const std::string& prmName, const std::string& prmBytes) const;
    // A message file: the header, then the records in order.
    std::string WriteMessageFile(const std::string& prmName, const std::vector<TestMessageRecord>& prmRecords) const;

    // One record whose length field may differ from its text (damaged files).
    static std::string RecordBytes(std::int32_t prmNumber, std::int32_t prmLength, const std::string& prmText);
    static std::string RecordBytes(const TestMessageRecord& prmRecord);
    static std::string HeaderBytes() { return std::string(4, '\xFF'); }

private:
    std::string itsFolder;
};

#endif
