/*
 * Sets up and clears away the rows that the order and constraint tests share. SetUp remembers the
 * client context, inserts the base rows, registers a removal condition for each table and only
 * then starts the session fixture. The conditions also cover rows whose IDs are not known yet, by
 * reaching them through their item, supplier, customer or header. TearDown puts the client context
 * back before the session fixture ends, and SaveCase runs one table-driven post in the context its
 * case asks for.
 */
#include "OrdersFixture.h"

#include "BRClientContext.h"
#include "ClientContextScope.h"

void OrdersTest::SetUp()
{
    itsContextBefore = BRClientContext::Get();
    // Parents come before the rows that name them: class, system, unit, then items.
    Database().RunClient(
        "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (800001, 'COUNT');"
        "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (800001, 800001, 'UNITS', 1);"
        "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (800001, 800001, 'PC', 1);"
        "INSERT INTO M_ITEM (ITEMID, UOMID, CODE) VALUES (800001, 800001, 'BOLT');"
        "INSERT INTO M_ITEM (ITEMID, UOMID, CODE) VALUES (800002, 800001, 'NUT');"
        "INSERT INTO M_SUPPLIER (SUPPLIERID, CODE) VALUES (800001, 'ACME');"
        "INSERT INTO M_CUSTOMER (CUSTOMERID, CODE) VALUES (800001, 'SHOP');"
        "INSERT INTO M_RESOURCE (RESOURCEID, CODE) VALUES (900002, 'PRESS');"
        "INSERT INTO M_MOSTEP (MOSTEPID) VALUES (900001), (900002), (900003);");
    const std::string theItems = "ITEMID BETWEEN 800001 AND 800002";
    // The suppliers and customers that tests make through the library, by code.
    const std::string theSuppliers = "SUPPLIERID IN (SELECT SUPPLIERID FROM M_SUPPLIER WHERE SUPPLIERID = 800001"
                                     " OR CODE IN ('ACME', 'BOLTS4U', 'NUTS4U'))";
    const std::string theCustomers = "CUSTOMERID IN (SELECT CUSTOMERID FROM M_CUSTOMER WHERE CUSTOMERID = 800001"
                                     " OR CODE = 'GARAGE')";
    // Built from the supplier condition, so a header that a test posts for BOLTS4U is found as
    // well as those of 800001.
    const std::string theHeaders = "POHEADERID IN (SELECT POHEADERID FROM M_POHEADER WHERE " + theSuppliers + ")";
    const std::string theLines = "POLINEITEMID IN (SELECT POLINEITEMID FROM M_POLINEITEM WHERE " + theItems + " OR "
                                 + theHeaders + ")";
    // Listed from dependent rows to their parents. The conditions look into other tables: once the
    // headers were gone, their lines could no longer be found through them.
    RemoveAfterwards("M_TRANSACTION", "TRANSACTIONID", theItems, true);
    RemoveAfterwards("M_PURCHASERCM", "PURCHASERCMID", theItems);
    // A recommendation whose line was deleted keeps the label of a header coded PCR-...
    RemoveAfterwards("M_POCHANGERCM", "POCHANGERCMID", theLines + " OR DELETEDPOLITEM LIKE 'PCR-%'");
    RemoveAfterwards("M_POLINEITEM", "POLINEITEMID", theLines, true);
    RemoveAfterwards("M_POHEADER", "POHEADERID", theHeaders, true);
    RemoveAfterwards("M_CROSSREFSUP", "CROSSREFSUPID", theItems + " OR " + theSuppliers);
    RemoveAfterwards("M_CROSSREFCUST", "CROSSREFCUSTID", theItems + " OR " + theCustomers);
    RemoveAfterwards("M_SCHCONSTRAINT", "SCHCONSTRAINTID", theItems);
    RemoveAfterwards("M_LVLCONSTRAINT", "LVLCONSTRAINTID", theItems);
    RemoveAfterwards("M_MOSTEP", "MOSTEPID", "MOSTEPID BETWEEN 900001 AND 900003");
    RemoveAfterwards("M_RESOURCE", "RESOURCEID", "RESOURCEID = 900002");
    RemoveAfterwards("M_SUPPLIER", "SUPPLIERID", theSuppliers, true);
    RemoveAfterwards("M_CUSTOMER", "CUSTOMERID", theCustomers, true);
    RemoveAfterwards("M_ITEM", "ITEMID", theItems, true);
    RemoveAfterwards("M_UOM", "UOMID", "UOMID = 800001");
    RemoveAfterwards("M_UOMSYSTEM", "UOMSYSTEMID", "UOMSYSTEMID = 800001");
    RemoveAfterwards("M_UOMCLASS", "UOMCLASSID", "UOMCLASSID = 800001");
    // Comes last, so Database() has to be usable before the base's SetUp has run.
    SessionTest::SetUp();
}

void OrdersTest::TearDown()
{
    BRClientContext::Set(itsContextBefore);
    SessionTest::TearDown();
}

std::string OrdersTest::SaveCase(const PostCase& prmCase, const MCEnvelope<BRAPIObj>& prmObjectE)
{
    // Held until the function returns, so both the setting of the fields and the post run in the
    // case's context.
    const ClientContextScope theContext(prmCase.itsContext);
    for (const FieldValue& theField : prmCase.itsFields) {
        // Stops at the first field refused, with a text of its own that cannot be taken for a
        // refused post.
        if (!prmObjectE->SetFieldValueAsString(theField.itsNameP, theField.itsTextP))
            return std::string("field not set: ") + theField.itsNameP;
    }
    return Save(static_cast<BRBaseObj&>(*prmObjectE.GetPtr()));
}
