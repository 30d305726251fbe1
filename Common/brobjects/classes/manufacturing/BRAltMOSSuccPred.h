// A precedence link of an MO's routing with an alternative MO step on at
// least one side (M_ALTMOSSUCCPRED). Each side is named once: an alternative
// step by AltMOSPredID (AltMOSSuccID), a plain MO step by MOStepPredID
// (MOStepSuccID). A link between two plain steps is an MO step link instead.
// A generic table object: the MO writes the links of its alternative routes
// and they go with the alternative steps they name.
#ifndef BRALTMOSSUCCPRED_H
#define BRALTMOSSUCCPRED_H

#include "BRMOStep.h"
#include "BRTypedObject.h"
#include "BRVectorMgr.h"
#include "SQLNullableLong.h"

class BRAltMOSSuccPred : public BRTypedObject<BRAltMOSSuccPred> {
public:
    static constexpr char OBJECT_NAME[] = "AltMOSSuccPred";
    static constexpr const char* TABLE_NAME = "M_ALTMOSSUCCPRED";
    static constexpr int OBJECT_TYPE_ID = 5;

    static const BRColumns<BRAltMOSSuccPred> COLUMNS;

    const SQLNullableLong& GetID() const override { return itsAltMOSSuccPredID; }
    bool IsIDBased() const override { return true; }

    const SQLNullableLong& GetAltMOSPredID() const { return itsAltMOSPredID; }
    const SQLNullableLong& GetAltMOSSuccID() const { return itsAltMOSSuccID; }
    const SQLNullableLong& GetMOStepPredID() const { return itsMOStepPredID; }
    const SQLNullableLong& GetMOStepSuccID() const { return itsMOStepSuccID; }
    const SQLNullableLong& GetMOID() const { return itsMOID; }
    void SetMOID(const SQLNullableLong& prmMOID) { itsMOID = prmMOID; }

    // A side on an alternative route: its alternative step.
    void SetAltMOSPredID(const SQLNullableLong& prmID) { itsAltMOSPredID = prmID; }
    void SetAltMOSSuccID(const SQLNullableLong& prmID) { itsAltMOSSuccID = prmID; }
    // A plain side: the MO step, held until it has the ID it is stored with.
    void SetPredMOStep(const MCEnvelope<BRMOStep>& prmStepE);
    void SetSuccMOStep(const MCEnvelope<BRMOStep>& prmStepE);
    const MCEnvelope<BRMOStep>& GetPredMOStep() const { return itsPredMOStepE; }
    const MCEnvelope<BRMOStep>& GetSuccMOStep() const { return itsSuccMOStepE; }

    // Links made while their plain steps were still unsaved: each takes the
    // ID of the plain step it holds and is posted. A failed post ends the
    // walk with its error.
    static void PerformMOStepIDFetch(BRVectorMgr<BRAltMOSSuccPred>& prmLinks);

private:
    SQLNullableLong itsAltMOSSuccPredID{INV_ID};
    SQLNullableLong itsAltMOSPredID{INV_ID};
    SQLNullableLong itsAltMOSSuccID{INV_ID};
    SQLNullableLong itsMOStepPredID{INV_ID};
    SQLNullableLong itsMOStepSuccID{INV_ID};
    SQLNullableLong itsMOID{INV_ID};
    MCEnvelope<BRMOStep> itsPredMOStepE;
    MCEnvelope<BRMOStep> itsSuccMOStepE;
};

#endif
