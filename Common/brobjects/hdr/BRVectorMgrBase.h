// One vector field of an object: the related objects that a client reads and
// edits as one field (type 8). The elements are loaded once, on first use,
// through the owner's OnReadVector; the manager keeps which elements were
// added since then and which loaded ones were removed, for the owner's post.
// Business classes hold the typed form, BRVectorMgr<T>.
#ifndef BRVECTORMGRBASE_H
#define BRVECTORMGRBASE_H

#include "MCOREletenv.h"
#include "MCOREstring.h"

#include <cstdint>
#include <vector>

class BRAPIObj;

class BRVectorMgrBase {
public:
    static constexpr int UNCHANGED = 0;
    static constexpr int ADDED = 1;
    static constexpr int MODIFIED = 2;

    BRVectorMgrBase() = default;
    virtual ~BRVectorMgrBase() = default;

    // Every element moves to the removed ones; the added indexes stay. True.
    virtual bool ClearAll();
    // False for an empty envelope or an object of another type.
    virtual bool AddElement(const MCEnvelope<BRAPIObj>& prmElementE);
    virtual bool GetElement(MCEnvelope<BRAPIObj>& prmElementE, int prmIndex);
    virtual int GetElementCount();
    virtual bool DeleteElement(int prmIndex);
    // While set, DeleteElement records the removal even of an element
    // counted as added: one whose row was written under another owner.
    void SetRecordsAddedRemovals(bool prmOn) { itsRecordsAddedRemovals = prmOn ? 1 : 0; }
    // Takes the element out as if it had never been there: not recorded as
    // removed, and no longer counted as added.
    bool TakeOutElement(int prmIndex);
    virtual bool HasDeletedElements() const { return !itsDeleted.empty(); }
    // Forgets the added and removed elements; with prmDropElements the
    // elements too, and those an unload left within reach.
    virtual void ResetChanges(bool prmDropElements);
    // Forgets the added and removed elements and unloads the vector, as a
    // save or a restore of the owner does. The elements it held stay within
    // the owner's reach until the vector is read again: the session may still
    // hold them, and a client that changes one after the unload gives it,
    // changed, to that read and to the owner's save.
    void Unload();
    // The elements an unload left within reach, in a vector not read since,
    // are its elements again, all counted as added: the owner's save that
    // wrote them was undone, and the next one writes them again.
    void TakeBackUnloaded();

    // Loads the elements through the owner once: prmOwnerP, else the owner
    // the field map gave.
    void Load(BRAPIObj* prmOwnerP);
    // ADDED, MODIFIED (the element reports a change) or UNCHANGED.
    int GetElementStatus(int prmIndex);

    // Set while the owner builds its field map.
    void SetOwner(BRAPIObj* prmOwnerP, const char* prmFieldNameP);
    BRAPIObj* GetOwner() const { return itsOwnerP; }
    const MCString& GetFieldName() const { return itsFieldName; }
    bool IsLoaded() const { return itsLoaded != 0; }
    // A vector read anew has its elements: those an unload left within reach
    // are let go.
    void SetLoaded(bool prmLoaded);
    bool IsCleared() const { return itsCleared != 0; }
    void ClearClearedFlag() { itsCleared = 0; }
    const std::vector<std::int32_t>& GetAddedIndexes() const { return itsAddedIndexes; }
    const std::vector<MCEnvelope<BRAPIObj>>& GetDeletedElements() const { return itsDeleted; }
    // What a copy of the owner takes over: the cleared and loaded state and the added indexes.
    void TakeChangeStateFrom(const BRVectorMgrBase& prmOther);
    // For the owner's OnReadVector: a loaded element, not counted as added. A
    // live element is the session's own object for its row, even one that
    // holds the owner already (a team that lists the resource whose teams are
    // read): the two then hold each other until a client lets go of either
    // (BRAPIObj::LetGoOfElementsHoldingIt).
    void AppendLoadedElement(const MCEnvelope<BRAPIObj>& prmElementE) { itsElements.push_back(prmElementE); }
    // The elements as they stand, without loading.
    const std::vector<MCEnvelope<BRAPIObj>>& Elements() const { return itsElements; }
    // The elements, removed ones included, that the last unload left within
    // reach; none once the vector is read again.
    const std::vector<MCEnvelope<BRAPIObj>>& GetUnloadedElements() const { return itsUnloaded; }

protected:
    // The registered name of the elements' type.
    virtual const char* GetElementTypeName() const = 0;

private:
    bool IsIndexValid(int prmIndex) const;

    unsigned char itsCleared = 0;
    unsigned char itsLoaded = 0;
    unsigned char itsRecordsAddedRemovals = 0;
    std::vector<std::int32_t> itsAddedIndexes;
    BRAPIObj* itsOwnerP = nullptr;
    MCString itsFieldName;
    std::vector<MCEnvelope<BRAPIObj>> itsElements;
    std::vector<MCEnvelope<BRAPIObj>> itsDeleted;
    std::vector<MCEnvelope<BRAPIObj>> itsUnloaded;
};

#endif
