/*
 * Gives access to an object's members by field name: a field map pairs each member's address with
 * a descriptor, and reads, writes, text conversions and copies go through its entries. A write
 * passes through SetBRFieldValue to StoreByType, which stores by the field's type, and then raises
 * the modified and changed flags. The operations on a vector's elements load it from the database
 * first; clearing it does not. Objects can hold each other through their vectors, so whatever
 * follows elements into their own elements marks the objects it has visited, with BRObjectWalk or
 * a set.
 */
#include "BRAPIObj.h"

#include "BRClientContext.h"
#include "BRMemo.h"
#include "BRObjectTypeRegistry.h"
#include "BRObjectWalk.h"
#include "DatabaseConnection.h"
#include "MCOREclib.h"
#include "MCOREdatetime.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "MessageLib.h"
#include "PlatformMessageBox.h"
#include "SQLBindingBuilders.h"
#include "SQLException.h"
#include "SQLNullIndicator.h"
#include "SQLNullableLong.h"
#include "SQLSelectStatement.h"
#include "SQLTextBuilders.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <set>
#include <utility>

namespace {
// Gives text such as 2024/03/05 14:07:09. GetBRFieldLength measures the same text that
// GetFieldValueAsString writes, so both must format through DateTimeText.
constexpr const char* DATE_TIME_PATTERN = "%Y/%m/%d %H:%M:%S";
// Message texts of the two values of a boolean.
constexpr int MSG_BOOL_FALSE = 504011;
constexpr int MSG_BOOL_TRUE = 504010;
// Handed to BindInt as the number for a null column; ReadCodeTable asserts that no fetched row
// carries it.
constexpr int CODE_TABLE_NULL_NUMBER = -99;
// Characters without the terminator: the buffer bound in ReadCodeTable has 51 bytes.
constexpr int CODE_TABLE_DESCRIPTION_SIZE = 50;

// The round trip through MCDouble is the whole operation: the class does the snapping on the way
// in or out.
double Snapped(double prmValue)
{
    return static_cast<double>(MCDouble(prmValue));
}

// Field names are plain ASCII capitals, and most callers give them so: only a
// name with small letters or other bytes needs a capitalised copy.
bool MayChangeInCapitals(const char* prmNameP)
{
    // "QTY" runs to the end and needs no copy; "Qty" stops at the "t". The cast to unsigned
    // matters where char is signed, because bytes from 0x80 up would then compare as negative
    // numbers.
    for (; *prmNameP != '\0'; ++prmNameP) {
        const auto theChar = static_cast<unsigned char>(*prmNameP);
        if (theChar >= 0x80 || (theChar >= 'a' && theChar <= 'z'))
            return true;
    }
    return false;
}

// Starts the default library only when none runs, so a language chosen earlier stays. Callers
// still test the result for null.
MessageLib* StartedMessageLib()
{
    if (!MessageLib::IsDefaultStarted())
        MessageLib::StartDefault("enu", "");
    return MessageLib::GetDefault();
}

// Copies a value of one of the kinds that are neither text, vector nor memo; a
// quantity snaps near-zero values both ways. False for the other kinds.
bool CopyScalarValue(int prmType, void* prmDestP, const void* prmSourceP)
{
    // The type alone decides how many bytes are read and written, so both buffers must fit it: a
    // double for BR_DOUBLE and BR_QTY, a time_t for BR_DATETIME, 32 bits for the integer kinds and
    // dates.
    switch (prmType) {
    case BRField::BR_ID:
        *static_cast<SQLNullableLong*>(prmDestP) = *static_cast<const SQLNullableLong*>(prmSourceP);
        return true;
    case BRField::BR_DOUBLE:
        std::memcpy(prmDestP, prmSourceP, sizeof(double));
        return true;
    case BRField::BR_QTY:
        *static_cast<double*>(prmDestP) = Snapped(*static_cast<const double*>(prmSourceP));
        return true;
    case BRField::BR_NULLABLELONG:
        *static_cast<SQLIntWithIndicator*>(prmDestP) = *static_cast<const SQLIntWithIndicator*>(prmSourceP);
        return true;
    // Writes a single byte, so a caller that reads into a 32-bit variable must set it to zero
    // first, as GetFieldValueAsString does.
    case BRField::BR_BOOL:
        // The low byte of the 32-bit value.
        std::memcpy(prmDestP, prmSourceP, 1);
        return true;
    case BRField::BR_DATETIME:
        std::memcpy(prmDestP, prmSourceP, sizeof(std::time_t));
        return true;
    case BRField::BR_INT:
    case BRField::BR_LONG:
    case BRField::BR_ULONG:
    case BRField::BR_DATE:
        std::memcpy(prmDestP, prmSourceP, sizeof(std::int32_t));
        return true;
    default:
        return false;
    }
}

// The number a text begins with, read as atol reads it ("12abc" is 12, a text
// that begins with no number 0); none when it lies outside the bounds, which
// a field would keep only wrapped.
std::optional<std::int64_t> LeadingInteger(const char* prmTextP, std::int64_t prmLowest, std::int64_t prmHighest)
{
    // strtoll sets errno on failure but never clears it; a leftover ERANGE from an earlier call
    // would refuse a good number.
    errno = 0;
    const long long theNumber = std::strtoll(prmTextP, nullptr, 10);
    // ERANGE marks a number beyond 64 bits, which strtoll clamps to its limits. The bounds catch
    // one that fits 64 bits but not the field: 3000000000 is refused with INT32_MAX and passes
    // with UINT32_MAX.
    if (errno == ERANGE || theNumber < prmLowest || theNumber > prmHighest)
        return std::nullopt;
    return theNumber;
}

// The bounds make the narrowing cast lossless: "2147483647" is kept, "2147483648" gives none.
std::optional<std::int32_t> LeadingInt32(const char* prmTextP)
{
    const std::optional<std::int64_t> theNumber = LeadingInteger(prmTextP, INT32_MIN, INT32_MAX);
    return theNumber ? std::optional<std::int32_t>(static_cast<std::int32_t>(*theNumber)) : std::nullopt;
}

// The text of a date-time, "" outside the range that MCDateTime formats.
const char* DateTimeText(std::time_t prmSeconds)
{
    // The test runs on the full time_t, before the value is narrowed to 32 bits. Narrowed first,
    // an outlying value could wrap into the range and show as another date.
    if (prmSeconds < MCDateTime::MinValue.Value() || prmSeconds > MCDateTime::MaxValue.Value())
        return "";
    return MCDateTime(static_cast<std::int32_t>(prmSeconds)).Format(DATE_TIME_PATTERN);
}

// Undoes a change when its scope ends, unless the change was kept: also when
// an exception ends the scope.
class UndoUnlessKept {
public:
    explicit UndoUnlessKept(std::function<void()> prmUndoF) : itsUndoF(std::move(prmUndoF)) {}
    // A destructor must not let an exception out, least of all while another one unwinds the
    // stack, so the undo function has to be one that does not throw.
    ~UndoUnlessKept()
    {
        if (!itsKept)
            itsUndoF();
    }
    // A copy would undo the same change a second time.
    UndoUnlessKept(const UndoUnlessKept&) = delete;
    UndoUnlessKept& operator=(const UndoUnlessKept&) = delete;

    void Keep() { itsKept = true; }

private:
    std::function<void()> itsUndoF;
    bool itsKept = false;
};

// What a vector holds: its elements, those deleted from it until the
// owner's save writes the deletion, and those its last unload left within
// reach until it is read again.
std::array<const std::vector<MCEnvelope<BRAPIObj>>*, 3> HeldLists(const BRVectorMgrBase& prmVector)
{
    // Pointers to the manager's own lists, not copies: a caller must not change a list while it
    // iterates over it.
    return {&prmVector.Elements(), &prmVector.GetDeletedElements(), &prmVector.GetUnloadedElements()};
}
} // namespace

