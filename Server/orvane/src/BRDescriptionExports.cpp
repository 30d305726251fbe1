// Descriptions of object types and their fields, answered by each type's
// prototype: the type list, field names, kinds, defaults, notes, flags, value
// lists, element and foreign types.
#include "BRExportGuard.h"
#include "BRField.h"
#include "BRFieldEntry.h"
#include "BRJoinedText.h"
#include "BRObjectTypeRegistry.h"
#include "BRPrototypes.h"
#include "orvane.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {
// The client's kind of each field type code, by type code.
constexpr int API_TYPE_OF_FIELD_TYPE[] = {
    BR_APITYPE_NONE,    BR_APITYPE_TEXT,   BR_APITYPE_INTEGER, BR_APITYPE_LONG, BR_APITYPE_LONG,
    BR_APITYPE_LONG,    BR_APITYPE_REAL,   BR_APITYPE_REAL,    BR_APITYPE_VECTOR, BR_APITYPE_DATE,
    BR_APITYPE_DATE,    BR_APITYPE_MEMO,   BR_APITYPE_INTEGER, BR_APITYPE_INTEGER};

// The range test protects the table index: BR_NULLABLELONG must stay the highest code, and the
// table needs an entry for each code up to it, in code order. A code outside the range asserts and
// counts as no kind.
int APITypeOf(int prmFieldType)
{
    if (prmFieldType < 0 || prmFieldType > BRField::BR_NULLABLELONG) {
        MCDEFAULTASSERT();
        return BR_APITYPE_NONE;
    }
    return API_TYPE_OF_FIELD_TYPE[prmFieldType];
}

// The type's number for clients: its position in the registry, from 1; 0 for
// the null type.
int TypeNumberOf(const BRObjectType& prmType)
{
    // Entries with a flag are counted too, although BRGetObjectsName leaves them out, so the
    // number is no index into that list. With the second of three entries flagged, the third has
    // number 3 but is the second name listed. A new entry earlier in the map's order shifts the
    // numbers behind it.
    int theNumber = 1;
    for (const auto& [theKey, theEntry] : GetObjectTypeMap()) {
        if (theEntry.itsType == prmType)
            return theNumber;
        ++theNumber;
    }
    return 0;
}

// A size of at least 1 keeps the callers' prmSize - 1 from going below zero, which the cast to
// unsigned would turn into a huge length.
bool IsBuffer(const char* prmBufferP, int prmSize)
{
    return prmBufferP != nullptr && prmSize > 0;
}
} // namespace

const char* BRGetObjectsName(void)
{
    // Static, so that the returned pointer stays valid after the call. The list is built once and
    // then reused: types that enter the registry after a non-empty list was built do not appear in
    // it.
    static MCString theNames;
    return BRGuardedExport("(API)::BRGetObjectsName()", static_cast<const char*>(nullptr), [&] {
        if (theNames.Length() == 0) {
            std::vector<MCString> theList;
            for (const auto& [theKey, theEntry] : GetObjectTypeMap()) {
                if (theEntry.itsFlag == 0)
                    theList.emplace_back(theEntry.itsName);
            }
            theNames = BRJoinedText(theList, '\t');
        }
        return theNames.CStr();
    });
}

const char* BRGetObjectFields(const char* prmObjectNameP)
{
    // The returned pointer refers to this one text, which the next call overwrites, so a caller
    // that needs the names longer must copy them.
    static MCString theFields;
    return BRGuardedExport("(API)::BRGetObjectFields()", static_cast<const char*>(nullptr), [&]() -> const char* {
        theFields = "";
        const MCEnvelope<BRAPIObj> thePrototypeE = BRPrototypes::Get(prmObjectNameP);
        // An unknown type gives a null pointer here, which a client can tell from a type without
        // fields, whose answer is "".
        if (thePrototypeE.IsNull())
            return nullptr;
        std::vector<MCString> theNames;
        thePrototypeE->GetFieldNames(theNames);
        theFields = BRJoinedText(theNames, '\t');
        return theFields.CStr();
    });
}

int BRGetFieldType(const char* prmObjectNameP, const char* prmFieldNameP)
{
    return BRGuardedExport("(API)::BRGetFieldType()", static_cast<int>(BR_APITYPE_NONE), [&] {
        const MCEnvelope<BRAPIObj> thePrototypeE = BRPrototypes::Get(prmObjectNameP);
        if (thePrototypeE.IsNull() || prmFieldNameP == nullptr)
            return static_cast<int>(BR_APITYPE_NONE);
        return APITypeOf(thePrototypeE->GetBRFieldType(prmFieldNameP));
    });
}

