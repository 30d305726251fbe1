// The steps of a parent's delete as its children's column rows declare them:
// their order decides which refusal a user sees and in which order the
// children go, so a converted class's steps stand in a table of cases as its
// hand-written delete ran them. Each subsystem instantiates the suite in a
// file of its own beside this one.
#ifndef DECLAREDDELETETEST_H
#define DECLAREDDELETETEST_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A parent type, and one line a step: the columns that select the children,
// then what the step does ("internal", "external", "or refuse", "refuse N").
struct ParentSteps {
    const char* itsParentP;
    std::vector<std::string> itsSteps;
};

class DeclaredDeleteTest : public testing::TestWithParam<ParentSteps> {};

std::string ParentName(const testing::TestParamInfo<ParentSteps>& prmInfo);

#endif
