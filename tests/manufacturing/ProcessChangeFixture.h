// The MO fixture's routing with every block in one step, the MO generated
// from it, and a second process of GEAR: ROUTING_2 makes GEAR by
// A -> B -> F -> D -> E, where A, B, D and E keep the codes and operation of
// ROUTING's blocks (B with multiplier 2), F is new and C is gone; D and E form
// an indivisible group. The processes of GEAR other than ROUTING that a test
// makes (copies of a previous version among them) are removed afterwards.
#ifndef PROCESSCHANGEFIXTURE_H
#define PROCESSCHANGEFIXTURE_H

#include "GenerationFixture.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class ProcessChangeOfMOTest : public GenerationTest {
public:
    static constexpr std::int32_t ROUTING_2 = 760003;
    static constexpr std::int32_t A2 = 760031;
    static constexpr std::int32_t B2 = 760032;
    static constexpr std::int32_t D2 = 760034;
    static constexpr std::int32_t E2 = 760035;
    static constexpr std::int32_t F2 = 760036;

protected:
    void SetUp() override;

    // The client's save of the MO with another process; its error, "" when it passed.
    std::string ChangeProcessTo(std::int32_t prmProcessID);
    // "step|block|number|status|processed|to process|multiplier", by number.
    std::vector<std::string> StepRows(std::int32_t prmMOID = MO);
    // Every row the MO owns or names, to compare before and after.
    std::string EveryRow();
    // The step of the block in process: 20 processed, 80 left; so is the MO.
    void Start(std::int32_t prmBlockID, std::int32_t prmMOID = MO);

    // The MO's steps by block, as generated.
    std::map<std::int32_t, std::string> itsStepOf;
};

#endif
