/*
 * Creates the link type's registrar at program start and maps its three members, held without a
 * record, to columns.
 */
#include "TestLink.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theRegistrar = BRObjectTypeRegistrar::Of<TestLink>();
} // namespace

const BRColumns<TestLink> TestLink::COLUMNS = {
    {"ParentID", &TestLink::ParentID, "PARENTID", References("TestParent") | WITHOUT_KEY},
    {"Label", &TestLink::Label, "LABEL"},
    {"Weight", &TestLink::Weight, "WEIGHT"},
};
