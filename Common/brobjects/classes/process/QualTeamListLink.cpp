#include "QualTeamListLink.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theQualTeamListLinkRegistrar = BRObjectTypeRegistrar::Of<QualTeamListLink>();
} // namespace

const BRColumns<QualTeamListLink> QualTeamListLink::COLUMNS = {
    {"OperationId", &QualTeamListLink::itsOperationId, "OPERATIONID", READ_ONLY | References("Operation")},
    {"QualifiedTeamId", &QualTeamListLink::itsQualifiedTeamId, "QUALIFIEDTEAMID",
     MANDATORY | References("QualifiedTeam")},
    {"ProdRateQty", &QualTeamListLink::itsProdRateQty, "PRODRATEQTY",
     MANDATORY | FieldNote("> 0 if operation is OPR_SYNCH_BATCHING or OPR_STANDARD")},
    {"ProdRateDuration", &QualTeamListLink::itsProdRateDuration, "PRODRATEDURATION",
     MANDATORY | DURATION | FieldNote("> 0 if operation is OPR_SYNCH_BATCHING or OPR_STANDARD")},
    {"FixedDuration", &QualTeamListLink::itsFixedDuration, "FIXEDDURATION",
     MANDATORY | DURATION | FieldNote("> 0 if operation is OPR_DURATION")},
    {"SetupDuration", &QualTeamListLink::itsSetupDuration, "SETUPDURATION", MANDATORY | DURATION},
    {"CapacityUsed", &QualTeamListLink::itsCapacityUsed, "CAPACITYUSED"},
};

bool QualTeamListLink::HasTimesOf(const QualTeamListLink& prmOther) const
{
    return itsProdRateQty == prmOther.itsProdRateQty && itsProdRateDuration == prmOther.itsProdRateDuration
           && itsFixedDuration == prmOther.itsFixedDuration && itsSetupDuration == prmOther.itsSetupDuration;
}

void QualTeamListLink::ClearRates()
{
    itsProdRateQty = 0;
    itsProdRateDuration = 0;
    itsSetupDuration = 0;
}