// Creation and the field map.

MCEnvelope<BRAPIObj> BRAPIObj::ConstructNewObject(const BRObjectType& prmType, DatabaseConnection* prmSessionP)
{
    const BRObjectTypeEntry* theEntryP = FindObjectTypeEntry(prmType);
    const BRObjectFactory pCtrP = theEntryP != nullptr ? theEntryP->itsFactoryP : nullptr;
    // An unregistered type and a registered one without a factory end alike: an assertion and a
    // null envelope, which the caller has to test as GenericClone does.
    if (pCtrP == nullptr) {
        MCASSERTTEXT("pCtrP != 0");
        return MCEnvelope<BRAPIObj>();
    }
    return pCtrP(prmSessionP);
}

// Resolves the name to a type and goes on as above, so a type without a factory gives a null
// envelope here too.
MCEnvelope<BRAPIObj> BRAPIObj::ConstructNewObject(const char* prmTypeNameP, DatabaseConnection* prmSessionP)
{
    return ConstructNewObject(GetObjectTypeIDByName(prmTypeNameP), prmSessionP);
}

// An object without a session of its own works on the default connection, which may be null:
// GetValueListFieldInfo tests for that before it builds a statement.
DatabaseConnection* BRAPIObj::GetDBConnect() const
{
    return itsSessionP != nullptr ? itsSessionP : DatabaseConnection::GetDefault();
}

// The map is built on first use. Code that touches itsFieldMap directly must have called this or
// InitFieldMap before.
const BRFieldMap& BRAPIObj::GetFieldMap()
{
    InitFieldMap();
    return itsFieldMap;
}

int BRAPIObj::InitFieldMap()
{
    // An empty map counts as not built yet, so repeated calls cost no more than this test.
    if (itsFieldMap.empty())
        BuildFieldMap(itsFieldMap);
    return static_cast<int>(itsFieldMap.size());
}

// Pairs each definition with the location at the same index. The descriptors go into the table
// once, during its first build; the map entries are made for each object, because they hold the
// addresses of that object's own members.
void BRAPIObj::BuildFields(BRFieldMap& prmMap, BRFieldTable& prmTable, std::span<const BRFieldDef> prmDefs,
                           std::span<const BRFieldLocation> prmLocations)
{
    MCASSERT(prmDefs.size() == prmLocations.size());
    // Taken before the loop because it decides for all the definitions together whether
    // descriptors are created or only looked up.
    const bool theFirstBuild = !prmTable.IsBuilt();
    prmMap.Start(prmTable);
    const BRFieldLocation* theLocationP = prmLocations.data();
    for (std::size_t theIndex = 0; theIndex < prmDefs.size() && theIndex < prmLocations.size();
         ++theIndex, ++theLocationP) {
        const BRFieldDef& theDef = prmDefs[theIndex];
        // Catches definitions and locations that have slipped against each other, which would
        // otherwise store one kind of value in a member of another kind.
        MCASSERT(theLocationP->Fits(theDef.itsType));
        if (theFirstBuild) {
            std::unique_ptr<BRField> theFieldP;
            // The three branches differ only in the kind of default handed to the descriptor: a
            // text, a double, or an integer for all the remaining types, IDs and vectors included.
            if (theDef.itsType == BRField::BR_STRING)
                theFieldP = std::make_unique<BRField>(theDef.itsType, theDef.itsName, theDef.itsTextDefault,
                                                      theDef.itsNote, theDef.itsLength, theDef.itsElementType);
            else if (theDef.itsType == BRField::BR_DOUBLE || theDef.itsType == BRField::BR_QTY)
                theFieldP = std::make_unique<BRField>(theDef.itsType, theDef.itsName, theDef.itsDoubleDefault,
                                                      theDef.itsNote, theDef.itsLength, theDef.itsElementType);
            else
                theFieldP = std::make_unique<BRField>(theDef.itsType, theDef.itsName, theDef.itsIntDefault,
                                                      theDef.itsNote, theDef.itsLength, theDef.itsElementType);
            if (theDef.itsForeignType != nullptr)
                theFieldP->SetFkObjectType(theDef.itsForeignType);
            if (theDef.itsElementsBy != nullptr)
                theFieldP->SetElementsBy(theDef.itsElementsBy);
            theFieldP->SetColumn(theDef.itsColumn);
            if (prmTable.Add(std::move(theFieldP)) == nullptr)
                return;
        }
        // Relies on descriptors being added in the order of the definitions: the same index finds
        // the same field in the first build and in later ones.
        const BRField* theFieldP = prmTable.At(theIndex);
        // The foreign key flag follows from the foreign type, so a definition that names one need
        // not set the flag as well.
        const std::uint32_t theFlags =
            theDef.itsFlags | (theDef.itsForeignType != nullptr ? BRFieldEntry::FOREIGN_KEY : 0u);
        prmMap.Add(theLocationP->Get(), theFieldP, theFlags);
        // Done for each object and not only in the first build, since every object has vector
        // managers of its own that must know their owner and field name. A location may be null
        // here, and then there is no manager to tell.
        if (theDef.itsType == BRField::BR_VECTOR && theLocationP->Get() != nullptr)
            static_cast<BRVectorMgrBase*>(theLocationP->Get())->SetOwner(this, theFieldP->GetName());
    }
    // Marked only after the last descriptor is in: a build that returns early leaves the table
    // unmarked.
    if (theFirstBuild)
        prmTable.MarkBuilt();
}

// Replaces what the list held. Hidden fields are left out, so the count can be smaller than the
// one InitFieldMap returns.
int BRAPIObj::GetFieldNames(std::vector<MCString>& prmNames)
{
    prmNames.clear();
    for (const BRFieldEntry* theEntryP : GetFieldMap()) {
        if (!theEntryP->HasFlag(BRFieldEntry::HIDDEN))
            prmNames.emplace_back(theEntryP->GetName());
    }
    return static_cast<int>(prmNames.size());
}

// This lookup covers the object's own map alone, so the second argument has no effect here.
BRFieldEntry* BRAPIObj::FindField(const char* prmNameP, bool, bool prmKeepCase)
{
    return FindOwnField(prmNameP, prmKeepCase);
}

// Looks in the map as it stands and does not build it: the caller must have run InitFieldMap. A
// name that capitals would not change is looked up without making a copy.
BRFieldEntry* BRAPIObj::FindByKey(const char* prmNameP, bool prmUpperCase) const
{
    if (!prmUpperCase || !MayChangeInCapitals(prmNameP))
        return itsFieldMap.Find(prmNameP);
    MCString theKey(prmNameP);
    theKey.ToUpper();
    return itsFieldMap.Find(theKey);
}

// Tries the name as the map's key first, in capitals unless the caller keeps the case or the
// client is a ZQV client, and then asks each descriptor in turn. A null name finds nothing.
BRFieldEntry* BRAPIObj::FindOwnField(const char* prmNameP, bool prmKeepCase)
{
    if (prmNameP == nullptr)
        return nullptr;
    InitFieldMap();
    if (BRFieldEntry* theEntryP = FindByKey(prmNameP, !prmKeepCase && !BRClientContext::IsZQVClient()))
        return theEntryP;
    // An empty name gets only the key lookup above and is never offered to the descriptors.
    if (prmNameP[0] == '\0')
        return nullptr;
    // The slower way, for a name that is not the key itself: IsNamed decides, and the first match
    // in map order wins.
    for (BRFieldEntry* theEntryP : itsFieldMap) {
        if (theEntryP->GetField().IsNamed(prmNameP))
            return theEntryP;
    }
    return nullptr;
}

