// Operations with their tool requirements on a session of their own. The
// operations, models and teams a test makes have codes beginning with "TTQ";
// they are removed afterwards with their tool requirements, team links and
// members, and the tools a test writes.
#ifndef TOOLREQFIXTURE_H
#define TOOLREQFIXTURE_H

#include "BROperation.h"
#include "BRRscModel.h"
#include "BRRscModelList.h"
#include "BRToolReq.h"
#include "SessionTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

class ToolReqTest : public SessionTest {
public:
    static constexpr std::int32_t TOOL_ID = 900421;
    static constexpr std::int32_t SECOND_TOOL_ID = 900422;
    static constexpr std::int32_t MACHINE_ID = 900423;

protected:
    void SetUp() override;

    // Posted and committed; false with the object's error text reported.
    template <typename Object> bool Saved(Object& prmObject)
    {
        const bool thePosted = prmObject.Post(0);
        EXPECT_TRUE(thePosted) << ErrorText(prmObject);
        Session()->Commit();
        return thePosted;
    }
    MCEnvelope<BROperation> SavedOperation(const char* prmCodeP);
    MCEnvelope<BRToolReq> NewToolReq(std::int32_t prmNumberToolsReq);
    // A member asking for one resource, or for prmRequiredQty of a model.
    MCEnvelope<BRRscModelList> NewResourceMember(std::int32_t prmResourceID);
    MCEnvelope<BRRscModelList> NewModelMember(const SQLNullableLong& prmModelID, std::int32_t prmRequiredQty);
    SQLNullableLong SavedModel(const char* prmCodeP, std::int32_t prmType);
    void AddResource(std::int32_t prmResourceID, std::int32_t prmType);
    std::string Count(const std::string& prmTable, const std::string& prmWhere);
    // The member rows of the requirement as "resource|model|quantity" lines.
    std::string Members(const SQLNullableLong& prmToolReqID);
    static std::string Is(const SQLNullableLong& prmID) { return " = " + std::to_string(prmID.Value()); }
};

#endif
