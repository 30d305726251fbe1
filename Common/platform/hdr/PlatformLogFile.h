// An unbuffered output file for logs: every character reaches the file at
// once. The file is never opened through a symbolic link.
#ifndef PLATFORMLOGFILE_H
#define PLATFORMLOGFILE_H

#include <streambuf>

class PlatformLogFileBuf : public std::streambuf {
public:
    PlatformLogFileBuf() = default;
    ~PlatformLogFileBuf() override;
    PlatformLogFileBuf(const PlatformLogFileBuf&) = delete;
    PlatformLogFileBuf& operator=(const PlatformLogFileBuf&) = delete;

    // Creates the file when missing; appends or truncates. False when it cannot be opened.
    bool Open(const char* prmPathP, bool prmAppend);
    void Close();
    bool IsOpen() const { return itsFd >= 0; }

protected:
    int_type overflow(int_type prmCh) override;
    std::streamsize xsputn(const char* prmTextP, std::streamsize prmCount) override;

private:
    int itsFd = -1;
};

#endif