void BRGetFieldDefaultValueAsString(const char* prmObjectNameP, const char* prmFieldNameP, char* prmBufferP, int prmSize)
{
    BRGuardedExport("(API)::BRGetFieldDefaultValue", 0, [&] {
        const MCEnvelope<BRAPIObj> thePrototypeE = BRPrototypes::Get(prmObjectNameP);
        // The length passed on is one less than the buffer's size, 19 for a buffer of 20, which
        // leaves a byte for the end of the text. When a check fails the buffer is not written at
        // all, so the caller should set it beforehand.
        if (!thePrototypeE.IsNull() && prmFieldNameP != nullptr && IsBuffer(prmBufferP, prmSize))
            thePrototypeE->GetBRFieldDefaultValueAsString(prmFieldNameP, prmBufferP, static_cast<std::uint32_t>(prmSize - 1));
        // The guard works with a result, so the body returns one that this void export drops.
        return 0;
    });
}

void BRGetFieldDefaultValue(const char* prmObjectNameP, const char* prmFieldNameP, void* prmValueP)
{
    BRGuardedExport("(API)::BRGetFieldDefaultValue", 0, [&] {
        const MCEnvelope<BRAPIObj> thePrototypeE = BRPrototypes::Get(prmObjectNameP);
        // No size comes with the pointer: the caller must provide room for a value of the field's
        // own type.
        if (!thePrototypeE.IsNull() && prmFieldNameP != nullptr && prmValueP != nullptr)
            thePrototypeE->GetBRFieldDefaultValue(prmFieldNameP, prmValueP);
        return 0;
    });
}

void BRGetFieldNote(const char* prmObjectNameP, const char* prmFieldNameP, char* prmBufferP, int prmSize)
{
    BRGuardedExport("(API)::BRGetFieldNote", 0, [&] {
        const MCEnvelope<BRAPIObj> thePrototypeE = BRPrototypes::Get(prmObjectNameP);
        if (!thePrototypeE.IsNull() && prmFieldNameP != nullptr && IsBuffer(prmBufferP, prmSize))
            thePrototypeE->GetBRFieldNote(prmFieldNameP, prmBufferP, static_cast<std::uint32_t>(prmSize - 1));
        return 0;
    });
}

unsigned int BRGetFieldFlagsMask(const char* prmObjectNameP, const char* prmFieldNameP)
{
    return BRGuardedExport("BRGetFieldFlagsMask", 0u, [&] {
        const MCEnvelope<BRAPIObj> thePrototypeE = BRPrototypes::Get(prmObjectNameP);
        // A 0 can mean an unknown type or a missing field name as well as a field without flags.
        return thePrototypeE.IsNull() || prmFieldNameP == nullptr
                   ? 0u
                   : static_cast<unsigned int>(thePrototypeE->GetBRFieldFlagsMask(prmFieldNameP));
    });
}

int BRGetMaxStringFieldLength(const char* prmObjectNameP, const char* prmFieldNameP)
{
    return BRGuardedExport("BRGetMaxStringFieldLength", 0, [&] {
        const MCEnvelope<BRAPIObj> thePrototypeE = BRPrototypes::Get(prmObjectNameP);
        return thePrototypeE.IsNull() || prmFieldNameP == nullptr ? 0
                                                                  : thePrototypeE->GetMaxStringFieldLength(prmFieldNameP);
    });
}

const char* BRGetValueListFieldInfo(const char* prmObjectNameP, const char* prmFieldNameP, int* prmLowestP,
                                    int* prmHighestP)
{
    static MCString theValues;
    return BRGuardedExport("(API)::BRGetValueListFieldInfo()", static_cast<const char*>(nullptr), [&] {
        theValues = "";
        const MCEnvelope<BRAPIObj> thePrototypeE = BRPrototypes::Get(prmObjectNameP);
        // This early return leaves both limits as the caller had them, while the text is already
        // "".
        if (thePrototypeE.IsNull() || prmFieldNameP == nullptr)
            return theValues.CStr();
        int theLowest = 0;
        int theHighest = 0;
        std::vector<MCString> theTexts;
        thePrototypeE->GetValueListFieldInfo(prmFieldNameP, theLowest, theHighest, theTexts);
        // Each limit is optional, so a caller that wants only the texts can pass null for both.
        if (prmLowestP != nullptr)
            *prmLowestP = theLowest;
        if (prmHighestP != nullptr)
            *prmHighestP = theHighest;
        theValues = BRJoinedText(theTexts, '\t');
        return theValues.CStr();
    });
}

