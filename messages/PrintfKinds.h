// The argument kinds that a printf text takes: 's' a text, 'd' an int, 'u' an
// unsigned int, 'l' a long, 'f' a double.
#ifndef PRINTFKINDS_H
#define PRINTFKINDS_H

#include "MCOREformat.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One conversion of the text, "%%" included (its kind '\0').
struct PrintfConversion {
    std::size_t itsOffset;
    std::size_t itsLength;
    MCConversion itsConversion;
    char itsKind;
};

struct PrintfKinds {
    // The kinds of the text's conversions in order; empty when the text has
    // none. Unset when a conversion has no kind, with the reason in itsProblem.
    std::optional<std::string> itsKinds;
    std::string itsProblem;
    std::vector<PrintfConversion> itsConversions;
};

PrintfKinds ScanPrintfKinds(std::string_view prmText);

#endif
