// A setup (M_SETUP): a state that a resource can be put into before it works,
// of one setup class. Its vector field SetupDurationList holds the changeover
// durations from it (M_SETUPDURATION), which every save writes anew; a save
// that brings it into a class or takes it out has the class count its setups
// again. An operation block's need of it refuses its delete; otherwise its
// rows in the resource setup tables, durations, scheduled setups and
// operations' defaults go with it, as their column rows declare.
#ifndef BRSETUP_H
#define BRSETUP_H

#include "BRKeyedRecord.h"
#include "BRNotedRecord.h"
#include "BRVectorMgr.h"
#include "SQLBoundValues.h"
#include "SetupDuration.h"

#include <cstdint>
#include <ctime>

class DBCondition;

struct BRSetupStruct {
    SQLNullableLong SetupID;
    SQLNullableLong SetupClassID;
    char Code[251] = {};
    std::int32_t GradationLevel = 0;
    // NULL: the setup has no default of its own.
    SQLIntWithIndicator DefDurationFrom;
    SQLIntWithIndicator DefDurationTo;
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
};

class BRSetup : public BRNotedRecord<BRSetup, BRKeyedRecord<BRSetup, BRSetupStruct>> {
public:
    static constexpr char OBJECT_NAME[] = "Setup";
    static constexpr const char* TABLE_NAME = "M_SETUP";
    static constexpr int OBJECT_TYPE_ID = 90;
    static constexpr SQLNullableLong BRSetupStruct::*ID_FIELD = &BRSetupStruct::SetupID;
    static constexpr int TABLE_ID = 21;
    // The type's name in error hints and the object log.
    static constexpr int MSG_OBJECT_TYPE = 270028;
    static constexpr int MSG_ID_CHANGED = 100009;
    static constexpr int MSG_NO_SETUP_CLASS = 223001;
    static constexpr int MSG_NEGATIVE_GRADATION_LEVEL = 223002;
    static constexpr int MSG_NEEDED_BY_BLOCK = 223003;

    BRSetup();

    static const BRColumns<BRSetup> COLUMNS;
    void InitAttributes() override;

    void InternalPostValidation() override;
    void BeforePost() override;
    void AfterPost() override;
    // The class of a deleted setup counts its setups without it.
    void AfterDelete() override;
    // A copy under the new code, with the class, the level, the default
    // durations and a note of its own; without durations.
    bool DatabaseDuplicate(const char* prmNewCodeP, SQLNullableLong& prmNewID) override;
    void SetErrorHint() override;
    void GetObjectInfoToLog(MCString& prmText) override;

    // A new M_SETUPDURATION row from the one setup to the other, on the
    // resource or, for INV_ID, on every resource, in a transaction of its own.
    // False with the error in this object's error object. Any setup object
    // serves; its own record is neither read nor changed.
    bool PostSetupDuration(const SQLNullableLong& prmSetupFromId, const SQLNullableLong& prmSetupToId,
                           const SQLNullableLong& prmResourceId, std::int32_t prmDuration);
    // Deletes the rows of the pair on the resource or, for INV_ID, only the
    // row for every resource; true also when none matched.
    bool DeleteSetupDuration(const SQLNullableLong& prmSetupFromId, const SQLNullableLong& prmSetupToId,
                             const SQLNullableLong& prmResourceId);

private:
    void RewriteSetupDurations();
    // The class's BeforePost and AfterPost run, without its rules, so that it
    // counts its setups again; nothing while the class itself is being deleted.
    void RepostSetupClass(const SQLNullableLong& prmClassID);

    BRVectorMgr<SetupDuration> itsSetupDurationList;
};

#endif
