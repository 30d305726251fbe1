// The argument kinds that a printf text takes: 's' a text, 'd' an int, 'u' an
// unsigned int, 'l' a long, 'f' a double.
#ifndef PRINTFKINDS_H
#define PRINTFKINDS_H

#include <optional>
#include <string>
#include <string_view>

struct PrintfKinds {
    // The kinds of the text's conversions in order; empty when the text has
    // none. Unset when a conversion has no kind, with the reason in itsProblem.
    std::optional<std::string> itsKinds;
    std::string itsProblem;
};

PrintfKinds ScanPrintfKinds(std::string_view prmText);

#endif