// The first entry flagged as identity, or null for an object without one; callers must expect
// both.
BRFieldEntry* BRAPIObj::SearchIdentityField()
{
    for (BRFieldEntry* theEntryP : GetFieldMap()) {
        if (theEntryP->HasFlag(BRFieldEntry::IDENTITY))
            return theEntryP;
    }
    return nullptr;
}

void BRAPIObj::OnReadVector(const char*) {}

// Typed access.

bool BRAPIObj::SetBRFieldValue(BRFieldEntry& prmEntry, const void* prmValueP)
{
    // An exact copy sets itsMaySetReadOnly on its target for this test, since it has to carry over
    // the ID and the read-only fields too.
    if (!MaySetReadOnly() && prmEntry.HasFlag(BRFieldEntry::READ_ONLY | BRFieldEntry::IDENTITY))
        return false;
    if (prmEntry.GetLocalValueBufP() == nullptr || !BRField::IsValidType(prmEntry.GetType())) {
        MCDEFAULTASSERT();
        return false;
    }
    if (!StoreByType(prmEntry, prmValueP))
        return false;
    // Raised only after a successful store, so a refused value leaves the object unmarked. The old
    // value is not compared: storing an equal value marks the object as well.
    itsModified = 1;
    itsChanged = 1;
    return true;
}

// Neither tests the read-only flags nor raises the change flags; both are done by SetBRFieldValue,
// which is why other code should not store through this directly.
bool BRAPIObj::StoreByType(BRFieldEntry& prmEntry, const void* prmValueP)
{
    // Asked before anything is written, so a value that the type does not keep leaves the field as
    // it was.
    if (!BRField::Keeps(prmEntry.GetType(), prmValueP))
        return false;
    void* theDestP = prmEntry.GetLocalValueBufP();
    switch (prmEntry.GetType()) {
    case BRField::BR_STRING: {
        // The length includes the terminator and is reduced by one below: 21 passes 20 to
        // MCStrNCopy. The test comes first because 0 less one, made unsigned, would be 4294967295.
        if (prmEntry.GetBufLen() <= 0) {
            MCASSERTTEXT("prmDestFld.GetBufLen() > 0");
            return false;
        }
        auto* theTextP = static_cast<char*>(theDestP);
        MCStrNCopy(theTextP, static_cast<const char*>(prmValueP), static_cast<std::uint32_t>(prmEntry.GetBufLen() - 1));
        mcstrctb(theTextP);
        return true;
    }
    case BRField::BR_MEMO:
        *static_cast<BRMemo*>(theDestP) = *static_cast<const BRMemo*>(prmValueP);
        return true;
    default:
        if (CopyScalarValue(prmEntry.GetType(), theDestP, prmValueP))
            return true;
        // Vectors are changed through their operations.
        MCDEFAULTASSERT();
        return false;
    }
}

// False both for an unknown name and for a refused value. The type of the value cannot be checked
// here: prmValueP must point to what the field's type says.
bool BRAPIObj::SetBRFieldValue(const char* prmNameP, const void* prmValueP)
{
    BRFieldEntry* theEntryP = FindField(prmNameP, false, false);
    return theEntryP != nullptr && SetBRFieldValue(*theEntryP, prmValueP);
}

// prmOutLength counts for texts only, terminator included. For the other kinds the caller passes 0
// and must supply a variable of the field's own type.
bool BRAPIObj::GetBRFieldValue(const char* prmNameP, void* prmOutP, int prmOutLength)
{
    const BRFieldEntry* theEntryP = FindField(prmNameP, true, false);
    if (theEntryP == nullptr)
        return false;
    const void* theSourceP = theEntryP->GetLocalValueBufP();
    // Memos come before the null test below: one without a member still counts as read, and the
    // caller's memo stays as it was.
    if (theEntryP->GetType() == BRField::BR_MEMO) {
        if (theSourceP != nullptr)
            *static_cast<BRMemo*>(prmOutP) = *static_cast<const BRMemo*>(theSourceP);
        return true;
    }
    if (theSourceP == nullptr)
        return false;
    switch (theEntryP->GetType()) {
    case BRField::BR_STRING:
        MCStrNCopy(static_cast<char*>(prmOutP), static_cast<const char*>(theSourceP),
                   static_cast<std::uint32_t>(prmOutLength > 0 ? prmOutLength - 1 : 0));
        return true;
    default:
        if (CopyScalarValue(theEntryP->GetType(), prmOutP, theSourceP))
            return true;
        MCASSERTTEXT("false");
        return false;
    }
}

// The length leaves out the terminator. It is exact for texts, memos and date-times and an upper
// bound for the other kinds; BRVectorFindElement sizes its buffer by it.
bool BRAPIObj::GetBRFieldLength(const char* prmNameP, int& prmLength)
{
    const BRFieldEntry* theEntryP = FindField(prmNameP, false, false);
    if (theEntryP == nullptr)
        return false;
    if (theEntryP->GetType() == BRField::BR_MEMO) {
        prmLength = 0;
        if (auto* theMemoP = static_cast<BRMemo*>(theEntryP->GetLocalValueBufP())) {
            // The text may not be in memory yet, so asking for a memo's length can read from the
            // database.
            theMemoP->Load(GetDBConnect());
            prmLength = static_cast<int>(theMemoP->GetText().Len());
        }
        return true;
    }
    if (theEntryP->GetLocalValueBufP() == nullptr)
        return false;
    switch (theEntryP->GetType()) {
    case BRField::BR_STRING:
        prmLength = static_cast<int>(std::strlen(static_cast<const char*>(theEntryP->GetLocalValueBufP())));
        return true;
    case BRField::BR_DATETIME:
        prmLength = static_cast<int>(
            std::strlen(DateTimeText(*static_cast<const std::time_t*>(theEntryP->GetLocalValueBufP()))));
        return true;
    // GetFieldValueAsString writes a boolean as a number, and the value of one byte has at most
    // three digits, so this is ample.
    case BRField::BR_BOOL:
        prmLength = 6;
        return true;
    // A vector has no text. This answer also makes BRVectorFindElement pass over an element when
    // its key names a vector.
    case BRField::BR_VECTOR:
        return false;
    default:
        // More than any number needs: the longest double with 15 digits, such as
        // -1.23456789012345e-300, takes 22 characters.
        prmLength = 64;
        return true;
    }
}

// Descriptions.

int BRAPIObj::GetBRFieldType(const char* prmNameP)
{
    const BRFieldEntry* theEntryP = FindField(prmNameP, true, false);
    return theEntryP != nullptr ? theEntryP->GetType() : 0;
}

// 0 for an unknown name, but also for a field without flags, so 0 alone does not show that the
// name is wrong.
std::uint32_t BRAPIObj::GetBRFieldFlagsMask(const char* prmNameP)
{
    const BRFieldEntry* theEntryP = FindField(prmNameP, true, false);
    return theEntryP != nullptr ? theEntryP->GetFlags() : 0;
}

int BRAPIObj::GetMaxStringFieldLength(const char* prmNameP)
{
    const BRFieldEntry* theEntryP = FindField(prmNameP, true, false);
    return theEntryP != nullptr ? theEntryP->GetBufLen() : 0;
}

