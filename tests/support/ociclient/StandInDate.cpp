/*
 * Converts dates between texts in an Oracle date format, Oracle's 7-byte DATE and the text kept in
 * SQLite. Parse and Format walk the format with the same ElementAt lookup and reach the date's
 * field through FieldOf, so a new element needs a table entry, a field and, where it is not plain
 * digits, a branch in both walks. The readers end with IsValid and give nullopt for a date that
 * does not exist. The writers check nothing and count on a date that is already valid.
 */
#include "StandInDate.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

// Indexed by the month less one. Names must stay three letters long, since ReadMonthName compares
// and skips exactly three characters.
constexpr const char* theMonthNames[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

enum class Element { Year4, Year2, Month, MonthName, Day, Hour24, Minute, Second, Literal };

struct FormatElement {
    // Its length is also how far a walk over the format moves on after the element.
    const char* itsNameP;
    Element itsElement;
    // The most digits Parse reads, and the width Format pads a plain number to; month names do not
    // use it.
    int itsDigits;
};

// Longer names first, so that HH24 is not read as HH followed by "24".
constexpr FormatElement theElements[] = {
    {"YYYY", Element::Year4, 4}, {"HH24", Element::Hour24, 2}, {"MON", Element::MonthName, 3},
    {"YY", Element::Year2, 2},   {"RR", Element::Year2, 2},    {"MM", Element::Month, 2},
    {"DD", Element::Day, 2},     {"MI", Element::Minute, 2},   {"SS", Element::Second, 2},
};

// The format element at prmFormat[prmPos], or a literal character.
FormatElement ElementAt(const std::string& prmFormat, std::size_t prmPos)
{
    for (const FormatElement& theElement : theElements) {
        // Case is ignored, so "mon" and "MON" are one element. Near the end of the format the
        // comparison meets the terminating null, so a partial element such as a last "Y" is a
        // literal.
        if (strncasecmp(prmFormat.c_str() + prmPos, theElement.itsNameP, std::strlen(theElement.itsNameP)) == 0)
            return theElement;
    }
    // The empty name has length 0, so callers must handle a literal first and step one character
    // on themselves; adding the name's length would leave the walk in place.
    return {"", Element::Literal, 0};
}

// YYYY and YY share the year, MM and MON the month, so in a format with both the later one wins. A
// literal has no field and gives nullptr, which callers rule out before they dereference.
int* FieldOf(StandInDate& prmDate, Element prmElement)
{
    switch (prmElement) {
    case Element::Year4:
    case Element::Year2:
        return &prmDate.itsYear;
    case Element::Month:
    case Element::MonthName:
        return &prmDate.itsMonth;
    case Element::Day:
        return &prmDate.itsDay;
    case Element::Hour24:
        return &prmDate.itsHour;
    case Element::Minute:
        return &prmDate.itsMinute;
    case Element::Second:
        return &prmDate.itsSecond;
    case Element::Literal:
        break;
    }
    return nullptr;
}

// Reads 1 to prmDigits digits.
bool ReadNumber(const std::string& prmText, std::size_t& prmPos, int prmDigits, int& prmValue)
{
    int theCount = 0;
    prmValue = 0;
    // Stopping at prmDigits separates fields that have nothing between them: under YYYYMMDD,
    // 20240305 is read as 2024, 03 and 05.
    while (theCount < prmDigits && prmPos < prmText.size() && std::isdigit(static_cast<unsigned char>(prmText[prmPos]))) {
        prmValue = prmValue * 10 + (prmText[prmPos++] - '0');
        ++theCount;
    }
    return theCount > 0;
}

bool ReadMonthName(const std::string& prmText, std::size_t& prmPos, int& prmValue)
{
    // prmPos and prmValue change only on a match; a text that ends early matches no name.
    for (int theMonth = 0; theMonth < 12; ++theMonth) {
        if (strncasecmp(prmText.c_str() + prmPos, theMonthNames[theMonth], 3) == 0) {
            prmPos += 3;
            prmValue = theMonth + 1;
            return true;
        }
    }
    return false;
}

bool IsLeapYear(int prmYear) { return (prmYear % 4 == 0 && prmYear % 100 != 0) || prmYear % 400 == 0; }

// prmMonth must be 1 to 12, as it indexes the table.
int DaysInMonth(int prmYear, int prmMonth)
{
    constexpr int theDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return prmMonth == 2 && IsLeapYear(prmYear) ? 29 : theDays[prmMonth - 1];
}

} // namespace

bool StandInDate::IsValid() const
{
    // The month is tested before DaysInMonth uses it as an index; a month of 13 ends the chain
    // there.
    return itsYear >= 1 && itsYear <= 9999 && itsMonth >= 1 && itsMonth <= 12 && itsDay >= 1 &&
           itsDay <= DaysInMonth(itsYear, itsMonth) && itsHour >= 0 && itsHour <= 23 && itsMinute >= 0 &&
           itsMinute <= 59 && itsSecond >= 0 && itsSecond <= 59;
}

