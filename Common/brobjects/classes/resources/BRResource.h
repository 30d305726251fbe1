// A resource (M_RESOURCE): one unit of capacity that the scheduling engine
// plans on, a machine, an employee or a tool (RscType 0, 1, 2), under a work
// centre, working to a calendar, optionally a member of a resource model.
// Its related rows are list fields, each read on first use; a post rewrites
// as a whole every list that holds elements, lost some or was cleared, and
// leaves the rows of any other list alone.
#ifndef BRRESOURCE_H
#define BRRESOURCE_H

#include "BRKeyedRecord.h"
#include "BRNotedRecord.h"
#include "Allowed.h"
#include "BRSchWorkTeam.h"
#include "BRVectorMgr.h"
#include "DefRscSetup.h"
#include "DefRscSetupClass.h"
#include "Denied.h"
#include "RscDownTime.h"
#include "RscSequence.h"
#include "RscSetup.h"
#include "RscSpecificSetup.h"
#include "SetupDuration.h"

#include <cstdint>
#include <ctime>

struct BRResourceStruct {
    SQLNullableLong ResourceID;
    SQLNullableLong WorkCenterID;
    SQLNullableLong CalendarID;
    SQLNullableLong RscModelID;
    SQLNullableLong TechnologyID;
    char Code[251] = {};
    char Name[251] = {};
    char Location[2001] = {};
    std::int32_t DynamicBuffer = 0;
    std::int32_t Experience = 0;
    std::int32_t RscType = -1;
    std::int32_t BatchingMaxCap = 1;
    std::int32_t BatchingMinCap = 1;
    double HourlyStdCost = 0.0;
    double LossWeight = 1.0;
    double SetupWeight = 1.0;
    double GradationWeight = 1.0;
    double SetupProdRatio = 0.0;
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
    std::int32_t LevelConstraint = 1;
    std::int32_t ToolUse = 0;
    std::int32_t ToolMaxUse = 0;
    std::int32_t ToolRework = 0;
    std::int32_t ToolSchConstraint = 1;
    std::int32_t ToolActive = 1;
    std::int32_t InfiniteCapacity = 0;
};

class BRResource : public BRNotedRecord<BRResource, BRKeyedRecord<BRResource, BRResourceStruct>> {
public:
    static constexpr char OBJECT_NAME[] = "Resource";
    static constexpr const char* TABLE_NAME = "M_RESOURCE";
    static constexpr int OBJECT_TYPE_ID = 72;
    static constexpr SQLNullableLong BRResourceStruct::*ID_FIELD = &BRResourceStruct::ResourceID;
    static constexpr int TABLE_ID = 8;
    // The type's name in error hints and the object log.
    static constexpr int MSG_OBJECT_TYPE = 270022;
    static constexpr int MSG_NOT_FOUND = 100087;
    // The default rework count of a tool.
    static constexpr int PARAM_TOOL_REWORK = 136;

    BRResource();

    static const BRColumns<BRResource> COLUMNS;

    // As the framework's, but INV_ID gives a new resource that is neither
    // loaded nor cached.
    static MCEnvelope<BRResource> GetByID(const SQLNullableLong& prmID, DatabaseConnection* prmSessionP);

    void InitAttributes() override;
    void OnReadVector(const char* prmVectorNameP) override;
    void GenericClone(MCEnvelope<BRAPIObj>& prmOutE, bool prmCopyAll, const MCEnvelope<BRAPIObj>& prmExistingE,
                      bool prmNoVectors) override;
    void AfterPost() override;
    // The rows behind the written lists: every list's with prmAll, else only
    // those of the lists in use.
    void DeleteRelatedObjects(bool prmAll);
    void SetErrorHint() override;
    void GetObjectInfoToLog(MCString& prmText) override;

private:
    template <class T>
    void ReadRows(BRVectorMgr<T>& prmList, const char* prmColumnP, bool prmInverted = false);
    void ReadDownTimes();
    void WriteLists();
    template <class T>
    void WriteRows(BRVectorMgr<T>& prmList);
    void WriteDefaultSetups();
    template <class T>
    void WritePairs(BRVectorMgr<T>& prmList);
    void WriteModelList();
    template <class T>
    void DeleteRows(const BRVectorMgr<T>& prmList, bool prmAll, const DBCondition& prmRows);
    void DeleteDownTimeNotes(bool prmAll);

    BRVectorMgr<Allowed> itsAllowedList;
    BRVectorMgr<Denied> itsDeniedList;
    BRVectorMgr<RscDownTime> itsDownTimeList;
    BRVectorMgr<SetupDuration> itsSetupDurationList;
    BRVectorMgr<RscSetup> itsSetupList;
    BRVectorMgr<RscSpecificSetup> itsSpecificSetupList;
    BRVectorMgr<DefRscSetup> itsDefSetupList;
    BRVectorMgr<DefRscSetupClass> itsDefSetupClassList;
    BRVectorMgr<RscSequence> itsModelList;
    BRVectorMgr<BRSchWorkTeam> itsSchWorkTeamList;
};

#endif
