/*
 * Binds the names of import statements to objects, reads fields through them and readies the
 * records of statements that were not imported. Bind gives each binding a serial from a count that
 * never goes back, and a rollback is kept as a range of serials. The Carry methods store bound
 * values with their serials in the statement; ReplaceCarriedValues later decides by serial whether
 * the value or its reference is written. Reads go through CurrentHandle, because a commit makes
 * the held handles stale.
 */
#include "VariableTable.h"

#include "ImportSettings.h"
#include "QuillonException.h"
#include "TextOperations.h"
#include "UncommittedWork.h"
#include "ValuePlaces.h"
#include "orvane.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

MCString ForeignFieldFailure(const MCString& prmFieldName)
{
    return MCString("Can't find the foreign field <") + prmFieldName + ">, statement will be skipped. ";
}

// The field's value as text; the length comes first so that the buffer fits
// any value the object holds.
MCString ReadFieldText(int prmHandle, const MCString& prmFieldName)
{
    std::int32_t length = 0;
    if (BRGetStringFieldLength(prmHandle, prmFieldName.CStr(), &length) != BR_OK || length <= 0)
        throw QuillonException(ForeignFieldFailure(prmFieldName));
    // One more than the length, for the closing zero: a text of 5 characters gets a buffer of 6,
    // filled with zeros beforehand.
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
    if (BRGetFieldValueAsString(prmHandle, prmFieldName.CStr(), buffer.data(), static_cast<int>(buffer.size())) !=
        BR_OK)
        throw QuillonException(ForeignFieldFailure(prmFieldName));
    return MCString(buffer.data());
}

bool IsIdentityField(int prmHandle, const MCString& prmFieldName)
{
    const char* typeNameP = BRGetObjectName(prmHandle);
    return typeNameP != nullptr && (BRGetFieldFlagsMask(typeNameP, prmFieldName.CStr()) & BR_FIELD_IDENTITY) != 0;
}

}

VariableTable& VariableTable::Get()
{
    static VariableTable theTable;
    return theTable;
}

void VariableTable::Assign(const MCString& prmName, const HolderRef& prmHolder)
{
    // A name can stand in the scope without a binding, after Remove or a rollback. It may then be
    // assigned again, so a refusal needs both conditions.
    const bool inScope = std::find(itsCurrentScope.begin(), itsCurrentScope.end(), prmName) != itsCurrentScope.end();
    if (inScope && itsBindings.contains(prmName.CStr()))
        throw QuillonException(MCString("Cannot use the same variable twice within the same scope:") + prmName);
    // A binding from an earlier scope lets go of its object.
    Unbind(prmName);
    Bind(prmName, prmHolder);
    itsCurrentScope.push_back(prmName);
}

// Expects the name to be unbound: overwriting a live entry would leave the old holder's count one
// too high, and HoldsHandle would go on answering true for it. Assign therefore calls Unbind
// first.
void VariableTable::Bind(const MCString& prmName, const HolderRef& prmHolder)
{
    const int commits = UncommittedWork::Get().Commits();
    // The first binding after a commit opens a new range of uncommitted work: with 7 as the last
    // serial, itsFirstUncommittedBinding becomes 8, the number that this binding gets below. Later
    // bindings leave it at 8 until the next commit.
    if (commits != itsCommitsOfWork) {
        itsCommitsOfWork = commits;
        itsFirstUncommittedBinding = itsLastBinding + 1;
    }
    itsBindings[prmName.CStr()] = Binding{prmHolder, itsCommits, ++itsLastBinding};
    if (prmHolder)
        ++itsBoundHolders[prmHolder.get()];
}

void VariableTable::Unbind(const MCString& prmName)
{
    const auto binding = itsBindings.find(prmName.CStr());
    if (binding == itsBindings.end())
        return;
    // The copy keeps the holder alive past the erase, so that its address is still a valid key for
    // the count below.
    const HolderRef holder = binding->second.itsHolder;
    itsBindings.erase(binding);
    if (!holder)
        return;
    const auto count = itsBoundHolders.find(holder.get());
    if (count != itsBoundHolders.end() && --count->second == 0)
        itsBoundHolders.erase(count);
}

