// The look-ups that every save makes, object by object (is a code taken, does
// an ID have a row, which rows hold a code): each is a select prepared once per
// session, table and columns, and run again with the new value bound, so that
// an import of many objects does not build and prepare a statement for each.
// Every look-up reads its rows to the end, so that no result stays open
// between two runs. A session's statements go with the session.
#ifndef BRLOOKUPSTATEMENTS_H
#define BRLOOKUPSTATEMENTS_H

#include "DatabaseConnection.h"
#include "MCOREstring.h"

#include <string>
#include <vector>

class DatabaseConnection;

class BRLookupStatements {
public:
    using TextRow = DBTextRow;

    // The ID column and the text of the rows whose text column holds the
    // value, in the order the database returns them.
    static std::vector<TextRow> RowsWithText(DatabaseConnection* prmSessionP, const MCString& prmTable,
                                             const MCString& prmIDColumn, const MCString& prmTextColumn,
                                             const char* prmValueP);
    // The same, read under the session's lock on (scope, value) that
    // DatabaseConnection::LockName takes: lock and read in one call to the
    // database where it offers one.
    static std::vector<TextRow> RowsWithTextLocked(DatabaseConnection* prmSessionP, const MCString& prmScope,
                                                   const MCString& prmTable, const MCString& prmIDColumn,
                                                   const MCString& prmTextColumn, const char* prmValueP);
    // Whether a row's column holds the ID.
    static bool HasRowWithID(DatabaseConnection* prmSessionP, const MCString& prmTable, const MCString& prmColumn,
                             std::int32_t prmID);
    // How many look-ups the session has prepared.
    static std::size_t PreparedCount(const DatabaseConnection* prmSessionP);
    static void Drop(const DatabaseConnection* prmSessionP);
};

#endif
