// A table out of the library's reach for the life of the object: renamed by the
// database's own client (after the connection commits its open work), so that every statement on it fails for real, and
// renamed back afterwards, once the connection has given up its open work.
#ifndef RENAMEDTABLE_H
#define RENAMEDTABLE_H

#include "DatabaseFixture.h"

#include <string>

class RenamedTable {
public:
    RenamedTable(const TestDatabase& prmDatabase, DatabaseConnection& prmConnection, const std::string& prmTable);
    ~RenamedTable();
    RenamedTable(const RenamedTable&) = delete;
    RenamedTable& operator=(const RenamedTable&) = delete;

private:
    const TestDatabase& itsDatabase;
    DatabaseConnection& itsConnection;
    std::string itsTable;
};

#endif
