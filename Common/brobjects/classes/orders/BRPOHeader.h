// A purchase-order header (M_POHEADER): the lines of one order to a supplier
// under an order code. Its status, status date and requested and confirmed
// dates follow its lines: 0 while every line is at 0, 2 when every line is at
// 2, 1 otherwise. Its lines are the vector field LineItemsList; deleting the
// header deletes them.
#ifndef BRPOHEADER_H
#define BRPOHEADER_H

#include "BRKeyedRecord.h"
#include "BRNotedRecord.h"
#include "BRPOLineItem.h"
#include "BRVectorMgr.h"

#include <cstdint>
#include <ctime>
#include <vector>

struct BRPOHeaderStruct {
    SQLNullableLong POHeaderID;
    SQLNullableLong SupplierID;
    char Code[251] = {};
    std::time_t RequestedDate = 0;
    std::time_t ConfirmedDate = 0;
    std::time_t StatusDate = 0;
    std::int32_t POHeaderStatus = 0;
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
};

class BRPOHeader : public BRNotedRecord<BRPOHeader, BRKeyedRecord<BRPOHeader, BRPOHeaderStruct>> {
public:
    static constexpr char OBJECT_NAME[] = "POHeader";
    static constexpr const char* TABLE_NAME = "M_POHEADER";
    static constexpr int OBJECT_TYPE_ID = 61;
    static constexpr SQLNullableLong BRPOHeaderStruct::*ID_FIELD = &BRPOHeaderStruct::POHeaderID;
    static constexpr int TABLE_ID = 18;
    static constexpr int MSG_OBJECT_TYPE = 270017;
    static constexpr int MSG_ID_CHANGED = 100009;
    static constexpr int MSG_STATUS_OF_LINES = 100034;
    static constexpr int MSG_NO_REQUESTED_DATE = 203001;
    static constexpr int MSG_NEGATIVE_CONFIRMED_DATE = 203002;
    static constexpr int MSG_STATUS_OUT_OF_RANGE = 227001;
    static constexpr int MSG_NO_SUPPLIER = 233001;

    BRVectorMgr<BRPOLineItem>& LineItemsList() { return itsLineItemsList; }
    // Whether LineItemsList, loaded when it is not, holds a line that is not deleted.
    bool HasLines();
    // Recomputes the status, status date and dates in memory from the lines:
    // without a line all of them, with a line as far as that line's change
    // requires; with prmEvalStatus clear the dates only. A header without
    // lines is reset.
    void EvalStatusAndDates(BRPOLineItem* prmLineP, bool prmEvalStatus);

    static const BRColumns<BRPOHeader> COLUMNS;
    void OnReadVector(const char* prmVectorNameP) override;
    void GenericClone(MCEnvelope<BRAPIObj>& prmOutE, bool prmCopyAll, const MCEnvelope<BRAPIObj>& prmExistingE,
                      bool prmNoVectors) override;
    void InitAttributes() override;

    // A client's post carries a change of the header's dates down to its lines.
    void ExternalPostValidation() override;
    void InternalPostValidation() override;
    // A new header gets a requested date and its status date.
    void BeforePost() override;
    // The client's date changes go down to the lines, the lines removed from
    // LineItemsList are deleted, the added and changed ones posted.
    void AfterPost() override;
    // Every line goes with its own delete.
    void BeforeDelete() override;
    void SetErrorHint() override;
    void GetObjectInfoToLog(MCString& prmText) override;

private:
    // The lines of LineItemsList, loaded when it is not, without deleted ones.
    std::vector<MCEnvelope<BRPOLineItem>> CurrentLines();
    // The header's lines as the typed iterator walks them: objects in memory
    // first, then rows.
    DBCondition LinesCondition() const;
    // Whether a line of the header has one of the statuses.
    bool HasLineWithStatus(std::int32_t prmFirst, std::int32_t prmSecond);
    // The header's status after the line's change from the header's status
    // to the line's status.
    std::int32_t StatusAfterLineChange(std::int32_t prmHeaderStatus, std::int32_t prmLineStatus);
    void CheckStatus(std::int32_t prmStatus);
    void ResetWithoutLines();
    void EvaluateLineItemDate();
    void DeleteRemovedLines();
    void PostChangedLines();

    BRVectorMgr<BRPOLineItem> itsLineItemsList;
    unsigned char itsExtValidationDone = 0;
    unsigned char itsPostingLines = 0;
    unsigned char itsRemovedLinesDone = 0;
};

#endif
