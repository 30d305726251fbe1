// The library's own error text: why the last exported call without an object
// to hold its failure failed (a connect, a parameter, a count). Every writer
// replaces the whole text; reading it through handle 0 takes it and empties it.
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
    // The text, which is emptied.
    static MCString Take();
    // The process-wide message library, started in English when none runs;
    // null when it cannot start (MessageLib::LastStartError says why).
    static MessageLib* Messages();
};

#endif