const char* BRGetVectorObjectsName(const char* prmObjectNameP, const char* prmFieldNameP)
{
    // The name is copied here because the prototype's envelope is gone once the body returns. An
    // unknown type or a null field name gives "".
    static MCString theName;
    return BRGuardedExport("(API)::BRGetVectorObjectsName", static_cast<const char*>(nullptr), [&] {
        theName = "";
        const MCEnvelope<BRAPIObj> thePrototypeE = BRPrototypes::Get(prmObjectNameP);
        if (!thePrototypeE.IsNull() && prmFieldNameP != nullptr)
            theName = thePrototypeE->GetVectorObjectsName(prmFieldNameP);
        return theName.CStr();
    });
}

const char* BRGetForeignObjectType(const char* prmObjectNameP, const char* prmFieldNameP)
{
    static MCString theName;
    return BRGuardedExport("(API)::BRGetForeignObjectType", static_cast<const char*>(nullptr), [&] {
        theName = "";
        const MCEnvelope<BRAPIObj> thePrototypeE = BRPrototypes::Get(prmObjectNameP);
        // Gives the foreign type by name, where BRGetFieldInfo gives its number in the registry.
        if (!thePrototypeE.IsNull() && prmFieldNameP != nullptr)
            theName = thePrototypeE->GetForeignObjectType(prmFieldNameP);
        return theName.CStr();
    });
}

int BRGetFieldInfo(const char* prmObjectNameP, const char* prmFieldNameP, int* prmFieldTypeP, int* prmFlagMaskP,
                   const char** prmVectorObjectsNameP, int* prmMaxStringLenP, int* prmForeignObjectTypeP)
{
    return BRGuardedExport("(API)::BRGetFieldInfo", static_cast<int>(BR_NOTHING_DONE), [&] {
        // Unlike the single-answer exports above, this one insists on every argument, as the
        // outputs are written below without a further test.
        BRRequire(prmObjectNameP != nullptr, "prmObjectNameP != 0");
        BRRequire(prmFieldNameP != nullptr, "prmFieldNameP != 0");
        BRRequire(prmFlagMaskP != nullptr, "prmFlagMaskP != 0");
        BRRequire(prmFieldTypeP != nullptr, "prmFieldTypeP != 0");
        BRRequire(prmMaxStringLenP != nullptr, "prmMaxStringLenP != 0");
        BRRequire(prmVectorObjectsNameP != nullptr, "prmVectorObjectsNameP != 0");
        BRRequire(prmForeignObjectTypeP != nullptr, "prmForeignObjectTypeP != 0");
        const MCEnvelope<BRAPIObj> thePrototypeE = BRPrototypes::Get(prmObjectNameP);
        // An unknown type ends quietly with BR_NOTHING_DONE, whereas an unknown field of a known
        // type fails the requirement below. Either way no output has been written yet.
        if (thePrototypeE.IsNull())
            return static_cast<int>(BR_NOTHING_DONE);
        const BRFieldEntry* theEntryP = thePrototypeE->FindField(prmFieldNameP, false, false);
        BRRequire(theEntryP != nullptr, "field != 0");
        // The outputs are filled together from this one field. The linked type's name is handed
        // out as the field's own pointer, not through a static copy as in BRGetVectorObjectsName.
        const BRField& theField = theEntryP->GetField();
        *prmFieldTypeP = APITypeOf(theField.GetType());
        *prmFlagMaskP = static_cast<int>(theEntryP->GetFlags());
        *prmVectorObjectsNameP = theField.GetLinkedTypeName();
        *prmMaxStringLenP = theField.GetBufLen();
        *prmForeignObjectTypeP = TypeNumberOf(theField.GetFkObjectType());
        return static_cast<int>(BR_OK);
    });
}

const char* CStrToBStr(const char* prmTextP)
{
    // Owns the block behind the last returned pointer: the caller must not free it, and the next
    // successful call makes it invalid.
    static std::unique_ptr<char[]> theBlockP;
    return BRGuardedExport("(API)::CStrToBStr", static_cast<const char*>(nullptr), [&] {
        const std::uint32_t theLength = prmTextP != nullptr ? static_cast<std::uint32_t>(std::strlen(prmTextP)) : 0;
        // The five extra bytes are four for the length in front and one for the null at the end.
        // "ABC" takes 8 bytes: the length 3 in bytes 0 to 3, the text in 4 to 6 and the null in 7.
        // A null text gives an empty one of length 0.
        auto theNewBlockP = std::make_unique<char[]>(theLength + 5);
        std::memcpy(theNewBlockP.get(), &theLength, 4);
        if (theLength > 0)
            std::memcpy(theNewBlockP.get() + 4, prmTextP, theLength);
        theNewBlockP[theLength + 4] = '\0';
        // The old block is released only after the new one is filled, so a pointer from the
        // previous call can be passed in as the text.
        theBlockP = std::move(theNewBlockP);
        // The pointer goes to the text, and the length is found in the four bytes before it.
        return static_cast<const char*>(theBlockP.get() + 4);
    });
}
