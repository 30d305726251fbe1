/*
 * Runs one statement with "?" parameters on a cursor that lives only for the call, and returns
 * either its first row as optional texts or the number of rows processed. The text is first
 * rewritten to Oracle's numbered placeholders, then parsed and bound when the cursor object is
 * built. A row read sizes its buffers by counting the columns in the select text itself. That
 * count and the rewriting share one scanner, which keeps quoted parts and parentheses apart from
 * the rest.
 */
#include "OracleQuery.h"

#include "OracleClient.h"
#include "SQLException.h"

#include <string>
#include <vector>

namespace {

// A text column of the library's queries: catalog names, numbers, dates.
constexpr int COLUMN_TEXT_SIZE = 4000;

// Calls fn(character, depth) for each character outside quoted literals and
// names; depth counts the open parentheses.
template <class Visit> void ScanOutsideQuotes(const MCString& prmText, Visit prmVisit)
{
    // Holds the mark that opened the quoted part, so the other kind of mark inside it is plain
    // text. A doubled mark closes and reopens the part at once, which leaves the state right.
    char theQuote = '\0';
    int theDepth = 0;
    for (std::uint32_t i = 0; i < prmText.Len(); ++i) {
        const char theChar = prmText[i];
        if (theQuote != '\0') {
            if (theChar == theQuote)
                theQuote = '\0';
            // Quoted characters are visited too, with depth -1, as are both marks. A visitor can
            // therefore copy the whole text or count positions.
            prmVisit(theChar, -1);
            continue;
        }
        if (theChar == '\'' || theChar == '"')
            theQuote = theChar;
        else if (theChar == '(')
            ++theDepth;
        else if (theChar == ')')
            --theDepth;
        // The depth is changed before the visit: in F(A) the F gets 0, the opening parenthesis and
        // A get 1, and the closing one gets 0.
        prmVisit(theChar, theQuote != '\0' ? -1 : theDepth);
    }
}

// The cursor of one query, closed on every path.
class OracleQueryCursor {
public:
    OracleQueryCursor(DatabaseConnection& prmConnection, const DBQuery& prmQuery)
        : itsConnection(prmConnection), itsQuery(prmQuery), itsText(OracleNumberedPlaceholders(prmQuery.itsText))
    {
        if (OracleClient().itsOopen(&itsCda, &OracleLDAOf(prmConnection), nullptr, -1, -1, nullptr, -1) != 0)
            Throw();
        itsOpen = true;
        // The length -1 tells the client that the text ends at its terminator. Parsing is
        // deferred, so a faulty text is reported by the execution.
        Check(OracleClient().itsOparse(&itsCda, itsText, -1, ORACLE_PARSE_DEFERRED, ORACLE_LANGUAGE_V7));
        BindParameters();
    }
    ~OracleQueryCursor()
    {
        if (itsOpen)
            OracleClient().itsOclose(&itsCda);
    }
    OracleQueryCursor(const OracleQueryCursor&) = delete;
    OracleQueryCursor& operator=(const OracleQueryCursor&) = delete;

    // A query that finds no row is no error.
    void Execute()
    {
        if (OracleClient().itsOexec(&itsCda) != 0 && itsCda.itsReturnCode != ORACLE_NO_DATA)
            Throw();
    }

    std::int64_t RowsProcessed() const { return itsCda.itsRowsProcessed; }

    // Executes the statement itself, so the caller must not call Execute first. No row gives an
    // empty optional, which differs from a row whose columns are NULL.
    std::optional<DBRow> FetchRow()
    {
        const std::size_t theWidth = OracleSelectListWidth(itsText);
        // All buffers get their full size before the defines, because the client writes to these
        // addresses during the fetch and they must not move.
        std::vector<std::vector<char>> theTexts(theWidth, std::vector<char>(COLUMN_TEXT_SIZE, '\0'));
        std::vector<OracleIndicator> theIndicators(theWidth, 0);
        for (std::size_t i = 0; i < theWidth; ++i)
            OracleClient().itsOdefin(&itsCda, static_cast<int>(i + 1), theTexts[i].data(), COLUMN_TEXT_SIZE,
                                     ORACLE_TYPE_STRING, -1, &theIndicators[i], nullptr, -1, -1, nullptr, nullptr);
        Execute();
        if (OracleClient().itsOfen(&itsCda, 1) != 0) {
            if (itsCda.itsReturnCode == ORACLE_NO_DATA)
                return std::nullopt;
            // This code still comes with a delivered row, so it is no failure.
            if (itsCda.itsReturnCode != ORACLE_NULL_FETCHED)
                Throw();
        }
        DBRow theRow;
        // A negative indicator marks a NULL, which becomes an empty optional and not an empty
        // text.
        for (std::size_t i = 0; i < theWidth; ++i)
            theRow.push_back(theIndicators[i] < 0 ? std::nullopt : std::optional<MCString>(theTexts[i].data()));
        return theRow;
    }

private:
    void Check(int prmResult)
    {
        if (prmResult != 0)
            Throw();
    }

