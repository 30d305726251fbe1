/*
 * Checks a name against the library's tab-separated list of object types.
 */
#include "ObjectTypeNames.h"

#include "TextOperations.h"
#include "orvane.h"

#include <vector>

namespace {

const std::vector<MCString>& ObjectTypeNames()
{
    static std::vector<MCString> theNames;
    // A null answer leaves the list empty, so the next call asks again.
    if (theNames.empty()) {
        const char* namesP = BRGetObjectsName();
        if (namesP != nullptr)
            SplitArguments(theNames, namesP, '\t');
    }
    return theNames;
}

}

bool IsValidObjectName(const MCString& prmName)
{
    return IsInList(ObjectTypeNames(), prmName);
}
