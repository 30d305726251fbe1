/*
 * Turns a message number and its variable arguments into text through a DBMessage local to the
 * call.
 */
#include "DBMessage.h"
#include "SQLException.h"

#include <cstdarg>

MCString SQLMessageText(int prmNumber, ...)
{
    va_list theArguments;
    va_start(theArguments, prmNumber);
    DBMessage theMessage;
    const MCString theText(theMessage.FormatV(prmNumber, theArguments));
    va_end(theArguments);
    return theText;
}
