// An MO change recommendation (M_MOCHANGERCM): a new quantity, a new planned
// end date, or both, proposed for one MO beside the values the MO had when
// the proposal was made. Posting it applied changes the MO in the same
// transaction; a recommended quantity of zero deletes an MO not yet started.
// Once applied it stays as it is; when its MO is deleted it keeps the MO's
// code instead of its reference.
#ifndef BRMOCHANGERCM_H
#define BRMOCHANGERCM_H

#include "BRChangeRcm.h"
#include "BRMO.h"

#include <cstdint>
#include <ctime>
#include <string>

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

class BRMOChangeRcm : public BRChangeRcm<BRMOChangeRcm, BRMOChangeRcmStruct, BRMO> {
public:
    static constexpr char OBJECT_NAME[] = "MOChangeRcm";
    static constexpr const char* TABLE_NAME = "M_MOCHANGERCM";
    static constexpr int OBJECT_TYPE_ID = 45;
    static constexpr SQLNullableLong BRMOChangeRcmStruct::*ID_FIELD = &BRMOChangeRcmStruct::MOChangeRcmID;
    static constexpr int TABLE_ID = 17;
    static constexpr int MSG_OBJECT_TYPE = 270013;

    static constexpr int MSG_MO_CHANGED = 100062;
    static constexpr int MSG_MO_MISSING = 209001;

    // What the shared rules of a change recommendation need to know of the MO.
    static constexpr SQLNullableLong BRMOChangeRcmStruct::*TARGET_FIELD = &BRMOChangeRcmStruct::MOID;
    static constexpr char (BRMOChangeRcmStruct::*DELETED_FIELD)[251] = &BRMOChangeRcmStruct::DeletedMO;
    static constexpr const char* TARGET_COLUMN = "M_MOCHANGERCM.MOID";
    static constexpr const char* TARGET_ID_COLUMN = "M_MO.MOID";
    static constexpr int MSG_TARGET_MISSING = MSG_MO_MISSING;
    static constexpr int MSG_TARGET_CHANGED = MSG_MO_CHANGED;
    static constexpr bool INITIAL_DATE_MAY_BE_NONE = true;

    static const BRColumns<BRMOChangeRcm> COLUMNS;
    // The MO's code; none when the MO is not there.
    void SetErrorHint() override;
    void GetObjectInfoToLog(MCString& prmText) override;

    // The MO's code.
    std::string DeletedLabel(const BRMO& prmMO) const;
    // The MO takes the recommended quantity and planned end; a quantity of
    // none deletes an MO not yet started.
    void ApplyTo(BRMO& prmMO, const std::string& prmLabel);
};

#endif
