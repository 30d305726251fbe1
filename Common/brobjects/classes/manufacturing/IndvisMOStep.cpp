/*
 * Registers the type during static initialization and maps its two fields to table columns, the MO
 * being mandatory.
 */
#include "IndvisMOStep.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theIndvisMOStepRegistrar = BRObjectTypeRegistrar::Of<IndvisMOStep>();
} // namespace

const BRColumns<IndvisMOStep> IndvisMOStep::COLUMNS = {
    {"IndvisMOStepID", &IndvisMOStep::itsIndvisMOStepID, IDENTITY},
    {"MOID", &IndvisMOStep::itsMOID, MANDATORY | References("MO") | WITHOUT_KEY},
};
