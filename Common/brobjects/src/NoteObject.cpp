#include "NoteObject.h"

#include "BRObjectTypeRegistrar.h"

namespace {
// The only type registered with the flag set: M_NOTE is no table of the object log.
const BRObjectTypeRegistrar theRegistrar(NoteObject::OBJECT_NAME, &NoteObject::Create, NoteObject::TABLE_NAME, 0, 1);

BRFieldTable theFieldTable;

const BRFieldDef theFieldDefs[] = {
    {.itsType = BRField::BR_ID, .itsName = "NoteID", .itsColumn = "M_NOTE.NOTEID",
     .itsFlags = BRFieldEntry::IDENTITY, .itsIntDefault = -1},
};
} // namespace

const BRObjectType& NoteObject::Type()
{
    return theRegistrar.GetType();
}

void NoteObject::BuildFieldMap(BRFieldMap& prmMap)
{
    BuildFields(prmMap, theFieldTable, theFieldDefs, {&itsNoteID});
}
