// The pairs of an MO's steps that the process's links join: for each link,
// every step of its successor block with every step of its predecessor block
// (m x n pairs between blocks split into m and n lots).
#ifndef LINKEDSTEPPAIRS_H
#define LINKEDSTEPPAIRS_H

#include "BRMO.h"
#include "BRMOStep.h"
#include "BROprBlkSuccPred.h"

// prmPairF(predecessor, successor) for each pair, successor by successor.
// Both blocks of each link must have steps (a failed assertion otherwise).
template <class F>
void ForEachLinkedStepPair(const BRMO::StepList& prmSteps, const BRMO::LinkList& prmLinks, F&& prmPairF)
{
    for (const MCEnvelope<BROprBlkSuccPred>& theLinkE : prmLinks) {
        BRMO::StepList theSuccessors;
        BRMO::StepList thePredecessors;
        BRMO::FindMOStep(prmSteps, theSuccessors, theLinkE->GetSuccID(), true);
        BRMO::FindMOStep(prmSteps, thePredecessors, theLinkE->GetPredID(), true);
        for (const MCEnvelope<BRMOStep>& theSuccE : theSuccessors) {
            for (const MCEnvelope<BRMOStep>& thePredE : thePredecessors)
                prmPairF(thePredE, theSuccE);
        }
    }
}

#endif
