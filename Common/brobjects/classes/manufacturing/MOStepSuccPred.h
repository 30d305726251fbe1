// A precedence link between two steps of one MO (M_MOSTEPSUCCPRED): the
// predecessor step comes before the successor step. A generic table object
// without rules of its own: the MO writes its links with its steps and
// deletes them by its ID.
#ifndef MOSTEPSUCCPRED_H
#define MOSTEPSUCCPRED_H

#include "BRTypedObject.h"
#include "SQLNullableLong.h"

class MOStepSuccPred : public BRTypedObject<MOStepSuccPred> {
public:
    static constexpr char OBJECT_NAME[] = "MOStepSuccPred";
    static constexpr const char* TABLE_NAME = "M_MOSTEPSUCCPRED";
    static constexpr int OBJECT_TYPE_ID = 51;

    static const BRColumns<MOStepSuccPred> COLUMNS;

    const SQLNullableLong& GetID() const override { return itsMOStepSuccPredID; }
    bool IsIDBased() const override { return true; }

    const SQLNullableLong& GetSuccID() const { return itsMOStepSuccID; }
    const SQLNullableLong& GetPredID() const { return itsMOStepPredID; }
    const SQLNullableLong& GetMOID() const { return itsMOID; }
    // The MO and its two steps, set by the writer before the post.
    void SetLink(const SQLNullableLong& prmMOID, const SQLNullableLong& prmPredID, const SQLNullableLong& prmSuccID);

private:
    SQLNullableLong itsMOStepSuccID{INV_ID};
    SQLNullableLong itsMOStepPredID{INV_ID};
    SQLNullableLong itsMOID{INV_ID};
    SQLNullableLong itsMOStepSuccPredID{INV_ID};
};

#endif
