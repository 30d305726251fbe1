// Stored rows for the routing ROUTING of the block-link fixture: links, an
// indivisible group, an alternative block group with its routes, and BOM
// lines of BREAD, each written beside the library before the process is read.
#ifndef ROUTINGFIXTURE_H
#define ROUTINGFIXTURE_H

#include "BlockLinkFixture.h"

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

class StoredRoutingTest : public BlockLinkRoutingTest {
protected:
    static constexpr std::int32_t GROUP = 741001;
    static constexpr std::int32_t ALT_GROUP = 741001;
    static constexpr std::int32_t FIRST_ROUTE = 741001;

    void StoreLinks(std::initializer_list<std::pair<std::int32_t, std::int32_t>> prmLinks);
    // The indivisible group GROUP of ROUTING with these members.
    void StoreGroup(std::initializer_list<std::int32_t> prmMembers);
    // The alternative block group ALT_GROUP of ROUTING, its routes numbered
    // from FIRST_ROUTE, each with the blocks given.
    void StoreAltGroup(const std::vector<std::vector<std::int32_t>>& prmRoutes);
    // A line of BREAD on the block: produced (type 1, consumption 2) or consumed.
    void StoreBreadLine(std::int32_t prmBlockID, bool prmProduced = true);
    // ROUTING as read from its rows on the test's session.
    MCEnvelope<BRProcess> StoredProcess();
    static std::vector<std::int32_t> SortedIDs(const std::vector<MCEnvelope<BRAPIObj>>& prmObjects);

private:
    std::int32_t itsNextID = 741001;
};

#endif
