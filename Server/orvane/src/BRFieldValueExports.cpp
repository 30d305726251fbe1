// Field values by handle and field name, in the value kind the client chooses:
// the conversions between that kind and the field's own type.
#include "BRAPIObjects.h"
#include "BRClientContext.h"
#include "BRDatePattern.h"
#include "BRDBBaseObj.h"
#include "BRExportGuard.h"
#include "BRField.h"
#include "BRMemo.h"
#include "BRRelatedObjects.h"
#include "BRSessionTable.h"
#include "MCOREdatetime.h"
#include "MCOREexception.h"
#include "MessageLib.h"
#include "SQLBoundValues.h"
#include "SQLTextEncoding.h"
#include "orvane.h"

#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

namespace {
constexpr int MSG_CANNOT_SET = 504028;
constexpr int MSG_NOT_UTF8 = 504045;
constexpr int MSG_BAD_DATE = 100123;

// Plain int copies of the client's codes. The lambdas below return several of them, and a lambda's
// returns must all deduce one type, which is also the type of the failure result given to
// BRGuardedExport.
constexpr int RESULT_OK = BR_OK;
constexpr int RESULT_NOTHING = BR_NOTHING_DONE;
constexpr int RESULT_FAILED = BR_FAILED;

// Seconds of each duration unit, in unit order.
constexpr std::int32_t UNIT_SECONDS[] = {1, 60, 3600, 86400, 604800};

// The unit number is used directly as the index into UNIT_SECONDS, so a new unit needs its entry
// at the same position. A number outside the range gives no value, which the duration exports
// answer with RESULT_NOTHING.
std::optional<std::int32_t> UnitSeconds(int prmUnit)
{
    if (prmUnit < BR_DURATION_SECONDS || prmUnit > BR_DURATION_WEEKS)
        return std::nullopt;
    return UNIT_SECONDS[prmUnit];
}

// A double cut toward zero, when it fits a 32-bit integer.
std::optional<std::int32_t> CutToInt(double prmValue)
{
    // The bounds are exclusive and one beyond the 32-bit range because the fraction is cut
    // afterwards: 2147483647.9 still gives 2147483647 and -2147483648.5 gives -2147483648. The
    // test precedes the cast, since casting a double that does not fit is undefined behavior. NaN
    // and infinity are refused too.
    if (!std::isfinite(prmValue) || prmValue <= -2147483649.0 || prmValue >= 2147483648.0)
        return std::nullopt;
    return static_cast<std::int32_t>(std::trunc(prmValue));
}

// The object behind a handle for field access; null for an unknown handle, a
// DELETED object or a null field name.
class FieldAccess {
public:
    // A null field name skips the lookup, so IsKnown covers both the handle and the name. The
    // error text is noted here, before any setter runs; build the access first and set afterwards,
    // or Finish compares with the wrong text.
    FieldAccess(int prmHandle, const char* prmFieldNameP)
        : itsObjectE(prmFieldNameP != nullptr ? BRAPIObjects::GetObjFromHandle(prmHandle, false)
                                              : MCEnvelope<BRAPIObj>()),
          itsFieldNameP(prmFieldNameP), itsErrorBefore(ErrorText())
    {
    }

