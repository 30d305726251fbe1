/*
 * Registers the unit class and maps its fields to columns, adding no validation of its own. Note
 * is a member of the object itself, not of the record struct.
 */
#include "BRUOMClass.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theBRUOMClassRegistrar = BRObjectTypeRegistrar::Of<BRUOMClass>();
} // namespace

const BRColumns<BRUOMClass> BRUOMClass::COLUMNS = {
    {"UOMClassID", &BRUOMClassStruct::UOMClassID, IDENTITY},
    {"Code", &BRUOMClassStruct::Code, MANDATORY},
    {"Description", &BRUOMClassStruct::Description},
    {"CreationDate", &BRUOMClassStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BRUOMClassStruct::ModificationDate},
    {"Note", &BRUOMClass::Note, "NOTEID"},
};
