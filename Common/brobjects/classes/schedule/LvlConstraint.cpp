#include "LvlConstraint.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const BRObjectTypeRegistrar theRegistrar(LvlConstraint::OBJECT_NAME, &LvlConstraint::Create, LvlConstraint::TABLE_NAME,
                                         0, 0);

BRFieldTable theFieldTable;

const BRFieldDef theFieldDefs[] = {
    {.itsType = BRField::BR_ID, .itsName = "LvlConstraintID", .itsColumn = "M_LVLCONSTRAINT.LVLCONSTRAINTID",
     .itsFlags = BRFieldEntry::IDENTITY, .itsIntDefault = -1},
    {.itsType = BRField::BR_ID, .itsName = "MOStepID", .itsColumn = "M_LVLCONSTRAINT.MOSTEPID",
     .itsFlags = BRFieldEntry::MANDATORY, .itsIntDefault = -1, .itsForeignType = "MOStep"},
    {.itsType = BRField::BR_ID, .itsName = "ResourceID", .itsColumn = "M_LVLCONSTRAINT.RESOURCEID",
     .itsFlags = BRFieldEntry::MANDATORY, .itsIntDefault = -1, .itsForeignType = "Resource"},
    {.itsType = BRField::BR_ID, .itsName = "ConsOfMOStepID", .itsColumn = "M_LVLCONSTRAINT.CONSOFMOSTEPID",
     .itsFlags = BRFieldEntry::MANDATORY, .itsIntDefault = -1},
    {.itsType = BRField::BR_ID, .itsName = "ItemID", .itsColumn = "M_LVLCONSTRAINT.ITEMID",
     .itsFlags = BRFieldEntry::MANDATORY, .itsIntDefault = -1, .itsForeignType = "Item"},
    {.itsType = BRField::BR_INT, .itsName = "LvlConstraintType", .itsColumn = "M_LVLCONSTRAINT.LVLCONSTRAINTTYPE",
     .itsFlags = BRFieldEntry::MANDATORY},
    {.itsType = BRField::BR_DATETIME, .itsName = "StartDate", .itsColumn = "M_LVLCONSTRAINT.STARTDATE",
     .itsFlags = BRFieldEntry::MANDATORY},
    {.itsType = BRField::BR_INT, .itsName = "AdditionalDelay", .itsColumn = "M_LVLCONSTRAINT.ADDITIONALDELAY"},
    {.itsType = BRField::BR_INT, .itsName = "SequenceNumber", .itsColumn = "M_LVLCONSTRAINT.SEQUENCENUMBER"},
};
} // namespace

void LvlConstraint::BuildFieldMap(BRFieldMap& prmMap)
{
    BuildFields(prmMap, theFieldTable, theFieldDefs,
                {&itsLvlConstraintID, &itsMOStepID, &itsResourceID, &itsConsOfMOStepID, &itsItemID,
                 &itsLvlConstraintType, &itsStartDate, &itsAdditionalDelay, &itsSequenceNumber});
}
