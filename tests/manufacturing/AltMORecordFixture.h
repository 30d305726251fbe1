// The alternative rows of the MO fixture, written in SQL: the process ROUTING
// offers block B or block C as the two routes of one alternative block group,
// and the MO of StoreMO keeps its copy of that choice: its alternative step
// group, the route of B (active) and the route of C, an alternative step on
// each, and STEP_B realising the alternative step of B. Every alternative row
// of the fixture's process and MOs is removed afterwards, before the MO
// fixture's own rows.
#ifndef ALTMORECORDFIXTURE_H
#define ALTMORECORDFIXTURE_H

#include "BRAltMOStep.h"
#include "MOFixture.h"

#include <cstdint>
#include <string>

class AltMOTest : public MOTest {
public:
    static constexpr std::int32_t BLOCK_GROUP = 760001;
    static constexpr std::int32_t BLOCK_ROUTE_B = 760001;
    static constexpr std::int32_t BLOCK_ROUTE_C = 760002;
    static constexpr std::int32_t ALT_GROUP = 760001;
    static constexpr std::int32_t ALT_ROUTE_B = 760001;
    static constexpr std::int32_t ALT_ROUTE_C = 760002;
    static constexpr std::int32_t ALT_B = 760001;
    static constexpr std::int32_t ALT_C = 760002;

protected:
    void SetUp() override;

    // StoreMO, StoreSteps and the alternative rows.
    void StoreAlternatives();
    MCEnvelope<BRAltMOStep> LoadAltStep(std::int32_t prmAltStepID);
};

#endif
