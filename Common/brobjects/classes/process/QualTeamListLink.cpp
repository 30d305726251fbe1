/*
 * Registers the type, describes its columns with the rules for their references, and compares or
 * resets a team's times. The resets change only the object in memory.
 */
#include "QualTeamListLink.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theQualTeamListLinkRegistrar = BRObjectTypeRegistrar::Of<QualTeamListLink>();
} // namespace

const BRColumns<QualTeamListLink> QualTeamListLink::COLUMNS = {
    {"OperationId", &QualTeamListLink::itsOperationId, READ_ONLY | References("Operation", CASCADE_EXTERNAL.At(1))},
    {"QualifiedTeamId", &QualTeamListLink::itsQualifiedTeamId,
     MANDATORY | References("QualifiedTeam", Refuse(MSG_TEAM_LISTED_BY_OPERATION).At(1))},
    {"ProdRateQty", &QualTeamListLink::itsProdRateQty,
     MANDATORY | FieldNote("> 0 if operation is OPR_SYNCH_BATCHING or OPR_STANDARD")},
    {"ProdRateDuration", &QualTeamListLink::itsProdRateDuration,
     MANDATORY | DURATION | FieldNote("> 0 if operation is OPR_SYNCH_BATCHING or OPR_STANDARD")},
    {"FixedDuration", &QualTeamListLink::itsFixedDuration,
     MANDATORY | DURATION | FieldNote("> 0 if operation is OPR_DURATION")},
    {"SetupDuration", &QualTeamListLink::itsSetupDuration, MANDATORY | DURATION},
    {"CapacityUsed", &QualTeamListLink::itsCapacityUsed},
};

// The capacity used and both IDs are left out, so two teams with equal times match even if their
// capacities differ.
bool QualTeamListLink::HasTimesOf(const QualTeamListLink& prmOther) const
{
    return itsProdRateQty == prmOther.itsProdRateQty && itsProdRateDuration == prmOther.itsProdRateDuration
           && itsFixedDuration == prmOther.itsFixedDuration && itsSetupDuration == prmOther.itsSetupDuration;
}

// The setup duration is reset together with the rate, while itsFixedDuration keeps its value;
// ClearFixedDuration is the counterpart for that.
void QualTeamListLink::ClearRates()
{
    itsProdRateQty = 0;
    itsProdRateDuration = 0;
    itsSetupDuration = 0;
}

