// A routing written in SQL beside the fixture's plant: the process ROUTING of
// BREAD with the blocks A to E, the parent block P with its child K of a
// micro-routing, and the block X of no process; the operations STANDARD,
// LOTS (split into three lots) and BATCH (synchronised batching). A test
// builds the process in memory, new, from these blocks, so that nothing is
// read for it. The rows of links, groups, routes and block operations that
// name these blocks or the process are removed afterwards.
#ifndef BLOCKLINKFIXTURE_H
#define BLOCKLINKFIXTURE_H

#include "BRIndvisOprBlk.h"
#include "BROperationBlock.h"
#include "BROprBlkSuccPred.h"
#include "BRProcess.h"
#include "ProcessFixture.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

class BlockLinkRoutingTest : public ProcessTest {
public:
    static constexpr std::int32_t ROUTING = 741001;
    static constexpr std::int32_t A = 741001;
    static constexpr std::int32_t B = 741002;
    static constexpr std::int32_t C = 741003;
    static constexpr std::int32_t D = 741004;
    static constexpr std::int32_t E = 741005;
    static constexpr std::int32_t P = 741006;
    static constexpr std::int32_t K = 741007;
    static constexpr std::int32_t X = 741008;
    static constexpr std::int32_t STANDARD = 741001;
    static constexpr std::int32_t LOTS = 741002;
    static constexpr std::int32_t BATCH = 741003;
    // MIX, a block of BAKING.
    static constexpr std::int32_t OTHER_BLOCK = 700001;

protected:
    void SetUp() override;

    // A new process holding the blocks outside groups and the links given.
    MCEnvelope<BRProcess> NewProcess(std::initializer_list<std::int32_t> prmBlocks,
                                     std::initializer_list<std::pair<std::int32_t, std::int32_t>> prmLinks);
    MCEnvelope<BROperationBlock> Block(std::int32_t prmID);
    // A new link from one block to another, without process.
    MCEnvelope<BROprBlkSuccPred> Link(std::int32_t prmPredID, std::int32_t prmSuccID);
    // A new group of the process (none when null) with the given members,
    // added as the process adds its groups' members.
    MCEnvelope<BRIndvisOprBlk> Group(BRProcess* prmProcessP, const std::vector<std::int32_t>& prmMembers);
    // The text of the business error of the group's BeforePost; "" when it passes.
    static std::string BeforePostError(BRIndvisOprBlk& prmGroup);
};

#endif
