// A test on a session of its own, over rows it writes beside the library
// through the database's own client. Afterwards the session's open work is
// rolled back and exactly the rows the fixture owns are removed, with their
// notes and their entries in the objects log: a database that other sessions
// use at the same time keeps their rows.
#ifndef SESSIONTEST_H
#define SESSIONTEST_H

#include "DatabaseFixture.h"

#include <memory>
#include <string>
#include <vector>

class SessionTest : public DatabaseTest {
protected:
    // Connects the session; a fixture writes its rows first.
    void SetUp() override;
    void TearDown() override;

    DatabaseConnection* Session() { return itsSessionP.get(); }
    // A second session, not the default one, that reads the rows as they now are.
    DatabaseConnection* Reader();

    std::string Rows(const std::string& prmSQL) { return Database().RunClient(prmSQL + ";"); }

    // The rows of prmTable that prmWhere picks are the fixture's: removed after
    // each test by their IDs (column prmIDColumn), in the order given, so that a
    // table's rows come before the rows they refer to. prmWhere may name rows
    // of a table given later, as all IDs are read before the first delete.
    void RemoveAfterwards(const std::string& prmTable, const std::string& prmIDColumn, const std::string& prmWhere,
                          bool prmWithNotes = false);
    // SQL run after each test once the sessions are closed and before the rows
    // are removed: to put back what the test changed or to let go of a link
    // that would hold a delete back.
    void RunAfterwards(const std::string& prmSQL) { itsAfterwards += prmSQL + ";\n"; }

    template <typename Object> static std::string ErrorText(Object& prmObject)
    {
        const char* theTextP = prmObject.GetErrObj()->GetText();
        return theTextP != nullptr ? theTextP : "";
    }
    // Whether the error's text carries the message number, as "[number]".
    static bool HasMessage(const char* prmTextP, int prmNumber);
    template <typename Object> static bool HasMessage(Object& prmObject, int prmNumber)
    {
        return HasMessage(prmObject.GetErrObj()->GetText(), prmNumber);
    }

private:
    struct OwnedRows {
        std::string itsTable;
        std::string itsIDColumn;
        std::string itsWhere;
        bool itsWithNotes = false;
    };

    void RemoveOwnedRows();

    std::unique_ptr<DatabaseConnection> itsSessionP;
    std::unique_ptr<DatabaseConnection> itsReaderP;
    std::vector<OwnedRows> itsOwnedRows;
    std::string itsAfterwards;
};

#endif
