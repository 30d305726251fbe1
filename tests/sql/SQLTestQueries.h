// Statements that the tests run through a connection's own back end, to see
// what a session sees.
#ifndef SQLTESTQUERIES_H
#define SQLTESTQUERIES_H

#include "DBConnectionOperations.h"

#include <string>

// The first column of the first row as text; "<none>" without a row, "<null>" for NULL.
inline std::string QueryText(DatabaseConnection& prmConnection, const std::string& prmSQL)
{
    const std::optional<DBRow> theRow =
        DBBackEndAccess::Operations(prmConnection).QueryRow(prmConnection, DBQuery{prmSQL.c_str(), {}});
    if (!theRow)
        return "<none>";
    return (*theRow)[0] ? std::string((*theRow)[0]->CStr()) : "<null>";
}

inline std::int64_t ExecuteText(DatabaseConnection& prmConnection, const std::string& prmSQL)
{
    return DBBackEndAccess::Operations(prmConnection).Execute(prmConnection, DBQuery{prmSQL.c_str(), {}});
}

#endif
