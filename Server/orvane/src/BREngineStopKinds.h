// What the engine stop puts back in order for each kind of engine: the
// monitor table whose running jobs it ends, the owner of the engine's lock
// row, the foreign-key indexes the engine drops while it works and the tables
// whose constraints it disables. Kinds: 0 schedule, 1 recommendation, 2 level.
#ifndef BRENGINESTOPKINDS_H
#define BRENGINESTOPKINDS_H

#include "MCOREstring.h"
#include "SQLTypes.h"

#include <span>

struct BREngineIndex {
    const char* itsNameP;
    const char* itsTableP;
    const char* itsColumnP;
    // Null for an index of one column.
    const char* itsSecondColumnP;
};

struct BREngineStopKind {
    const char* itsMonitorTableP;
    const char* itsStatusColumnP;
    const char* itsLockOwnerP;
    std::span<const BREngineIndex> itsIndexes;
    std::span<const char* const> itsConstraintTables;
};

inline constexpr BREngineIndex theScheduleIndexes[] = {
    {"RSCSCH_F", "M_SCHRSC", "RESOURCEID", nullptr},
    {"SCHRSCWORKTEAM_F", "M_SCHRSC", "SCHWORKTEAMID", nullptr},
    {"SCHSETUPSCHRES_F", "M_SCHSETUP", "SCHWORKTEAMID", "RESOURCEID"},
    {"SCHSETUP_F", "M_SCHSETUP", "SETUPID", nullptr},
    {"CONSOFMOSTEP_F", "M_SCHCONSTRAINT", "CONSOFMOSTEPID", nullptr},
    {"CONSOFRESOURCE_F", "M_SCHCONSTRAINT", "RESOURCEID", nullptr},
    {"CONSOFITEM_F", "M_SCHCONSTRAINT", "ITEMID", nullptr},
    {"MOSTEPCONST_F", "M_SCHCONSTRAINT", "MOSTEPID", nullptr},
    {"HASSCHWORKTEAM_F", "M_SCHWORKTEAM", "MOSTEPID", nullptr},
    {"TEMPCONSUMPTION_F", "M_TEMPALLOCATION", "CONSUMPTIONID", nullptr},
    {"TEMPPRODUCTION_F", "M_TEMPALLOCATION", "PRODUCTIONID", nullptr},
    {"MOSTEPUSERMOVE_F", "M_USERMOSTEPMOVE", "MOSTEPID", nullptr},
    {"RSCUSERMOSMOVE_F", "M_USERMOSTEPMOVE", "RESOURCEID", nullptr},
};

inline constexpr const char* theScheduleConstraintTables[] = {
    "M_SCHSETUP", "M_SCHRSC", "M_SCHWORKTEAM", "M_SCHCONSTRAINT", "M_USERMOSTEPMOVE", "M_TEMPALLOCATION",
};

inline constexpr const char* theRecommendationConstraintTables[] = {
    "M_TRANSACTION",    "M_MO",           "M_ALTMOSTEP",     "M_ALTMOSTEPROUTE", "M_ALTMOSTEPGROUP", "M_ALTTRANSACTION",
    "M_MOSTEP",         "M_INDVISMOSTEP", "M_MOSTEPSUCCPRED", "M_PURCHASERCM",   "M_MOCHANGERCM",    "M_POCHANGERCM",
    "M_FIRMALLOCATION", "M_TEMPALLOCATION", "M_SCHSETUP",    "M_SCHRSC",         "M_SCHWORKTEAM",    "M_SCHCONSTRAINT",
    "M_LVLWORKTEAM",    "M_LVLCONSTRAINT", "M_USERMOSTEPMOVE", "M_MOSTEPGROUPSP", "M_NOTE",
};

inline constexpr const char* theLevelConstraintTables[] = {"M_TEMPALLOCATION", "M_LVLWORKTEAM", "M_LVLCONSTRAINT"};

inline constexpr BREngineStopKind theEngineStopKinds[] = {
    {"M_SCHMONITOR", "M_SCHMONITOR.JOBSTATUS", "SCH_SERVER", theScheduleIndexes, theScheduleConstraintTables},
    {"M_RCMMONITOR", "M_RCMMONITOR.JOBSTATUS", "RCM_SERVER", {}, theRecommendationConstraintTables},
    {"M_LVLMONITOR", "M_LVLMONITOR.JOBSTATUS", "LVL_SERVER", {}, theLevelConstraintTables},
};

// The kind's entry; null for a number that names no kind.
inline const BREngineStopKind* BREngineStopKindOf(int prmKind)
{
    return prmKind >= 0 && prmKind < static_cast<int>(std::size(theEngineStopKinds)) ? &theEngineStopKinds[prmKind]
                                                                                      : nullptr;
}

// The text that makes the index again, in the form of the database: Oracle's
// with its tablespace, SQL Server's on its file group, and without either for
// PostgreSQL and SQLite, which know neither.
inline MCString EngineIndexCreationText(int prmDBMSIndex, int prmVendor, const BREngineIndex& prmIndex)
{
    const bool theOracle = prmDBMSIndex == SQLDBMS_ORACLE;
    MCString theText = MCString(" create index ") + prmIndex.itsNameP + " on " + prmIndex.itsTableP + " ("
                       + prmIndex.itsColumnP;
    if (theOracle)
        theText += " asc";
    if (prmIndex.itsSecondColumnP != nullptr) {
        theText += MCString(", ") + prmIndex.itsSecondColumnP;
        if (theOracle)
            theText += " asc";
    }
    if (theOracle)
        return theText + ") tablespace KXV_INDEX storage ( pctincrease 50 )";
    theText += " asc)";
    return prmVendor == SQLVENDOR_SQLSERVER ? theText + " on kxv_index" : theText;
}

#endif
