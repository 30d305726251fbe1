// A qualified team that may perform an operation (M_QUALTEAMLIST), with the
// rates and durations that hold when that team does it. A generic table
// object without an ID of its own: its operation writes and deletes the rows
// of its list as a whole.
#ifndef QUALTEAMLISTLINK_H
#define QUALTEAMLISTLINK_H

#include "BRKeylessObject.h"
#include "SQLNullableLong.h"

#include <cstdint>

class QualTeamListLink : public BRKeylessObject<QualTeamListLink> {
public:
    static constexpr char OBJECT_NAME[] = "QualTeamListLink";
    static constexpr const char* TABLE_NAME = "M_QUALTEAMLIST";
    static constexpr int OBJECT_TYPE_ID = 109;

    // The team's delete is refused while an operation lists it.
    static constexpr int MSG_TEAM_LISTED_BY_OPERATION = 214001;

    static const BRColumns<QualTeamListLink> COLUMNS;

    const SQLNullableLong& GetOperationId() const { return itsOperationId; }
    const SQLNullableLong& GetQualifiedTeamId() const { return itsQualifiedTeamId; }
    void SetOperationId(const SQLNullableLong& prmID) { itsOperationId = prmID; }
    void SetQualifiedTeamId(const SQLNullableLong& prmID) { itsQualifiedTeamId = prmID; }
    std::int32_t GetProdRateQty() const { return itsProdRateQty; }
    std::int32_t GetProdRateDuration() const { return itsProdRateDuration; }
    std::int32_t GetFixedDuration() const { return itsFixedDuration; }
    std::int32_t GetSetupDuration() const { return itsSetupDuration; }
    std::int32_t GetCapacityUsed() const { return itsCapacityUsed; }
    void SetCapacityUsed(std::int32_t prmCapacity) { itsCapacityUsed = prmCapacity; }
    // Whether the team works at the same rates and durations as the other.
    bool HasTimesOf(const QualTeamListLink& prmOther) const;
    // A fixed-duration operation takes no rate; a rate-based one no fixed duration.
    void ClearRates();
    void ClearFixedDuration() { itsFixedDuration = 0; }

private:
    SQLNullableLong itsOperationId{INV_ID};
    SQLNullableLong itsQualifiedTeamId{INV_ID};
    std::int32_t itsProdRateQty = 0;
    std::int32_t itsProdRateDuration = 0;
    std::int32_t itsFixedDuration = 0;
    std::int32_t itsSetupDuration = 0;
    std::int32_t itsCapacityUsed = 0;
};

#endif