// An unknown name leaves the buffer untouched, so the caller should fill it beforehand. prmN is
// handed on as it is, whereas the copies that take a buffer size subtract one for the terminator.
void BRAPIObj::GetBRFieldDefaultValueAsString(const char* prmNameP, char* prmBufferP, std::uint32_t prmN)
{
    if (const BRFieldEntry* theEntryP = FindField(prmNameP, true, false))
        MCStrNCopy(prmBufferP, theEntryP->GetField().GetDefaultAsString(), prmN);
}

// The buffer must suit the field: its whole text length, a double, or 32 bits. Nothing is written
// for an unknown name or a vector.
void BRAPIObj::GetBRFieldDefaultValue(const char* prmNameP, void* prmBufferP)
{
    const BRFieldEntry* theEntryP = FindField(prmNameP, true, false);
    if (theEntryP == nullptr)
        return;
    const BRField& theField = theEntryP->GetField();
    switch (theField.GetType()) {
    case BRField::BR_STRING:
        MCStrNCopy(static_cast<char*>(prmBufferP), theField.GetDefaultText(),
                   static_cast<std::uint32_t>(theField.GetBufLen() > 0 ? theField.GetBufLen() - 1 : 0));
        return;
    case BRField::BR_DOUBLE:
    case BRField::BR_QTY:
        *static_cast<double*>(prmBufferP) = theField.GetDefaultDouble();
        return;
    case BRField::BR_VECTOR:
        return;
    // The default of these kinds is a 32-bit integer whatever the width of the value itself, so a
    // boolean needs four bytes here and a date-time has only four written.
    default:
        *static_cast<std::int32_t*>(prmBufferP) = theField.GetDefaultInt();
        return;
    }
}

void BRAPIObj::GetBRFieldNote(const char* prmNameP, char* prmBufferP, std::uint32_t prmN)
{
    if (const BRFieldEntry* theEntryP = FindField(prmNameP, true, false))
        MCStrNCopy(prmBufferP, theEntryP->GetField().GetNote(), prmN);
}

MCString BRAPIObj::GetVectorObjectsName(const char* prmNameP)
{
    const BRFieldEntry* theEntryP = FindField(prmNameP, true, false);
    return MCString(theEntryP != nullptr ? theEntryP->GetField().GetLinkedTypeName() : "");
}

MCString BRAPIObj::GetForeignObjectType(const char* prmNameP)
{
    const BRFieldEntry* theEntryP = FindField(prmNameP, true, false);
    if (theEntryP == nullptr || theEntryP->GetFkObjectType().IsNull())
        return MCString("");
    // The key's type is turned into its registered name. A field that is unknown, has no foreign
    // type or names an unregistered one gives an empty text in each case.
    const BRObjectTypeEntry* theTypeP = FindObjectTypeEntry(theEntryP->GetFkObjectType());
    return MCString(theTypeP != nullptr ? theTypeP->itsName : "");
}

// Text access.

bool BRAPIObj::GetFieldValueAsString(const char* prmNameP, char* prmRetValue, int prmBufferLength)
{
    const int theType = GetBRFieldType(prmNameP);
    // A negative size becomes 0, with which snprintf writes nothing, instead of a huge unsigned
    // number.
    const auto theSize = static_cast<std::size_t>(prmBufferLength > 0 ? prmBufferLength : 0);
    switch (theType) {
    case BRField::BR_STRING: {
        if (prmRetValue == nullptr) {
            MCASSERTTEXT("prmRetValue != NULL");
            return false;
        }
        const bool theRead = GetBRFieldValue(prmNameP, prmRetValue, prmBufferLength);
        // The caller gets an empty text after a failed read, not what the buffer held before.
        if (!theRead && theSize > 0)
            prmRetValue[0] = '\0';
        return theRead;
    }
    case BRField::BR_INT:
    case BRField::BR_BOOL: {
        // Must start at zero: for a boolean only one byte is written, and all 32 bits are printed.
        std::int32_t theValue = 0;
        const bool theRead = GetBRFieldValue(prmNameP, &theValue, 0);
        std::snprintf(prmRetValue, theSize, "%d", theValue);
        return theRead;
    }
    case BRField::BR_ID: {
        SQLNullableLong theID;
        const bool theRead = GetBRFieldValue(prmNameP, &theID, 0);
        std::snprintf(prmRetValue, theSize, "%ld", static_cast<long>(theID.Value()));
        return theRead;
    }
    case BRField::BR_LONG:
    case BRField::BR_ULONG: {
        // An unsigned field is printed as signed: 4294967295 comes out as "-1".
        // SetFieldValueAsString accepts that text and turns it back into the same bits.
        std::int32_t theValue = 0;
        const bool theRead = GetBRFieldValue(prmNameP, &theValue, 0);
        std::snprintf(prmRetValue, theSize, "%ld", static_cast<long>(theValue));
        return theRead;
    }
    case BRField::BR_DOUBLE:
    case BRField::BR_QTY: {
        double theValue = 0.0;
        const bool theRead = GetBRFieldValue(prmNameP, &theValue, 0);
        // 15 digits show 0.1 as 0.1, where 17 would show 0.10000000000000001. A shorter buffer
        // gets fewer digits, 8 for 10 bytes, and snprintf still cuts what does not fit.
        const int thePrecision = prmBufferLength >= 17 ? 15 : prmBufferLength - 2;
        std::snprintf(prmRetValue, theSize, "%.*g", thePrecision, theValue);
        return theRead;
    }
    case BRField::BR_DATETIME: {
        std::time_t theValue = 0;
        const bool theRead = GetBRFieldValue(prmNameP, &theValue, 0);
        std::snprintf(prmRetValue, theSize, "%s", theRead ? DateTimeText(theValue) : "");
        return theRead;
    }
    case BRField::BR_NULLABLELONG: {
        SQLIntWithIndicator theValue;
        const bool theRead = GetBRFieldValue(prmNameP, &theValue, 0);
        // A null value reads as "-1", the same text as a stored -1; a caller that must tell them
        // apart reads the field through GetBRFieldValue.
        if (SQLIsNullIndicator(theValue.itsIndicator))
            std::snprintf(prmRetValue, theSize, "-1");
        else
            std::snprintf(prmRetValue, theSize, "%ld", static_cast<long>(theValue.itsValue));
        return theRead;
    }
    // Dates, memos, vectors and unknown names have no text here. The buffer is not touched, so a
    // caller that goes on regardless must have filled it first.
    default:
        return false;
    }
}