    [[noreturn]] void Throw()
    {
        const int theCode = itsCda.itsReturnCode;
        // The exception carries both texts: the caller's with "?" and the one sent with numbers.
        throw SQLException(OracleErrorText(itsConnection, theCode), theCode, itsQuery.itsText, itsText, "",
                           SQLVENDOR_ORACLE);
    }

    // Numbers the values from 1 in their order, which is how the placeholders were numbered.
    // Integers are bound to copies, texts to the query's own buffers.
    void BindParameters()
    {
        itsIntegers.reserve(itsQuery.itsParameters.size());
        int theNumber = 0;
        for (const auto& theValue : itsQuery.itsParameters) {
            ++theNumber;
            if (const auto* theIntegerP = std::get_if<std::int32_t>(&theValue)) {
                std::int32_t& theCopy = itsIntegers.emplace_back(*theIntegerP);
                OracleClient().itsObndrn(&itsCda, theNumber, &theCopy, sizeof theCopy, ORACLE_TYPE_INTEGER, -1,
                                         nullptr, nullptr, -1, -1);
                continue;
            }
            const MCString& theText = std::get<MCString>(theValue);
            // The length includes the terminator: AB is bound with 3 bytes.
            OracleClient().itsObndrn(&itsCda, theNumber, const_cast<char*>(theText.CStr()),
                                     static_cast<int>(theText.Len() + 1), ORACLE_TYPE_STRING, -1, nullptr, nullptr,
                                     -1, -1);
        }
    }

    DatabaseConnection& itsConnection;
    // Must outlive the cursor, since the client reads the bound texts from it at execution.
    const DBQuery& itsQuery;
    MCString itsText;
    OracleCDA itsCda{};
    bool itsOpen = false;
    // Reserved up front: the client keeps their addresses.
    std::vector<std::int32_t> itsIntegers;
};

} // namespace

// Turns A = ? AND B = '?' AND C = ? into A = :1 AND B = '?' AND C = :2; the quoted mark has depth
// -1 and is copied.
MCString OracleNumberedPlaceholders(const MCString& prmText)
{
    std::string theText;
    int theNumber = 0;
    ScanOutsideQuotes(prmText, [&](char prmChar, int prmDepth) {
        if (prmChar == '?' && prmDepth >= 0)
            theText += ":" + std::to_string(++theNumber);
        else
            theText += prmChar;
    });
    return theText.c_str();
}

// Starts at one column and adds one for each comma at depth 0 between SELECT and FROM. SELECT A,
// NVL(B, 0), ',' FROM T gives 3: the comma in the call has depth 1 and the quoted one -1. A text
// without SELECT gives 1.
std::size_t OracleSelectListWidth(const MCString& prmText)
{
    const MCString theUpper = MCToUpperCopy(prmText);
    std::size_t theWidth = 1;
    std::uint32_t thePosition = 0;
    bool theInList = false;
    bool theDone = false;
    ScanOutsideQuotes(theUpper, [&](char prmChar, int prmDepth) {
        // The scan passes no position, so it is counted here, before any return; a skipped
        // character would shift the searches that follow.
        const std::uint32_t theHere = thePosition++;
        if (theDone || prmDepth != 0)
            return;
        if (!theInList) {
            theInList = theUpper.Find("SELECT", theHere) == theHere;
            return;
        }
        if (prmChar == ',')
            ++theWidth;
        else if (prmChar == ' ' && theUpper.Find(" FROM ", theHere) == theHere)
            theDone = true;
    });
    return theWidth;
}

std::optional<DBRow> OracleQueryRow(DatabaseConnection& prmConnection, const DBQuery& prmQuery)
{
    OracleQueryCursor theCursor(prmConnection, prmQuery);
    // The row holds its own texts, so it outlasts the cursor, which is closed on return.
    return theCursor.FetchRow();
}

std::int64_t OracleRunQuery(DatabaseConnection& prmConnection, const DBQuery& prmQuery)
{
    OracleQueryCursor theCursor(prmConnection, prmQuery);
    theCursor.Execute();
    return theCursor.RowsProcessed();
}
