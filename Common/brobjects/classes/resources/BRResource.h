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
#include "BRVectorMgr.h"
#include "BRVectorMgrByName.h"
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
#include <vector>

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
    static constexpr int TREE_LEVEL = 1;
    static constexpr int TOOL = 2;
    static constexpr int MSG_ID_CHANGED = 100009;
    static constexpr int MSG_WORK_CENTER_MISSING = 100058;
    static constexpr int MSG_TYPE_RANGE = 219001;
    static constexpr int MSG_TYPE_UNSET = 219002;
    static constexpr int MSG_NEGATIVE_DYNAMIC_BUFFER = 219003;
    static constexpr int MSG_MAX_CAP_TOO_SMALL = 219004;
    static constexpr int MSG_MIN_CAP_RANGE = 219005;
    static constexpr int MSG_NEGATIVE_SETUP_PROD_RATIO = 219006;
    static constexpr int MSG_DOWN_TIME_ENDS_BEFORE_START = 219008;
    static constexpr int MSG_DOWN_TIMES_OVERLAP = 219009;
    static constexpr int MSG_DURATION_ACROSS_CLASSES = 219011;
    static constexpr int MSG_OTHER_MODEL_TYPE = 219012;
    static constexpr int MSG_CALENDAR_MISSING = 219013;
    static constexpr int MSG_MODEL_MISSING = 219014;
    static constexpr int MSG_ALLOWED_PARTNER_MISSING = 219015;
    static constexpr int MSG_DENIED_PARTNER_MISSING = 219016;
    static constexpr int MSG_SETUP_MISSING = 219017;
    static constexpr int MSG_FROM_SETUP_MISSING = 219018;
    static constexpr int MSG_TO_SETUP_MISSING = 219019;
    static constexpr int MSG_LISTED_MODEL_MISSING = 219020;
    static constexpr int MSG_NEW_WITH_WORK_CENTER = 219021;
    static constexpr int MSG_WORK_CENTER_CHANGED = 219022;
    static constexpr int MSG_NO_WORK_CENTER = 219023;
    static constexpr int MSG_NEGATIVE_EXPERIENCE = 219024;
    static constexpr int MSG_NEGATIVE_LOSS_WEIGHT = 219025;
    static constexpr int MSG_NEGATIVE_HOURLY_COST = 219026;
    static constexpr int MSG_NEGATIVE_SETUP_WEIGHT = 219027;
    static constexpr int MSG_NEGATIVE_GRADATION_WEIGHT = 219028;
    static constexpr int MSG_ALLOWED_TWICE = 219029;
    static constexpr int MSG_DENIED_TWICE = 219030;
    static constexpr int MSG_SETUP_TWICE = 219031;
    static constexpr int MSG_SETUP_CLASS_TWICE = 219032;
    static constexpr int MSG_STILL_SCHEDULED = 219033;
    static constexpr int MSG_MODEL_TWICE = 219034;
    static constexpr int MSG_LEVEL_CONSTRAINT_RANGE = 219040;
    static constexpr int MSG_TOOL_USE_RANGE = 219041;
    static constexpr int MSG_NEGATIVE_TOOL_MAX_USE = 219042;
    static constexpr int MSG_NEGATIVE_TOOL_REWORK = 219043;
    static constexpr int MSG_TOOL_USE_WITHOUT_LIMITS = 219044;
    static constexpr int MSG_EFFICIENCY_RANGE = 219045;
    static constexpr int MSG_EMPLOYEE_DOWN_TIMES_OVERLAP = 219055;
    static constexpr int MSG_INFINITE_CAPACITY_RANGE = 219056;
    static constexpr int MSG_PAIR_TYPES = 219058;

    BRResource();

    static const BRColumns<BRResource> COLUMNS;

    // As the framework's, but INV_ID gives a new resource that is neither
    // loaded nor cached.
    static MCEnvelope<BRResource> GetByID(const SQLNullableLong& prmID, DatabaseConnection* prmSessionP);

    // Raises the organisation tree from the old depth to the new one, inside
    // the caller's transaction, once system parameter 78 holds the new depth:
    // every object left without the parent that the new depth demands gets
    // its level's default parent, made where it is missing; a default parent
    // that the data needs and the change does not make refuses the change.
    // Lowering or keeping the depth changes no row.
    static void ChangeTreeLevel(int prmOldLevel, int prmNewLevel, DatabaseConnection* prmSessionP);

    void InitAttributes() override;
    // The pairs of both directions, down times as fresh elements and the
    // teams of the link rows; the other lists load by their column rows.
    void OnReadVector(const char* prmVectorNameP) override;
    void InternalPostValidation() override;
    void BeforePost() override;
    void AfterPost() override;
    // Refused while the engine's results or the reported work name the
    // resource, unless the client is the ZQV client, which has the engine's
    // results deleted instead; both before the steps that its children's rows
    // declare, so that a scheduled resource is refused before any of it goes.
    // Then the rows of every list go, as DeleteRelatedObjects removes them
    // for its other callers too, before the follow-ups, members and moves
    // that the rows' steps take.
    void InternalDeleteValidation() override;
    void BeforeDeleteSteps() override;
    // Trims and upper-cases the code in place, and refuses it when it is
    // empty, holds a quote or a comma, or another resource of the same
    // RscType has it.
    void ValidateRscCode(const char* prmColumnP, char* prmCodeP);
    // The rows behind the written lists: every list's with prmAll, else only
    // those of the lists in use.
    void DeleteRelatedObjects(bool prmAll);
    void SetErrorHint() override;
    void GetObjectInfoToLog(MCString& prmText) override;

    // A new resource under the new code with the record and the related lists
    // of this one, but for its current setups and scheduled teams; false with
    // the reason in this resource's error object.
    bool DatabaseDuplicate(const char* prmNewCodeP, SQLNullableLong& prmNewID) override;

