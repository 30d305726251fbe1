/*
 * Finds objects in memory by type and code. One map leads from type and code to the objects, the
 * other from each object to the key it was entered under, so that a changed code can be taken out
 * of its old place. Both hold plain pointers: an object must be removed before it is destroyed.
 */
#include "BRCodeIndex.h"

#include "BRAPIObj.h"
#include "BRDBBaseObj.h"
#include "BRField.h"
#include "BRFieldEntry.h"

#include <algorithm>

namespace {

// The object's code column and its text buffer; null when it has none.
const char* CodeText(BRAPIObj& prmObj, MCString& prmColumn)
{
    if (!prmObj.IsKindOfBRBaseObj())
        return nullptr;
    auto& theObj = static_cast<BRDBBaseObj&>(prmObj);
    prmColumn = theObj.GetCodeColumnName();
    const BRFieldEntry* theFieldP = theObj.FindField(prmColumn.CStr(), false, false);
    if (theFieldP == nullptr || theFieldP->GetType() != BRField::BR_STRING || theFieldP->GetLocalValueBufP() == nullptr)
        return nullptr;
    return static_cast<const char*>(theFieldP->GetLocalValueBufP());
}

} // namespace

void BRCodeIndex::Enter(BRAPIObj& prmObj)
{
    const BRObjectType theType = prmObj.GetObjectType();
    MCString theColumn;
    const char* theCodeP = CodeText(prmObj, theColumn);
    if (theCodeP == nullptr) {
        // The empty name stays until Clear, because try_emplace below does not replace it:
        // ColumnOf then answers null for the whole type.
        itsColumnOfType[theType] = "";
        Remove(prmObj);
        return;
    }
    itsColumnOfType.try_emplace(theType, theColumn);
    Key theKey{theType, theCodeP};
    const auto theOld = itsKeyOfObject.find(&prmObj);
    if (theOld != itsKeyOfObject.end()) {
        if (theOld->second == theKey)
            return;
        // Drop must run before the assignment, as it receives a reference to the old key.
        Drop(prmObj, theOld->second);
        theOld->second = theKey;
    } else {
        itsKeyOfObject.emplace(&prmObj, theKey);
    }
    // The key is moved only here, after the other map has its copy.
    itsObjectsByCode[std::move(theKey)].push_back(&prmObj);
}

void BRCodeIndex::Remove(const BRAPIObj& prmObj)
{
    const auto theOld = itsKeyOfObject.find(&prmObj);
    if (theOld == itsKeyOfObject.end())
        return;
    Drop(prmObj, theOld->second);
    itsKeyOfObject.erase(theOld);
}

void BRCodeIndex::Drop(const BRAPIObj& prmObj, const Key& prmKey)
{
    const auto theEntry = itsObjectsByCode.find(prmKey);
    if (theEntry == itsObjectsByCode.end())
        return;
    std::erase(theEntry->second, &prmObj);
    if (theEntry->second.empty())
        itsObjectsByCode.erase(theEntry);
}

void BRCodeIndex::Clear()
{
    itsObjectsByCode.clear();
    itsKeyOfObject.clear();
    itsColumnOfType.clear();
}

const MCString* BRCodeIndex::ColumnOf(const BRObjectType& prmType) const
{
    const auto theColumn = itsColumnOfType.find(prmType);
    return theColumn != itsColumnOfType.end() && theColumn->second.Length() > 0 ? &theColumn->second : nullptr;
}

std::vector<BRAPIObj*> BRCodeIndex::Find(const BRObjectType& prmType, const MCString& prmCode) const
{
    const auto theEntry = itsObjectsByCode.find(Key{prmType, prmCode.CStr()});
    // The caller gets a copy of the list, so it may enter or remove objects while walking it.
    return theEntry != itsObjectsByCode.end() ? theEntry->second : std::vector<BRAPIObj*>{};
}
