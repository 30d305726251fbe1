// The stand-in Oracle client as the tests drive it: through the client table,
// with a copy of a database made from db/ for each test (its data source in an
// odbc.ini of the test's own, which ODBCINI names).
#ifndef STANDINTESTSESSION_H
#define STANDINTESTSESSION_H

#include "OracleClientTable.h"
#include "ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

// One logon.
class StandInTestSession {
public:
    StandInTestSession() = default;
    ~StandInTestSession();
    StandInTestSession(const StandInTestSession&) = delete;
    StandInTestSession& operator=(const StandInTestSession&) = delete;

    // olog with the data source; the back end's session settings follow.
    int LogOn(const std::string& prmDataSource);
    int LogOff();
    bool IsLoggedOn() const { return itsLoggedOn; }

    // Opens a cursor, parses, executes and closes; the return code.
    int Run(const std::string& prmSQL);
    // oerhms of a code.
    std::string ErrorText(int prmCode);

    OracleLDA& LDA() { return *reinterpret_cast<OracleLDA*>(itsAreas.data()); }
    static OracleClientTable& Client();

private:
    alignas(8) std::array<unsigned char, sizeof(OracleLDA) + ORACLE_HOST_AREA_SIZE> itsAreas{};
    bool itsLoggedOn = false;
};

// One cursor of a session.
class StandInTestCursor {
public:
    explicit StandInTestCursor(StandInTestSession& prmSession);
    ~StandInTestCursor();
    StandInTestCursor(const StandInTestCursor&) = delete;
    StandInTestCursor& operator=(const StandInTestCursor&) = delete;

    int Parse(const std::string& prmSQL);
    int Bind(int prmNumber, void* prmBufferP, int prmLength, int prmType, OracleIndicator* prmIndicatorP = nullptr);
    int Define(int prmPosition, void* prmBufferP, int prmLength, int prmType,
               OracleIndicator* prmIndicatorP = nullptr);
    int Execute();
    int Fetch(int prmRows = 1);
    int ExecuteArray(int prmRows, int prmRowOffset = 0);

    OracleCDA& CDA() { return itsCDA; }
    int ReturnCode() const { return itsCDA.itsReturnCode; }
    std::uint32_t RowsProcessed() const { return itsCDA.itsRowsProcessed; }

private:
    OracleCDA itsCDA{};
};

// A fresh copy of a database made from db/ for each test, named by the data
// source "standin".
class StandInClientTest : public ::testing::Test {
protected:
    static constexpr const char* theDataSourceP = "standin";

    void SetUp() override;

    // A session logged on to the test's database.
    std::unique_ptr<StandInTestSession> LogOn();
    const std::string& DatabaseFile() const { return itsDatabaseFile; }

    std::unique_ptr<ScopedEnvironment> itsOdbcIniP;
    std::string itsDatabaseFile;
};

#endif
