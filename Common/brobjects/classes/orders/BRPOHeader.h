// A purchase-order header (M_POHEADER): the lines of one order to a supplier
// under an order code. Its status, status date and requested and confirmed
// dates follow its lines: 0 while every line is at 0, 2 when every line is at
// 2, 1 otherwise. Its lines are the vector field LineItemsList; deleting the
// header deletes them.
#ifndef BRPOHEADER_H
#define BRPOHEADER_H

#include "BROrderHeader.h"
#include "BRPOLineItem.h"
#include "BRSupplier.h"

#include <cstdint>
#include <ctime>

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

class BRPOHeader : public BROrderHeader<BRPOHeader, BRPOHeaderStruct, BRPOLineItem> {
public:
    static constexpr char OBJECT_NAME[] = "POHeader";
    static constexpr const char* TABLE_NAME = "M_POHEADER";
    static constexpr int OBJECT_TYPE_ID = 61;
    static constexpr SQLNullableLong BRPOHeaderStruct::*ID_FIELD = &BRPOHeaderStruct::POHeaderID;
    static constexpr int TABLE_ID = 18;
    static constexpr int MSG_OBJECT_TYPE = 270017;
    static constexpr int MSG_STATUS_OUT_OF_RANGE = 227001;
    static constexpr int MSG_NO_PARTY = 233001;

    using Party = BRSupplier;
    static constexpr SQLNullableLong BRPOHeaderStruct::*PARTY_FIELD = &BRPOHeaderStruct::SupplierID;
    static constexpr const char* PARTY_ID_COLUMN = "M_SUPPLIER.SUPPLIERID";
    static constexpr std::int32_t BRPOHeaderStruct::*STATUS_FIELD = &BRPOHeaderStruct::POHeaderStatus;
    static constexpr std::int32_t BRPOLineItemStruct::*LINE_STATUS_FIELD = &BRPOLineItemStruct::POLineItemStatus;
    static constexpr SQLNullableLong BRPOLineItemStruct::*LINE_HEADER_FIELD = &BRPOLineItemStruct::POHeaderID;
    static constexpr const char* LINE_ID_COLUMN = "M_POLINEITEM.POLINEITEMID";
    static constexpr const char* LINE_HEADER_COLUMN = "M_POLINEITEM.POHEADERID";
    static constexpr const char* LINE_STATUS_COLUMN = "M_POLINEITEM.POLINEITEMSTATUS";
    static constexpr const char* LINE_NUMBER_COLUMN = "M_POLINEITEM.LINENUMBER";
    // A line whose dates alone changed may still move the status date to its
    // own when it has the header's status.
    static constexpr bool STATUS_DATE_WITH_DATES = true;
    static constexpr bool REMOVED_LINES_STORED = true;

    static const BRColumns<BRPOHeader> COLUMNS;

    // A client's post carries a change of the header's dates down to its lines.
    void ExternalPostValidation() override;
    void InternalPostValidation() override;

    // The code of a header made by the system: its ID, zero-padded to the
    // width of system parameter 56, raised while another header has that
    // code. The header must have its ID; it is not posted here.
    void GenerateAutoCode();
};

#endif
