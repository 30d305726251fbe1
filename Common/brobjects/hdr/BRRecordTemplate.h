// The record of a business class: the current record that the fields read and
// write, and the record as last loaded or posted, which the post works with and
// a roll-back brings back. Most saved records are never read again (a new
// object's, until the transaction ends): one is kept packed and opened where
// it is read. One prepared load statement per class and session reads into the
// class's static load record.
#ifndef BRRECORDTEMPLATE_H
#define BRRECORDTEMPLATE_H

#include "BRBaseObj.h"
#include "BRPackedRecord.h"
#include "MCOREdebug.h"
#include "SQLSelectStatement.h"
#include "SQLTextBuilders.h"

#include <memory>
#include <type_traits>

template <class S>
class BRRecordTemplate : public BRBaseObj {
public:
    BRRecordTemplate() : newObjP(std::make_unique<S>()) {}

    void* GetNewStruct() override { return newObjP.get(); }
    void* GetOldStruct() override
    {
        if (!packedOld.IsEmpty()) {
            oldObjP = std::make_unique<S>();
            packedOld.Unpack(oldObjP.get(), sizeof(S));
            packedOld.Clear();
        }
        return oldObjP.get();
    }
    void DeleteOldStruct() override
    {
        oldObjP.reset();
        packedOld.Clear();
    }

    void SaveOldStruct() override
    {
        MCASSERT(newObjP != nullptr);
        KeepAsSaved(*newObjP);
    }

    // The class's SetID writes the current record: the saved one stands in
    // for it meanwhile.
    void SetSavedID(const SQLNullableLong& prmID) override
    {
        if (GetOldStruct() == nullptr)
            return;
        newObjP.swap(oldObjP);
        SetID(prmID);
        newObjP.swap(oldObjP);
    }

    void RestoreStruct(BRBaseObj* prmSrcP) override
    {
        MCASSERT(newObjP != nullptr);
        const void* theSourceP = prmSrcP != nullptr ? prmSrcP->GetNewStruct() : GetOldStruct();
        MCASSERT(theSourceP != nullptr);
        *newObjP = *static_cast<const S*>(theSourceP);
        ForgetGivenQty();
        SetObjectModificationState(UNCHANGED, false);
        FollowCodeChange();
    }

    void CopyOldStructFrom(BRBaseObj* prmSrcP) override
    {
        MCASSERT(prmSrcP->GetOldStruct() != nullptr && newObjP != nullptr);
        *newObjP = *static_cast<const S*>(prmSrcP->GetOldStruct());
    }

    void ReloadStruct(bool prmIntoCurrent) override
    {
        if (!prmIntoCurrent && HasSaved())
            return;
        loadKey = GetID();
        SQLSelectStatement* theLoadP = GetLoadStmtP();
        theLoadP->Execute();
        if (!theLoadP->Fetch())
            ThrowErr(BRErrObj::ROW_GONE, MSG_ROW_GONE, GetTableName(), static_cast<long>(GetID().Value()));
        SetModifiedFlag(false);
        if (prmIntoCurrent) {
            *newObjP = loadRecord;
            ForgetGivenQty();
            AfterReload();
            FollowCodeChange();
        } else {
            KeepAsSaved(loadRecord);
        }
        InitFieldMap();
    }

    void InitAttributes() override { *newObjP = S(); }

protected:
    // The clone of a whole object, vectors aside, is its current record,
    // identity included, copied at once into the given object of the same type
    // or into a new one on this object's session; the receiver is returned.
    // False, leaving the field-by-field clone to the caller, for any other clone.
    bool CloneWholeRecord(MCEnvelope<BRAPIObj>& prmOutE, bool prmCopyAll, const MCEnvelope<BRAPIObj>& prmExistingE,
                          bool prmNoVectors)
    {
        if (!prmCopyAll || !prmNoVectors)
            return false;
        MCEnvelope<BRAPIObj> theTargetE = prmExistingE;
        if (theTargetE.IsNull())
            theTargetE = ConstructNewObject(GetObjectType(), GetSession());
        else if (!(theTargetE->GetObjectName() == GetObjectName()))
            MCASSERTTEXT("prmUseExistingE->GetObjectName() == GetObjectName()");
        auto* theTargetP = dynamic_cast<BRRecordTemplate<S>*>(theTargetE.GetPtr());
        if (theTargetP == nullptr) {
            prmOutE = MCEnvelope<BRAPIObj>();
            return true;
        }
        *theTargetP->newObjP = *newObjP;
        prmOutE = theTargetE;
        return true;
    }

    S& Current() { return *newObjP; }
    const S& Current() const { return *newObjP; }

    // The class's load statement: its record's columns into the load record,
    // the identity column equal to the load key.
    void PrepareForLoad(SQLSelectStatement* prmStatementP) override
    {
        PrepareLoadInto(*prmStatementP, &loadRecord, sizeof(S), &loadKey);
    }

    static inline SQLNullableLong loadKey{INV_ID};
    static inline S loadRecord{};

private:
    // A saved record that was read stays open, so that what its reader holds
    // stays valid; else it is packed. A record that is not plain bytes is
    // always kept open.
    void KeepAsSaved(const S& prmRecord)
    {
        if (oldObjP)
            *oldObjP = prmRecord;
        else if constexpr (std::is_trivially_copyable_v<S>)
            packedOld.Pack(&prmRecord, sizeof(S));
        else
            oldObjP = std::make_unique<S>(prmRecord);
    }

    bool HasSaved() const { return oldObjP != nullptr || !packedOld.IsEmpty(); }

    std::unique_ptr<S> newObjP;
    std::unique_ptr<S> oldObjP;
    BRPackedRecord packedOld;
};

#endif
