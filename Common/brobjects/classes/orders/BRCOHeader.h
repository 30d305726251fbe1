// A customer-order header (M_COHEADER): the lines of one customer's order
// under an order code. Its status, status date and requested and confirmed
// dates follow its lines, and a client may not set the status or the status
// date. A changed code renames the MOs of the made-to-order lines when system
// parameter 96 asks for codes made of the order's code and the line number.
#ifndef BRCOHEADER_H
#define BRCOHEADER_H

#include "BRCOLineItem.h"
#include "BRCustomer.h"
#include "BROrderHeader.h"

#include <cstdint>
#include <ctime>

struct BRCOHeaderStruct {
    SQLNullableLong COHeaderID;
    SQLNullableLong CustomerID;
    char Code[251] = {};
    std::time_t RequestedDate = 0;
    std::time_t ConfirmedDate = 0;
    std::time_t StatusDate = 0;
    std::int32_t COHeaderStatus = 0;
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
};

class BRCOHeader : public BROrderHeader<BRCOHeader, BRCOHeaderStruct, BRCOLineItem> {
public:
    static constexpr char OBJECT_NAME[] = "COHeader";
    static constexpr const char* TABLE_NAME = "M_COHEADER";
    static constexpr int OBJECT_TYPE_ID = 14;
    static constexpr SQLNullableLong BRCOHeaderStruct::*ID_FIELD = &BRCOHeaderStruct::COHeaderID;
    static constexpr int TABLE_ID = 1;
    static constexpr int MSG_OBJECT_TYPE = 270003;
    static constexpr int MSG_STATUS_CHANGED = 100010;
    static constexpr int MSG_STATUS_DATE_CHANGED = 100011;
    static constexpr int MSG_NO_PARTY = 100055;
    static constexpr int MSG_CUSTOMER_CHANGED = 100056;
    static constexpr int MSG_STATUS_OUT_OF_RANGE = 203003;

    using Party = BRCustomer;
    static constexpr SQLNullableLong BRCOHeaderStruct::*PARTY_FIELD = &BRCOHeaderStruct::CustomerID;
    static constexpr const char* PARTY_ID_COLUMN = "M_CUSTOMER.CUSTOMERID";
    static constexpr std::int32_t BRCOHeaderStruct::*STATUS_FIELD = &BRCOHeaderStruct::COHeaderStatus;
    static constexpr std::int32_t BRCOLineItemStruct::*LINE_STATUS_FIELD = &BRCOLineItemStruct::COLineItemStatus;
    static constexpr SQLNullableLong BRCOLineItemStruct::*LINE_HEADER_FIELD = &BRCOLineItemStruct::COHeaderID;
    static constexpr const char* LINE_ID_COLUMN = "M_COLINEITEM.COLINEITEMID";
    static constexpr const char* LINE_HEADER_COLUMN = "M_COLINEITEM.COHEADERID";
    static constexpr const char* LINE_STATUS_COLUMN = "M_COLINEITEM.COLINEITEMSTATUS";
    static constexpr const char* LINE_NUMBER_COLUMN = "M_COLINEITEM.LINENUMBER";
    static constexpr bool STATUS_DATE_WITH_DATES = false;
    static constexpr bool REMOVED_LINES_STORED = false;

    static const BRColumns<BRCOHeader> COLUMNS;

    // A client may not change a stored header's status or status date; its
    // post carries a change of the header's dates down to the lines.
    void ExternalPostValidation() override;
    void InternalPostValidation() override;
    // The MO of each made-to-order line takes the order's new code and the
    // line number, under system parameter 96; a change of case alone renames
    // nothing.
    void PassCodeChangeToLines(const BRCOHeaderStruct& prmOld);
};

#endif
