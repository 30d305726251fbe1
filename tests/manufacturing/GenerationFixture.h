// The structure generation of an MO of the MO fixture's routing, run inside a
// transaction of the test's session, and the rows it wrote read back. With
// StoreAltGroup the routing offers two alternative routes between A and D:
// ROUTE_B (B, the default) and ROUTE_C (C), in one block group; B and C then
// run the operation STANDARD, so that neither is split into lots.
#ifndef GENERATIONFIXTURE_H
#define GENERATIONFIXTURE_H

#include "MONavigationFixture.h"

#include <cstdint>
#include <string>
#include <vector>

class GenerationTest : public MONavigationTest {
public:
    static constexpr std::int32_t BLOCK_GROUP = 760001;
    static constexpr std::int32_t ROUTE_B = 760001;
    static constexpr std::int32_t ROUTE_C = 760002;

protected:
    void SetUp() override;
    void TearDown() override;

    void StoreAltGroup(bool prmPermanent = false);
    // A link from E to a block of the process that no list of its routing
    // holds (a member of a group that does not exist): the generation fails
    // on it once it has written the steps and alternative rows.
    void StoreLostLink();
    // Generates the structure of the stored MO as a new MO inside a
    // transaction, committed when nothing was raised; the text of what was
    // raised, else "".
    std::string Generate(std::int32_t prmMOID = MO, bool prmNewMO = true);
    // The rows of the query, the columns joined by "|", numbers written
    // alike on every database (7, 3.5), NULL as "-".
    std::vector<std::string> Table(const std::string& prmSQL);
    // The MO's steps as "block|number|total|to process|in set|route", by
    // block and number: in set 1 when the step names an indivisible set of
    // the MO, route the block route of its alternative step ("-": none).
    std::vector<std::string> Steps(std::int32_t prmMOID = MO);
    std::string Count(const std::string& prmTable, std::int32_t prmMOID = MO);

private:
    bool itsWasStarted = false;
};

#endif
