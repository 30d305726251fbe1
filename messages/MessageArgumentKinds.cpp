/*
 * Looks up the argument kinds of a message number by binary search in a table fixed at compile
 * time.
 */
#include "MessageArgumentKinds.h"

#include <algorithm>
#include <iterator>

namespace {

struct DeclaredKinds {
    int itsNumber;
    std::string_view itsKinds;
};

constexpr bool ByNumber(const DeclaredKinds& prmLeft, const DeclaredKinds& prmRight)
{
    return prmLeft.itsNumber < prmRight.itsNumber;
}

// Written by msgcompile from the message source, one entry a number.
constexpr DeclaredKinds kDeclared[] = {
#include "MessageArgumentKinds.inc"
};
static_assert(std::is_sorted(std::begin(kDeclared), std::end(kDeclared), ByNumber));

} // namespace

std::string_view MessageArgumentKinds(int prmNumber)
{
    // The search gives the first entry not below prmNumber: with 3 and 7 declared, 5 lands on 7,
    // hence the second comparison.
    const auto found = std::lower_bound(std::begin(kDeclared), std::end(kDeclared), DeclaredKinds{prmNumber, {}}, ByNumber);
    return found != std::end(kDeclared) && found->itsNumber == prmNumber ? found->itsKinds : std::string_view();
}
