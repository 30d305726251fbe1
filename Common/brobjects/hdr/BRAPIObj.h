// The root of every object a client can hold: usage count (an MCLetter held
// through MCEnvelope), the session it belongs to, the modified and changed
// bytes, and the field map through which every field is read and written by
// name, typed or as text. A class supplies its field list (BuildFieldMap), its
// ID, its type and name; everything generic lives here.
#ifndef BRAPIOBJ_H
#define BRAPIOBJ_H

#include "BRFieldDef.h"
#include "BRFieldLocation.h"
#include "BRFieldMap.h"
#include "BRFieldTable.h"
#include "BRObjectType.h"
#include "BRVectorMgrBase.h"
#include "MCORERefCount.h"
#include "MCOREletenv.h"
#include "MCOREstring.h"
#include "SQLNullableLong.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <tuple>
#include <vector>

class DatabaseConnection;

class BRAPIObj : public MCLetter {
public:
    BRAPIObj() = default;
    BRAPIObj(const BRAPIObj&) = delete;
    BRAPIObj& operator=(const BRAPIObj&) = delete;
    ~BRAPIObj() override = default;

    // An exact copy in a new object, every field included.
    virtual MCEnvelope<BRAPIObj> Clone();
    // Every field into the given object of the same type; vectors left out
    // when asked. False when the copy failed.
    virtual bool CloneInto(const MCEnvelope<BRAPIObj>& prmTargetE, bool prmNoVectors);

    // Stores a value of the entry's type. Read-only and identity fields are
    // refused (false, nothing changed) unless the object allows it.
    virtual bool SetBRFieldValue(BRFieldEntry& prmEntry, const void* prmValueP);
    virtual bool SetBRFieldValue(const char* prmNameP, const void* prmValueP);
    // Copies the value out; a text takes at most prmOutLength - 1 characters.
    virtual bool GetBRFieldValue(const char* prmNameP, void* prmOutP, int prmOutLength);
    // The text length the field's value needs.
    virtual bool GetBRFieldLength(const char* prmNameP, int& prmLength);

    // Vector fields by name; false when the field is no vector with a manager.
    virtual bool BRVectorClearAll(const char* prmVectorNameP);
    virtual bool BRVectorAddElement(const char* prmVectorNameP, const MCEnvelope<BRAPIObj>& prmElementE);
    virtual bool BRVectorGetElement(MCEnvelope<BRAPIObj>& prmElementE, const char* prmVectorNameP, int prmIndex);
    virtual bool BRVectorGetElementCount(const char* prmVectorNameP, int& prmCount);
    // The first element whose key field reads exactly as the key text.
    virtual bool BRVectorFindElement(MCEnvelope<BRAPIObj>& prmElementE, const char* prmVectorNameP,
                                     const char* prmKeyFieldP, const char* prmKeyTextP);
    virtual bool BRVectorDeleteElement(const char* prmVectorNameP, int prmIndex);
    virtual bool BRVectorDeleteElement(const char* prmVectorNameP, const char* prmKeyFieldP, const char* prmKeyTextP);
    // The add a client asks for: an element that the owner refuses is left as
    // it was, out of the vector and linked to the owners it had, so that it
    // never points to an owner that goes before it.
    bool AddElementOrLeaveIt(const char* prmVectorNameP, const MCEnvelope<BRAPIObj>& prmElementE);

    virtual const SQLNullableLong& GetID() const = 0;
    virtual MCString GetObjectName() const = 0;
    virtual const BRObjectType& GetObjectType() const = 0;

    // The modified byte, a business object without ID, or a changed vector.
    virtual bool IsModified();
    // A loaded vector field with added, removed or changed elements.
    virtual bool IsVectorModified();
    virtual bool CanSkipValidation();
    virtual bool IsKindOfBRBaseObj() const { return false; }
    virtual bool IsKindOfBRDBBaseObj() const { return false; }

