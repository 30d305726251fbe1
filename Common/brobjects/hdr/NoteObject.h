// A row of M_NOTE as an object of its own, so that memos have their note rows
// deleted through the object manager with the rest of a transaction's changes.
#ifndef NOTEOBJECT_H
#define NOTEOBJECT_H

#include "BRTypedObject.h"

class NoteObject : public BRTypedObject<NoteObject> {
public:
    static constexpr char OBJECT_NAME[] = "NoteObject";
    static constexpr const char* TABLE_NAME = "M_NOTE";
    static constexpr int OBJECT_TYPE_ID = 107;

    static const BRObjectType& Type();

    const SQLNullableLong& GetID() const override { return itsNoteID; }
    static const BRColumns<NoteObject> COLUMNS;

private:
    SQLNullableLong itsNoteID;
};

#endif
