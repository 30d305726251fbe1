// A session of the program's database opened as a client opens it: through
// orvane.h, with the fixture's login.
#ifndef APITESTSESSION_H
#define APITESTSESSION_H

#include "ApiClient.h"
#include "ClientSupport.h"
#include "DatabaseFixture.h"
#include "orvane.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

inline int ConnectTestSession(const TestDatabase& prmDatabase)
{
    return BRDBConnectEx(prmDatabase.User().c_str(), prmDatabase.Password().c_str(), prmDatabase.DataSource().c_str(),
                         prmDatabase.Database().empty() ? nullptr : prmDatabase.Database().c_str());
}

// The fixture's login as the C clients take it; valid while the database lives.
inline ApiClientLogin ClientLogin(const TestDatabase& prmDatabase)
{
    return ApiClientLogin{prmDatabase.User().c_str(), prmDatabase.Password().c_str(), prmDatabase.DataSource().c_str(),
                          prmDatabase.Database().empty() ? nullptr : prmDatabase.Database().c_str()};
}

// A client's text of a head line and one line an element, the element lines
// sorted: the lists have no order.
inline std::string WithSortedElements(const std::string& prmText)
{
    std::istringstream theStream(prmText);
    std::string theHead;
    std::getline(theStream, theHead);
    std::vector<std::string> theLines;
    for (std::string theLine; std::getline(theStream, theLine);)
        theLines.push_back(theLine + "\n");
    std::sort(theLines.begin(), theLines.end());
    std::string theResult = theHead + "\n";
    for (const std::string& theLine : theLines)
        theResult += theLine;
    return theResult;
}

// The value of the field in a client's line of "Name=value" pairs ('|'
// between them); "?" when the line does not hold it.
inline std::string FieldOfLine(const std::string& prmLine, const std::string& prmName)
{
    const std::string theLine = "|" + prmLine + "|";
    const std::size_t theAt = theLine.find("|" + prmName + "=");
    if (theAt == std::string::npos)
        return "?";
    const std::size_t theValue = theAt + prmName.size() + 2;
    return theLine.substr(theValue, theLine.find('|', theValue) - theValue);
}

// The fields of the line asked for, in their order, as "NAME=value;" each
// and a line end.
inline std::string FieldsOfLine(const std::string& prmLine, const std::vector<std::string>& prmNames)
{
    std::string theFields;
    for (const std::string& theName : prmNames)
        theFields += theName + "=" + FieldOfLine(prmLine, theName) + ";";
    return theFields + "\n";
}

// The text with every occurrence of the piece replaced by the other text.
inline std::string Replaced(std::string prmText, const std::string& prmPiece, const std::string& prmBy)
{
    for (std::size_t theAt = prmText.find(prmPiece); theAt != std::string::npos;
         theAt = prmText.find(prmPiece, theAt + prmBy.size()))
        prmText.replace(theAt, prmPiece.size(), prmBy);
    return prmText;
}

// Reads and clears the library's own error text.
inline std::string LastAPIError()
{
    return BRGetLastError(0);
}

// A quantity given to a new test object of the session, as the object keeps
// it once the quantity tolerance has had its say.
inline double KeptQuantity(int prmSession, double prmQuantity)
{
    const int theHandle = BRGetNewObjectHandle(prmSession, "TestParent");
    double theKept = -1.0;
    EXPECT_EQ(BRSetFieldValueAsDouble(theHandle, "Qty", prmQuantity), BR_OK);
    EXPECT_EQ(BRGetFieldValueAsDouble(theHandle, "Qty", &theKept), BR_OK);
    BRReleaseHandle(theHandle);
    return theKept;
}

// A system parameter that a test sets by its name through a session: the
// value it had is set back at the end of the scope, while the session is open.
class ParameterByName {
public:
    ParameterByName(int prmSession, const char* prmNameP) : itsSession(prmSession), itsNameP(prmNameP)
    {
        itsRead = BRGetParameter(prmSession, BR_PARAM_SYSTEM, prmNameP, itsOld.data()) == BR_OK;
    }
    ~ParameterByName()
    {
        if (itsRead)
            BRSetParameter(itsSession, BR_PARAM_SYSTEM, itsNameP, itsOld.data());
    }
    ParameterByName(const ParameterByName&) = delete;
    ParameterByName& operator=(const ParameterByName&) = delete;

