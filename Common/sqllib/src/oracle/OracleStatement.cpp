// The Oracle half of the statement operations: parse, bind by number, define,
// execute and fetch on a cursor data area of the connection, through the
// client's entry points.
#include "DatabaseConnection.h"
#include "OracleClient.h"
#include "OracleCursor.h"
#include "OracleStatementText.h"
#include "SQLValueSlot.h"

#include <algorithm>

namespace {

// The largest piece of a long value sent in one call.
constexpr std::int32_t LONG_PIECE_SIZE = 64000;
constexpr std::int32_t WORD_WIDTH = 4;

// The cast holds because OpenCursor stores an OracleCursor in the statement. The statement must
// have a cursor; CloseCursor and CloseResult, which may run without one, test for it first.
OracleCursor& CursorOf(const SQLStatement& prmStatement)
{
    return static_cast<OracleCursor&>(*SQLStatementBackEnd::Cursor(prmStatement));
}

OracleCDA* CdaOf(const SQLStatement& prmStatement) { return &CursorOf(prmStatement).itsCda; }

int ReturnCode(const SQLStatement& prmStatement) { return CdaOf(prmStatement)->itsReturnCode; }

// A message given by the caller replaces Oracle's text, but the code is still the one of the
// cursor's last call.
DBDiagnostic LastError(const SQLStatement& prmStatement, const char* prmMessageP)
{
    const int theCode = ReturnCode(prmStatement);
    const MCString theMessage =
        prmMessageP != nullptr ? MCString(prmMessageP) : OracleErrorText(*prmStatement.GetConnection(), theCode);
    return DBDiagnostic{theMessage, theCode, MCString()};
}

int GetNativeError(const SQLStatement& prmStatement) { return ReturnCode(prmStatement); }

void OpenCursor(SQLStatement& prmStatement)
{
    auto theCursorP = std::make_unique<OracleCursor>();
    const int theResult = OracleClient().itsOopen(&theCursorP->itsCda, &OracleLDAOf(*prmStatement.GetConnection()),
                                                  nullptr, -1, -1, nullptr, -1);
    // The statement takes the cursor before the result is tested, so the return code can still be
    // read through the statement when the open failed. Moving the pointer leaves the cursor data
    // area at the address the client was given.
    SQLStatementBackEnd::SetCursor(prmStatement, std::move(theCursorP));
    if (theResult != 0)
        prmStatement.ThrowError();
}

bool IsConnectionOpen(const DatabaseConnection* prmConnectionP)
{
    // Without a default connection the answer is false, and the given pointer is not followed.
    return DatabaseConnection::GetDefault() != nullptr && prmConnectionP->IsConnected();
}

// The client closed the cursors of a connection that logged off.
void CloseCursor(SQLStatement& prmStatement)
{
    // A statement without a cursor is already closed, so a second close does nothing.
    if (SQLStatementBackEnd::Cursor(prmStatement) == nullptr)
        return;
    if (IsConnectionOpen(prmStatement.GetConnection()) && OracleClient().itsOclose(CdaOf(prmStatement)) != 0) {
        // The error is read before the cursor is given up, because its code lies in the cursor's
        // own data area. The statement has no cursor left when the exception leaves, just as after
        // a successful close.
        const DBDiagnostic theError = LastError(prmStatement, nullptr);
        SQLStatementBackEnd::SetCursor(prmStatement, nullptr);
        throw SQLException(theError.itsMessage, theError.itsNativeCode, prmStatement.GetSQLText(), "", "",
                           SQLVENDOR_ORACLE);
    }
    SQLStatementBackEnd::SetCursor(prmStatement, nullptr);
}

void CloseResult(SQLStatement& prmStatement)
{
    // Cancels the rows still waiting but keeps the cursor and its parsed text, so the statement
    // can be executed again.
    if (SQLStatementBackEnd::Cursor(prmStatement) != nullptr)
        OracleClient().itsOcan(CdaOf(prmStatement));
}

MCString Placeholder(const SQLStatement&, std::size_t prmNumber) { return OraclePlaceholder(prmNumber); }

MCString PlainText(const SQLStatement& prmStatement) { return prmStatement.GetSQLText(); }

// The select asked for the join on itself: it is no constant object.
MCString OuterJoin(const SQLSelectStatement& prmSelect, const char* prmTable1P, const char* prmTable2P,
                   const char* prmColumn1P, const char* prmColumn2P)
{
    OracleAddOuterJoin(const_cast<SQLSelectStatement&>(prmSelect), prmTable1P, prmTable2P, prmColumn1P, prmColumn2P);
    // The select already holds the join at this point, so there is no text for the caller to add.
    return MCString();
}

MCString NowExpression(const SQLModifyStatement&) { return ORACLE_NOW; }

MCString TimeLiteral(const SQLModifyStatement& prmStatement, std::time_t prmTime)
{
    SQLDateTime theDate(prmStatement.GetConnection());
    theDate.SetTime(prmTime);
    return theDate.GetLiteral();
}

// Every build starts a new parse.
void UseCursor(SQLStatement& prmStatement, SQLCursorKind)
{
    OracleCursor& theCursor = CursorOf(prmStatement);
    // The cursor kind makes no difference here: the same cursor is used again. Clearing the flag
    // makes the next EnsureParsed send the new text, and the indicator copies go because they
    // point to the variables of the earlier binding.
    theCursor.itsParsed = false;
    theCursor.itsParameterIndicators.clear();
    theCursor.itsColumnIndicators.clear();
    theCursor.itsParameterArrayIndicators.clear();
    theCursor.itsColumnArrayIndicators.clear();
}

// Deferred, with version-7 behaviour: the client reports a faulty text at the
// first execution.
bool Prepare(SQLStatement& prmStatement)
{
    OracleCursor& theCursor = CursorOf(prmStatement);
    const MCString& theText = prmStatement.GetSQLText();
    // An empty text is not sent to the client, yet it counts as parsed. When the parse fails the
    // flag is not set, so a later EnsureParsed tries again.
    if (theText.Len() > 0
        && OracleClient().itsOparse(&theCursor.itsCda, theText, -1, ORACLE_PARSE_DEFERRED, ORACLE_LANGUAGE_V7) != 0)
        return false;
    theCursor.itsParsed = true;
    return true;
}

// Lets the binding of arrays and columns and the execution come in either order: whichever runs
// first parses, and the others find the flag set.
bool EnsureParsed(SQLStatement& prmStatement) { return CursorOf(prmStatement).itsParsed || Prepare(prmStatement); }

// How a value of a bound type goes to the client; width 0: by the value's size.
struct OracleExternal {
    int itsType;
    // In bytes; above 0 it overrides the size of the bound value.
    std::int32_t itsWidth;
};

// Texts and long values travel as strings of their own size, dates and times both as Oracle's
// DATE, and every type not listed as a four-byte integer. A new bound type needs a case here
// unless it is such an integer.
OracleExternal ExternalOf(SQLBoundType prmType)
{
    switch (prmType) {
    case SQLBOUND_TEXT:
    case SQLBOUND_BINARY:
        return {ORACLE_TYPE_STRING, 0};
    case SQLBOUND_DOUBLE:
        return {ORACLE_TYPE_FLOAT, sizeof(double)};
    case SQLBOUND_DATETIME:
    case SQLBOUND_TIME:
        return {ORACLE_TYPE_DATE, ORACLE_DATE_SIZE};
    default:
        return {ORACLE_TYPE_INTEGER, WORD_WIDTH};
    }
}

// A double gives 8 whatever size is passed, while a text buffer of 31 bytes gives 31.
std::int32_t WidthOf(const OracleExternal& prmExternal, std::int32_t prmSize)
{
    return prmExternal.itsWidth > 0 ? prmExternal.itsWidth : prmSize;
}

// Makes the client's own indicator beside the library's and returns its address; a variable
// without an indicator gets none. The container must stay a deque: adding at its end leaves the
// earlier elements where they are, and the client keeps their addresses until the statement is
// executed or fetched.
OracleIndicator* MirrorIndicator(std::deque<OracleIndicatorCopy>& prmCopies, SQLIndicator* prmOwnP)
{
    if (prmOwnP == nullptr)
        return nullptr;
    return &prmCopies.emplace_back(OracleIndicatorCopy{prmOwnP, 0}).itsClient;
}

// A parameter's placeholder was numbered when it was added; the numbers, not
// the order of binding, tie the values to the text.
int NumberOf(std::size_t prmIndex) { return static_cast<int>(prmIndex + 1); }

// A long value goes in pieces: the client asks for them at execution.
void BindParameter(SQLStatement& prmStatement, const SQLBindVariable& prmParameter, int prmNumber)
{
    OracleCDA* theCdaP = CdaOf(prmStatement);
    // The bind passes the total length but no address. The execution then stops with a request for
    // a piece, and WriteLongPieces supplies the bytes from the statement's long buffer.
    if (prmParameter.Type() == SQLBOUND_BINARY) {
        const MCString thePlaceholder = OraclePlaceholder(static_cast<std::size_t>(prmNumber));
        OracleClient().itsObindps(theCdaP, ORACLE_BIND_PIECEWISE, thePlaceholder, -1, nullptr, prmParameter.Length(),
                                  ORACLE_TYPE_LONG, 0, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0, nullptr, nullptr, 0,
                                  0);
        return;
    }
    const SQLValueSlot theSlot = SQLSlotOfParameter(prmParameter);
    const OracleExternal theExternal = ExternalOf(prmParameter.Type());
    // The copy starts at 0 and gets its real value from RefreshParameterIndicators just before the
    // execution, so a value may become NULL after it was bound.
    OracleIndicator* theIndicatorP =
        MirrorIndicator(CursorOf(prmStatement).itsParameterIndicators, theSlot.itsIndicatorP);
    OracleClient().itsObndrn(theCdaP, prmNumber, theSlot.itsDataP, WidthOf(theExternal, prmParameter.Length()),
                             theExternal.itsType, -1, theIndicatorP, nullptr, -1, -1);
}

bool BindParameters(SQLStatement& prmStatement)
{
    // Old copies must go first, or the next refresh would still read the indicators of the earlier
    // binding.
    CursorOf(prmStatement).itsParameterIndicators.clear();
    const std::vector<SQLBindVariable>& theParameters = prmStatement.GetParameters();
    for (std::size_t i = 0; i < theParameters.size(); ++i)
        BindParameter(prmStatement, theParameters[i], NumberOf(i));
    return true;
}

// The rows of one parameter; a long value has no array form on Oracle.
void BindParameterArray(SQLStatement& prmStatement, SQLColumnArray& prmArray, int prmNumber)
{
    if (prmArray.Type() == SQLBOUND_BINARY)
        return;
    const OracleExternal theExternal = ExternalOf(prmArray.Type());
    // One client indicator per row, sized in full here because the client keeps the address of the
    // first. The entry also keeps a pointer to the array object, so the caller's arrays must stay
    // in place until ExecuteMany has run.
    OracleIndicatorArray& theIndicators = CursorOf(prmStatement).itsParameterArrayIndicators.emplace_back(
        OracleIndicatorArray{&prmArray, std::vector<OracleIndicator>(static_cast<std::size_t>(prmArray.Rows()), 0)});
    OracleClient().itsObndrn(CdaOf(prmStatement), prmNumber, prmArray.Values(), prmArray.ElementWidth(),
                             theExternal.itsType, -1, theIndicators.itsClient.data(), nullptr, -1, -1);
}

bool BindParameterArrays(SQLStatement& prmStatement, std::vector<SQLColumnArray>& prmArrays)
{
    CursorOf(prmStatement).itsParameterArrayIndicators.clear();
    // The client can bind only to a parsed text, so a failed parse ends the call before any array
    // is bound.
    if (!EnsureParsed(prmStatement))
        return false;
    for (std::size_t i = 0; i < prmArrays.size(); ++i)
        BindParameterArray(prmStatement, prmArrays[i], NumberOf(i));
    return true;
}

bool BindColumns(SQLSelectStatement& prmSelect)
{
    if (!EnsureParsed(prmSelect))
        return false;
    OracleCursor& theCursor = CursorOf(prmSelect);
    theCursor.itsColumnIndicators.clear();
    int thePosition = 0;
    // Positions count from 1 and follow the order of the result columns, which must be the order
    // of the select list.
    for (SQLBoundColumn& theColumn : SQLStatementBackEnd::ResultColumns(prmSelect)) {
        const SQLValueSlot theSlot = SQLSlotOf(theColumn.Type(), theColumn.Output(), theColumn.Size());
        const OracleExternal theExternal = ExternalOf(theColumn.Type());
        OracleIndicator* theIndicatorP = MirrorIndicator(theCursor.itsColumnIndicators, theColumn.IndicatorP());
        // The client stores this address and fills it at each fetch, so the output variables must
        // live as long as rows are fetched.
        OracleClient().itsOdefin(&theCursor.itsCda, ++thePosition, theSlot.itsDataP,
                                 WidthOf(theExternal, theColumn.Size()), theExternal.itsType, -1, theIndicatorP,
                                 nullptr, -1, -1, nullptr, nullptr);
    }
    return true;
}

// A long value in the array cursor is not read: its position still counts.
bool BindColumnArrays(SQLSelectStatement& prmSelect, std::vector<SQLColumnArray>& prmArrays)
{
    if (!EnsureParsed(prmSelect))
        return false;
    OracleCursor& theCursor = CursorOf(prmSelect);
    theCursor.itsColumnArrayIndicators.clear();
    for (std::size_t i = 0; i < prmArrays.size(); ++i) {
        SQLColumnArray& theArray = prmArrays[i];
        // The number comes from the index and not from a count of defines: with three arrays of
        // which the second has width 0, positions 1 and 3 are defined.
        if (theArray.ElementWidth() == 0)
            continue;
        OracleIndicatorArray& theIndicators = theCursor.itsColumnArrayIndicators.emplace_back(OracleIndicatorArray{
            &theArray, std::vector<OracleIndicator>(static_cast<std::size_t>(theArray.Rows()), 0)});
        OracleClient().itsOdefin(&theCursor.itsCda, static_cast<int>(i + 1), theArray.Values(), theArray.ElementWidth(),
                                 ExternalOf(theArray.Type()).itsType, -1, theIndicators.itsClient.data(), nullptr, -1,
                                 -1, nullptr, nullptr);
    }
    return true;
}

// Before each execution: the indicators of the values as they are now.
void RefreshParameterIndicators(OracleCursor& prmCursor, std::int32_t prmRows)
{
    // Only the sign counts: -1 and -5 both become -1, which is NULL, while 0 or a positive number
    // such as 12 becomes 0. The own pointer is never null, since MirrorIndicator makes no copy
    // without one.
    for (OracleIndicatorCopy& theCopy : prmCursor.itsParameterIndicators)
        theCopy.itsClient = static_cast<OracleIndicator>(*theCopy.itsOwnP < 0 ? -1 : 0);
    for (OracleIndicatorArray& theArray : prmCursor.itsParameterArrayIndicators) {
        const SQLIndicator* theOwnP = theArray.itsArrayP->Indicators();
        // prmRows must not exceed the rows the array was bound with. A single execution passes 0
        // and leaves the arrays alone.
        for (std::int32_t r = 0; r < prmRows; ++r)
            theArray.itsClient[static_cast<std::size_t>(r)] = static_cast<OracleIndicator>(theOwnP[r] < 0 ? -1 : 0);
    }
}

// After a fetch: the client's indicators, sign-extended, where the library reads them.
void TakeColumnIndicators(OracleCursor& prmCursor, int prmRows)
{
    for (const OracleIndicatorCopy& theCopy : prmCursor.itsColumnIndicators)
        *theCopy.itsOwnP = theCopy.itsClient;
    for (OracleIndicatorArray& theArray : prmCursor.itsColumnArrayIndicators) {
        SQLIndicator* theOwnP = theArray.itsArrayP->Indicators();
        // Only the rows just fetched are written; the indicators behind them keep the values of an
        // earlier block.
        for (int r = 0; r < prmRows; ++r)
            theOwnP[r] = theArray.itsClient[static_cast<std::size_t>(r)];
    }
}

// The statement's long value, in pieces of at most 64000 bytes, the last marked
// as such; the client asks for each with 3129 or 3130.
DBStep WriteLongPieces(SQLStatement& prmStatement)
{
    OracleCDA* theCdaP = CdaOf(prmStatement);
    const auto* theBufferP = static_cast<const unsigned char*>(prmStatement.GetLongBuffer());
    std::int32_t theRemaining = prmStatement.GetLongSize();
    std::int32_t theOffset = 0;
    // A value of 150000 bytes goes as 64000, 64000 and 22000 bytes from offsets 0, 64000 and
    // 128000. One of exactly 64000 bytes is sent as a single piece that is already the last.
    for (;;) {
        unsigned char thePiece = ORACLE_FIRST_PIECE;
        void* theContextP = nullptr;
        std::uint32_t theIteration = 0;
        std::uint32_t theIndex = 0;
        // Must come before each piece is set: the client reports here which piece it expects, and
        // that mark goes back with the data unless this is the last one.
        OracleClient().itsOgetpi(theCdaP, &thePiece, &theContextP, &theIteration, &theIndex);
        const bool theIsLast = theRemaining <= LONG_PIECE_SIZE;
        if (theIsLast)
            thePiece = ORACLE_LAST_PIECE;
        std::uint32_t theLength = static_cast<std::uint32_t>(std::min(theRemaining, LONG_PIECE_SIZE));
        // The client takes the length by address and reads it during the execution below, so the
        // variable must still be alive there.
        OracleClient().itsOsetpi(theCdaP, thePiece, const_cast<unsigned char*>(theBufferP) + theOffset, &theLength);
        if (OracleClient().itsOexec(theCdaP) == 0)
            return DBStep::Done;
        const int theCode = theCdaP->itsReturnCode;
        // A request for more after the last piece is a failure too; going on would read past the
        // end of the buffer.
        if ((theCode != ORACLE_NEXT_PIECE && theCode != ORACLE_PIECE_BUFFER) || theIsLast)
            return DBStep::Failed;
        theRemaining -= LONG_PIECE_SIZE;
        theOffset += LONG_PIECE_SIZE;
    }
}

// A select that finds no row is no error.
DBStep Execute(SQLStatement& prmStatement)
{
    OracleCursor& theCursor = CursorOf(prmStatement);
    if (!EnsureParsed(prmStatement))
        return DBStep::Failed;
    // Runs after the parse and right before the execution, so the client sees the indicators as
    // the caller last set them. The row count 0 limits it to single values.
    RefreshParameterIndicators(theCursor, 0);
    if (OracleClient().itsOexec(&theCursor.itsCda) == 0)
        return DBStep::Done;
    switch (theCursor.itsCda.itsReturnCode) {
    // Either code means that a piecewise parameter is waiting for its data; the statement has not
    // run yet, and WriteLongPieces carries the execution to its end.
    case ORACLE_NEXT_PIECE:
    case ORACLE_PIECE_BUFFER:
        return WriteLongPieces(prmStatement);
    // Finding no row counts as done here; a select learns of it from its first fetch.
    case ORACLE_NO_DATA:
        return DBStep::Done;
    default:
        return DBStep::Failed;
    }
}

// Runs the statement once for each of the first prmRows rows of the bound arrays. It does not
// parse, because BindParameterArrays has already done so.
DBStep ExecuteMany(SQLStatement& prmStatement, std::int32_t prmRows, std::int32_t& prmProcessed)
{
    OracleCursor& theCursor = CursorOf(prmStatement);
    RefreshParameterIndicators(theCursor, prmRows);
    const int theResult = OracleClient().itsOexn(&theCursor.itsCda, prmRows, 0);
    // Set on a failure as well, so the caller can see how many rows were processed.
    prmProcessed = static_cast<std::int32_t>(theCursor.itsCda.itsRowsProcessed);
    return theResult == 0 ? DBStep::Done : DBStep::Failed;
}

// 1405, a NULL fetched without an indicator, still delivers the row.
DBStep FetchStep(OracleCDA& prmCda, int prmResult)
{
    // The return code is looked at only after a nonzero result, or when it says that a NULL was
    // fetched; the end of the data is kept apart from a real failure.
    if (prmResult == 0 || prmCda.itsReturnCode == ORACLE_NULL_FETCHED)
        return DBStep::Done;
    return prmCda.itsReturnCode == ORACLE_NO_DATA ? DBStep::NoData : DBStep::Failed;
}

DBStep Fetch(SQLSelectStatement& prmSelect)
{
    OracleCursor& theCursor = CursorOf(prmSelect);
    const DBStep theStep = FetchStep(theCursor.itsCda, OracleClient().itsOfen(&theCursor.itsCda, 1));
    // Without a delivered row the client's indicators say nothing new, so the caller's keep their
    // values.
    if (theStep == DBStep::Done)
        TakeColumnIndicators(theCursor, 1);
    return theStep;
}

// The client counts the rows of the cursor: the block holds the difference.
// The end of the data may come with the last rows.
DBStep FetchRows(SQLSelectStatement& prmSelect, int& prmCount)
{
    OracleCursor& theCursor = CursorOf(prmSelect);
    // Must be read before the fetch, which raises the count. With 200 rows before and a last block
    // of 30 the count goes to 230, and the difference is 30.
    const std::uint32_t theBefore = theCursor.itsCda.itsRowsProcessed;
    DBStep theStep = FetchStep(theCursor.itsCda, OracleClient().itsOfen(&theCursor.itsCda, prmCount));
    // prmCount comes in as the size of the block and goes out as the rows it really holds, also
    // when the step failed.
    prmCount = static_cast<int>(theCursor.itsCda.itsRowsProcessed - theBefore);
    if (theStep == DBStep::Failed)
        return theStep;
    TakeColumnIndicators(theCursor, prmCount);
    // The number of rows decides, not the client's code: a short last block of 30 rows is Done
    // although the end was reported with it, and the next call, with 0 rows, gives NoData.
    return prmCount > 0 ? DBStep::Done : DBStep::NoData;
}

} // namespace