private:
    void ValidateRecord();
    void ValidateNumbers();
    template <class T>
    void ValidatePairs(BRVectorMgr<T>& prmList, int prmTwice, int prmPartnerMissing);
    void ValidateDownTimes();
    void ValidateSetupLists();
    void ValidateCurrentSetups();
    void ValidateSetupDurations();
    void ValidateSpecificSetups();
    void ValidateDefaultSetups();
    void ValidateModelList();
    template <class T, class Key, class Check>
    void ValidateEach(const BRVectorMgr<T>& prmList, Key prmKeyOf, int prmTwice, Check prmCheck);
    template <class T>
    MCEnvelope<T> Found(const SQLNullableLong& prmID);
    // The setup class of a setup that must exist (100087 otherwise).
    SQLNullableLong SetupClassOf(const SQLNullableLong& prmSetupID);
    void RefuseMissing(const char* prmTableP, const char* prmColumnP, const SQLNullableLong& prmID, int prmMessage);
    void TakeModelValues();

    void RefuseWhileScheduled();
    void DeleteScheduledResults();
    void DeleteScheduledTeams(const std::vector<SQLNullableLong>& prmTeamIDs);
    // The resource's own rows of the table, by its RESOURCEID column.
    DBCondition RowsNamingThis(const char* prmTableP) const;

    void CopyListsInto(BRResource& prmCopy);
    template <class T>
    void CopyListInto(BRVectorMgr<T>& prmSource, BRVectorMgr<T>& prmTarget);

    template <class T>
    void ReadRows(BRVectorMgr<T>& prmList, const char* prmColumnP, bool prmInverted = false);
    void ReadDownTimes();
    void WriteLists();
    template <class T>
    void WriteRows(BRVectorMgr<T>& prmList);
    void WriteDefaultSetups();
    template <class T>
    void WritePairs(BRVectorMgr<T>& prmList);
    std::int32_t HighestSequenceNumber(const SQLNullableLong& prmModelID);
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
    BRVectorMgrByName itsSchWorkTeamList{"SchWorkTeam"};
};

#endif
