// The library's own error text: why the last exported call without an object
// to hold its failure failed (a connect, a parameter, a count). Every writer
// replaces the whole text; reading it through handle 0 hands out a copy and
// empties it.
#ifndef BRAPIERRORTEXT_H
#define BRAPIERRORTEXT_H

#include "MCOREstring.h"

class BRAPIErrorText {
public:
    static void Set(const MCString& prmText);
    // The raw text of the message number, nothing formatted into it.
    static void SetErrorMsg(int prmMessageNumber);
    // The message's text used as a format with the arguments.
    static void SetFormatted(int prmMessageNumber, ...);
    static const MCString& Get();
    // The text copied into the result text, then emptied; never null.
    static const char* Take();
};

#endif
