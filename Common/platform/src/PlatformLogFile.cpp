/*
 * A stream buffer over a file descriptor. It sets up no put area, so the stream hands its
 * characters to overflow or xsputn, which write them directly.
 */
#include "PlatformLogFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

PlatformLogFileBuf::~PlatformLogFileBuf()
{
    Close();
}

bool PlatformLogFileBuf::Open(const char* prmPathP, bool prmAppend)
{
    Close();
    // O_NOFOLLOW makes the open fail when the last path component is a symbolic link.
    const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | (prmAppend ? O_APPEND : O_TRUNC);
    itsFd = open(prmPathP, flags, 0644);
    return IsOpen();
}

void PlatformLogFileBuf::Close()
{
    if (IsOpen())
        close(itsFd);
    itsFd = -1;
}

std::streamsize PlatformLogFileBuf::xsputn(const char* prmTextP, std::streamsize prmCount)
{
    std::streamsize written = 0;
    // write may take only a part, so the rest is tried again; a failure other than EINTR leaves a
    // short count.
    while (IsOpen() && written < prmCount) {
        const ssize_t result = write(itsFd, prmTextP + written, static_cast<size_t>(prmCount - written));
        if (result < 0 && errno == EINTR)
            continue;
        if (result <= 0)
            break;
        written += result;
    }
    return written;
}

PlatformLogFileBuf::int_type PlatformLogFileBuf::overflow(int_type prmCh)
{
    if (traits_type::eq_int_type(prmCh, traits_type::eof()))
        return traits_type::not_eof(prmCh);
    const char ch = traits_type::to_char_type(prmCh);
    return xsputn(&ch, 1) == 1 ? prmCh : traits_type::eof();
}
