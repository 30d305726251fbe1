// Resource models on a session of their own. The models a test makes have
// codes beginning with "TRM"; they are removed afterwards with their notes,
// with the member rows and setup responses that a test writes to name them,
// the team or tool requirement (and its operation) that owns such a member,
// the setup class those responses name and the resources a test writes.
#ifndef RSCMODELFIXTURE_H
#define RSCMODELFIXTURE_H

#include "BRRscModel.h"
#include "SessionTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

class RscModelTest : public SessionTest {
public:
    static constexpr std::int32_t MACHINE_ID = 900321;
    static constexpr std::int32_t TOOL_ID = 900322;
    static constexpr std::int32_t SECOND_MACHINE_ID = 900323;
    static constexpr std::int32_t THIRD_MACHINE_ID = 900324;
    static constexpr std::int32_t SECOND_TOOL_ID = 900325;

protected:
    void SetUp() override;

    MCEnvelope<BRRscModel> NewModel(const char* prmCodeP, std::int32_t prmType);
    // Posted and committed; false with the model's error text reported.
    bool Saved(BRRscModel& prmModel);
    // Deleted and committed; false when refused.
    bool Deleted(BRRscModel& prmModel);
    // A member row naming the model, of a qualified team or of a tool
    // requirement (with the member's ID, of an operation of the same ID),
    // with one setup response.
    void AddMember(std::int32_t prmMemberID, const SQLNullableLong& prmModelID, const char* prmOwnerColumnP);
    std::string Count(const std::string& prmTable, const std::string& prmWhere);
    // A sequence row of the model, numbered as given.
    void AddSequence(const SQLNullableLong& prmModelID, std::int32_t prmResourceID, std::int32_t prmNumber);
    // The model's sequence as "resource|number" lines in number order.
    std::string Sequence(const SQLNullableLong& prmModelID);
    // A resource row of the type, naming the model when one is given.
    void AddResource(std::int32_t prmResourceID, std::int32_t prmType, const SQLNullableLong& prmModelID);

    static constexpr std::int32_t SETUP_CLASS_ID = 900301;
    static constexpr std::int32_t MEMBER_ID = 900311;
};

#endif