MCString VariableTable::GetFieldValue(const MCString& prmReference, const MCString& prmFieldName, bool& prmIdentity,
                                      MCString& prmOutsideScopeName)
{
    const char prefix = ImportSettings::Get().itsVariablePrefixChar;
    MCString name = prmReference;
    if (prefix != '\0' && name.Len() > 0 && name.CStr()[0] == prefix)
        name = name.SubString(1);
    const auto binding = itsBindings.find(name.CStr());
    if (binding == itsBindings.end())
        throw QuillonException(MCString("Can't find object that match ") + prmReference +
                               ", statement will be skipped. ");
    const bool outsideScope = std::find(itsCurrentScope.begin(), itsCurrentScope.end(), name) == itsCurrentScope.end();
    prmOutsideScopeName = outsideScope ? name : MCString();
    const int handle = CurrentHandle(binding->second);
    MCString value = ReadFieldText(handle, prmFieldName);
    prmIdentity = IsIdentityField(handle, prmFieldName);
    // CarryBoundValue turns this -1 back into an empty value, so that a record never carries it;
    // the two places must agree.
    if (prmIdentity && value.Len() == 0)
        value = "-1";
    return value;
}

void VariableTable::Remove(const MCString& prmName)
{
    Unbind(prmName);
}

bool VariableTable::HoldsHandle(const HandleHolder* prmHolderP) const
{
    return prmHolderP != nullptr && itsBoundHolders.contains(prmHolderP);
}

void VariableTable::ClearScope()
{
    itsCurrentScope.clear();
}

// A binding that Assign replaced is not brought back: a name bound earlier and bound again in this
// scope ends with no binding at all.
void VariableTable::RemoveCurrentScope()
{
    for (const MCString& name : itsCurrentScope)
        Unbind(name);
    itsCurrentScope.clear();
}

void VariableTable::ReloadHandles()
{
    ++itsCommits;
}

// A commit leaves the library's copy of a bound object behind the database; it
// is let go first, so that the fresh handle reads the object anew.
int VariableTable::CurrentHandle(Binding& prmBinding) const
{
    HandleHolder* holder = prmBinding.itsHolder.get();
    if (holder == nullptr)
        return 0;
    // Each binding remembers its commit on its own, so two names that share a holder each take its
    // handle again.
    if (prmBinding.itsCommit == itsCommits || holder->itsHandle == 0)
        return holder->itsHandle;
    prmBinding.itsCommit = itsCommits;
    // The ID and the type name must be read before Replace(0), since the old handle is the way to
    // both. If either is missing, no new handle is asked for.
    std::int32_t id = 0;
    const bool hasId = BRGetObjectID(holder->itsHandle, &id) == BR_OK;
    const char* typeNameP = BRGetObjectName(holder->itsHandle);
    const MCString typeName = typeNameP != nullptr ? typeNameP : "";
    holder->Replace(0);
    if (hasId && typeName.Len() > 0)
        holder->Replace(BRGetObjectHandleFromId(holder->itsSession, typeName.CStr(), id));
    return holder->itsHandle;
}

void VariableTable::Clear()
{
    itsBindings.clear();
    itsBoundHolders.clear();
    itsCurrentScope.clear();
}

// Values are looked up among the live bindings, so this has to run before RemoveRecordBindings,
// which may unbind a name that the record reads before binding it anew.
void VariableTable::CarryRecordValues(ImportStatement& prmStatement)
{
    std::set<std::string> named;
    CarryBoundValues(prmStatement.Root(), named);
}

void VariableTable::CarryUnparsedRecordValues(ImportStatement& prmStatement)
{
    const std::set<std::string> named;
    CarryPlaceValues(prmStatement, named);
}

void VariableTable::RemoveRecordBindings(const ImportStatement& prmStatement)
{
    RemoveBindingsOf(prmStatement.Root());
}

void VariableTable::ReplaceCarriedValues(ImportStatement& prmStatement) const
{
    ReplaceCarriedValuesOf(prmStatement.Root());
}