    // Names are upper-cased first unless prmKeepCase is set or the client
    // context is 4; a miss is retried without regard to case.
    virtual BRFieldEntry* FindField(const char* prmNameP, bool prmFollowForeign, bool prmKeepCase);
    virtual void BuildFieldMap(BRFieldMap& prmMap) = 0;
    // Fills a vector field the first time it is used.
    virtual void OnReadVector(const char* prmVectorNameP);
    // Called when a client lets go of its handle.
    virtual void ResetAttributes() = 0;
    // The field-by-field copy into prmExistingE or, when that is empty, into a
    // new object of this type. Without prmCopyAll the identity, read-only and
    // parent-reference fields keep the target's values. prmOutE is empty when
    // the copy failed.
    virtual void GenericClone(MCEnvelope<BRAPIObj>& prmOutE, bool prmCopyAll, const MCEnvelope<BRAPIObj>& prmExistingE,
                              bool prmNoVectors);

    // A new object of the registered type (or type name) on the session.
    static MCEnvelope<BRAPIObj> ConstructNewObject(const BRObjectType& prmType, DatabaseConnection* prmSessionP);
    static MCEnvelope<BRAPIObj> ConstructNewObject(const char* prmTypeNameP, DatabaseConnection* prmSessionP);

    // The object's session, or the current connection when it has none.
    DatabaseConnection* GetDBConnect() const;
    const BRFieldMap& GetFieldMap();
    int InitFieldMap();
    // The names of the fields that are not hidden, in map order; the count.
    int GetFieldNames(std::vector<MCString>& prmNames);

    // Descriptions; a field that does not exist gives 0, "" or nothing.
    int GetBRFieldType(const char* prmNameP);
    std::uint32_t GetBRFieldFlagsMask(const char* prmNameP);
    int GetMaxStringFieldLength(const char* prmNameP);
    // Writes at most prmN bytes and a terminator: the buffer holds prmN + 1.
    void GetBRFieldDefaultValueAsString(const char* prmNameP, char* prmBufferP, std::uint32_t prmN);
    // The stored default in its own form: a text, a 32-bit integer or a double.
    void GetBRFieldDefaultValue(const char* prmNameP, void* prmBufferP);
    void GetBRFieldNote(const char* prmNameP, char* prmBufferP, std::uint32_t prmN);
    MCString GetVectorObjectsName(const char* prmNameP);
    MCString GetForeignObjectType(const char* prmNameP);

    bool GetFieldValueAsString(const char* prmNameP, char* prmRetValue, int prmBufferLength);
    bool SetFieldValueAsString(const char* prmNameP, const char* prmTextP);
    // The numbers and texts of a field's values: a boolean's two, or the rows
    // of the field's code table in the message library's language.
    bool GetValueListFieldInfo(const char* prmNameP, int& prmMinimum, int& prmMaximum,
                               std::vector<MCString>& prmTexts);

    BRFieldEntry* SearchIdentityField();
    // Forgets the added and removed elements of every vector field, elements
    // first; with prmAlsoUnload the vectors are read again on next use, and
    // the elements they held stay within reach until then
    // (BRVectorMgrBase::Unload).
    void ResetVectorChanges(bool prmAlsoUnload);
    // Gives up the changes made to the object since it was last read or
    // saved, as a refused save does: the record goes back, and so do the
    // records of the elements that its lists hold, or held before an unload,
    // and that were changed; the lists are read again on next use. Called
    // again, it reaches the same elements.
    void ForgetUnsavedChanges();
    // Each vector not read since its last unload holds again, as added, the
    // elements that the unload left within reach (BRVectorMgrBase::TakeBackUnloaded).
    void TakeBackUnloadedElements();
    // Whether the object is the other one or holds it, at any depth, through
    // the elements its vectors hold as they stand (none is read).
    bool Holds(const BRAPIObj& prmOther);
    // Unloads each vector that holds an element holding the object again (a
    // team read through the resource's list that lists the resource): when a
    // client lets go of the object, neither keeps the other alive. The vector
    // is read again on next use.
    void LetGoOfElementsHoldingIt();
    // The box shown when handle debugging is on.
    void OutputHandleInformation(int prmHandle, int prmUsageCount, bool prmReleasing);

