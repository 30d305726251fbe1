// A foreign key of the schema as a column table declares it: the column (of
// the table of the type whose row declares it), the registered type whose
// table the key names, and whether the writing and deleting orders follow it.
#ifndef BRCOLUMNKEY_H
#define BRCOLUMNKEY_H

#include <vector>

struct BRColumnKey {
    const char* itsColumn;
    const char* itsParentType;
    bool itsOrders;
};

// The keys of one type's column table, in row order.
using BRColumnKeysFunction = std::vector<BRColumnKey> (*)();

#endif