// A null text stands for the empty value of each kind: an empty text, 0, INV_ID, -1 for BR_LONG,
// or null for a nullable number. A number outside the field's range is refused and the field keeps
// its value.
bool BRAPIObj::SetFieldValueAsString(const char* prmNameP, const char* prmTextP)
{
    switch (GetBRFieldType(prmNameP)) {
    case BRField::BR_STRING:
        return SetBRFieldValue(prmNameP, prmTextP != nullptr ? prmTextP : "");
    case BRField::BR_INT:
    case BRField::BR_BOOL: {
        const std::optional<std::int32_t> theValue = prmTextP != nullptr ? LeadingInt32(prmTextP) : 0;
        // The first test asks whether there is a number, not whether it differs from zero: the
        // text "0" is stored.
        return theValue && SetBRFieldValue(prmNameP, &*theValue);
    }
    case BRField::BR_ID: {
        const std::optional<std::int32_t> theValue = prmTextP != nullptr ? LeadingInt32(prmTextP) : INV_ID;
        if (!theValue)
            return false;
        SQLNullableLong theID;
        theID.Assign(*theValue);
        return SetBRFieldValue(prmNameP, &theID);
    }
    case BRField::BR_LONG: {
        // Only this kind knows the word NULL, which gives -1 like a null pointer. For a BR_INT
        // field the same word begins with no number and so gives 0.
        const std::optional<std::int32_t> theValue =
            prmTextP == nullptr || std::strcmp(prmTextP, "NULL") == 0 ? -1 : LeadingInt32(prmTextP);
        return theValue && SetBRFieldValue(prmNameP, &*theValue);
    }
    case BRField::BR_ULONG: {
        // Every unsigned 32-bit number, and a negative one as the bit pattern
        // that the other setters give it.
        const std::optional<std::int64_t> theNumber =
            prmTextP != nullptr ? LeadingInteger(prmTextP, INT32_MIN, UINT32_MAX) : 0;
        if (!theNumber)
            return false;
        const auto theValue = static_cast<std::uint32_t>(*theNumber);
        return SetBRFieldValue(prmNameP, &theValue);
    }
    case BRField::BR_DOUBLE:
    case BRField::BR_QTY: {
        // Takes the number the text begins with, 0.0 when it begins with none; StoreByType then
        // decides whether the field keeps it.
        const double theValue = prmTextP != nullptr ? std::atof(prmTextP) : 0.0;
        return SetBRFieldValue(prmNameP, &theValue);
    }
    case BRField::BR_NULLABLELONG: {
        SQLIntWithIndicator theValue;
        if (prmTextP == nullptr) {
            // The value beside a null indicator is set as well, so that it never holds a leftover
            // number.
            theValue.itsValue = -1;
            SQLSetNullIndicator(theValue.itsIndicator);
        } else {
            const std::optional<std::int32_t> theNumber = LeadingInt32(prmTextP);
            if (!theNumber)
                return false;
            theValue.itsValue = *theNumber;
            SQLSetNotNullIndicator(theValue.itsIndicator);
        }
        return SetBRFieldValue(prmNameP, &theValue);
    }
    // Date-times end here together with dates, memos and vectors: GetFieldValueAsString gives a
    // text for a date-time, but none can be set from text.
    default:
        return false;
    }
}

// Value lists.

bool BRAPIObj::GetValueListFieldInfo(const char* prmNameP, int& prmMinimum, int& prmMaximum,
                                     std::vector<MCString>& prmTexts)
{
    // Set before the lookup, so the bounds are defined even when the answer is false. prmTexts is
    // only appended to; a caller that reuses a list must empty it.
    prmMinimum = 0;
    prmMaximum = 0;
    const BRFieldEntry* theEntryP = FindField(prmNameP, true, false);
    if (theEntryP == nullptr)
        return false;
    // Booleans have no code table: their two texts come from the message library in its current
    // language. Without a library only the "0- " and "1- " remain.
    if (theEntryP->GetType() == BRField::BR_BOOL) {
        MessageLib* theLibraryP = StartedMessageLib();
        prmMaximum = 1;
        prmTexts.push_back(MCString("0- ") + (theLibraryP != nullptr ? theLibraryP->GetMessageText(MSG_BOOL_FALSE) : ""));
        prmTexts.push_back(MCString("1- ") + (theLibraryP != nullptr ? theLibraryP->GetMessageText(MSG_BOOL_TRUE) : ""));
        return true;
    }
    if (!theEntryP->HasFlag(BRFieldEntry::VALUE_LIST) || GetDBConnect() == nullptr)
        return false;
    // The table is named after the descriptor, never after the caller's text.
    return ReadCodeTable(theEntryP->GetName(), prmMinimum, prmMaximum, prmTexts);
}

bool BRAPIObj::ReadCodeTable(const char* prmFieldNameP, int& prmMinimum, int& prmMaximum,
                             std::vector<MCString>& prmTexts)
{
    MessageLib* theLibraryP = StartedMessageLib();
    MCString theLanguage = theLibraryP != nullptr ? theLibraryP->GetLanguage() : MCString("");
    MCASSERT(theLibraryP != nullptr && theLanguage.Length() < 4);
    theLanguage.ToUpper();

    // The field's name decides the column names: MOSTATUS contains STATUS and uses StatusNumber
    // and StatusDescription, a name without it uses the Type columns. The name is capitalised for
    // the search only, not for the table.
    const bool theIsStatus = MCToUpperCopy(MCString(prmFieldNameP)).Find("STATUS") != MCNPOS;
    const char* theNumberColumn = theIsStatus ? "StatusNumber" : "TypeNumber";
    const char* theTextColumn = theIsStatus ? "StatusDescription" : "TypeDescription";
    const char* theLanguageColumn = theIsStatus ? "StatusLanguage" : "TypeLanguage";

    std::int32_t theNumber = CODE_TABLE_NULL_NUMBER;
    const std::int32_t theNullNumber = CODE_TABLE_NULL_NUMBER;
    char theDescription[CODE_TABLE_DESCRIPTION_SIZE + 1] = {};
    SQLSelectStatement theSelect(GetDBConnect());
    // The statement fills these two variables at each Fetch. They must outlive it, and each row's
    // text has to be copied out before the next row.
    theSelect.BindInt(theNumberColumn, &theNumber, &theNullNumber);
    theSelect.BindString(theTextColumn, theDescription, sizeof(theDescription));
    theSelect.AddTable(MCString("M_") + prmFieldNameP);
    SQLAppendText(theSelect.GetWhereText(), theLanguageColumn);
    SQLAppendText(theSelect.GetWhereText(), " = ");
    SQLAppendBoundString(theSelect.GetWhereText(), theLanguage);
    theSelect.AppendOrderBy(MCString(" ORDER BY ") + theNumberColumn);
    try {
        theSelect.Execute();
    } catch (const SQLException& prmError) {
        // The user sees the error, and the caller still gets true, with no texts added and both
        // bounds at 0.
        prmError.ShowMessageBox();
        return true;
    }
    while (theSelect.Fetch()) {
        MCASSERT(theNumber != -99);
        // Both bounds start at 0, so the range always includes it: numbers 1 to 5 give 0 to 5, and
        // -1 to 3 give -1 to 3.
        prmMinimum = std::min(prmMinimum, static_cast<int>(theNumber));
        prmMaximum = std::max(prmMaximum, static_cast<int>(theNumber));
        prmTexts.push_back(MCFormatString("%d", theNumber) + "- " + theDescription);
    }
    return true;
}

// Modification.

bool BRAPIObj::IsModified()
{
    // Three grounds, the cheapest first: the object's own flag, a base object that has no ID yet,
    // and changes anywhere in its loaded vectors, which takes a walk through the elements.
    return itsModified != 0 || (IsKindOfBRBaseObj() && GetID().IsNull()) || IsVectorModified();
}

bool BRAPIObj::IsVectorModified()
{
    // Objects can hold each other, so one that is met again during the same walk answers false and
    // leaves the result to its first visit; without this the recursion would not end.
    const BRObjectWalk theWalk(BRObjectWalk::MODIFIED, *this);
    if (!theWalk.IsFirstVisit())
        return false;
    for (BRVectorMgrBase* theVectorP : VectorManagers()) {
        // Asking for changes must not read from the database, so a vector that is not loaded is
        // passed over.
        if (!theVectorP->IsLoaded())
            continue;
        for (const MCEnvelope<BRAPIObj>& theElementE : theVectorP->Elements()) {
            if (theElementE->IsVectorModified())
                return true;
        }
        // Elements added to the list or deleted from it count as a change of the owner even when
        // no element was itself altered.
        if (theVectorP->HasDeletedElements() || !theVectorP->GetAddedIndexes().empty())
            return true;
        // Beyond the vectors asked about above, this adds each element's own flag and its missing
        // ID.
        for (const MCEnvelope<BRAPIObj>& theElementE : theVectorP->Elements()) {
            if (theElementE->IsModified())
                return true;
        }
    }
    return false;
}