    bool IsModifiedFlagSet() const { return itsModified != 0; }
    void SetModifiedFlag(bool prmOn) { itsModified = prmOn ? 1 : 0; }
    bool IsChanged() const { return itsChanged != 0; }
    void SetChanged(bool prmOn) { itsChanged = prmOn ? 1 : 0; }
    bool MaySetReadOnly() const { return itsMaySetReadOnly != 0; }
    void SetMaySetReadOnly(bool prmOn) { itsMaySetReadOnly = prmOn ? 1 : 0; }
    bool IsLocked() const { return itsLocked != 0; }

protected:
    // A call that puts back the links to owners that an owner's add sets in
    // this object (the owner's address and the ID that names it), as they
    // are now; one that does nothing where the class has none.
    virtual std::function<void()> OwnerLinksRestorer();
    // The record goes back to the one last read or saved; an object that
    // keeps none has nothing to give up.
    virtual void ForgetRecordChanges() {}
    // The records of the changed elements that the loaded lists hold, at any
    // depth, go back; with prmTableObjectsOnly only those of generic table
    // objects, which a roll-back does not restore.
    void ForgetChangedElements(bool prmTableObjectsOnly);
    // A call that gives the members back the values they hold now.
    template <class... T>
    static std::function<void()> RestorerOf(T&... prmMembers)
    {
        return [&prmMembers..., theValues = std::make_tuple(prmMembers...)] { std::tie(prmMembers...) = theValues; };
    }

    void SetSession(DatabaseConnection* prmSessionP) { itsSessionP = prmSessionP; }
    DatabaseConnection* GetSession() const { return itsSessionP; }
    void SetLocked() { itsLocked = 1; }
    // What every field-map build does: the class's table (made on its first
    // build, then shared by all its objects) and this object's entries, one
    // per line of the field list, the values at the given places in the same
    // order. A business class
    // comes here through its column table (BRTypedObject::BuildColumns).
    void BuildFields(BRFieldMap& prmMap, BRFieldTable& prmTable, std::span<const BRFieldDef> prmDefs,
                     std::span<const BRFieldLocation> prmLocations);
    void BuildFields(BRFieldMap& prmMap, BRFieldTable& prmTable, std::span<const BRFieldDef> prmDefs,
                     std::initializer_list<BRFieldLocation> prmLocations)
    {
        BuildFields(prmMap, prmTable, prmDefs,
                    std::span<const BRFieldLocation>(prmLocations.begin(), prmLocations.size()));
    }

private:
    // The manager of a vector field, loaded; null when the field is no vector.
    BRVectorMgrBase* LoadedVector(const char* prmVectorNameP);
    BRVectorMgrBase* VectorOf(const char* prmVectorNameP);
    std::vector<BRVectorMgrBase*> VectorManagers();
    bool CopyVector(BRVectorMgrBase& prmSource, BRVectorMgrBase& prmTarget, bool prmCopyAll);
    BRFieldEntry* FindOwnField(const char* prmNameP, bool prmKeepCase);
    // The entry of exactly this name, or of its capitals where asked.
    BRFieldEntry* FindByKey(const char* prmNameP, bool prmUpperCase) const;
    bool StoreByType(BRFieldEntry& prmEntry, const void* prmValueP);
    bool CopyField(BRAPIObj& prmTarget, BRFieldEntry& prmSourceEntry, BRFieldEntry& prmTargetEntry, bool prmCopyAll);
    bool CopyFieldsInto(BRAPIObj& prmTarget, bool prmCopyAll, bool prmNoVectors);
    bool ReadCodeTable(const char* prmFieldNameP, int& prmMinimum, int& prmMaximum, std::vector<MCString>& prmTexts);

    DatabaseConnection* itsSessionP = nullptr;
    unsigned char itsModified = 0;
    unsigned char itsChanged = 0;
    BRFieldMap itsFieldMap;
    unsigned char itsMaySetReadOnly = 0;
    unsigned char itsLocked = 0;
};

#endif
