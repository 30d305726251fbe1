// Base of the scenarios of the order client (client/OrderClient.c) on the
// database kind under test: saves in one client transaction, deletes in
// sessions of their own, and system parameters set for one test, in the
// database and in the process, and put back to 0 after it (the scenario's
// clean-up writes them back in the database).
#ifndef ORDERCLIENTSCENARIO_H
#define ORDERCLIENTSCENARIO_H

#include "ApiTestSession.h"
#include "ClientSupport.h"
#include "OrderClient.h"

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

// An order line's fields: the item, in the unit, its number, total and
// dates.
inline std::string OrderLineFields(std::int32_t prmItem, std::int32_t prmUnit, int prmNumber, int prmTotal,
                                   const char* prmRequestedP, const char* prmConfirmedP)
{
    const std::string theFields = "ItemID=" + std::to_string(prmItem) + "|UOMID=" + std::to_string(prmUnit)
                                  + "|LineNumber=" + std::to_string(prmNumber) + "|TotalQty="
                                  + std::to_string(prmTotal) + "|RequestedDate=" + prmRequestedP;
    return prmConfirmedP == nullptr ? theFields : theFields + "|ConfirmedDate=" + prmConfirmedP;
}

// What tells a customer order and a purchase order apart in a scenario: the
// party's type ("Customer", "Supplier"), its cross references' type, the
// header's type, the tables' prefix ("CO", "PO"), the prefix of the codes
// the scenario makes and the unit its lines are counted in.
struct OrderSide {
    const char* itsParty;
    const char* itsCrossReference;
    const char* itsHeader;
    const char* itsKind;
    const char* itsCodePrefix;
    std::int32_t itsUnit;
};

class OrderClientScenarioTest : public ClientScenarioTest {
protected:
    using ClientScenarioTest::ClientScenarioTest;

    void TearDown() override
    {
        ClientScenarioTest::TearDown();
        for (const int theParameter : itsSetParameters)
            BRRefreshParameter(theParameter, BR_PARAM_SYSTEM, "0");
    }

    // Cross references required of a party that has some.
    static constexpr int CROSS_REFERENCES_PARAM = 102;

    static std::string Decimal(std::int32_t prmValue) { return std::to_string(prmValue); }

    void SetParameter(int prmNumber, const std::string& prmValue)
    {
        Query("UPDATE M_SYSPARAM SET PARAMVALUE = '" + prmValue + "' WHERE PARAMNUMBER = " + Decimal(prmNumber) + ";");
        BRRefreshParameter(prmNumber, BR_PARAM_SYSTEM, prmValue.c_str());
        itsSetParameters.push_back(prmNumber);
    }

    // The saves in one client transaction: all pass, or the one at
    // prmRefusedAt is refused with the message and nothing is kept.
    int Save(std::vector<OrderClientChange>& prmSaves, int prmRefusedAt = -1, int prmMessage = 0)
    {
        const ApiClientLogin theLogin = Login();
        return OrderClientSave(&theLogin, prmSaves.data(), static_cast<int>(prmSaves.size()), prmRefusedAt,
                               prmMessage, Report(), ReportSize());
    }

    // A new object of the type with the fields, saved alone; its ID.
    std::int32_t SaveNew(const char* prmTypeP, const std::string& prmFields)
    {
        std::vector<OrderClientChange> theSaves = {{prmTypeP, 0, prmFields.c_str(), nullptr, 0}};
        EXPECT_EQ(Save(theSaves), 0) << Report();
        return theSaves[0].id;
    }

    // A party of orders (a customer, a supplier) of the code, named after
    // its type and code, saved alone; its ID.
    std::int32_t NewParty(const std::string& prmType, const std::string& prmCode)
    {
        return SaveNew(prmType.c_str(), "Code=" + prmCode + "|Name=" + prmType + " " + prmCode);
    }

    // The ID of the line of the order's number, 0 when there is none: of a
    // customer order with prmKind "CO", of a purchase order with "PO".
    std::int32_t OrderLine(const std::string& prmKind, const std::string& prmOrder, int prmNumber)
    {
        const std::string theID =
            Query("SELECT l." + prmKind + "LINEITEMID FROM M_" + prmKind + "LINEITEM l JOIN M_" + prmKind
                  + "HEADER h ON h." + prmKind + "HEADERID = l." + prmKind + "HEADERID WHERE h.CODE = '" + prmOrder
                  + "' AND l.LINENUMBER = " + Decimal(prmNumber) + ";");
        return theID.empty() ? 0 : std::stoi(theID);
    }

