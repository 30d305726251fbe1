#include "OrdersFixture.h"

#include "BRClientContext.h"
#include "BRErrObj.h"

void OrdersTest::SetUp()
{
    itsContextBefore = BRClientContext::Get();
    Database().RunClient(
        "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (800001, 'COUNT');"
        "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (800001, 800001, 'UNITS', 1);"
        "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (800001, 800001, 'PC', 1);"
        "INSERT INTO M_ITEM (ITEMID, UOMID, CODE) VALUES (800001, 800001, 'BOLT');"
        "INSERT INTO M_ITEM (ITEMID, UOMID, CODE) VALUES (800002, 800001, 'NUT');"
        "INSERT INTO M_SUPPLIER (SUPPLIERID, CODE) VALUES (800001, 'ACME');"
        "INSERT INTO M_CUSTOMER (CUSTOMERID, CODE) VALUES (800001, 'SHOP');");
    itsSessionP = Database().Connect();
}

void OrdersTest::TearDown()
{
    BRClientContext::Set(itsContextBefore);
    itsSessionP->Rollback();
    if (itsReaderP != nullptr)
        itsReaderP->Rollback();
    itsReaderP.reset();
    itsSessionP.reset();
    Database().RunClient("DELETE FROM M_TRANSACTION; DELETE FROM M_PURCHASERCM; DELETE FROM M_POLINEITEM; DELETE FROM M_POHEADER;"
                         " DELETE FROM M_CROSSREFSUP; DELETE FROM M_CROSSREFCUST; DELETE FROM M_SCHCONSTRAINT;"
                         " DELETE FROM M_LVLCONSTRAINT; DELETE FROM M_SUPPLIER; DELETE FROM M_CUSTOMER;"
                         " DELETE FROM M_ITEM; DELETE FROM M_UOM; DELETE FROM M_UOMSYSTEM; DELETE FROM M_UOMCLASS;"
                         " DELETE FROM M_NOTE; DELETE FROM M_OBJECTSLOG;");
}

DatabaseConnection* OrdersTest::Reader()
{
    if (itsReaderP == nullptr)
        itsReaderP = Database().Connect(false);
    return itsReaderP.get();
}

std::string OrdersTest::ErrorText(BRBaseObj& prmObject)
{
    const char* theTextP = prmObject.GetErrObj()->GetText();
    return theTextP != nullptr ? theTextP : "";
}

bool OrdersTest::HasMessage(BRBaseObj& prmObject, int prmMessageNumber)
{
    return ErrorText(prmObject).find("[" + std::to_string(prmMessageNumber) + "]") != std::string::npos;
}
