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
    // Before the record of a statement that was not imported is written: a
    // value of its statement tree that names a variable still bound by an
    // imported statement becomes the bound value (the one it had when the
    // statement ran, if it ran), as an import of the error file could not bind
    // it; a variable whose statement is in the error file stays a name. The
    // record's own variables lose their bindings: the record binds them anew.
    void PrepareRecord(ImportStatement& prmStatement);
    // The same for a line refused as it was read, whose values were not all
    // parsed: a value that names such a variable becomes the value of the
    // field it stands for, or the object's ID where that field is not known.
    void PrepareUnparsedRecord(ImportStatement& prmStatement);

private:
    struct Binding {
        HolderRef itsHolder;
        // The commit after which the holder's handle was last taken.
        std::uint64_t itsCommit = 0;
    };

    void Bind(const MCString& prmName, const HolderRef& prmHolder);
    void Unbind(const MCString& prmName);
    // The binding's handle, taken again when a commit came after it.
    int CurrentHandle(Binding& prmBinding) const;
    // The statement's values, then its nested statements in line order; prmNamed: the variables bound so far.
    void CarryBoundValues(ImportStatement& prmStatement, std::set<std::string>& prmNamed);
    void CarryBoundValue(ImportStatement& prmStatement, const MCString& prmValue, const MCString& prmFieldName,
                         const std::set<std::string>& prmNamed);
    void RemoveBindingsOf(const ImportStatement& prmStatement);
    // The bound object's ID as text; empty when it has none.
    MCString BoundObjectId(const std::string& prmName);

    std::vector<MCString> itsCurrentScope;
    std::unordered_map<std::string, Binding> itsBindings;
    // How many names each holder is bound to.
    std::unordered_map<const HandleHolder*, std::size_t> itsBoundHolders;
    std::uint64_t itsCommits = 0;
};

// A value that begins with the variable prefix character is evaluated in
// place; any other value is left as it is.
void EvaluateValue(ImportStatement& prmStatement, MCString& prmValue, const MCString& prmFieldName);
// A GETID or GETFIELD call, upper-cased, with its prefix character.
MCString EvaluateFunction(const MCString& prmText, ImportStatement& prmStatement, bool& prmIdentity,
                          MCString& prmOutsideScopeName);

#endif
