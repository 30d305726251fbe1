// The import tool's own failure: one message text. Statement parsers throw it
// for a line they refuse; the data run and main catch it.
#ifndef QUILLONEXCEPTION_H
#define QUILLONEXCEPTION_H

#include "MCOREstring.h"

class QuillonException {
public:
    explicit QuillonException(MCString prmMessage) : itsMessage(std::move(prmMessage)) {}
    MCString GetMessage() const { return itsMessage; }

private:
    MCString itsMessage;
};

#endif
