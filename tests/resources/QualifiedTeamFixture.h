// Qualified teams on a session of their own, over resources, models and setup
// classes that the fixture writes. The teams a test makes have codes
// beginning with "TQT"; they are removed afterwards with their members, the
// members' setup responses, their notes and the operation links a test
// writes. System parameter 125 and the client context are put back.
#ifndef QUALIFIEDTEAMFIXTURE_H
#define QUALIFIEDTEAMFIXTURE_H

#include "BRQualifiedTeam.h"
#include "SessionTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

class QualTeamTest : public SessionTest {
public:
    // Setup classes: A's defaults are a machine's "used, holds the state" and
    // a tool's "used"; B's an employee's "used" only.
    static constexpr std::int32_t CLASS_A = 900701;
    static constexpr std::int32_t CLASS_B = 900702;
    static constexpr std::int32_t MACHINE_1 = 900711;
    static constexpr std::int32_t MACHINE_2 = 900712;
    static constexpr std::int32_t EMPLOYEE_1 = 900713;
    static constexpr std::int32_t EMPLOYEE_2 = 900714;
    static constexpr std::int32_t EMPLOYEE_3 = 900715;
    static constexpr std::int32_t TOOL_1 = 900716;
    static constexpr std::int32_t TOOL_2 = 900717;
    // MACHINE_1 and MACHINE_2; EMPLOYEE_1 and EMPLOYEE_2; TOOL_1 and TOOL_2.
    static constexpr std::int32_t MACHINE_MODEL = 900721;
    static constexpr std::int32_t EMPLOYEE_MODEL = 900722;
    static constexpr std::int32_t TOOL_MODEL = 900723;
    static constexpr std::int32_t OPERATION = 900731;
    static constexpr std::int32_t MISSING = 900799;
    static constexpr std::int32_t NONE = -1;

    using SessionTest::Session;

    // A new team on the session.
    MCEnvelope<BRQualifiedTeam> NewTeam(const char* prmCodeP, std::int32_t prmEmployees = 0,
                                        std::int32_t prmTools = 0);
    // A new member naming the resource or the model (NONE for neither).
    MCEnvelope<BRRscModelList> NewMember(std::int32_t prmResourceID, std::int32_t prmModelID,
                                         std::int32_t prmRequiredQty = 0, std::int32_t prmWorkType = 0);
    // The member added to the team's list; the team returned.
    static MCEnvelope<BRQualifiedTeam> With(MCEnvelope<BRQualifiedTeam> prmTeamE,
                                            const MCEnvelope<BRRscModelList>& prmMemberE);
    // The member's setup response for the class (the list read first).
    static RscModelSetupRsp& ResponseOf(BRRscModelList& prmMember, std::int32_t prmClassID);

    // Posted and committed: 0, or the message number that refused it.
    int Refusal(BRBaseObj& prmObject);
    // Posted and committed; false with the error text reported.
    bool Saved(BRBaseObj& prmObject);
    std::string Count(const std::string& prmTable, const std::string& prmWhere);
    // "class|state|used" lines of the stored responses of the team's members
    // (or of the member) for the fixture's classes, in class order.
    std::string StoredResponses(const std::string& prmMemberWhere);
    static std::string MembersOf(const SQLNullableLong& prmTeamID);
    // An operation of the type naming the team in M_QUALTEAMLIST.
    void LinkOperation(const SQLNullableLong& prmTeamID, std::int32_t prmOprType);
    void SetParameter125(int prmValue);

protected:
    void SetUp() override;
    void TearDown() override;

private:
    int itsContextBefore = 0;
};

#endif
