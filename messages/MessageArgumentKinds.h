// The argument kinds that the system passes with each message number, as the
// message source declares them ('s' a text, 'd' an int, 'u' an unsigned int,
// 'l' a long, 'f' a double), built into the library from that source. A
// message file read at run time may be stale or damaged: its texts are checked
// against these before any is used as a format.
#ifndef MESSAGEARGUMENTKINDS_H
#define MESSAGEARGUMENTKINDS_H

#include <string_view>

// The kinds in order; "" for a number passed without arguments or not declared.
std::string_view MessageArgumentKinds(int prmNumber);

#endif