    bool IsKnown() const { return !itsObjectE.IsNull(); }
    // Dereferences the envelope, so every export asks IsKnown first.
    BRAPIObj& Object() const { return *itsObjectE.GetPtr(); }
    const char* Name() const { return itsFieldNameP; }
    int Type() const { return Object().GetBRFieldType(itsFieldNameP); }
    bool Set(const void* prmValueP) const { return Object().SetBRFieldValue(itsFieldNameP, prmValueP); }
    bool Get(void* prmValueP, int prmSize = 0) const
    {
        return Object().GetBRFieldValue(itsFieldNameP, prmValueP, prmSize);
    }
    // The date pattern of the object's session.
    MCString DatePattern() const
    {
        return BRRelatedObjects::DateFormatOf(BRSessionTable::NumberOf(Object().GetDBConnect()));
    }
    BRErrObj* ErrObj() const
    {
        // Only database objects carry an error object here. For other objects this is null, and a
        // refused value then gives RESULT_FAILED without a text.
        return Object().IsKindOfBRDBBaseObj() ? static_cast<BRDBBaseObj&>(Object()).GetErrObj() : nullptr;
    }
    // A setter's result 2 leaves the message naming the field and the value,
    // unless the refusal gave a text of its own: a text that an earlier call
    // left never stands for this refusal.
    int Finish(bool prmSet, const char* prmValueTextP) const
    {
        if (prmSet)
            return RESULT_OK;
        BRErrObj* theErrorP = ErrObj();
        // The comparison is by content, so a refusal that repeats the text left by an earlier call
        // looks like one without a text and gets the general message. Refusals with a message of
        // their own in SetDate and RefusesText therefore bypass Finish.
        if (theErrorP != nullptr && (theErrorP->GetText() == nullptr || ErrorText() == itsErrorBefore))
            theErrorP->Format(MSG_CANNOT_SET, itsFieldNameP, prmValueTextP);
        return RESULT_FAILED;
    }

private:
    // The object's error text; "" when it has none.
    std::string ErrorText() const
    {
        // The constructor calls this for unknown handles too, hence the IsKnown test before ErrObj
        // touches the object.
        const BRErrObj* theErrorP = IsKnown() ? ErrObj() : nullptr;
        return theErrorP != nullptr && theErrorP->GetText() != nullptr ? theErrorP->GetText() : "";
    }