bool BRAPIObj::CanSkipValidation()
{
    const BRObjectWalk theWalk(BRObjectWalk::SKIPPED_VALIDATION, *this);
    if (itsChanged != 0 || !theWalk.IsFirstVisit())
        return false;
    for (BRVectorMgrBase* theVectorP : VectorManagers()) {
        if (!theVectorP->IsLoaded())
            continue;
        for (const MCEnvelope<BRAPIObj>& theElementE : theVectorP->Elements()) {
            if (theElementE->CanSkipValidation())
                return true;
        }
    }
    return false;
}

void BRAPIObj::ResetVectorChanges(bool prmAlsoUnload)
{
    const BRObjectWalk theWalk(BRObjectWalk::RESET, *this);
    if (!theWalk.IsFirstVisit())
        return;
    // The elements come before their manager: unloading changes the lists through which they are
    // reached. Those left by an earlier unload are visited too, since they are still within reach.
    for (BRVectorMgrBase* theVectorP : VectorManagers()) {
        for (const MCEnvelope<BRAPIObj>& theElementE : theVectorP->Elements())
            theElementE->ResetVectorChanges(prmAlsoUnload);
        for (const MCEnvelope<BRAPIObj>& theElementE : theVectorP->GetUnloadedElements())
            theElementE->ResetVectorChanges(prmAlsoUnload);
        if (prmAlsoUnload) {
            theVectorP->Unload();
        } else {
            // Without unloading, the elements stay in the list, and only the record of what was
            // added, deleted or cleared is dropped.
            theVectorP->ResetChanges(false);
            theVectorP->ClearClearedFlag();
        }
    }
}

// The order matters: changed elements are reset while the lists still hold them, then the object's
// own record, and the vectors are unloaded last. The false includes elements that are base
// objects.
void BRAPIObj::ForgetUnsavedChanges()
{
    ForgetChangedElements(false);
    ForgetRecordChanges();
    ResetVectorChanges(true);
}

void BRAPIObj::TakeBackUnloadedElements()
{
    for (BRVectorMgrBase* theVectorP : VectorManagers())
        theVectorP->TakeBackUnloaded();
}

// Elements first, at any depth: an element that the owner's lists no longer
// hold once they are read again may stay with the session, changed.
void BRAPIObj::ForgetChangedElements(bool prmTableObjectsOnly)
{
    const BRObjectWalk theWalk(BRObjectWalk::FORGET, *this);
    if (!theWalk.IsFirstVisit())
        return;
    for (BRVectorMgrBase* theVectorP : VectorManagers()) {
        for (const std::vector<MCEnvelope<BRAPIObj>>* theListP : HeldLists(*theVectorP)) {
            for (const MCEnvelope<BRAPIObj>& theElementE : *theListP) {
                theElementE->ForgetChangedElements(prmTableObjectsOnly);
                // Tested after the descent, so an unchanged element still has its own elements
                // searched. With prmTableObjectsOnly a base object keeps its changes while the
                // elements below it are visited all the same.
                if (theElementE->IsModifiedFlagSet() && !(prmTableObjectsOnly && theElementE->IsKindOfBRBaseObj()))
                    theElementE->ForgetRecordChanges();
            }
        }
    }
}

// Searches with a list of its own instead of recursion, so deep structures do not use up the
// stack. An object counts as holding itself. No vector is loaded: only elements already in memory
// are followed.
bool BRAPIObj::Holds(const BRAPIObj& prmOther)
{
    std::vector<BRAPIObj*> theToVisit{this};
    std::set<const BRAPIObj*> theSeen{this};
    while (!theToVisit.empty()) {
        BRAPIObj* const theObjectP = theToVisit.back();
        theToVisit.pop_back();
        if (theObjectP == &prmOther)
            return true;
        for (BRVectorMgrBase* theVectorP : theObjectP->VectorManagers()) {
            for (const std::vector<MCEnvelope<BRAPIObj>>* theListP : HeldLists(*theVectorP)) {
                for (const MCEnvelope<BRAPIObj>& theElementE : *theListP) {
                    // insert reports true only for an object not seen before, so each is visited
                    // once and the search ends even when objects hold each other.
                    if (theSeen.insert(theElementE.GetPtr()).second)
                        theToVisit.push_back(theElementE.GetPtr());
                }
            }
        }
    }
    return false;
}

// Drops a whole vector, not single elements, as soon as one of its three lists leads back to this
// object at any depth.
void BRAPIObj::LetGoOfElementsHoldingIt()
{
    const auto theHoldsThis = [this](const std::vector<MCEnvelope<BRAPIObj>>* prmListP) {
        return std::any_of(prmListP->begin(), prmListP->end(),
                           [this](const MCEnvelope<BRAPIObj>& prmElementE) { return prmElementE->Holds(*this); });
    };
    for (BRVectorMgrBase* theVectorP : VectorManagers()) {
        const auto theLists = HeldLists(*theVectorP);
        if (std::any_of(theLists.begin(), theLists.end(), theHoldsThis)) {
            // The two steps belong together: an emptied vector still marked as loaded would pass
            // for one without elements, while this one is read again at its next use.
            theVectorP->ResetChanges(true);
            theVectorP->SetLoaded(false);
        }
    }
}

// Vector fields.

std::vector<BRVectorMgrBase*> BRAPIObj::VectorManagers()
{
    // Collected anew at each call, in the order of the field map. Vector fields without a manager
    // are left out, so callers need no null test.
    std::vector<BRVectorMgrBase*> theVectors;
    for (const BRFieldEntry* theEntryP : GetFieldMap()) {
        if (theEntryP->GetType() == BRField::BR_VECTOR && theEntryP->GetLocalValueBufP() != nullptr)
            theVectors.push_back(static_cast<BRVectorMgrBase*>(theEntryP->GetLocalValueBufP()));
    }
    return theVectors;
}

// Null for an unknown name, a field of another kind or a vector without a manager. It does not
// load, unlike LoadedVector.
BRVectorMgrBase* BRAPIObj::VectorOf(const char* prmVectorNameP)
{
    const BRFieldEntry* theEntryP = FindField(prmVectorNameP, false, false);
    if (theEntryP == nullptr || theEntryP->GetType() != BRField::BR_VECTOR)
        return nullptr;
    return static_cast<BRVectorMgrBase*>(theEntryP->GetLocalValueBufP());
}

BRVectorMgrBase* BRAPIObj::LoadedVector(const char* prmVectorNameP)
{
    BRVectorMgrBase* theVectorP = VectorOf(prmVectorNameP);
    if (theVectorP != nullptr)
        theVectorP->Load(this);
    return theVectorP;
}

bool BRAPIObj::BRVectorClearAll(const char* prmVectorNameP)
{
    BRVectorMgrBase* theVectorP = VectorOf(prmVectorNameP);
    if (theVectorP == nullptr)
        return false;
    // The vector is not loaded first: clearing does not depend on which elements it has.
    const bool theCleared = theVectorP->ClearAll();
    // itsModified is left alone: it is raised when a field is stored, while changes to the list
    // are noted by the manager, which IsVectorModified asks.
    itsChanged = 1;
    return theCleared;
}

bool BRAPIObj::BRVectorAddElement(const char* prmVectorNameP, const MCEnvelope<BRAPIObj>& prmElementE)
{
    BRVectorMgrBase* theVectorP = LoadedVector(prmVectorNameP);
    if (theVectorP == nullptr)
        return false;
    itsChanged = 1;
    return theVectorP->AddElement(prmElementE);
}

