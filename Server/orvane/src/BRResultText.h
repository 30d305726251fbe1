// A text that an export hands out: a copy of the export's own, valid until its
// next call whatever the client calls meanwhile (the error object the text
// came from may be replaced or released, the warnings emptied, another export
// asked for its text).
#ifndef BRRESULTTEXT_H
#define BRRESULTTEXT_H

#include "MCOREstring.h"

class BRResultText {
public:
    // The copy of the text; null for a null text, which leaves the copy of the
    // call before as it was.
    const char* HandOut(const char* prmTextP);

private:
    MCString itsText;
};

#endif
