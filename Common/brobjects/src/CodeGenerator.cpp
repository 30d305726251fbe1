/*
 * Builds codes by trying candidates on the object's own validation until one is free, either
 * counting up a number behind a prefix or adding a suffix to a base text. A refusal for any reason
 * other than a taken code leaves as an exception and ends the search.
 */
#include "CodeGenerator.h"

#include "BRDBBaseObj.h"
#include "MCOREdebug.h"
#include "SQLSysParam.h"

#include <vector>

bool CodeGenerator::IsFree(BRDBBaseObj& prmObject, const char* prmCodeColumnP, MCString& prmCandidate)
{
    // Validation gets a writable copy, terminator included, and the accepted text is copied back
    // from it.
    std::vector<char> theCode(prmCandidate.CStr(), prmCandidate.CStr() + prmCandidate.Len() + 1);
    // A candidate refused for what it holds would be refused with every
    // counter alike: that refusal reaches the caller. Only a taken code makes
    // the next candidate worth trying.
    prmObject.ValidateCode(prmCodeColumnP, theCode.data(), false, false);
    try {
        prmObject.ValidateCode(prmCodeColumnP, theCode.data(), true, false);
    } catch (const BRErrObj&) {
        return false;
    }
    prmCandidate = theCode.data();
    return true;
}

MCString CodeGenerator::GenerateCode(BRDBBaseObj& prmObject, const char* prmCodeColumnP, const char* prmPrefixP,
                                     const SQLNullableLong& prmCounter)
{
    MCTRACE("CodeGenerator::GenerateCode");
    long theCounter = prmCounter.Value();
    for (;; ++theCounter) {
        // Prefix MO, width 5 and counter 41 give MO00041, then MO00042 if that is taken.
        MCString theCandidate = MCFormatString("%s%0*ld", prmPrefixP != nullptr ? prmPrefixP : "",
                                               GetSysParamInt(SysParamNumber("MOD_CodeWidth")), theCounter);
        if (IsFree(prmObject, prmCodeColumnP, theCandidate))
            return theCandidate;
    }
}

MCString CodeGenerator::GenerateCode(BRDBBaseObj& prmObject, const char* prmCodeColumnP, const char* prmBaseP)
{
    MCTRACE("CodeGenerator::GenerateCode");
    const char* theBaseP = prmBaseP != nullptr ? prmBaseP : "";
    MCString theCandidate = MCFormatString("%s", theBaseP);
    // The bare base comes first: ABC, then ABC-1, ABC-2.
    for (int theSuffix = 1; !IsFree(prmObject, prmCodeColumnP, theCandidate); ++theSuffix)
        theCandidate = MCFormatString("%s-%d", theBaseP, theSuffix);
    return theCandidate;
}
