/*
 * Describes the probe's fields to the condition code by pairing a constant table of types, names
 * and columns with the addresses of one probe's members. A condition can thereby find a field by
 * name or column and reach its value.
 */
#include "ConditionProbe.h"

#include "BRFieldEntry.h"

namespace {

const char theProbeName[] = "ConditionProbe";

// The order matters: BuildFieldMap supplies the member addresses by position.
const BRFieldDef theProbeFields[] = {
    {.itsType = BRField::BR_ID, .itsName = "ID", .itsColumn = "T_PROBE.ID", .itsFlags = BRFieldEntry::IDENTITY},
    {.itsType = BRField::BR_STRING, .itsName = "Code", .itsColumn = "T_PROBE.CODE",
     .itsLength = ConditionProbe::CODE_LENGTH},
    {.itsType = BRField::BR_INT, .itsName = "Qty", .itsColumn = "T_PROBE.QTY"},
    {.itsType = BRField::BR_LONG, .itsName = "Total", .itsColumn = "T_PROBE.TOTAL"},
    {.itsType = BRField::BR_ULONG, .itsName = "Count", .itsColumn = "T_PROBE.COUNT"},
    {.itsType = BRField::BR_DOUBLE, .itsName = "Price", .itsColumn = "T_PROBE.PRICE"},
    {.itsType = BRField::BR_QTY, .itsName = "Amount", .itsColumn = "T_PROBE.AMOUNT"},
    {.itsType = BRField::BR_DATETIME, .itsName = "DueDate", .itsColumn = "T_PROBE.DUEDATE"},
    {.itsType = BRField::BR_ID, .itsName = "ParentID", .itsColumn = "T_PROBE.PARENTID"},
    {.itsType = BRField::BR_BOOL, .itsName = "Flag", .itsColumn = "T_PROBE.FLAG"},
    {.itsType = BRField::BR_NULLABLELONG, .itsName = "Lvl", .itsColumn = "T_PROBE.LVL"},
    {.itsType = BRField::BR_DATE, .itsName = "Day", .itsColumn = "T_PROBE.DAY"},
};

BRFieldTable theProbeTable;

} // namespace

const BRObjectType& ConditionProbe::GetObjectType() const
{
    // Created on the first call and shared by all probes, so the returned reference stays valid.
    static const BRObjectType theType(theProbeName);
    return theType;
}

void ConditionProbe::BuildFieldMap(BRFieldMap& prmMap)
{
    // Must list the members in the order of theProbeFields: the third entry, Qty, goes with
    // &itsQty. A new field needs an entry at the same position in both.
    BuildFields(prmMap, theProbeTable, theProbeFields,
                {&itsID, itsCode, &itsQty, &itsTotal, &itsCount, &itsPrice, &itsAmount, &itsDueDate, &itsParentID,
                 &itsFlag, &itsLevel, &itsDay});
}
