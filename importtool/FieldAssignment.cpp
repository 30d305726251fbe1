/*
 * Turns the text of a statement's value into the type of a library field and sets the field.
 * AssignFieldValue is the entry: SetField picks the reader and the set call by field type, and the
 * readers for numbers and text turn NULL into a fixed value. A number that can't be read and a set
 * call that fails both end in a QuillonException built on CantAssign, so the caller has no result
 * to check. ParseDuration offers the duration reader on its own.
 */
#include "LeadingNumber.h"
#include "QuillonException.h"
#include "StatementExecution.h"
#include "StatementSteps.h"
#include "TextOperations.h"
#include "orvane.h"

#include <cstdint>
#include <string>

namespace {

// Compared with the quotes still on, so NULL and null are the null value, while "NULL" in quotes
// is ordinary text.
bool IsNull(const MCString& prmValue)
{
    return CompareNoCase(prmValue, "NULL");
}

MCString CantAssign(const MCString& prmFieldName, const MCString& prmValue)
{
    return MCString("Can't assign the field<") + prmFieldName + "> to value <" + prmValue + ">";
}

// A value with text but no number, or a number the field cannot hold, is
// refused rather than stored as 0 or wrapped.
template <typename T>
T NumberOrFail(const LeadingNumber<T>& prmNumber, const MCString& prmFieldName, const MCString& prmValue)
{
    // For a field Size and the value abc the message reads: Can't assign the field<Size> to value
    // <abc>: the value is not a number.
    if (prmNumber.itsKind == LeadingNumberKind::NO_NUMBER)
        throw QuillonException(CantAssign(prmFieldName, prmValue) + ": the value is not a number");
    if (prmNumber.itsKind == LeadingNumberKind::OUT_OF_RANGE)
        throw QuillonException(CantAssign(prmFieldName, prmValue) + ": the number is out of range");
    if (prmNumber.itsKind == LeadingNumberKind::NOT_WHOLE)
        throw QuillonException(CantAssign(prmFieldName, prmValue) + ": the number is not whole");
    if (prmNumber.itsKind == LeadingNumberKind::HEXADECIMAL)
        throw QuillonException(CantAssign(prmFieldName, prmValue) + ": hexadecimal numbers are not read");
    return prmNumber.itsValue;
}

// The seconds that the library reads in a duration text, else the text's leading integer.
LeadingNumber<std::int32_t> ReadDuration(const MCString& prmText)
{
    // The library call takes a writable buffer, so it gets a copy and the caller's text stays as
    // it is.
    std::string text = StripQuotes(prmText).CStr();
    std::int32_t seconds = 0;
    if (BRStringToDuration(text.data(), &seconds) == BR_OK)
        return {LeadingNumberKind::NUMBER, seconds};
    return ReadLeadingInteger(prmText);
}

// NULL becomes -1 in a whole-number field, where RealOf gives 0.0 and TextOf an empty text.
std::int32_t IntegerOf(const MCString& prmFieldName, const MCString& prmValue, bool prmDuration)
{
    if (IsNull(prmValue))
        return -1;
    return NumberOrFail(prmDuration ? ReadDuration(prmValue) : ReadLeadingInteger(prmValue), prmFieldName, prmValue);
}

double RealOf(const MCString& prmFieldName, const MCString& prmValue)
{
    if (IsNull(prmValue))
        return 0.0;
    return NumberOrFail(ReadLeadingDecimal(prmValue), prmFieldName, prmValue);
}

MCString TextOf(const MCString& prmValue)
{
    return IsNull(prmValue) ? MCString("") : StripQuotes(prmValue);
}

// The flag belongs to the object type, so the type's name is fetched first. Without a name the
// field counts as no duration, and its value is read as a plain integer.
bool IsDuration(int prmHandle, const MCString& prmFieldName)
{
    const char* objectNameP = BRGetObjectName(prmHandle);
    return objectNameP != nullptr && (BRGetFieldFlagsMask(objectNameP, prmFieldName) & BR_FIELD_DURATION) != 0;
}

// The set call of the field's type; BR_NOTHING_DONE for a type that is not assigned.
int SetField(int prmHandle, const MCString& prmFieldName, int prmFieldType, const MCString& prmValue)
{
    switch (prmFieldType) {
    case BR_APITYPE_TEXT:
        return BRSetFieldValueAsString(prmHandle, prmFieldName, TextOf(prmValue));
    // INTEGER and LONG fields share the same 32-bit reading, so a number beyond that range is
    // refused for both.
    case BR_APITYPE_INTEGER:
        return BRSetFieldValueAsInt(prmHandle, prmFieldName,
                                    IntegerOf(prmFieldName, prmValue, IsDuration(prmHandle, prmFieldName)));
    case BR_APITYPE_LONG:
        return BRSetFieldValueAsLong(prmHandle, prmFieldName,
                                     IntegerOf(prmFieldName, prmValue, IsDuration(prmHandle, prmFieldName)));
    case BR_APITYPE_REAL:
        return BRSetFieldValueAsDouble(prmHandle, prmFieldName, RealOf(prmFieldName, prmValue));
    case BR_APITYPE_DATE:
        return BRSetFieldValueAsDate(prmHandle, prmFieldName, StripQuotes(prmValue));
    case BR_APITYPE_MEMO:
        return BRSetFieldValueAsMemo(prmHandle, prmFieldName, TextOf(prmValue));
    default:
        return BR_OK;
    }
}

} // namespace

void AssignFieldValue(int prmHandle, const MCString& prmFieldName, int prmFieldType, const MCString& prmValue)
{
    // Without an object no library call is made, and BR_NOTHING_DONE leads to the exception below.
    // Errors in reading a number don't come this far: they leave SetField as exceptions with their
    // own reason.
    const int result = prmHandle != 0 ? SetField(prmHandle, prmFieldName, prmFieldType, prmValue) : BR_NOTHING_DONE;
    if (result == BR_OK)
        return;
    MCString message = CantAssign(prmFieldName, prmValue);
    // The library is asked for a reason only after BR_FAILED; with other results the message ends
    // after the value.
    const MCString reason = result == BR_FAILED ? LibraryErrorText(prmHandle) : MCString();
    if (reason.Len() > 0)
        message += MCString(": ") + reason;
    throw QuillonException(message);
}

void ParseDuration(const MCString& prmText, int& prmSeconds)
{
    // The kind of the number is not looked at, so no exception is raised from it as it is for a
    // field.
    prmSeconds = ReadDuration(prmText).itsValue;
}
