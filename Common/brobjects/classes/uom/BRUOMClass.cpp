#include "BRUOMClass.h"

#include "BRDeleteIterator.h"
#include "BRObjectTypeRegistrar.h"
#include "BRUOMSystem.h"
#include "MCOREdebug.h"

namespace {
const auto theRegistrar = BRObjectTypeRegistrar::Of<BRUOMClass>();
} // namespace

const BRColumns<BRUOMClass> BRUOMClass::COLUMNS = {
    {"UOMClassID", &BRUOMClassStruct::UOMClassID, "UOMCLASSID", IDENTITY},
    {"Code", &BRUOMClassStruct::Code, "CODE", MANDATORY},
    {"Description", &BRUOMClassStruct::Description, "DESCRIPTION"},
    {"CreationDate", &BRUOMClassStruct::CreationDate, "CREATIONDATE", READ_ONLY},
    {"ModificationDate", &BRUOMClassStruct::ModificationDate, "MODIFICATIONDATE"},
    {"Note", &BRUOMClass::Note, "NOTEID"},
};

void BRUOMClass::BeforeDelete()
{
    MCTRACE("BRUOMClass::BeforeDelete");
    SetErrorHint();
    BRDeleteIterator<BRUOMSystem> theSystems(GetDBConnect());
    theSystems.itsCondition = DBCondition("M_UOMSYSTEM.UOMCLASSID");
    theSystems.itsCondition.EqualID(GetID());
    theSystems.InternalDeleteAll();
    ClearPendingErrorHint();
}
