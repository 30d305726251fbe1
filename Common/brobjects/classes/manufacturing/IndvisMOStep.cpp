#include "IndvisMOStep.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theIndvisMOStepRegistrar = BRObjectTypeRegistrar::Of<IndvisMOStep>();
} // namespace

const BRColumns<IndvisMOStep> IndvisMOStep::COLUMNS = {
    {"IndvisMOStepID", &IndvisMOStep::itsIndvisMOStepID, "INDVISMOSTEPID", IDENTITY},
    {"MOID", &IndvisMOStep::itsMOID, "MOID", MANDATORY | References("MO") | WITHOUT_KEY},
};
