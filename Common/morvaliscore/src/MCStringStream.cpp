/*
 * Collects what is written to an output stream in an MCString, one character at a time.
 */
#include "MCOREstring.h"

// The buffer is attached once it is constructed.
MCStringStream::MCStringStream() : std::ostream(nullptr)
{
    rdbuf(&itsBuffer);
}

MCStringStreamBuf::int_type MCStringStreamBuf::overflow(int_type prmCh)
{
    // An eof adds no text, and returning eof itself would signal failure to the stream.
    if (traits_type::eq_int_type(prmCh, traits_type::eof()))
        return traits_type::not_eof(prmCh);
    itsText.Append(traits_type::to_char_type(prmCh));
    return prmCh;
}

std::streamsize MCStringStreamBuf::xsputn(const char* prmTextP, std::streamsize prmCount)
{
    for (std::streamsize i = 0; i < prmCount; ++i)
        itsText.Append(prmTextP[i]);
    return prmCount;
}
