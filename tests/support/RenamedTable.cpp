/*
 * The client renames the table outside the connection, which therefore ends its transaction first:
 * by Commit in the constructor, keeping earlier work, and by Rollback in the destructor.
 */
#include "RenamedTable.h"

#include "SQLException.h"

#include <gtest/gtest.h>

#include <stdexcept>

RenamedTable::RenamedTable(const TestDatabase& prmDatabase, DatabaseConnection& prmConnection,
                           const std::string& prmTable)
    : itsDatabase(prmDatabase), itsConnection(prmConnection), itsTable(prmTable)
{
    // Locks the connection holds would keep the client waiting.
    itsConnection.Commit();
    itsDatabase.RunClient("ALTER TABLE " + itsTable + " RENAME TO " + itsTable + "_GONE;");
}

RenamedTable::~RenamedTable()
{
    // An exception leaving a destructor would terminate the program, so these become test
    // failures.
    try {
        itsConnection.Rollback();
        itsDatabase.RunClient("ALTER TABLE " + itsTable + "_GONE RENAME TO " + itsTable + ";");
    } catch (const std::runtime_error& prmError) {
        ADD_FAILURE() << prmError.what();
    } catch (const SQLException& prmError) {
        ADD_FAILURE() << prmError.what();
    }
}