    // The declaration order matters: itsErrorBefore is initialized by ErrorText, which reads
    // itsObjectE, so the envelope has to be constructed first.
    MCEnvelope<BRAPIObj> itsObjectE;
    const char* itsFieldNameP;
    std::string itsErrorBefore;
};

// Set takes an untyped pointer, so each case first builds a value in the representation that goes
// with the field's type. A field type without a case, such as a date or a text, is refused.
bool SetFromLong(const FieldAccess& prmField, std::int32_t prmValue)
{
    switch (prmField.Type()) {
    case BRField::BR_INT:
    case BRField::BR_BOOL:
    case BRField::BR_LONG:
    case BRField::BR_ULONG:
        return prmField.Set(&prmValue);
    case BRField::BR_ID: {
        const SQLNullableLong theID(prmValue);
        return prmField.Set(&theID);
    }
    case BRField::BR_DOUBLE:
    case BRField::BR_QTY: {
        const double theValue = prmValue;
        return prmField.Set(&theValue);
    }
    case BRField::BR_NULLABLELONG: {
        const SQLIntWithIndicator theValue{prmValue, 0};
        return prmField.Set(&theValue);
    }
    default:
        return false;
    }
}

// Double and quantity fields take the value unchanged. The others get it cut toward zero through
// SetFromLong: 7.9 is stored as 7 in an integer field, and 3000000000.0 is refused because it does
// not fit 32 bits.
bool SetFromDouble(const FieldAccess& prmField, double prmValue)
{
    const int theType = prmField.Type();
    if (theType == BRField::BR_DOUBLE || theType == BRField::BR_QTY)
        return prmField.Set(&prmValue);
    const std::optional<std::int32_t> theCut = CutToInt(prmValue);
    if (!theCut)
        return false;
    return theType != BRField::BR_VECTOR && SetFromLong(prmField, *theCut);
}

// Serves the two date types only. A null or empty text skips the parsing and stores 0 seconds, the
// null date.
int SetDate(const FieldAccess& prmField, const char* prmValueP)
{
    const int theType = prmField.Type();
    if (theType != BRField::BR_DATE && theType != BRField::BR_DATETIME)
        return prmField.Finish(false, prmValueP != nullptr ? prmValueP : "");
    std::int32_t theSeconds = 0;
    if (prmValueP != nullptr && *prmValueP != '\0') {
        try {
            const MCString thePattern = prmField.DatePattern();
            // Only the import tool's context has its dates parsed strictly.
            const bool theStrict = BRClientContext::Get() == BRClientContext::IMPORT_TOOL;
            theSeconds = MCDateTime(prmValueP, thePattern.CStr(), theStrict).Value();
        } catch (const MCException& theError) {
            // Returns directly instead of through Finish: when the same bad date is given twice,
            // the text would equal the one noted before and the general message would replace this
            // one. Exceptions other than MCException go on to the export guard.
            if (BRErrObj* theErrorP = prmField.ErrObj())
                theErrorP->Format(MSG_BAD_DATE, prmField.Name(), theError.what());
            return RESULT_FAILED;
        }
    }
    bool theSet = false;
    // The two types differ in width: a date field is handed a 32-bit count and a date-time field a
    // time_t. Set sees only a pointer, so the variable must be of the right type.
    if (theType == BRField::BR_DATE) {
        theSet = prmField.Set(&theSeconds);
    } else {
        const std::time_t theTime = theSeconds;
        theSet = prmField.Set(&theTime);
    }
    return prmField.Finish(theSet, prmValueP != nullptr ? prmValueP : "");
}

// A memo field takes the text into its note, which the owner's save writes;
// a text field takes it as it is.
bool SetMemoValue(const FieldAccess& prmField, const char* prmValueP)
{
    switch (prmField.Type()) {
    case BRField::BR_STRING:
        // A null text is an ordinary refusal for a text field, reported by Finish. For a memo
        // field below, it is a failed assertion whose text goes to the library's error through the
        // export guard.
        return prmValueP != nullptr && prmField.Set(prmValueP);
    case BRField::BR_MEMO: {
        BRRequire(prmValueP != nullptr, "prmValueP != NULL");
        BRMemo theMemo;
        // The field's present memo is read first and given the new text, then put back, rather
        // than a fresh memo being stored over it.
        if (!prmField.Get(&theMemo))
            return false;
        theMemo.SetText(prmValueP, prmField.Object().GetDBConnect());
        return prmField.Set(&theMemo);
    }
    default:
        return false;
    }
}

// A text that the database cannot hold is refused where it is set, naming
// the field: stored, it would fail the commit of every statement with it.
bool RefusesText(const FieldAccess& prmField, const char* prmValueP)
{
    const int theType = prmField.Type();
    // A null text is passed on, since the setters have their own answer to it. Other field types
    // are not checked here.
    if (prmValueP == nullptr || (theType != BRField::BR_STRING && theType != BRField::BR_MEMO))
        return false;
    const std::optional<std::size_t> theOffset = FirstByteNotUTF8(prmValueP);
    if (!theOffset)
        return false;
    // The offset counts from 0 and the message from 1: a bad first byte is reported as position 1.
    if (BRErrObj* theErrorP = prmField.ErrObj(); theErrorP != nullptr)
        theErrorP->Format(MSG_NOT_UTF8, prmField.Name(), static_cast<int>(*theOffset) + 1);
    return true;
}

int SetMemo(const FieldAccess& prmField, const char* prmValueP)
{
    // The text is checked before the memo is read or changed, so a refused text leaves the field
    // as it was.
    if (RefusesText(prmField, prmValueP))
        return RESULT_FAILED;
    return prmField.Finish(SetMemoValue(prmField, prmValueP), prmValueP != nullptr ? prmValueP : "");
}

// The 4-byte integer fields, which the duration exports serve.
bool IsFourByteInteger(int prmType)
{
    return prmType == BRField::BR_INT || prmType == BRField::BR_LONG || prmType == BRField::BR_ULONG
           || prmType == BRField::BR_DATE;
}

// The reading counterpart of SetFromLong. No value means that the field's type has no case here,
// that the read failed, or that a double does not fit 32 bits. Date fields have no case, though
// the duration exports do read BR_DATE.
std::optional<std::int32_t> GetLong(const FieldAccess& prmField)
{
    switch (prmField.Type()) {
    case BRField::BR_INT:
    case BRField::BR_BOOL:
    case BRField::BR_LONG:
    case BRField::BR_ULONG: {
        std::int32_t theValue = 0;
        return prmField.Get(&theValue) ? std::optional<std::int32_t>(theValue) : std::nullopt;
    }
    case BRField::BR_ID: {
        SQLNullableLong theID;
        return prmField.Get(&theID) ? std::optional<std::int32_t>(theID.Value()) : std::nullopt;
    }
    case BRField::BR_DOUBLE:
    case BRField::BR_QTY: {
        double theValue = 0.0;
        // Cut as in SetFromDouble, so a quantity of 2.75 reads as 2.
        return prmField.Get(&theValue) ? CutToInt(theValue) : std::nullopt;
    }
    case BRField::BR_NULLABLELONG: {
        SQLIntWithIndicator theValue;
        return prmField.Get(&theValue) ? std::optional<std::int32_t>(theValue.itsValue) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<double> GetDouble(const FieldAccess& prmField)
{
    const int theType = prmField.Type();
    if (theType == BRField::BR_DOUBLE || theType == BRField::BR_QTY) {
        double theValue = 0.0;
        return prmField.Get(&theValue) ? std::optional<double>(theValue) : std::nullopt;
    }
    // Unsigned fields need a read of their own: through GetLong, 4294967295 would come back as -1.
    if (theType == BRField::BR_ULONG) {
        std::uint32_t theValue = 0;
        return prmField.Get(&theValue) ? std::optional<double>(theValue) : std::nullopt;
    }
    const std::optional<std::int32_t> theLong = GetLong(prmField);
    return theLong ? std::optional<double>(*theLong) : std::nullopt;
}

// Copies the text into the buffer, at most prmSize - 1 bytes and a terminator.
void CopyOut(char* prmBufferP, int prmSize, const char* prmTextP)
{
    // The size must be at least 1: with 0, the subtraction would give -1 and the cast a limit of
    // over four billion bytes. GetDate and GetMemo both refuse such sizes before they call this.
    MCStrNCopy(prmBufferP, prmTextP, static_cast<std::uint32_t>(prmSize - 1));
}

int GetDate(const FieldAccess& prmField, char* prmBufferP, int prmSize)
{
    const MCString thePattern = prmField.DatePattern();
    // The pattern's length serves as the least buffer size, so a short buffer is refused before
    // the field is read instead of receiving a cut date.
    if (prmBufferP == nullptr || prmSize <= 0 || prmSize < static_cast<int>(thePattern.Length()))
        return RESULT_NOTHING;
    const int theType = prmField.Type();
    std::time_t theSeconds = 0;
    if (theType == BRField::BR_DATE) {
        std::int32_t theValue = 0;
        if (!prmField.Get(&theValue))
            return RESULT_NOTHING;
        theSeconds = theValue;
    } else if (theType != BRField::BR_DATETIME || !prmField.Get(&theSeconds)) {
        return RESULT_NOTHING;
    }
    // The range is tested before the cast to 32 bits below. A time_t can be wider, and a cut value
    // would be formatted as some other date.
    const bool theInRange = theSeconds >= MCDateTime::MinValue.Value() && theSeconds <= MCDateTime::MaxValue.Value();
    // A date-time of 0 is what SetDate stores for an empty text, so it is given back as an empty
    // text. A date field's 0 is left to Format.
    const bool theNullDateTime = theType == BRField::BR_DATETIME && theSeconds == 0;
    if (!theInRange || theNullDateTime) {
        // An empty text with RESULT_OK tells the client that the field was read but has no date to
        // show; RESULT_NOTHING means that there was no result at all.
        CopyOut(prmBufferP, prmSize, "");
        return RESULT_OK;
    }
    const MCDateTime theDate(static_cast<std::int32_t>(theSeconds));
    const char* theTextP = theDate.Format(thePattern.CStr());
    // A date whose own text outgrew the buffer (the locale changed since the
    // pattern was set) would read as the null date's "".
    if (*theTextP == '\0' && !BRDatePattern::Fits(thePattern.CStr(), theDate))
        return RESULT_NOTHING;
    CopyOut(prmBufferP, prmSize, theTextP);
    return RESULT_OK;
}

int GetMemo(const FieldAccess& prmField, char* prmBufferP, int prmSize)
{
    if (prmBufferP == nullptr || prmSize <= 0)
        return RESULT_NOTHING;
    switch (prmField.Type()) {
    case BRField::BR_STRING:
        return prmField.Get(prmBufferP, prmSize) ? RESULT_OK : RESULT_NOTHING;
    case BRField::BR_MEMO: {
        BRMemo theMemo;
        if (!prmField.Get(&theMemo))
            return RESULT_NOTHING;
        // The field gives only the memo, and its text is loaded over the owner object's connection
        // before GetText is asked. A text longer than the buffer is cut by CopyOut, still with
        // RESULT_OK.
        theMemo.Load(prmField.Object().GetDBConnect());
        CopyOut(prmBufferP, prmSize, theMemo.GetText().CStr());
        return RESULT_OK;
    }
    default:
        return RESULT_NOTHING;
    }
}
} // namespace

// The pattern of the setters: RESULT_NOTHING when the object or the field name is missing,
// RESULT_FAILED when the field refuses the value or an exception is caught. Finish puts a
// refusal's message on the object, while the guard puts an exception's text into the library's
// error.
int BRSetFieldValueAsLong(int prmHandle, const char* prmFieldNameP, std::int32_t prmValue)
{
    return BRGuardedExport("(API)::BRSetFieldValueAsLong()", RESULT_FAILED, [&] {
        const FieldAccess theField(prmHandle, prmFieldNameP);
        if (!theField.IsKnown())
            return RESULT_NOTHING;
        return theField.Finish(SetFromLong(theField, prmValue), MCFormatString("%d", static_cast<int>(prmValue)));
    });
}

int BRSetFieldValueAsInt(int prmHandle, const char* prmFieldNameP, int prmValue)
{
    // Needs no guard of its own, since the call does nothing outside the guarded export.
    return BRSetFieldValueAsLong(prmHandle, prmFieldNameP, prmValue);
}

int BRSetFieldValueAsDouble(int prmHandle, const char* prmFieldNameP, double prmValue)
{
    return BRGuardedExport("(API)::BRSetFieldValueAsDouble()", RESULT_FAILED, [&] {
        const FieldAccess theField(prmHandle, prmFieldNameP);
        if (!theField.IsKnown())
            return RESULT_NOTHING;
        return theField.Finish(SetFromDouble(theField, prmValue), MCFormatString("%f", prmValue));
    });
}

int BRSetFieldValueAsString(int prmHandle, const char* prmFieldNameP, const char* prmValueP)
{
    return BRGuardedExport("(API)::BRSetFieldValueAsString()", RESULT_FAILED, [&] {
        const FieldAccess theField(prmHandle, prmFieldNameP);
        if (!theField.IsKnown())
            return RESULT_NOTHING;
        // Dates and memos go to the same functions as their dedicated exports, so both ways in
        // behave alike.
        switch (theField.Type()) {
        case BRField::BR_DATE:
        case BRField::BR_DATETIME:
            return SetDate(theField, prmValueP);
        case BRField::BR_MEMO:
            return SetMemo(theField, prmValueP);
        // Vectors and type 0 are refused here and never reach the object's own text conversion.
        case BRField::BR_VECTOR:
        case 0:
            return theField.Finish(false, prmValueP != nullptr ? prmValueP : "");
        default:
            // Text fields arrive in this branch, so the UTF-8 check is needed here as well as in
            // SetMemo. For numbers and the like it lets the value pass to the object's conversion.
            if (RefusesText(theField, prmValueP))
                return RESULT_FAILED;
            return theField.Finish(prmValueP != nullptr && theField.Object().SetFieldValueAsString(prmFieldNameP, prmValueP),
                                   prmValueP != nullptr ? prmValueP : "");
        }
    });
}

int BRSetFieldValueAsMemo(int prmHandle, const char* prmFieldNameP, const char* prmValueP)
{
    return BRGuardedExport("(API)::BRSetFieldValueAsMemo()", RESULT_FAILED, [&] {
        const FieldAccess theField(prmHandle, prmFieldNameP);
        return theField.IsKnown() ? SetMemo(theField, prmValueP) : RESULT_NOTHING;
    });
}

int BRSetFieldValueAsDate(int prmHandle, const char* prmFieldNameP, const char* prmValueP)
{
    return BRGuardedExport("(API)::BRSetFieldValueAsDate()", RESULT_FAILED, [&] {
        const FieldAccess theField(prmHandle, prmFieldNameP);
        return theField.IsKnown() ? SetDate(theField, prmValueP) : RESULT_NOTHING;
    });
}

int BRSetFieldValueAsDuration(int prmHandle, const char* prmFieldNameP, int prmValue, int prmUnit)
{
    return BRGuardedExport("(API)::BRSetFieldValueAsDuration()", RESULT_FAILED, [&] {
        const FieldAccess theField(prmHandle, prmFieldNameP);
        const std::optional<std::int32_t> theUnit = UnitSeconds(prmUnit);
        if (!theField.IsKnown() || !theUnit)
            return RESULT_NOTHING;
        // Multiplied in 64 bits so that an overflow is seen rather than wrapped: 3550 weeks are
        // 2147040000 seconds and fit, 3551 weeks are 2147644800 and do not.
        const std::int64_t theSeconds = static_cast<std::int64_t>(prmValue) * *theUnit;
        const bool theFits = theSeconds >= std::numeric_limits<std::int32_t>::min()
                             && theSeconds <= std::numeric_limits<std::int32_t>::max();
        // The 0 only keeps the cast in range. It is never stored, because theFits is the first
        // condition of the set below.
        const auto theValue = static_cast<std::int32_t>(theFits ? theSeconds : 0);
        const bool theSet = theFits && IsFourByteInteger(theField.Type()) && theField.Set(&theValue);
        // The message shows the 64-bit count of seconds, not the number and unit that the client
        // passed, so a value that is too large is still named correctly.
        return theField.Finish(theSet, MCFormatString("%lld", static_cast<long long>(theSeconds)));
    });
}

int BRGetFieldValueAsLong(int prmHandle, const char* prmFieldNameP, std::int32_t* prmValueP)
{
    // For the getters an exception gives RESULT_NOTHING as well, the same code as an unknown
    // field. The client's variable is written only after a successful read, so on RESULT_NOTHING
    // it keeps its old value.
    return BRGuardedExport("(API)::BRGetFieldValueAsLong()", RESULT_NOTHING, [&] {
        const FieldAccess theField(prmHandle, prmFieldNameP);
        if (!theField.IsKnown() || prmValueP == nullptr)
            return RESULT_NOTHING;
        const std::optional<std::int32_t> theValue = GetLong(theField);
        if (!theValue)
            return RESULT_NOTHING;
        *prmValueP = *theValue;
        return RESULT_OK;
    });
}

int BRGetFieldValueAsInt(int prmHandle, const char* prmFieldNameP, int* prmValueP)
{
    std::int32_t theValue = 0;
    // Reads into a local of the exact type, as int and std::int32_t need not be the same type. A
    // null target is passed on as null, so the inner export refuses it and the assignment below is
    // not reached.
    const int theResult = BRGetFieldValueAsLong(prmHandle, prmFieldNameP, prmValueP != nullptr ? &theValue : nullptr);
    if (theResult == RESULT_OK)
        *prmValueP = theValue;
    return theResult;
}

int BRGetFieldValueAsDouble(int prmHandle, const char* prmFieldNameP, double* prmValueP)
{
    return BRGuardedExport("(API)::BRGetFieldValueAsDouble()", RESULT_NOTHING, [&] {
        const FieldAccess theField(prmHandle, prmFieldNameP);
        if (!theField.IsKnown() || prmValueP == nullptr)
            return RESULT_NOTHING;
        // GetDouble widens the integer kinds, so a field holding 5 reads as 5.0.
        const std::optional<double> theValue = GetDouble(theField);
        if (!theValue)
            return RESULT_NOTHING;
        *prmValueP = *theValue;
        return RESULT_OK;
    });
}

int BRGetFieldValueAsString(int prmHandle, const char* prmFieldNameP, char* prmBufferP, int prmSize)
{
    return BRGuardedExport("(API)::BRGetFieldValueAsString()", RESULT_NOTHING, [&] {
        const FieldAccess theField(prmHandle, prmFieldNameP);
        // The buffer is tested here because the default branch hands it straight to the object.
        // GetDate and GetMemo repeat the test for their own exports.
        if (!theField.IsKnown() || prmBufferP == nullptr || prmSize <= 0)
            return RESULT_NOTHING;
        switch (theField.Type()) {
        case BRField::BR_DATE:
        case BRField::BR_DATETIME:
            return GetDate(theField, prmBufferP, prmSize);
        case BRField::BR_MEMO:
            return GetMemo(theField, prmBufferP, prmSize);
        case BRField::BR_VECTOR:
        case 0:
            return RESULT_NOTHING;
        default:
            return theField.Object().GetFieldValueAsString(prmFieldNameP, prmBufferP, prmSize) ? RESULT_OK
                                                                                                : RESULT_NOTHING;
        }
    });
}

int BRGetFieldValueAsDate(int prmHandle, const char* prmFieldNameP, char* prmBufferP, int prmSize)
{
    return BRGuardedExport("(API)::BRGetFieldValueAsDate()", RESULT_NOTHING, [&] {
        const FieldAccess theField(prmHandle, prmFieldNameP);
        return theField.IsKnown() ? GetDate(theField, prmBufferP, prmSize) : RESULT_NOTHING;
    });
}

// Whole units only: the division drops the remainder toward zero, so 90 seconds read as 1 minute
// and 59 seconds as 0. The field itself is in seconds, the unit that BRSetFieldValueAsDuration
// stores.
int BRGetFieldValueAsDuration(int prmHandle, const char* prmFieldNameP, std::int32_t* prmValueP, int prmUnit)
{
    return BRGuardedExport("(API)::BRGetFieldValueAsDuration()", RESULT_NOTHING, [&] {
        const FieldAccess theField(prmHandle, prmFieldNameP);
        const std::optional<std::int32_t> theUnit = UnitSeconds(prmUnit);
        // The type is tested before the read, because Get writes through an untyped pointer into a
        // 4-byte variable.
        if (!theField.IsKnown() || prmValueP == nullptr || !theUnit || !IsFourByteInteger(theField.Type()))
            return RESULT_NOTHING;
        std::int32_t theSeconds = 0;
        if (!theField.Get(&theSeconds))
            return RESULT_NOTHING;
        *prmValueP = theSeconds / *theUnit;
        return RESULT_OK;
    });
}

int BRGetFieldValueAsMemo(int prmHandle, const char* prmFieldNameP, char* prmBufferP, int prmSize)
{
    return BRGuardedExport("(API)::BRGetFieldValueAsMemo()", RESULT_NOTHING, [&] {
        const FieldAccess theField(prmHandle, prmFieldNameP);
        return theField.IsKnown() ? GetMemo(theField, prmBufferP, prmSize) : RESULT_NOTHING;
    });
}

int BRGetStringFieldLength(int prmHandle, const char* prmFieldNameP, std::int32_t* prmLengthP)
{
    return BRGuardedExport("BRGetStringFieldLength", RESULT_NOTHING, [&] {
        const FieldAccess theField(prmHandle, prmFieldNameP);
        int theLength = 0;
        // The length goes into a local first, so the client's variable is untouched when the
        // object gives none.
        if (!theField.IsKnown() || prmLengthP == nullptr || !theField.Object().GetBRFieldLength(prmFieldNameP, theLength))
            return RESULT_NOTHING;
        *prmLengthP = theLength;
        return RESULT_OK;
    });
}
