/*
 * Builds one text from a list, putting the separator before every item except the first.
 */
#include "BRJoinedText.h"

MCString BRJoinedText(const std::vector<MCString>& prmItems, char prmSeparator)
{
    MCString theText;
    for (std::size_t theIndex = 0; theIndex < prmItems.size(); ++theIndex) {
        if (theIndex > 0)
            theText += prmSeparator;
        theText += prmItems[theIndex];
    }
    return theText;
}