// The table through which the functions above are reached for an Oracle connection. Direct and
// prepared execution share one function, because Execute parses only when the text has not been
// parsed yet. Designated initializers must follow the order of the structure's members, so a new
// entry has to go in at its declared place.
const SQLStatementOperations theOracleStatementOperations = {
    .OpenCursor = OpenCursor,
    .CloseCursor = CloseCursor,
    .CloseResult = CloseResult,
    .LastError = LastError,
    .GetNativeError = GetNativeError,
    .Placeholder = Placeholder,
    .PlainText = PlainText,
    .SelectText = OracleSelectText,
    .SubSelectText = OracleSubSelectText,
    .InsertText = OracleInsertText,
    .UpdateText = OracleUpdateText,
    .DeleteText = OracleDeleteText,
    .OuterJoin = OuterJoin,
    .NowExpression = NowExpression,
    .TimeLiteral = TimeLiteral,
    .UseCursor = UseCursor,
    .Prepare = Prepare,
    .BindParameters = BindParameters,
    .BindParameterArrays = BindParameterArrays,
    .BindColumns = BindColumns,
    .BindColumnArrays = BindColumnArrays,
    .ExecuteDirect = Execute,
    .ExecutePrepared = Execute,
    .ExecuteMany = ExecuteMany,
    .Fetch = Fetch,
    .FetchRows = FetchRows,
};
