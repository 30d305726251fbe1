// One object of each type, built without a session on first use, that answers
// the questions about the type and its fields.
#ifndef BRPROTOTYPES_H
#define BRPROTOTYPES_H

#include "BRAPIObj.h"

class BRPrototypes {
public:
    // Empty for a type that is not registered, with the API error text set.
    static MCEnvelope<BRAPIObj> Get(const char* prmObjectNameP);
    // At unload, while the framework's tables still exist.
    static void Clear();
};

#endif
