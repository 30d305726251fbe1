#include "NoteObject.h"

#include "BRObjectTypeRegistrar.h"

namespace {
// The only type registered with the flag set: M_NOTE is no table of the object log.
const auto theNoteObjectRegistrar = BRObjectTypeRegistrar::Of<NoteObject>(0, 1);
} // namespace

const BRObjectType& NoteObject::Type()
{
    return theNoteObjectRegistrar.GetType();
}

const BRColumns<NoteObject> NoteObject::COLUMNS = {
    {"NoteID", &NoteObject::itsNoteID, IDENTITY},
};
