// A unit class (M_UOMCLASS): a dimension, such as weight or length, within
// which quantities convert. Its unit systems, and their units, go with it.
#ifndef BRUOMCLASS_H
#define BRUOMCLASS_H

#include "BRCodedRecord.h"
#include "BRMemo.h"

#include <ctime>

struct BRUOMClassStruct {
    SQLNullableLong UOMClassID;
    char Code[251] = {};
    char Description[251] = {};
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
    // The note row as loaded; the memo itself lives beside the record.
    SQLNullableLong NoteID;
};

class BRUOMClass : public BRCodedRecord<BRUOMClass, BRUOMClassStruct> {
public:
    static constexpr char OBJECT_NAME[] = "UOMClass";
    static constexpr const char* TABLE_NAME = "M_UOMCLASS";
    static constexpr int OBJECT_TYPE_ID = 101;
    static constexpr SQLNullableLong BRUOMClassStruct::*ID_FIELD = &BRUOMClassStruct::UOMClassID;
    static constexpr int TABLE_ID = 35;
    static constexpr int MSG_OBJECT_TYPE = 270034;
    static constexpr int MSG_ID_CHANGED = 100009;

    BRMemo& Note() { return itsNote; }

    void BuildFieldMap(BRFieldMap& prmMap) override;
    // A whole clone carries the note too.
    void GenericClone(MCEnvelope<BRAPIObj>& prmOutE, bool prmCopyAll, const MCEnvelope<BRAPIObj>& prmExistingE,
                      bool prmNoVectors) override;
    void InitAttributes() override;

    void InternalPostValidation() override;
    // An emptied note gives its row up with the save.
    void AfterPost() override;
    // Every unit system of the class goes first, each with its units; one
    // unit still in use stops the whole delete.
    void BeforeDelete() override;
    void AfterDelete() override;

protected:
    void PrepareForLoad(SQLSelectStatement* prmStatementP) override;
    void AfterReload() override;

private:
    BRMemo itsNote;
};

#endif
