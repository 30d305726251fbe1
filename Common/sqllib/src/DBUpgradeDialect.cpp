/*
 * Rewrites the type names in a statement's text into those of one database.
 */
#include "DBUpgradeDialect.h"

#include <string>

MCString DBWithTypeNames(const MCString& prmText, std::span<const DBTypeName> prmTypeNames)
{
    std::string theText(prmText.CStr());
    for (const DBTypeName& theName : prmTypeNames) {
        const std::string theFrom(theName.itsWrittenP);
        const std::string theTo(theName.itsOwnP);
        // The search resumes behind the inserted name, so a replacement that contains the written
        // name is not replaced again.
        for (std::string::size_type thePosition = theText.find(theFrom); thePosition != std::string::npos;
             thePosition = theText.find(theFrom, thePosition + theTo.size()))
            theText.replace(thePosition, theFrom.size(), theTo);
    }
    return theText.c_str();
}
