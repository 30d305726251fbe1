// A resource model (M_RSCMODEL): a named group of resources of one resource
// type. Its resources in order are the vector field ResourceList, stored as
// one model sequence row each; the weights it carries are pushed to the
// resources that name it when they change. Members of qualified teams and
// tool requirements may name a model instead of a resource.
#ifndef BRRSCMODEL_H
#define BRRSCMODEL_H

#include "BRKeyedRecord.h"
#include "BRNotedRecord.h"
#include "BRVectorMgr.h"
#include "ResourceLink.h"

#include <cstdint>
#include <ctime>

struct BRRscModelStruct {
    SQLNullableLong RscModelID;
    char Code[251] = {};
    char Description[251] = {};
    std::int32_t RscModelType = -1;
    std::int32_t DynamicBuffer = 0;
    std::int32_t ToolSchConstraint = 1;
    double LossWeight = 0.0;
    double GradationWeight = 0.0;
    double SetupWeight = 0.0;
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
};

class BRRscModel : public BRNotedRecord<BRRscModel, BRKeyedRecord<BRRscModel, BRRscModelStruct>> {
public:
    static constexpr char OBJECT_NAME[] = "RscModel";
    static constexpr const char* TABLE_NAME = "M_RSCMODEL";
    static constexpr int OBJECT_TYPE_ID = 76;
    static constexpr SQLNullableLong BRRscModelStruct::*ID_FIELD = &BRRscModelStruct::RscModelID;
    static constexpr int TABLE_ID = 22;
    // The type's name in error hints.
    static constexpr int MSG_OBJECT_TYPE = 270023;
    static constexpr int MSG_ID_CHANGED = 100009;
    static constexpr int MSG_NEGATIVE_DYNAMIC_BUFFER = 219003;
    static constexpr int MSG_NEGATIVE_LOSS_WEIGHT = 219025;
    static constexpr int MSG_NEGATIVE_SETUP_WEIGHT = 219027;
    static constexpr int MSG_NEGATIVE_GRADATION_WEIGHT = 219028;
    static constexpr int MSG_TYPE_UNSET = 221001;
    static constexpr int MSG_TYPE_RANGE = 221002;
    static constexpr int MSG_NAMED_BY_MEMBER = 221003;
    static constexpr int MSG_RESOURCE_TWICE = 221004;
    static constexpr int MSG_RESOURCE_MISSING = 212010;
    static constexpr int MSG_OTHER_RESOURCE_TYPE = 219012;
    static constexpr int TOOL = 2;

    static const BRColumns<BRRscModel> COLUMNS;

    BRRscModel();

    void InitAttributes() override;
    // Links to the resources of the sequence rows, in sequence order.
    void OnReadVector(const char* prmVectorNameP) override;

    void InternalPostValidation() override;
    void AfterPost() override;
    // Written here, not on the rows: what goes and what refuses depend on the
    // client, and the ZQV client's walk reads the sequence rows that go last.
    void BeforeDelete() override;
    // A copy under the new code with the same resources in the same order.
    bool DatabaseDuplicate(const char* prmNewCodeP, SQLNullableLong& prmNewID) override;
    void SetErrorHint() override;
    void GetObjectInfoToLog(MCString& prmText) override;

private:
    void ValidateResourceList();
    // The stored sequence becomes 1..n in list order.
    void WriteResourceList();
    // Whether a weight (by the quantity tolerance), the buffer or the tool
    // constraint differs from the values as last stored.
    bool AreSharedValuesChanged();
    void PushSharedValues();
    void ReleaseResources();
    // The ZQV client's delete of a tool model takes its resources along.
    void DeleteSequencedResources();
    // The members that name the model, each through its own delete.
    void DeleteMembers();
    // The ZQV client's delete of a tool model takes the tool requirements
    // whose members name it along, each with all its members.
    void DeleteToolReqsOfMembers();

    BRVectorMgr<ResourceLink> itsResourceList;
};

#endif
