// The type lists that clients see: the shipped library lists every business
// type that a class header in Common/brobjects/classes declares and none of the
// test types; the test build adds the test types. A registration dropped from
// the source or by the linker fails.
#include "SystemTypeNames.h"
#include "TestTypeNames.h"
#include "orvane.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

namespace {
bool ListsType(const std::string& prmList, const std::string& prmName)
{
    return ("\t" + prmList + "\t").find("\t" + prmName + "\t") != std::string::npos;
}

TEST(RegisteredTypes, TheTestBuildListsEveryTestType)
{
    const std::string theList = BRGetObjectsName();
    for (const char* theNameP : kTestTypeNames)
        EXPECT_TRUE(ListsType(theList, theNameP)) << theNameP << " missing from " << theList;
    EXPECT_EQ(BRGetObjectsName(), BRGetObjectsName()) << "the list is built once";
    EXPECT_NE(theList.back(), '\t');
}

TEST(RegisteredTypes, TheTestBuildListsEverySystemType)
{
    const std::string theList = BRGetObjectsName();
    for (const char* theNameP : kSystemTypeNames)
        EXPECT_TRUE(ListsType(theList, theNameP)) << theNameP << " missing from " << theList;
}

TEST(RegisteredTypes, TheShippedLibraryListsNoTestType)
{
    void* theLibraryP = ::dlopen(ORVANE_SHIPPED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(theLibraryP, nullptr) << ::dlerror();
    using ListFunction = const char* (*)();
    const auto theListP = reinterpret_cast<ListFunction>(::dlsym(theLibraryP, "BRGetObjectsName"));
    ASSERT_NE(theListP, nullptr);
    const std::string theList = theListP();
    for (const char* theNameP : kTestTypeNames)
        EXPECT_FALSE(ListsType(theList, theNameP)) << theNameP << " listed by the shipped library";
    for (const char* theNameP : kSystemTypeNames)
        EXPECT_TRUE(ListsType(theList, theNameP)) << theNameP << " missing from " << theList;
    ::dlclose(theLibraryP);
}
} // namespace
