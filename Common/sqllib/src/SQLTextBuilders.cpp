/*
 * Appends values to SQL text in the form SQL reads, and takes comma-separated lists apart. The
 * append functions change the text they are given and return that same text, so calls can be
 * nested, as the list functions do with the separator.
 */
#include "SQLTextBuilders.h"

#include "MCOREdebug.h"

#include <string>

MCString& SQLAppendText(MCString& prmText, const char* prmSQLP)
{
    prmText.Append(prmSQLP);
    return prmText;
}

MCString& SQLAppendString(MCString& prmText, const MCString& prmSQL)
{
    prmText.Append(prmSQL);
    return prmText;
}

MCString& SQLAppendInt(MCString& prmText, const int& prmValue)
{
    prmText.Append(std::to_string(prmValue).c_str());
    return prmText;
}

// A long is 32 bits here, so it is written as an int.
MCString& SQLAppendLong(MCString& prmText, const std::int32_t& prmValue)
{
    return SQLAppendInt(prmText, prmValue);
}

MCString& SQLAppendDouble(MCString& prmText, const double& prmValue)
{
    prmText.Append(SQLFormatDouble(prmValue));
    return prmText;
}

MCString& SQLAppendDate(MCString& prmText, const SQLDateTime& prmDate)
{
    prmText.Append(prmDate.GetLiteral());
    return prmText;
}

MCString& SQLAppendNullableLong(MCString& prmText, const SQLNullableLong& prmValue)
{
    // NULL brings its own leading blank, while a number is written without one.
    if (prmValue.IsNull())
        prmText.Append(" NULL");
    else
        SQLAppendLong(prmText, prmValue.Value());
    return prmText;
}

// A quote inside the value is doubled so that it does not end the literal: O'Neil becomes
// 'O''Neil'.
MCString& SQLAppendQuotedString(MCString& prmText, const MCString& prmValue)
{
    prmText.Append('\'');
    for (const char* theCharP = prmValue.CStr(); *theCharP != '\0'; ++theCharP) {
        if (*theCharP == '\'')
            prmText.Append('\'');
        prmText.Append(*theCharP);
    }
    prmText.Append('\'');
    return prmText;
}

// The same doubling for names in double quotes: a"b becomes "a""b".
MCString SQLQuotedIdentifier(const MCString& prmName)
{
    MCString theQuoted = "\"";
    for (const char* theCharP = prmName.CStr(); *theCharP != '\0'; ++theCharP) {
        if (*theCharP == '"')
            theQuoted += '"';
        theQuoted += *theCharP;
    }
    return theQuoted + "\"";
}

MCString& SQLAppendListSeparator(MCString& prmText)
{
    // An empty text gets no comma, so the first item starts the list.
    if (prmText.Len() != 0)
        prmText.Append(',');
    return prmText;
}

MCString& SQLAppendListItem(MCString& prmText, const MCString& prmItem)
{
    return SQLAppendString(SQLAppendListSeparator(prmText), prmItem);
}

MCString& SQLAppendListItemText(MCString& prmText, const char* prmItemP)
{
    return SQLAppendText(SQLAppendListSeparator(prmText), prmItemP);
}

// Positions start at 1 and count the commas before the item: in "A,B,C" the item C is found at
// index 4, after the commas at 1 and 3, which gives 3. An absent item gives 0 where the assertion
// lets the code go on.
int SQLListPosition(const MCString& prmItem, const MCString& prmList)
{
    const std::uint32_t theFound = prmList.Find(prmItem);
    MCASSERT(theFound != MCNPOS);
    if (theFound == MCNPOS)
        return 0;
    int thePosition = 1;
    for (std::uint32_t theComma = prmList.Find(','); theComma < theFound; theComma = prmList.Find(',', theComma + 1))
        ++thePosition;
    return thePosition;
}

// Drops leading blanks and commas, then copies the first item but leaves it in the list: " ,A,B"
// becomes "A,B" with item "A". The caller has to remove the item before asking for the next; false
// means that no item is left.
bool SQLFirstListItem(MCString& prmList, MCString& prmItem)
{
    prmList.TrimLeft(" ,");
    prmItem = prmList.SubString(0, prmList.Find(','));
    return prmItem.Len() != 0;
}
