// An MO change recommendation (M_MOCHANGERCM): a new quantity, a new planned
// end date, or both, proposed for one MO beside the values the MO had when
// the proposal was made. Posting it applied changes the MO in the same
// transaction; a recommended quantity of zero deletes an MO not yet started.
// Once applied it stays as it is; when its MO is deleted it keeps the MO's
// code instead of its reference.
#ifndef BRMOCHANGERCM_H
#define BRMOCHANGERCM_H

#include "BRKeyedRecord.h"

#include <cstdint>
#include <ctime>

class BRMO;

struct BRMOChangeRcmStruct {
    SQLNullableLong MOChangeRcmID;
    SQLNullableLong MOID;
    char DeletedMO[251] = {};
    // 0 or 1.
    std::int32_t Applied = 0;
    std::time_t InitialDate = 0;
    std::time_t RcmDate = 0;
    double InitialQty = 0.0;
    double RcmQty = 0.0;
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
};

class BRMOChangeRcm : public BRKeyedRecord<BRMOChangeRcm, BRMOChangeRcmStruct> {
public:
    static constexpr char OBJECT_NAME[] = "MOChangeRcm";
    static constexpr const char* TABLE_NAME = "M_MOCHANGERCM";
    static constexpr int OBJECT_TYPE_ID = 45;
    static constexpr SQLNullableLong BRMOChangeRcmStruct::*ID_FIELD = &BRMOChangeRcmStruct::MOChangeRcmID;
    static constexpr int TABLE_ID = 17;
    static constexpr int MSG_OBJECT_TYPE = 270013;

    static constexpr int MSG_ID_CHANGED = 100009;
    static constexpr int MSG_APPLIED_RANGE = 100034;
    static constexpr int MSG_MO_CHANGED = 100062;
    static constexpr int MSG_INITIAL_DATE_NEGATIVE = 208002;
    static constexpr int MSG_ONLY_APPLY = 208003;
    static constexpr int MSG_RCM_QTY_NEGATIVE = 208004;
    static constexpr int MSG_RCM_DATE_MISSING = 208005;
    static constexpr int MSG_NOTHING_CHANGED = 208008;
    static constexpr int MSG_MO_MISSING = 209001;

    static const BRColumns<BRMOChangeRcm> COLUMNS;
    // A new recommendation names an existing MO; a stored one may only be
    // applied, and keeps its MO. The values are checked on every post.
    void InternalPostValidation() override;
    // An applied recommendation changes its MO, or records the MO as deleted.
    void AfterPost() override;
    // The MO's code; none when the MO is not there.
    void SetErrorHint() override;
    void GetObjectInfoToLog(MCString& prmText) override;

    // A recommendation to cancel the MO: from a quantity to none.
    bool IsCancel() const;
    // The recommendations of an MO being deleted: one to cancel it, not yet
    // applied, is applied by the delete and stays; the others go. One whose
    // own post is running is left to it.
    static void SettleForDeletedMO(const BRMO& prmMO);

private:
    void ValidateUpdate(const BRMOChangeRcmStruct& prmSaved);
    void ApplyTo(BRMO& prmMO);
    // The MO is deleted: the recommendation keeps its code and is written
    // before the MO's row goes.
    void KeepDeletedMO(const BRMO& prmMO);
};

#endif
