/*
 * Tracks which objects a nested walk has entered, with a separate depth and set for each kind.
 * Constructing a BRObjectWalk enters its object, destroying it leaves, and the outermost one to
 * end empties the set.
 */
#include "BRObjectWalk.h"

#include <array>
#include <set>

namespace {
struct WalkState {
    int itsDepth = 0;
    std::set<const BRAPIObj*> itsEntered;
};

std::array<WalkState, BRObjectWalk::KIND_COUNT>& WalkStates()
{
    static std::array<WalkState, BRObjectWalk::KIND_COUNT> theStates;
    return theStates;
}
} // namespace

BRObjectWalk::BRObjectWalk(Kind prmKind, const BRAPIObj& prmObject)
    : itsKind(prmKind), itsObject(prmObject), itsFirstVisit(false)
{
    WalkState& theState = WalkStates()[prmKind];
    ++theState.itsDepth;
    itsFirstVisit = theState.itsEntered.insert(&prmObject).second;
}

// A COPY walk forgets its object on leaving, so an object met again in a sibling branch counts as
// a first visit; other kinds remember it until the outermost walk ends. Testing itsFirstVisit
// keeps a repeated inner visit from erasing the entry its outer walk still relies on.
BRObjectWalk::~BRObjectWalk()
{
    WalkState& theState = WalkStates()[itsKind];
    if (--theState.itsDepth == 0)
        theState.itsEntered.clear();
    else if (itsKind == COPY && itsFirstVisit)
        theState.itsEntered.erase(&itsObject);
}

bool BRObjectWalk::IsEntered(Kind prmKind, const BRAPIObj& prmObject)
{
    return WalkStates()[prmKind].itsEntered.contains(&prmObject);
}
