// Setups on a session of their own. The setup classes a test names are
// written beside the library with codes beginning "TSUPCLS", and so are the
// rows that name a setup from outside (resources, operation blocks,
// scheduled work teams); the setups of those classes are removed afterwards
// with every row that names them.
#ifndef SETUPFIXTURE_H
#define SETUPFIXTURE_H

#include "BRSetup.h"
#include "SessionTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

class SetupTest : public SessionTest {
public:
    // The rows written beside the library.
    static constexpr std::int32_t CLASS_ID = 910001;
    static constexpr std::int32_t OTHER_CLASS_ID = 910002;
    static constexpr std::int32_t RESOURCE_ID = 910101;
    static constexpr std::int32_t BLOCK_ID = 910201;
    static constexpr std::int32_t WORK_TEAM_ID = 910301;
    static constexpr std::int32_t WORK_STEP_ID = 910302;

protected:
    void SetUp() override;

    // Written beside the library: a setup class, a setup of it, a resource, an
    // operation block that needs the setup, and a scheduled work team, on an
    // MO step of its own, that needs it on the resource.
    void WriteClass(std::int32_t prmClassID, const char* prmCodeP);
    void WriteSetup(std::int32_t prmSetupID, std::int32_t prmClassID, const char* prmCodeP);
    void WriteResource();
    void WriteBlockNeeding(const SQLNullableLong& prmSetupID);
    void WriteScheduledSetup(const SQLNullableLong& prmSetupID);

    MCEnvelope<BRSetup> NewSetup(const char* prmCodeP, std::int32_t prmClassID = CLASS_ID);
    // Posted and committed; false with the setup's error text reported.
    bool Saved(BRSetup& prmSetup);
    // A new duration element of the setup's list.
    static void AddDuration(BRSetup& prmSetup, const SQLNullableLong& prmToID, const SQLNullableLong& prmResourceID,
                            std::int32_t prmDuration);
    // The M_SETUPDURATION rows that start or end at the setup, "from>to@resource=duration"
    // in order, an empty resource for every resource.
    std::string Durations(const SQLNullableLong& prmSetupID);
    // The number of rows of the table whose column holds the ID.
    std::string Count(const char* prmTableP, const char* prmColumnP, const SQLNullableLong& prmID);

    static std::string Text(const SQLNullableLong& prmID) { return std::to_string(prmID.Value()); }

};

#endif
