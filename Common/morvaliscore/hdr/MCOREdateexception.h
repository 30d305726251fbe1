// A text that does not fit its date pattern.
#ifndef MCOREDATEEXCEPTION_H
#define MCOREDATEEXCEPTION_H

#include "MCOREdatetime.h"
#include "MCOREexception.h"

class MCDateException : public MCException {
public:
    // The date starts at 0; the message is the exception's text.
    explicit MCDateException(const char* prmMessageP);

    const MCDateTime& Date() const { return itsDate; }

private:
    MCDateTime itsDate;
};

#endif