void VariableTable::ReplaceCarriedValuesOf(ImportStatement& prmStatement) const
{
    for (const CarriedValue& carried : prmStatement.itsCarriedValues) {
        if (IsLost(carried.itsBinding))
            continue;
        if (carried.itsValue.Len() > 0)
            prmStatement.ReplaceReadValue(carried);
        else if (carried.itsObject.Len() > 0 && !IsInList(prmStatement.itsRecordNotes, carried.itsObject))
            prmStatement.itsRecordNotes.push_back(carried.itsObject);
    }
    for (const StatementEnvelope& child : prmStatement.itsNestedInLineOrder)
        ReplaceCarriedValuesOf(*child.GetPtr());
}

void VariableTable::LoseUncommittedBindings()
{
    const std::uint64_t first = itsFirstUncommittedBinding;
    // Moved on before the early return below, so that a second rollback without a new binding
    // finds the first serial above the last and records no range.
    itsFirstUncommittedBinding = itsLastBinding + 1;
    if (UncommittedWork::Get().Commits() != itsCommitsOfWork || first > itsLastBinding)
        return;
    // With bindings 1 to 5 committed and 6 to 8 made since, the range 6 to 8 is kept for IsLost.
    // It also covers serials whose names were removed or bound again meanwhile, which the search
    // of itsBindings below cannot find.
    itsLostBindings.emplace_back(first, itsLastBinding);
    std::vector<MCString> lost;
    // The names are gathered first because Unbind erases from itsBindings, which would invalidate
    // the iterator of this loop.
    for (const auto& [name, binding] : itsBindings) {
        if (binding.itsSerial >= first)
            lost.emplace_back(name.c_str());
    }
    for (const MCString& name : lost)
        Unbind(name);
}

// Both ends belong to the range. Serials start at 1, so the 0 that BindingOf gives for an unbound
// name is never lost.
bool VariableTable::IsLost(std::uint64_t prmBinding) const
{
    return std::any_of(itsLostBindings.begin(), itsLostBindings.end(), [prmBinding](const auto& prmRange) {
        return prmBinding >= prmRange.first && prmBinding <= prmRange.second;
    });
}

std::uint64_t VariableTable::BindingOf(const MCString& prmName) const
{
    const auto binding = itsBindings.find(prmName.CStr());
    return binding != itsBindings.end() ? binding->second.itsSerial : 0;
}

// Values that the statement did not reach before it failed, or never ran;
// those it reached carry what they gave then.
void VariableTable::CarryBoundValues(ImportStatement& prmStatement, std::set<std::string>& prmNamed)
{
    // The values are read before the statement's own name joins prmNamed: a statement that binds
    // CUST and also reads CUST means the earlier CUST. The set is shared, so a name bound by one
    // nested statement counts as bound for those after it.
    CarryPlaceValues(prmStatement, prmNamed);
    if (prmStatement.itsVariableName.Len() > 0)
        prmNamed.insert(prmStatement.itsVariableName.CStr());
    for (const StatementEnvelope& child : prmStatement.itsNestedInLineOrder)
        CarryBoundValues(*child.GetPtr(), prmNamed);
}

// The values as the statement's line reads them: the values of a line that
// was refused as it was read are found as those of one that was parsed.
void VariableTable::CarryPlaceValues(ImportStatement& prmStatement, const std::set<std::string>& prmNamed)
{
    // The spans are offsets into itsText, so nothing in the loop may change that text.
    // CarryBoundValue adds to itsCarriedValues, and the replacing waits for ReplaceCarriedValues.
    const MCString& text = prmStatement.itsText;
    for (const ValuePlace& place : ValuePlacesOf(text, prmStatement.itsDefinition.itsFields)) {
        const MCString value = text.SubString(static_cast<std::uint32_t>(place.itsSpan.itsOffset),
                                              static_cast<std::uint32_t>(place.itsSpan.itsLength));
        CarryBoundValue(prmStatement, value, place.itsField, prmNamed);
    }
}

