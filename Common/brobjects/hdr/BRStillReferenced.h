// The database refused the delete of rows that rows of another table still
// refer to. It stays a foreign-key violation of the database (its codes are
// the refusal's own), but its message is the library's, naming the table
// whose rows refer to the deleted ones, the same on every database kind.
#ifndef BRSTILLREFERENCED_H
#define BRSTILLREFERENCED_H

#include "MCOREstring.h"
#include "SQLException.h"

class BRStillReferenced : public SQLException {
public:
    static constexpr int MSG_STILL_REFERENCED = 100144;

    BRStillReferenced(const SQLException& prmRefusal, const MCString& prmReferringTable);

    const MCString& GetReferringTable() const { return itsReferringTable; }

private:
    MCString itsReferringTable;
};

#endif
