// Step groups over the steps of two MOs of the MO fixture's plant (MO and
// OTHER_MO, each with its five steps), with a machine PRESS qualified for the
// operation STANDARD, an employee WORKER and a fixed-batch operation BATCH.
// Every group a test saves carries the description DESCRIPTION, by which it
// is removed afterwards.
#ifndef STEPGROUPFIXTURE_H
#define STEPGROUPFIXTURE_H

#include "BRMOStepGroup.h"
#include "MONavigationFixture.h"

#include <cstdint>
#include <string>
#include <vector>

class StepGroupTest : public MONavigationTest {
public:
    static constexpr std::int32_t PRESS = 760001;
    static constexpr std::int32_t WORKER = 760002;
    static constexpr std::int32_t TEAM = 760001;
    static constexpr std::int32_t BATCH = 760004;
    static constexpr char DESCRIPTION[] = "STEP GROUP TEST";

protected:
    void SetUp() override;

    // A new group of the type, not saved, listing the steps in that order.
    MCEnvelope<BRMOStepGroup> NewGroup(std::int32_t prmType, const std::vector<std::int32_t>& prmStepIDs,
                                       const std::string& prmCode = "");
    // The member list becomes the steps in that order.
    void SetMembers(BRMOStepGroup& prmGroup, const std::vector<std::int32_t>& prmStepIDs);
    // A stored group of type 1 (no order of its own) with the steps as its
    // members in that order, written as rows.
    void StoreGroup(std::int32_t prmGroupID, const std::vector<std::int32_t>& prmStepIDs, std::int32_t prmType = 1);
    // A stored link from the predecessor group to the successor group.
    void StoreGroupLink(std::int32_t prmLinkID, std::int32_t prmPredID, std::int32_t prmSuccID);
    // A new, unsaved link added to the group's list of links.
    void AddGroupLink(BRMOStepGroup& prmGroup, std::int32_t prmPredID, std::int32_t prmSuccID);
    MCEnvelope<BRMOStepGroup> LoadGroup(std::int32_t prmGroupID);
    // "group|number" of the step's row, as stored.
    std::string Membership(std::int32_t prmStepID);
    static std::string Text(std::int32_t prmValue) { return std::to_string(prmValue); }
};

#endif
