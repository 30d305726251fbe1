/*
 * Writes routing rows by plain SQL and then reads the process back, so the tests meet data as it
 * comes from the database. The rows hang on process 741001, and blocks join a group or route by an
 * update of their own row, so they must exist beforehand. Links and BOM lines draw their IDs from
 * one running counter, while the groups have fixed IDs and can be stored once per test. What is
 * stored after StoredProcess may be missed by the object already read.
 */
#include "RoutingFixture.h"

#include <algorithm>
#include <string>

void StoredRoutingTest::StoreLinks(std::initializer_list<std::pair<std::int32_t, std::int32_t>> prmLinks)
{
    // The pair is predecessor first, successor second.
    for (const auto& [thePred, theSucc] : prmLinks)
        Rows("INSERT INTO M_OPRBLKSUCCPRED (OPRBLKSUCCPREDID, PROCESSID, OPRBLKPREDID, OPRBLKSUCCID) VALUES ("
             + std::to_string(itsNextID++) + ", 741001, " + std::to_string(thePred) + ", " + std::to_string(theSucc)
             + ")");
}

void StoredRoutingTest::StoreGroup(std::initializer_list<std::int32_t> prmMembers)
{
    Rows("INSERT INTO M_INDVISOPRBLK (INDVISOPRBLKID, PROCESSID) VALUES (741001, 741001)");
    for (const std::int32_t theMember : prmMembers)
        Rows("UPDATE M_OPERATIONBLOCK SET INDVISOPRBLKID = 741001 WHERE OPERATIONBLOCKID = "
             + std::to_string(theMember));
}

void StoredRoutingTest::StoreAltGroup(const std::vector<std::vector<std::int32_t>>& prmRoutes)
{
    Rows("INSERT INTO M_ALTBLOCKGROUP (ALTBLOCKGROUPID, PROCESSID, CODE, ISPERMANENT) VALUES"
         " (741001, 741001, 'ALT', 1)");
    // The route number follows from the ID: 741001 gives 1, 741002 gives 2. The first route is the
    // default one.
    std::int32_t theRoute = FIRST_ROUTE;
    for (const std::vector<std::int32_t>& theBlocks : prmRoutes) {
        const std::string theRouteID = std::to_string(theRoute);
        Rows("INSERT INTO M_ALTBLOCKROUTE (ALTBLOCKROUTEID, ALTBLOCKGROUPID, ALTROUTENUMBER, DEFAULTROUTE) VALUES ("
             + theRouteID + ", 741001, " + std::to_string(theRoute - FIRST_ROUTE + 1) + ", "
             + (theRoute == FIRST_ROUTE ? "1" : "0") + ")");
        // A block row holds a single route ID, so a block named in two routes would end up in the
        // later one.
        for (const std::int32_t theBlock : theBlocks)
            Rows("UPDATE M_OPERATIONBLOCK SET ALTBLOCKROUTEID = " + theRouteID
                 + " WHERE OPERATIONBLOCKID = " + std::to_string(theBlock));
        ++theRoute;
    }
}

void StoredRoutingTest::StoreBreadLine(std::int32_t prmBlockID, bool prmProduced)
{
    Rows("INSERT INTO M_BOMITEM (BOMITEMID, UOMID, ITEMID, OPERATIONBLOCKID, QTY, PCTREQUIRED, BOMITEMTYPE,"
         " CONSUMPTIONTYPE, MULQTYUOM, MULTIPLEITEMS, ALTSELTYPE) VALUES ("
         + std::to_string(itsNextID++) + ", 700001, 700004, " + std::to_string(prmBlockID) + ", 1, 100, "
         + (prmProduced ? "1, 2" : "0, 0") + ", 1, 0, 0)");
}

MCEnvelope<BRProcess> StoredRoutingTest::StoredProcess()
{
    const MCEnvelope<BRProcess> theProcessE = BRProcess::GetByID(ID(ROUTING), Session());
    EXPECT_FALSE(theProcessE.IsNull());
    return theProcessE;
}

// Returns the IDs in ascending order, so comparisons don't depend on the order of reading;
// expected lists must be ascending too.
std::vector<std::int32_t> StoredRoutingTest::SortedIDs(const std::vector<MCEnvelope<BRAPIObj>>& prmObjects)
{
    std::vector<std::int32_t> theIDs;
    for (const MCEnvelope<BRAPIObj>& theObjectE : prmObjects)
        theIDs.push_back(theObjectE->GetID().Value());
    std::sort(theIDs.begin(), theIDs.end());
    return theIDs;
}
