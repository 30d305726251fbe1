// Calls of the C interface whose cost must grow in proportion to the length of
// the text they are given: a code look-up (BRGetObjectHandleFromCode) and a
// duration text (BRStringToDuration). Each is timed on a text of 56,000 and of
// 560,000 characters, the two in turn, several rounds; the program prints the
// median of each, and their ratio: about 10 where the cost is linear, about
// 100 where it grows with the square of the length.
// The database: SQLite by default, PostgreSQL when the data source is given on
// the command line or in ORVANE_TEST_DSN (user and password in ORVANE_TEST_USER
// and ORVANE_TEST_PSW); the Oracle kind with ORVANE_TEST_DBTYPE=ORACLE and the
// stand-in client's folder (build/ociclient) in LD_LIBRARY_PATH.
#include "BenchmarkRun.h"
#include "DatabaseFixture.h"
#include "orvane.h"

#include <dlfcn.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr std::size_t SHORT_LENGTH = 56000;
constexpr std::size_t LONG_LENGTH = 560000;
constexpr int ROUNDS = 7;

using Clock = std::chrono::steady_clock;

// The shipped library, loaded as a client may load it, once the program has
// found the message texts: its load starts the message library.
class OrvaneLibrary {
public:
    OrvaneLibrary() : itsHandleP(::dlopen(ORVANE_LIBRARY, RTLD_NOW | RTLD_LOCAL))
    {
        if (itsHandleP == nullptr)
            throw std::runtime_error(::dlerror());
    }
    ~OrvaneLibrary() { ::dlclose(itsHandleP); }
    OrvaneLibrary(const OrvaneLibrary&) = delete;
    OrvaneLibrary& operator=(const OrvaneLibrary&) = delete;

    template <class Function> Function* Find(const char* prmNameP) const
    {
        void* const theFunctionP = ::dlsym(itsHandleP, prmNameP);
        if (theFunctionP == nullptr)
            throw std::runtime_error(std::string("the library lacks ") + prmNameP);
        return reinterpret_cast<Function*>(theFunctionP);
    }

private:
    void* itsHandleP;
};

// The calls of orvane.h that the program makes.
struct OrvaneCalls {
    explicit OrvaneCalls(const OrvaneLibrary& prmLibrary)
        : itsSetDBMSTypeP(prmLibrary.Find<decltype(BRSetDBMSType)>("BRSetDBMSType")),
          itsConnectP(prmLibrary.Find<decltype(BRDBConnectEx)>("BRDBConnectEx")),
          itsDisconnectP(prmLibrary.Find<decltype(BRDBDisconnect)>("BRDBDisconnect")),
          itsLastErrorP(prmLibrary.Find<decltype(BRGetLastError)>("BRGetLastError")),
          itsHandleFromCodeP(prmLibrary.Find<decltype(BRGetObjectHandleFromCode)>("BRGetObjectHandleFromCode")),
          itsStringToDurationP(prmLibrary.Find<decltype(BRStringToDuration)>("BRStringToDuration"))
    {
    }

    decltype(BRSetDBMSType)* itsSetDBMSTypeP;
    decltype(BRDBConnectEx)* itsConnectP;
    decltype(BRDBDisconnect)* itsDisconnectP;
    decltype(BRGetLastError)* itsLastErrorP;
    decltype(BRGetObjectHandleFromCode)* itsHandleFromCodeP;
    decltype(BRStringToDuration)* itsStringToDurationP;
};

// Runs the call on the text and gives the seconds it took.
using TimedCall = std::function<double(const std::string&)>;

double SecondsSince(Clock::time_point prmStart)
{
    return std::chrono::duration<double>(Clock::now() - prmStart).count();
}

std::string Repeated(const std::string& prmPiece, std::size_t prmLength)
{
    std::string theText;
    theText.reserve(prmLength);
    while (theText.size() < prmLength)
        theText += prmPiece;
    return theText;
}