    // With cross references required (parameter 102 at 2), a party that has
    // some orders only the items they name (another is refused with the
    // message); a party without any orders any item.
    void ExpectCrossReferencesLimitTheItems(const OrderSide& prmSide, std::int32_t prmNamed, std::int32_t prmOther,
                                            int prmMessage)
    {
        SetParameter(CROSS_REFERENCES_PARAM, "2");
        const std::string thePrefix = prmSide.itsCodePrefix;
        const std::string thePartyField = std::string("|") + prmSide.itsParty + "ID=";
        const std::int32_t theParty = NewParty(prmSide.itsParty, thePrefix + "-SHOP");
        const std::int32_t theOther = NewParty(prmSide.itsParty, thePrefix + "-OTHER");
        const std::string theCode = "CrossRefCode=named|ItemID=" + Decimal(prmNamed) + thePartyField + Decimal(theParty);
        const std::string thePartyOrder = "Code=" + thePrefix + "-C1" + thePartyField + Decimal(theParty);
        const std::string theOtherOrder = "Code=" + thePrefix + "-C2" + thePartyField + Decimal(theOther);
        const std::string theNamedItem =
            OrderLineFields(prmNamed, prmSide.itsUnit, 1, 10, "10/03/2026 08:00:00", nullptr);
        const std::string theOtherItem =
            OrderLineFields(prmOther, prmSide.itsUnit, 2, 10, "10/03/2026 08:00:00", nullptr);
        const OrderClientLine theNamedLine[] = {{0, theNamedItem.c_str(), 0}};
        const OrderClientLine theOtherLine[] = {{0, theOtherItem.c_str(), 0}};
        std::vector<OrderClientChange> theAccepted = {
            {prmSide.itsCrossReference, 0, theCode.c_str(), nullptr, 0},
            {prmSide.itsHeader, 0, thePartyOrder.c_str(), theNamedLine, 1},
            {prmSide.itsHeader, 0, theOtherOrder.c_str(), theOtherLine, 1}};
        ASSERT_EQ(Save(theAccepted), 0) << Report();

        std::vector<OrderClientChange> theRefused = {{prmSide.itsHeader, theAccepted[1].id, "", theOtherLine, 1}};
        EXPECT_EQ(Save(theRefused, 0, prmMessage), 0) << Report();
        const std::string theKind = prmSide.itsKind;
        EXPECT_EQ(Query("SELECT h.CODE, l.LINENUMBER, l.ITEMID FROM M_" + theKind + "LINEITEM l JOIN M_" + theKind
                        + "HEADER h ON h." + theKind + "HEADERID = l." + theKind + "HEADERID WHERE h.CODE LIKE '"
                        + thePrefix + "-%' ORDER BY 1, 2, 3;"),
                  thePrefix + "-C1|1|" + Decimal(prmNamed) + "\n" + thePrefix + "-C2|2|" + Decimal(prmOther) + "\n");
    }

    // The IDs of the copies that DuplicateOrderSide makes.
    struct OrderCopies {
        std::int32_t itsCrossReference = 0;
        std::int32_t itsParty = 0;
        std::int32_t itsOrder = 0;
    };

    // The cross reference, the party and the order copied through the export
    // under new codes; the party's copy code, stored in capitals, is then in
    // use and refused (100020).
    OrderCopies DuplicateOrderSide(const OrderSide& prmSide, std::int32_t prmCrossReference,
                                   const char* prmCrossReferenceCode, std::int32_t prmParty, const char* prmPartyCode,
                                   std::int32_t prmOrder, const char* prmOrderCode)
    {
        const ApiClientLogin theLogin = Login();
        OrderCopies theCopies;
        EXPECT_EQ(ApiClientDuplicate(&theLogin, prmSide.itsCrossReference, prmCrossReference, prmCrossReferenceCode,
                                     &theCopies.itsCrossReference, Report(), ReportSize()),
                  0)
            << Report();
        EXPECT_NE(theCopies.itsCrossReference, prmCrossReference);
        EXPECT_EQ(ApiClientDuplicate(&theLogin, prmSide.itsParty, prmParty, prmPartyCode, &theCopies.itsParty, Report(),
                                     ReportSize()),
                  0)
            << Report();
        EXPECT_EQ(ApiClientDuplicate(&theLogin, prmSide.itsHeader, prmOrder, prmOrderCode, &theCopies.itsOrder, Report(),
                                     ReportSize()),
                  0)
            << Report();
        std::string theCodeInUse = prmPartyCode;
        for (char& theLetter : theCodeInUse)
            theLetter = static_cast<char>(std::toupper(static_cast<unsigned char>(theLetter)));
        EXPECT_EQ(ApiClientRefusedDuplicate(&theLogin, prmSide.itsParty, prmParty, theCodeInUse.c_str(), 100020,
                                            Report(), ReportSize()),
                  0)
            << Report();
        return theCopies;
    }

    int Destroy(const char* prmTypeP, std::int32_t prmID)
    {
        const ApiClientLogin theLogin = Login();
        return ApiClientDestroyStored(&theLogin, prmTypeP, prmID, Report(), ReportSize());
    }

    std::vector<int> itsSetParameters;
};

#endif
