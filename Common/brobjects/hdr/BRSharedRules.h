// Small rules that several business classes share: blank and provisional
// codes, the log text of a coded object, quantity rounding by the plant's
// setting, the description of a numbered type, overlapping date ranges, the
// values of a yes-or-no field and the removal of a picture.
#ifndef BRSHAREDRULES_H
#define BRSHAREDRULES_H

#include "MCOREdouble.h"
#include "MCOREstring.h"
#include "SQLNullableLong.h"

// The rounding modes of system parameter 37.
constexpr int NO_ROUND = 0;
constexpr int ROUND_UPPER = 1;
constexpr int ROUND_NEAREST = 2;
constexpr int ROUND_LOWER = 3;

// The code a new object carries until its ID is known and its code generated.
constexpr char AUTO_CODE_TMP[] = "__AUTO_CODE_TMP__";

// A yes-or-no field holds 0 or 1.
constexpr bool IsFlag(int prmValue)
{
    return prmValue == 0 || prmValue == 1;
}

// Empty or only blanks; a tab is content.
bool IsBlank(const char* prmTextP);
bool IsAutoCodeTmp(const char* prmTextP);
// Rounded to a whole number as system parameter 37 says; a quantity within the
// tolerance of a whole number is that number.
MCDouble RoundQty(const MCDouble& prmQty);
// The description of the type number in the code table, in the message
// library's language; empty when there is none.
MCString GetTypeDescription(const char* prmCodeTableP, int prmTypeNumber);
// The object-log text of a coded object: the code, then " | " and the
// description when there is one.
MCString CodeWithDescription(const char* prmCodeP, const char* prmDescriptionP);
// A first range without end (0) overlaps every second range that does not end before it.
bool DatesOverlap(const long& prmFrom1, const long& prmTo1, const long& prmFrom2, const long& prmTo2);
// Deletes the picture's M_PICTURE row on the default connection; a database
// error is shown, not raised.
void DeletePicture(const SQLNullableLong& prmPictureID);

#endif
