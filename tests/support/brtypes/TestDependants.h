// The live objects of a type that name an owner through a column: the stored
// rows (as their cached objects, when cached) and the objects posted in the
// open transaction but not yet written; none that are deleted in memory.
#ifndef TESTDEPENDANTS_H
#define TESTDEPENDANTS_H

#include "BRBaseObj.h"

#include <vector>

std::vector<MCEnvelope<BRAPIObj>> LiveDependants(BRBaseObj& prmOwner, const BRObjectType& prmType,
                                                 const char* prmTableP, const char* prmIdentityColumnP,
                                                 const char* prmOwnerColumnP);

#endif