// The short and the long text in turn, each first in every other round, so
// that neither always meets a warmer cache.
void CompareLengths(const char* prmNameP, const std::string& prmPiece, const TimedCall& prmCall)
{
    const std::string theShort = Repeated(prmPiece, SHORT_LENGTH);
    const std::string theLong = Repeated(prmPiece, LONG_LENGTH);
    std::vector<double> theShortTimes, theLongTimes;
    for (int theRound = 0; theRound < ROUNDS; ++theRound) {
        for (int theTurn = 0; theTurn < 2; ++theTurn) {
            if ((theTurn + theRound) % 2 == 0)
                theShortTimes.push_back(prmCall(theShort));
            else
                theLongTimes.push_back(prmCall(theLong));
        }
    }
    const double theShortMedian = Median(theShortTimes);
    const double theLongMedian = Median(theLongTimes);
    std::printf("%-22s %12.6f %12.6f %7.1f\n", prmNameP, theShortMedian, theLongMedian, theLongMedian / theShortMedian);
    std::fflush(stdout);
}

// A look-up of an item under a code that no item has.
double LookUpCode(const OrvaneCalls& prmCalls, int prmSession, const std::string& prmCode)
{
    const auto theStart = Clock::now();
    const int theHandle = prmCalls.itsHandleFromCodeP(prmSession, "Item", prmCode.c_str());
    const double theSeconds = SecondsSince(theStart);
    const std::string theError = prmCalls.itsLastErrorP(0);
    if (theHandle != 0 || !theError.empty())
        throw std::runtime_error("the look-up of a code of " + std::to_string(prmCode.size())
                                 + " letters did not find nothing: " + theError);
    return theSeconds;
}

// The text is read in place: each call reads a fresh copy.
double ReadDuration(const OrvaneCalls& prmCalls, const std::string& prmText)
{
    std::string theText = prmText;
    std::int32_t theSeconds = -1;
    const auto theStart = Clock::now();
    const int theResult = prmCalls.itsStringToDurationP(theText.data(), &theSeconds);
    const double theTime = SecondsSince(theStart);
    if (theResult != 0)
        throw std::runtime_error("a duration text of " + std::to_string(prmText.size()) + " characters was not read");
    return theTime;
}

int Run()
{
    const TestDatabase& theDatabase = TestDatabase::Get();
    const OrvaneLibrary theLibrary;
    const OrvaneCalls theCalls(theLibrary);
    theCalls.itsSetDBMSTypeP(theDatabase.IsOracle() ? BR_DBMS_ORACLE : BR_DBMS_ODBC);
    const int theSession =
        theCalls.itsConnectP(theDatabase.User().c_str(), theDatabase.Password().c_str(), theDatabase.DataSource().c_str(),
                      theDatabase.Database().empty() ? nullptr : theDatabase.Database().c_str());
    if (theSession == 0)
        throw std::runtime_error(std::string("no session: ") + theCalls.itsLastErrorP(0));
    std::printf("%s, median of %d rounds, the two lengths in turn\n",
                theDatabase.IsPostgreSQL() ? "PostgreSQL"
                : theDatabase.IsOracle()   ? "SQLite through the Oracle back end"
                                           : "SQLite",
                ROUNDS);
    std::printf("%-22s %12s %12s %7s\n", "call", "56,000 s", "560,000 s", "ratio");
    CompareLengths("code look-up", "Q", [&theCalls, theSession](const std::string& prmCode) {
        return LookUpCode(theCalls, theSession, prmCode);
    });
    CompareLengths("duration text", "1SECONDS",
                   [&theCalls](const std::string& prmText) { return ReadDuration(theCalls, prmText); });
    theCalls.itsDisconnectP(theSession);
    return 0;
}

} // namespace

int main(int prmArgc, char** prmArgv) { return RunBenchmark(prmArgc, prmArgv, Run); }
