// The library's own error text: why the last exported call without an object
// to hold its failure failed (a connect, a parameter, a count). Every writer
// replaces the whole text; reading it through handle 0 hands out a copy and
// empties it.
#ifndef BRAPIERRORTEXT_H
#define BRAPIERRORTEXT_H

#include "MCOREstring.h"

class MessageLib;

class BRAPIErrorText {
public:
    static void Set(const MCString& prmText);
    // The message's text used as a format with the arguments.
    static void SetFormatted(int prmMessageNumber, ...);
    static const MCString& Get();
    // The text copied into the result text, then emptied; never null.
    static const char* Take();
    // The process-wide message library, started in English when none runs;
    // null when it cannot start (MessageLib::LastStartError says why).
    static MessageLib* Messages();
};

#endif