bool BRAPIObj::BRVectorGetElement(MCEnvelope<BRAPIObj>& prmElementE, const char* prmVectorNameP, int prmIndex)
{
    BRVectorMgrBase* theVectorP = LoadedVector(prmVectorNameP);
    return theVectorP != nullptr && theVectorP->GetElement(prmElementE, prmIndex);
}

bool BRAPIObj::BRVectorGetElementCount(const char* prmVectorNameP, int& prmCount)
{
    BRVectorMgrBase* theVectorP = LoadedVector(prmVectorNameP);
    if (theVectorP == nullptr)
        return false;
    prmCount = theVectorP->GetElementCount();
    return true;
}

// Compares keys as text and takes the first match: an ID of 7 is found by "7" but not by "07". The
// output envelope is assigned only when an element is found.
bool BRAPIObj::BRVectorFindElement(MCEnvelope<BRAPIObj>& prmElementE, const char* prmVectorNameP,
                                   const char* prmKeyFieldP, const char* prmKeyTextP)
{
    BRVectorMgrBase* theVectorP = LoadedVector(prmVectorNameP);
    if (theVectorP == nullptr || prmKeyTextP == nullptr)
        return false;
    for (int theIndex = 0; theIndex < theVectorP->GetElementCount(); ++theIndex) {
        MCEnvelope<BRAPIObj> theElementE;
        theVectorP->GetElement(theElementE, theIndex);
        int theLength = 0;
        // An element without the key field, or whose key is a vector, is passed over and does not
        // end the search.
        if (!theElementE->GetBRFieldLength(prmKeyFieldP, theLength))
            continue;
        // One more byte for the terminator. The zeros matter for kinds that GetFieldValueAsString
        // does not write: they compare as an empty text.
        std::vector<char> theText(static_cast<std::size_t>(theLength) + 1, '\0');
        theElementE->GetFieldValueAsString(prmKeyFieldP, theText.data(), theLength + 1);
        if (std::strcmp(theText.data(), prmKeyTextP) == 0) {
            prmElementE = theElementE;
            return true;
        }
    }
    return false;
}

bool BRAPIObj::BRVectorDeleteElement(const char* prmVectorNameP, int prmIndex)
{
    BRVectorMgrBase* theVectorP = LoadedVector(prmVectorNameP);
    if (theVectorP == nullptr)
        return false;
    itsChanged = 1;
    return theVectorP->DeleteElement(prmIndex);
}

bool BRAPIObj::BRVectorDeleteElement(const char* prmVectorNameP, const char* prmKeyFieldP, const char* prmKeyTextP)
{
    MCEnvelope<BRAPIObj> theFoundE;
    if (!BRVectorFindElement(theFoundE, prmVectorNameP, prmKeyFieldP, prmKeyTextP))
        return false;
    // Cannot be null here, since the search above succeeded on the same vector.
    BRVectorMgrBase* theVectorP = LoadedVector(prmVectorNameP);
    const auto& theElements = theVectorP->Elements();
    for (std::size_t theIndex = 0; theIndex < theElements.size(); ++theIndex) {
        // Compared by address and not by key, so with duplicate keys the element deleted is the
        // very one that was found.
        if (theElements[theIndex].GetPtr() == theFoundE.GetPtr())
            return BRVectorDeleteElement(prmVectorNameP, static_cast<int>(theIndex));
    }
    return false;
}

bool BRAPIObj::AddElementOrLeaveIt(const char* prmVectorNameP, const MCEnvelope<BRAPIObj>& prmElementE)
{
    if (prmElementE.IsNull())
        return false;
    // A vector without a manager of its own is the class's to keep.
    BRVectorMgrBase* theVectorP = LoadedVector(prmVectorNameP);
    // Only places beyond this count are searched when the add is undone, so an element that was in
    // the vector before this call keeps its place.
    const std::size_t theHeldBefore = theVectorP != nullptr ? theVectorP->Elements().size() : 0;
    // The links, like the two flags below, have to be taken before the add, which may change them.
    const std::function<void()> theRestoreLinksF = prmElementE->OwnerLinksRestorer();
    const unsigned char theModified = prmElementE->itsModified;
    const unsigned char theChanged = prmElementE->itsChanged;
    const auto theLeaveItF = [&] {
        // A rule that refuses after the vector took the element leaves it there.
        const std::size_t theHeldAfter = theVectorP != nullptr ? theVectorP->Elements().size() : 0;
        // Runs from the end down to the old count: with 3 elements before and 4 after, only index
        // 3 is looked at. Without a manager both counts are 0 and the loop does nothing.
        for (std::size_t theIndex = theHeldAfter; theIndex > theHeldBefore; --theIndex) {
            if (theVectorP->Elements()[theIndex - 1].GetPtr() == prmElementE.GetPtr()) {
                theVectorP->TakeOutElement(static_cast<int>(theIndex - 1));
                break;
            }
        }
        theRestoreLinksF();
        prmElementE->itsModified = theModified;
        prmElementE->itsChanged = theChanged;
    };
    // Refused with an answer or by an exception (a database error in the
    // owner's rules), the element is left as it was.
    UndoUnlessKept theUndo(theLeaveItF);
    // An early return or an exception from here leaves theUndo to run theLeaveItF. That function
    // refers to the local variables above, so they must stay declared before the guard in order to
    // outlive it.
    if (!BRVectorAddElement(prmVectorNameP, prmElementE))
        return false;
    theUndo.Keep();
    return true;
}

// Returns a function that does nothing and not an empty std::function, because AddElementOrLeaveIt
// calls the result without a test and an empty one would throw.
std::function<void()> BRAPIObj::OwnerLinksRestorer()
{
    return [] {};
}

// Copies.

MCEnvelope<BRAPIObj> BRAPIObj::Clone()
{
    // An exact copy: ID, read-only fields and change flags come along, and the vectors share those
    // elements that are base objects.
    MCEnvelope<BRAPIObj> theCopyE;
    GenericClone(theCopyE, true, MCEnvelope<BRAPIObj>(), false);
    return theCopyE;
}

bool BRAPIObj::CloneInto(const MCEnvelope<BRAPIObj>& prmTargetE, bool prmNoVectors)
{
    MCEnvelope<BRAPIObj> theCopyE;
    GenericClone(theCopyE, true, prmTargetE, prmNoVectors);
    // The target is written field by field, so after false it may already hold part of the
    // source's values.
    return !theCopyE.IsNull();
}