std::optional<StandInDate> StandInDate::Parse(const std::string& prmText, const std::string& prmFormat)
{
    // Elements that the format leaves out keep these values: without a year element the year is 1,
    // without time elements it is midnight.
    StandInDate theDate{1, 1, 1, 0, 0, 0};
    std::size_t theTextPos = 0;
    for (std::size_t theFormatPos = 0; theFormatPos < prmFormat.size();) {
        const FormatElement theElement = ElementAt(prmFormat, theFormatPos);
        if (theElement.itsElement == Element::Literal) {
            if (theTextPos >= prmText.size() || prmText[theTextPos] != prmFormat[theFormatPos])
                return std::nullopt;
            ++theTextPos;
            ++theFormatPos;
            continue;
        }
        int theValue = 0;
        const bool theRead = theElement.itsElement == Element::MonthName
                                 ? ReadMonthName(prmText, theTextPos, theValue)
                                 : ReadNumber(prmText, theTextPos, theElement.itsDigits, theValue);
        if (!theRead)
            return std::nullopt;
        // YY and RR share one fixed split: 49 becomes 2049 and 50 becomes 1950.
        if (theElement.itsElement == Element::Year2)
            theValue += theValue < 50 ? 2000 : 1900;
        *FieldOf(theDate, theElement.itsElement) = theValue;
        theFormatPos += std::strlen(theElement.itsNameP);
    }
    // Text left over is a mismatch: 05-MAR-2024 fails under DD-MON-RR, because RR takes only the
    // "20" and "24" remains.
    if (theTextPos != prmText.size() || !theDate.IsValid())
        return std::nullopt;
    return theDate;
}

std::optional<StandInDate> StandInDate::FromStored(const std::string& prmText)
{
    StandInDate theDate;
    int theLength = 0;
    const int theFields = std::sscanf(prmText.c_str(), "%4d-%2d-%2d%n", &theDate.itsYear, &theDate.itsMonth,
                                      &theDate.itsDay, &theLength);
    // The %n count must be 10, which refuses shortened parts: 2024-3-5 fills all three fields but
    // takes only 8 characters.
    if (theFields != 3 || theLength != 10)
        return std::nullopt;
    if (prmText.size() > 10) {
        const char theSeparator = prmText[10];
        // After a separator, hours and minutes are required. Seconds may be missing and stay 0,
        // and what follows them is ignored.
        if ((theSeparator != ' ' && theSeparator != 'T') ||
            std::sscanf(prmText.c_str() + 11, "%2d:%2d:%2d", &theDate.itsHour, &theDate.itsMinute,
                        &theDate.itsSecond) < 2)
            return std::nullopt;
    }
    return theDate.IsValid() ? std::optional<StandInDate>(theDate) : std::nullopt;
}

std::optional<StandInDate> StandInDate::FromOracle(const unsigned char* prmBytesP)
{
    // Century and year carry an offset of 100, the time parts an offset of 1: the bytes 120, 124,
    // 3, 5, 15, 31, 1 are 2024-03-05 14:30:00.
    const StandInDate theDate{(prmBytesP[0] - 100) * 100 + prmBytesP[1] - 100,
                              prmBytesP[2],
                              prmBytesP[3],
                              prmBytesP[4] - 1,
                              prmBytesP[5] - 1,
                              prmBytesP[6] - 1};
    return theDate.IsValid() ? std::optional<StandInDate>(theDate) : std::nullopt;
}

// The caller provides room for 7 bytes. With a valid date each value fits its byte; year 9999
// gives 199 and 199.
void StandInDate::ToOracle(unsigned char* prmBytesP) const
{
    prmBytesP[0] = static_cast<unsigned char>(itsYear / 100 + 100);
    prmBytesP[1] = static_cast<unsigned char>(itsYear % 100 + 100);
    prmBytesP[2] = static_cast<unsigned char>(itsMonth);
    prmBytesP[3] = static_cast<unsigned char>(itsDay);
    prmBytesP[4] = static_cast<unsigned char>(itsHour + 1);
    prmBytesP[5] = static_cast<unsigned char>(itsMinute + 1);
    prmBytesP[6] = static_cast<unsigned char>(itsSecond + 1);
}

std::string StandInDate::Format(const std::string& prmFormat) const
{
    // FieldOf hands out a pointer that could change the date, so this const method reads from a
    // copy.
    StandInDate theFields = *this;
    std::string theText;
    for (std::size_t thePos = 0; thePos < prmFormat.size();) {
        const FormatElement theElement = ElementAt(prmFormat, thePos);
        if (theElement.itsElement == Element::Literal) {
            theText += prmFormat[thePos++];
            continue;
        }
        const int theValue = *FieldOf(theFields, theElement.itsElement);
        char theNumber[16];
        // A month name needs itsMonth from 1 to 12. A two-digit year keeps the last two digits,
        // 2024 giving 24, and other numbers are padded with zeros, so day 5 is 05.
        if (theElement.itsElement == Element::MonthName)
            std::snprintf(theNumber, sizeof theNumber, "%s", theMonthNames[theValue - 1]);
        else if (theElement.itsElement == Element::Year2)
            std::snprintf(theNumber, sizeof theNumber, "%02d", theValue % 100);
        else
            std::snprintf(theNumber, sizeof theNumber, "%0*d", theElement.itsDigits, theValue);
        theText += theNumber;
        thePos += std::strlen(theElement.itsNameP);
    }
    return theText;
}

// Fixed widths from the year down to the second make these texts compare in time order, and
// FromStored reads them back.
std::string StandInDate::Stored() const { return Format("YYYY-MM-DD HH24:MI:SS"); }
