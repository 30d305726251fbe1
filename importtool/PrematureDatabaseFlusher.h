// The rules that commit the open batch as soon as an object of a given type
// has been written in a given way, so that what follows sees it committed.
// Program-wide; main registers the rules at start.
#ifndef PREMATUREDATABASEFLUSHER_H
#define PREMATUREDATABASEFLUSHER_H

#include "MCOREstring.h"

#include <vector>

class PrematureDatabaseFlusher {
public:
    struct Rule {
        MCString itsObjectTypeName;  // upper case
        int itsLevel;                // a statement kind: 1 insert, 2 update, 3 delete by key
    };

    static PrematureDatabaseFlusher& Get();

    void AddRule(const MCString& prmObjectTypeName, int prmKind);
    // In registration order: the first rule that matches acts.
    const std::vector<Rule>& Rules() const { return itsRules; }
    // After a statement of the given kind on the type: the first matching rule
    // commits the top transaction of the stack and opens a new batch transaction.
    void CheckForFlush(const MCString& prmObjectTypeName, int prmKind, std::vector<int>& prmStack, int prmSession);

private:
    std::vector<Rule> itsRules;
};

#endif
