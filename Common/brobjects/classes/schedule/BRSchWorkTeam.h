// A scheduled work team (M_SCHWORKTEAM): the resources the scheduling engine
// put on an MO step for a span of time. The engine writes the rows; the
// library reads them, so far by ID for a resource's SchWorkTeamList. A
// client's delete is refused: only the library's own cascades, which skip the
// external validation, remove a team, with its setups and resource rows.
#ifndef BRSCHWORKTEAM_H
#define BRSCHWORKTEAM_H

#include "BRKeyedRecord.h"

#include <cstdint>
#include <ctime>

struct BRSchWorkTeamStruct {
    SQLNullableLong SchWorkTeamID;
    SQLNullableLong MOStepID;
    SQLNullableLong SchBatchID;
    double Qty = 0.0;
    std::time_t StartDate = 0;
    std::time_t EndDate = 0;
    std::int32_t Duration = 0;
    std::int32_t TeamStatus = -1;
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
};

class BRSchWorkTeam : public BRKeyedRecord<BRSchWorkTeam, BRSchWorkTeamStruct> {
public:
    static constexpr char OBJECT_NAME[] = "SchWorkTeam";
    static constexpr const char* TABLE_NAME = "M_SCHWORKTEAM";
    static constexpr int OBJECT_TYPE_ID = 89;
    static constexpr SQLNullableLong BRSchWorkTeamStruct::*ID_FIELD = &BRSchWorkTeamStruct::SchWorkTeamID;
    static constexpr int TABLE_ID = 6;
    // The type's name in error hints and the object log.
    static constexpr int MSG_OBJECT_TYPE = 270027;
    static constexpr int MSG_KEPT_BY_ENGINE = 101003;

    BRSchWorkTeam();

    static const BRColumns<BRSchWorkTeam> COLUMNS;
    void ExternalDeleteValidation() override;
    void BeforeDelete() override;
    // The step's MO code and number; none when the MO step cannot be loaded.
    void SetErrorHint() override;
    // The quantity; the MO step joins it once steps are a type of their own.
    void GetObjectInfoToLog(MCString& prmText) override;
};

#endif
