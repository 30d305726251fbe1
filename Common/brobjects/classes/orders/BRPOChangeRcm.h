// A PO change recommendation (M_POCHANGERCM): a new quantity still to
// receive, a new confirmed date, or both, proposed for one purchase-order line
// beside the values the line had when the proposal was made. Posting it
// applied changes the line in the same transaction; a recommended quantity of
// none deletes a line of which nothing was received. Once applied it stays as
// it is; when its line is deleted it keeps the line's label (the header's
// code, a point and the line number) instead of its reference.
#ifndef BRPOCHANGERCM_H
#define BRPOCHANGERCM_H

#include "BRChangeRcm.h"
#include "BRPOLineItem.h"

#include <cstdint>
#include <ctime>
#include <string>

struct BRPOChangeRcmStruct {
    SQLNullableLong POLineItemID;
    char DeletedPOLItem[251] = {};
    // 0 or 1.
    std::int32_t Applied = 0;
    std::time_t InitialDate = 0;
    std::time_t RcmDate = 0;
    double InitialQty = 0.0;
    double RcmQty = 0.0;
    SQLNullableLong POChangeRcmID;
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
};

class BRPOChangeRcm : public BRChangeRcm<BRPOChangeRcm, BRPOChangeRcmStruct, BRPOLineItem> {
public:
    static constexpr char OBJECT_NAME[] = "POChangeRcm";
    static constexpr const char* TABLE_NAME = "M_POCHANGERCM";
    static constexpr int OBJECT_TYPE_ID = 60;
    static constexpr SQLNullableLong BRPOChangeRcmStruct::*ID_FIELD = &BRPOChangeRcmStruct::POChangeRcmID;
    static constexpr int TABLE_ID = 27;
    static constexpr int MSG_OBJECT_TYPE = 270016;

    static constexpr int MSG_LINE_CHANGED = 100049;
    static constexpr int MSG_INITIAL_QTY_MOVED = 208001;
    static constexpr int MSG_LINE_MISSING = 208007;

    // What the shared rules of a change recommendation need to know of the line.
    static constexpr SQLNullableLong BRPOChangeRcmStruct::*TARGET_FIELD = &BRPOChangeRcmStruct::POLineItemID;
    static constexpr char (BRPOChangeRcmStruct::*DELETED_FIELD)[251] = &BRPOChangeRcmStruct::DeletedPOLItem;
    static constexpr const char* TARGET_COLUMN = "M_POCHANGERCM.POLINEITEMID";
    static constexpr const char* TARGET_ID_COLUMN = "M_POLINEITEM.POLINEITEMID";
    static constexpr int MSG_TARGET_MISSING = MSG_LINE_MISSING;
    static constexpr int MSG_TARGET_CHANGED = MSG_LINE_CHANGED;
    static constexpr bool INITIAL_DATE_MAY_BE_NONE = false;

    static const BRColumns<BRPOChangeRcm> COLUMNS;
    // The header's code and the line number; none when either is not there.
    void SetErrorHint() override;
    // The header's code, its supplier's code and the recommended quantity;
    // nothing once the line is gone.
    void GetObjectInfoToLog(MCString& prmText) override;

    // The line is there, and its quantity still to receive is the one the
    // recommendation was made for, unless the line's delete applies it.
    void ValidateAgainstTarget();
    // The header's code, a point and the line number; 100087 without header.
    std::string DeletedLabel(const BRPOLineItem& prmLine);
    // The line takes what it received plus the recommended quantity and the
    // recommended date; a quantity of none deletes a line at status 0.
    void ApplyTo(BRPOLineItem& prmLine, const std::string& prmLabel);
};

#endif