// With prmCopyAll the copy is exact; without it, fields flagged as parent reference, read-only or
// identity keep what the target has. Without an existing target a new object of the same type is
// made on this object's session. A failed copy gives a null envelope.
void BRAPIObj::GenericClone(MCEnvelope<BRAPIObj>& prmOutE, bool prmCopyAll, const MCEnvelope<BRAPIObj>& prmExistingE,
                            bool prmNoVectors)
{
    MCEnvelope<BRAPIObj> theTargetE = prmExistingE;
    if (!theTargetE.IsNull()) {
        if (!(theTargetE->GetObjectName() == GetObjectName()))
            MCASSERTTEXT("prmUseExistingE->GetObjectName() == GetObjectName()");
    } else {
        theTargetE = ConstructNewObject(GetObjectType(), itsSessionP);
    }
    if (theTargetE.IsNull()) {
        MCASSERTTEXT("!retE.IsNull()");
        prmOutE = MCEnvelope<BRAPIObj>();
        return;
    }
    BRAPIObj& theTarget = *theTargetE.GetPtr();
    // Marks this object as being copied until the function ends; CopyVector asks for the mark
    // before it copies an element.
    const BRObjectWalk theWalk(BRObjectWalk::COPY, *this);
    // Both settings are saved, not assumed to be 0, because either object may already be part of
    // an outer copy. They are put back on every way out, exceptions included, or the objects would
    // go on accepting or refusing read-only fields.
    const unsigned char theOwnSetting = itsMaySetReadOnly;
    const unsigned char theTargetSetting = theTarget.itsMaySetReadOnly;
    itsMaySetReadOnly = prmCopyAll ? 1 : 0;
    theTarget.itsMaySetReadOnly = prmCopyAll ? 1 : 0;
    bool theCopied = false;
    try {
        theCopied = CopyFieldsInto(theTarget, prmCopyAll, prmNoVectors);
    } catch (...) {
        itsMaySetReadOnly = theOwnSetting;
        theTarget.itsMaySetReadOnly = theTargetSetting;
        throw;
    }
    itsMaySetReadOnly = theOwnSetting;
    theTarget.itsMaySetReadOnly = theTargetSetting;
    if (theCopied) {
        // Must come after the fields: storing them has raised both flags on the target, and the
        // copy is to be as changed as its source.
        theTarget.itsModified = itsModified;
        theTarget.itsChanged = itsChanged;
        prmOutE = theTargetE;
    } else {
        prmOutE = MCEnvelope<BRAPIObj>();
    }
}

bool BRAPIObj::CopyFieldsInto(BRAPIObj& prmTarget, bool prmCopyAll, bool prmNoVectors)
{
    const BRFieldMap& theSourceFields = GetFieldMap();
    const BRFieldMap& theTargetFields = prmTarget.GetFieldMap();
    // Fields are paired by position and not by name, so both maps must have the same length and
    // the same type at each place.
    if (theSourceFields.size() != theTargetFields.size()) {
        MCASSERTTEXT("sourceFields.size() == destFields.size()");
        return false;
    }
    constexpr std::uint32_t theKeptFlags =
        BRFieldEntry::PARENT_REFERENCE | BRFieldEntry::READ_ONLY | BRFieldEntry::IDENTITY;
    auto theTargetIterator = theTargetFields.begin();
    for (BRFieldEntry* theSourceEntryP : theSourceFields) {
        BRFieldEntry* theTargetEntryP = *theTargetIterator++;
        if (theSourceEntryP->GetType() != theTargetEntryP->GetType()) {
            MCASSERTTEXT("sourceField.GetType() == destField.GetType()");
            return false;
        }
        // Comes before the test for vectors, so a flagged vector is left out of an inexact copy
        // too.
        if (!prmCopyAll && theSourceEntryP->HasFlag(theKeptFlags))
            continue;
        if (theSourceEntryP->GetType() == BRField::BR_VECTOR) {
            auto* theSourceVectorP = static_cast<BRVectorMgrBase*>(theSourceEntryP->GetLocalValueBufP());
            auto* theTargetVectorP = static_cast<BRVectorMgrBase*>(theTargetEntryP->GetLocalValueBufP());
            if (prmNoVectors || theSourceVectorP == nullptr || theTargetVectorP == nullptr)
                continue;
            if (!CopyVector(*theSourceVectorP, *theTargetVectorP, prmCopyAll))
                return false;
        } else if (!CopyField(prmTarget, *theSourceEntryP, *theTargetEntryP, prmCopyAll)) {
            return false;
        }
    }
    return true;
}

bool BRAPIObj::CopyVector(BRVectorMgrBase& prmSource, BRVectorMgrBase& prmTarget, bool prmCopyAll)
{
    prmSource.Load(this);
    // An exact copy holds the source's elements alone: the target's own rows
    // are not read, or the copy would hold them beside the source's.
    if (prmCopyAll) {
        prmTarget.ResetChanges(true);
        prmTarget.SetLoaded(true);
    } else {
        prmTarget.Load(prmTarget.GetOwner());
    }
    for (int theIndex = 0; theIndex < prmSource.GetElementCount(); ++theIndex) {
        MCEnvelope<BRAPIObj> theElementE;
        prmSource.GetElement(theElementE, theIndex);
        if (theElementE.IsNull()) {
            MCASSERTTEXT("!itsElementE.IsNull()");
            return false;
        }
        // An element whose copy is under way further up (the objects hold
        // each other) is not copied again inside its own copy: it stays
        // shared, as an exact copy shares it.
        MCEnvelope<BRAPIObj> theCopyE = theElementE;
        // An exact copy clones only elements that are not base objects and puts the base objects
        // themselves into both vectors; an inexact copy clones either kind.
        if ((!prmCopyAll || !theElementE->IsKindOfBRBaseObj())
            && !BRObjectWalk::IsEntered(BRObjectWalk::COPY, *theElementE.GetPtr()))
            theElementE->GenericClone(theCopyE, prmCopyAll, MCEnvelope<BRAPIObj>(), false);
        if (!prmTarget.AddElement(theCopyE))
            return false;
    }
    if (prmCopyAll) {
        // AddElement has noted each element as added. An exact copy drops those notes, keeping the
        // elements, and takes the source's state, so a copy of an unchanged vector is unchanged.
        prmTarget.ResetChanges(false);
        prmTarget.TakeChangeStateFrom(prmSource);
    }
    return true;
}

bool BRAPIObj::CopyField(BRAPIObj& prmTarget, BRFieldEntry& prmSourceEntry, BRFieldEntry& prmTargetEntry,
                         bool prmCopyAll)
{
    const int theType = prmSourceEntry.GetType();
    if (!BRField::IsValidType(theType)) {
        MCDEFAULTASSERT();
        return false;
    }
    // A field without a member has nothing to copy and counts as done; false would end the whole
    // copy.
    if (prmSourceEntry.GetLocalValueBufP() == nullptr)
        return true;
    if (theType == BRField::BR_MEMO && !prmCopyAll) {
        // A copy never shares the note row: it gets its own when posted.
        auto& theSourceMemo = *static_cast<BRMemo*>(prmSourceEntry.GetLocalValueBufP());
        BRMemo theCopy = theSourceMemo;
        // A memo without a note row is complete after the plain assignment above; only one that
        // has a row needs Clone to part the copy from it.
        if (!theSourceMemo.GetNoteID().IsNull())
            theSourceMemo.Clone(theCopy, GetDBConnect());
        return prmTarget.SetBRFieldValue(prmTargetEntry, &theCopy);
    }
    // Goes through the checked setter, so a refusal by the target fails the whole copy. Fields
    // that an inexact copy may not set were skipped in CopyFieldsInto.
    return prmTarget.SetBRFieldValue(prmTargetEntry, prmSourceEntry.GetLocalValueBufP());
}

// Handle debugging.

void BRAPIObj::OutputHandleInformation(int prmHandle, int prmUsageCount, bool prmReleasing)
{
    // The casts fit the formats: arguments of a variable list are not converted, so each must have
    // the width its %ld or %lx expects. Where long has 32 bits, a 64-bit address shows only its
    // lower half.
    const MCString theText =
        MCFormatString("Object Name: %s\nID: %ld \nHandle: %ld\nRef. count: %d\nAdress: 0x%08lx",
                       GetObjectName().CStr(), static_cast<long>(GetID().Value()), static_cast<long>(prmHandle),
                       prmUsageCount, static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(this)));
    PlatformMessageBox(theText,
                       prmReleasing ? "Handle Debugging : Releasing a handle" : "Handle Debuggin : Getting a new handle",
                       PlatformBoxOk);
}