    // What BRSetParameter answers; BR_FAILED when the former value could not be read.
    int Set(const char* prmValueP) const
    {
        return itsRead ? BRSetParameter(itsSession, BR_PARAM_SYSTEM, itsNameP, prmValueP) : BR_FAILED;
    }

private:
    int itsSession;
    const char* itsNameP;
    std::array<char, BR_PARAM_VALUE_SIZE> itsOld{};
    bool itsRead = false;
};

// Base of the tests that work in one session of the test login, opened
// before each test and closed after it.
class SessionTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        BRSetDBMSType(BR_DBMS_ODBC);
        itsSession = ConnectTestSession(Database());
        ASSERT_NE(itsSession, 0) << LastAPIError();
    }

    void TearDown() override
    {
        if (itsSession != 0)
            BRDBDisconnect(itsSession);
    }

    int itsSession = 0;
};

// Base of the tests that drive a scenario of a C client on the database kind
// under test: the rows it needs are set up before each test and removed after
// it through the database's own client, and the client writes why a step
// failed into the report.
class ClientScenarioTest : public DatabaseTest {
protected:
    ClientScenarioTest(const char* prmRowsP, const char* prmCleanUpP) : itsRowsP(prmRowsP), itsCleanUpP(prmCleanUpP) {}

    void SetUp() override
    {
        BRSetDBMSType(Database().IsOracle() ? BR_DBMS_ORACLE : BR_DBMS_ODBC);
        Query(itsRowsP);
    }

    void TearDown() override
    {
        BRSetDBMSType(BR_DBMS_ODBC);
        Query(itsCleanUpP);
    }

    std::string Query(const std::string& prmSQL) { return Database().RunClient(prmSQL); }
    // The rows with whole numbers without decimals, as SQLite's and
    // PostgreSQL's clients print them differently.
    std::string Numbers(const std::string& prmSQL)
    {
        static const std::regex WHOLE_NUMBER("(^|[|\n])(-?[0-9]+)\\.0+(?=[|\n])");
        return std::regex_replace(Query(prmSQL), WHOLE_NUMBER, "$1$2");
    }
    ApiClientLogin Login() { return ClientLogin(Database()); }
    // The stored object as a new session reads it (ApiClientReadStored): its
    // fields, then its lists one level down, dates of creation and
    // modification as "*". False with the report in the text when the read
    // failed.
    bool ReadStoredText(const char* prmTypeP, std::int32_t prmID, std::string& prmText)
    {
        std::vector<char> theText(32768);
        const ApiClientLogin theLogin = Login();
        const ApiClientReading theReading{1, 1, 0};
        const bool theRead = ApiClientReadStored(&theLogin, prmTypeP, prmID, &theReading, theText.data(),
                                                 static_cast<int>(theText.size()), Report(), ReportSize())
                             == 0;
        prmText = theRead ? theText.data() : Report();
        return theRead;
    }
    char* Report() { return itsReport.data(); }
    int ReportSize() const { return static_cast<int>(itsReport.size()); }

    std::array<char, 2048> itsReport{};

private:
    const char* itsRowsP;
    const char* itsCleanUpP;
};

// A session as SessionTest opens it, on the database kind under test.
class KindSessionTest : public SessionTest {
protected:
    void SetUp() override
    {
        BRSetDBMSType(Database().IsOracle() ? BR_DBMS_ORACLE : BR_DBMS_ODBC);
        itsSession = ConnectTestSession(Database());
        ASSERT_NE(itsSession, 0) << LastAPIError();
    }

    void TearDown() override
    {
        SessionTest::TearDown();
        BRSetDBMSType(BR_DBMS_ODBC);
    }

    std::string Query(const std::string& prmSQL) { return Database().RunClient(prmSQL); }
};

#endif
