// The names of the framework's test business types, for the tests that must
// find them without naming their classes.
#ifndef TESTTYPENAMES_H
#define TESTTYPENAMES_H

#include <array>

inline constexpr std::array<const char*, 3> kTestTypeNames = {"TestParent", "TestChild", "TestGrandchild"};

#endif
