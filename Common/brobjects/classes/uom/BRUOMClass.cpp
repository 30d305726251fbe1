#include "BRUOMClass.h"

#include "BRCascadeDelete.h"
#include "BRErrorHintScope.h"
#include "BRObjectTypeRegistrar.h"
#include "BRUOMSystem.h"
#include "MCOREdebug.h"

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

void BRUOMClass::BeforeDelete()
{
    MCTRACE("BRUOMClass::BeforeDelete");
    const BRErrorHintScope theHint(*this);
    DeleteChildren<BRUOMSystem>(*this, "M_UOMSYSTEM.UOMCLASSID", BRCascade::INTERNAL);
}
