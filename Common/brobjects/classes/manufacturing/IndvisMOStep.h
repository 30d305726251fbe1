// An indivisible set of an MO's steps (M_INDVISMOSTEP): the steps and
// alternative steps whose IndvisMOStepID names the set are scheduled as one
// unbroken chain. The row holds the set's MO only. A generic table object
// without rules of its own: the MO writes its sets and deletes them by its ID.
#ifndef INDVISMOSTEP_H
#define INDVISMOSTEP_H

#include "BRTypedObject.h"
#include "SQLNullableLong.h"

class IndvisMOStep : public BRTypedObject<IndvisMOStep> {
public:
    static constexpr char OBJECT_NAME[] = "IndvisMOStep";
    static constexpr const char* TABLE_NAME = "M_INDVISMOSTEP";
    static constexpr int OBJECT_TYPE_ID = 34;

    static const BRColumns<IndvisMOStep> COLUMNS;

    const SQLNullableLong& GetID() const override { return itsIndvisMOStepID; }
    bool IsIDBased() const override { return true; }

    const SQLNullableLong& GetMOID() const { return itsMOID; }
    // Set by the writer before the post.
    void SetMOID(const SQLNullableLong& prmMOID) { itsMOID = prmMOID; }

private:
    SQLNullableLong itsIndvisMOStepID{INV_ID};
    SQLNullableLong itsMOID{INV_ID};
};

#endif
