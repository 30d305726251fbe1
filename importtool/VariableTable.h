// Objects that earlier statements of the run bound to names, and the
// evaluation of values that refer to them or call GETID and GETFIELD.
// One table for the program; names are upper case and compared byte-wise.
#ifndef VARIABLETABLE_H
#define VARIABLETABLE_H

#include "HandleHolder.h"
#include "ImportStatement.h"
#include "MCOREstring.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class VariableTable {
public:
    static VariableTable& Get();

    void Assign(const MCString& prmName, const HolderRef& prmHolder);
    // The field of the object bound to the reference (prefix character allowed);
    // prmOutsideScopeName: the variable's name when an earlier scope bound it, else empty.
    MCString GetFieldValue(const MCString& prmReference, const MCString& prmFieldName, bool& prmIdentity,
                           MCString& prmOutsideScopeName);
    void Remove(const MCString& prmName);
    bool HoldsHandle(const HandleHolder* prmHolderP) const;
    // Ends the scope of one main statement; bindings stay.
    void ClearScope();
    // After a failure: every variable of the current scope loses its binding, the scope is emptied.
    void RemoveCurrentScope();
    // After a commit: each bound object gets a fresh handle before it is next
    // read, so that a commit costs the same however many names are bound.
    void ReloadHandles();
    // Releases every binding; called before the session closes.
    void Clear();
    // A record of a statement that was not imported is made ready in two
    // steps. When it is reported: each value of its statement tree that names
    // a variable bound by an earlier statement is carried with the bound value
    // (the one it had when the statement ran, if it ran) and the binding it
    // read; a GETFIELD call of such a variable is carried with the field's value.
    void CarryRecordValues(ImportStatement& prmStatement);
    // The same for a line refused as it was read, or not read: its values
    // and keys as its line gives them; a value that names such a variable
    // carries the value of the field it stands for, or the object's ID where
    // that field is not known. Where the object gives no value for it, the
    // record says what the variable stands for instead.
    void CarryUnparsedRecordValues(ImportStatement& prmStatement);
    // The record's own variables lose their bindings: the record binds them anew.
    void RemoveRecordBindings(const ImportStatement& prmStatement);
    // When the record is written: a carried value takes the place of its
    // reference where the statement that bound it is in the database; where
    // that statement was rolled back, the record names the variable, which
    // that statement's own record binds again before it. A value that could
    // not be carried leaves a note of what the variable stands for.
    void ReplaceCarriedValues(ImportStatement& prmStatement) const;
    // The work since the run's last commit was rolled back: the bindings that
    // its statements made are lost and let go of.
    void LoseUncommittedBindings();
    // The binding that the name has now; 0 when it has none.
    std::uint64_t BindingOf(const MCString& prmName) const;

private:
    struct Binding {
        HolderRef itsHolder;
        // The commit after which the holder's handle was last taken.
        std::uint64_t itsCommit = 0;
        // Counts the run's bindings: what a carried value read, and whether it was rolled back.
        std::uint64_t itsSerial = 0;
    };

    void Bind(const MCString& prmName, const HolderRef& prmHolder);
    void Unbind(const MCString& prmName);
    // The binding's handle, taken again when a commit came after it.
    int CurrentHandle(Binding& prmBinding) const;
    // The statement's values, then its nested statements in line order; prmNamed: the variables bound so far.
    void CarryBoundValues(ImportStatement& prmStatement, std::set<std::string>& prmNamed);
    void CarryPlaceValues(ImportStatement& prmStatement, const std::set<std::string>& prmNamed);
    void CarryBoundValue(ImportStatement& prmStatement, const MCString& prmValue, const MCString& prmFieldName,
                         const std::set<std::string>& prmNamed);
    static bool CarriesValue(const ImportStatement& prmStatement, const MCString& prmReference,
                             const MCString& prmFieldName);
    MCString WhatItStandsFor(const std::string& prmName);
    void RemoveBindingsOf(const ImportStatement& prmStatement);
    void ReplaceCarriedValuesOf(ImportStatement& prmStatement) const;
    bool IsLost(std::uint64_t prmBinding) const;
    // The bound object's ID as text; empty when it has none.
    MCString BoundObjectId(const std::string& prmName);

    std::vector<MCString> itsCurrentScope;
    std::unordered_map<std::string, Binding> itsBindings;
    // How many names each holder is bound to.
    std::unordered_map<const HandleHolder*, std::size_t> itsBoundHolders;
    std::uint64_t itsCommits = 0;
    std::uint64_t itsLastBinding = 0;
    // The first binding made since the run's last commit, and that commit's count.
    std::uint64_t itsFirstUncommittedBinding = 1;
    int itsCommitsOfWork = 0;
    // The bindings rolled back, each range from its first to its last.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> itsLostBindings;
};

// A value that begins with the variable prefix character is evaluated in
// place; any other value is left as it is.
void EvaluateValue(ImportStatement& prmStatement, MCString& prmValue, const MCString& prmFieldName);
// A GETID or GETFIELD call, upper-cased, with its prefix character.
MCString EvaluateFunction(const MCString& prmText, ImportStatement& prmStatement, bool& prmIdentity,
                          MCString& prmOutsideScopeName);
// The variable (without the prefix character) and the field that a GETFIELD
// call reads; false for any other value.
bool ReadFieldCall(const MCString& prmText, MCString& prmVariable, MCString& prmField);

#endif