// A GETFIELD call reads the bound object as a plain reference does; GETID is
// a lookup that an import of the error file makes again, left as it is
// written. A reference without a field that the object can give carries
// what the variable stands for instead: the record says it, so that the
// reference can be written anew.
void VariableTable::CarryBoundValue(ImportStatement& prmStatement, const MCString& prmValue,
                                    const MCString& prmFieldName, const std::set<std::string>& prmNamed)
{
    const char prefix = ImportSettings::Get().itsVariablePrefixChar;
    if (prefix == '\0' || prmValue.Len() < 2 || prmValue.CStr()[0] != prefix)
        return;
    // With '@' as the prefix, "@cust" gives the reference "@CUST" and the name CUST, since
    // bindings are kept in upper case. prmValue keeps the spelling of the line for the carried
    // reference.
    const MCString reference = MCToUpperCopy(prmValue);
    MCString name = reference.SubString(1);
    MCString field = prmFieldName;
    if (prmValue.Find('(') != MCNPOS && !ReadFieldCall(reference, name, field))
        return;
    if (prmNamed.contains(name.CStr()) || !itsBindings.contains(name.CStr()) ||
        CarriesValue(prmStatement, prmValue, prmFieldName))
        return;
    bool identity = false;
    MCString outsideScopeName;
    MCString value;
    try {
        value = field.Len() > 0 ? GetFieldValue(name, field, identity, outsideScopeName) : BoundObjectId(name.CStr());
    } catch (const QuillonException&) {
        value = MCString();
    }
    if (identity && value == "-1")
        value = MCString();
    // The serial is stored beside the name because the name may be bound anew before the record is
    // written.
    CarriedValue carried{prmValue, value, name, BindingOf(name), prmFieldName, {}};
    if (value.Len() == 0)
        carried.itsObject = prmValue + ": " + WhatItStandsFor(name.CStr());
    prmStatement.itsCarriedValues.push_back(carried);
}

// What the statement read when it ran comes first.
bool VariableTable::CarriesValue(const ImportStatement& prmStatement, const MCString& prmReference,
                                 const MCString& prmFieldName)
{
    // An entry without a value does not count, so a later call tries the lookup again.
    return std::any_of(prmStatement.itsCarriedValues.begin(), prmStatement.itsCarriedValues.end(),
                       [&](const CarriedValue& prmCarried) {
                           return prmCarried.itsValue.Len() > 0 && CompareNoCase(prmCarried.itsReference, prmReference) &&
                                  CompareNoCase(prmCarried.itsField, prmFieldName);
                       });
}

// The bound object's type, code where it has one, and ID: enough to name it
// in a file that does not bind the variable.
MCString VariableTable::WhatItStandsFor(const std::string& prmName)
{
    // The name must be bound, as at() throws otherwise; CarryBoundValue has checked that. A
    // Customer with code C100 and ID 42 bound to CUST gives "CUST is the Customer C100 (ID 42),
    // stored by the import; this file does not bind CUST."
    const int handle = CurrentHandle(itsBindings.at(prmName));
    const char* typeNameP = BRGetObjectName(handle);
    const MCString typeName = typeNameP != nullptr ? typeNameP : "";
    MCString text = MCString(prmName.c_str()) + " is the " + typeName;
    if (typeName.Len() > 0 && BRGetFieldType(typeName.CStr(), "Code") != BR_APITYPE_NONE) {
        try {
            text += " " + ReadFieldText(handle, "Code");
        } catch (const QuillonException&) {
            // An object without a code is named by its ID alone.
        }
    }
    const MCString id = BoundObjectId(prmName);
    if (id.Len() > 0)
        text += " (ID " + id + ")";
    return text + ", stored by the import; this file does not bind " + MCString(prmName.c_str()) + ".";
}

MCString VariableTable::BoundObjectId(const std::string& prmName)
{
    std::int32_t id = 0;
    if (BRGetObjectID(CurrentHandle(itsBindings.at(prmName)), &id) != BR_OK)
        return MCString();
    return MCFormatString("%d", static_cast<int>(id));
}

void VariableTable::RemoveBindingsOf(const ImportStatement& prmStatement)
{
    if (prmStatement.itsVariableName.Len() > 0)
        Unbind(prmStatement.itsVariableName);
    for (const StatementEnvelope& child : prmStatement.itsNestedInLineOrder)
        RemoveBindingsOf(*child.GetPtr());
}
