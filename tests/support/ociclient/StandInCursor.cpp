/*
 * Carries an Oracle statement through its life on SQLite: Parse keeps the text, binds and defines
 * note the caller's buffers, Execute translates and runs, and Fetch converts rows into those
 * buffers. A query is read whole into itsRows while it executes, so Fetch no longer touches
 * SQLite. A change runs once for each row of the bound arrays. A value sent in pieces makes
 * Execute return ORACLE_NEXT_PIECE until SetPiece has taken the last one, after which Execute is
 * called again. The buffers stay the caller's and must be valid whenever Execute or Fetch uses
 * them.
 */
#include "StandInCursor.h"

#include "StandInDate.h"
#include "StandInSession.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using Kind = StandInTranslation::Kind;

// The result goes to FromSQLite beside the SQLite code, to say what was being attempted; kinds
// such as Lock or Commit count as Other.
StandInWork WorkOf(Kind prmKind)
{
    switch (prmKind) {
    case Kind::Query:
        return StandInWork::Query;
    case Kind::Insert:
        return StandInWork::Insert;
    case Kind::Update:
        return StandInWork::Update;
    case Kind::Delete:
        return StandInWork::Delete;
    default:
        return StandInWork::Other;
    }
}

// Together with Query these are the kinds that Prepare compiles; for the others itsStatementP
// stays null.
bool IsChange(Kind prmKind) { return prmKind == Kind::Insert || prmKind == Kind::Update || prmKind == Kind::Delete; }

// Serves for an unknown type and also for a known one with a length it cannot have, such as an
// integer of 3 bytes.
StandInError Unsupported(int prmType)
{
    return StandInError::Of(932, " (external type " + std::to_string(prmType) + " is not supported by the stand-in)");
}

// A signed integer of 1, 2, 4 or 8 bytes.
bool ReadInteger(const unsigned char* prmBufferP, int prmLength, sqlite3_int64& prmValue)
{
    switch (prmLength) {
    case 1:
        // The cast to a signed byte keeps the sign: 0xFF is read as -1, not 255.
        prmValue = static_cast<std::int8_t>(*prmBufferP);
        return true;
    case 2: {
        std::int16_t theValue;
        // Copied and not dereferenced, because the caller's address need not be aligned for the
        // type.
        std::memcpy(&theValue, prmBufferP, sizeof theValue);
        prmValue = theValue;
        return true;
    }
    case 4: {
        std::int32_t theValue;
        std::memcpy(&theValue, prmBufferP, sizeof theValue);
        prmValue = theValue;
        return true;
    }
    case 8:
        std::memcpy(&prmValue, prmBufferP, sizeof prmValue);
        return true;
    default:
        return false;
    }
}

template <class Integer> void Store(unsigned char* prmBufferP, sqlite3_int64 prmValue)
{
    // Narrowing comes before the copy so that the right bytes are taken on either byte order; the
    // first bytes of the 64-bit value would be the high ones on a big-endian machine.
    const auto theValue = static_cast<Integer>(prmValue);
    std::memcpy(prmBufferP, &theValue, sizeof theValue);
}

// Takes the same lengths as ReadInteger; with another length it writes nothing and returns false.
bool WriteInteger(unsigned char* prmBufferP, int prmLength, sqlite3_int64 prmValue)
{
    switch (prmLength) {
    case 1:
        Store<std::int8_t>(prmBufferP, prmValue);
        return true;
    case 2:
        Store<std::int16_t>(prmBufferP, prmValue);
        return true;
    case 4:
        Store<std::int32_t>(prmBufferP, prmValue);
        return true;
    case 8:
        Store<std::int64_t>(prmBufferP, prmValue);
        return true;
    default:
        return false;
    }
}

// A number from a value of any kind; false for a text that is no number.
bool NumberOf(const std::variant<std::monostate, sqlite3_int64, double, std::string>& prmValue, double& prmNumber)
{
    if (const auto* theIntegerP = std::get_if<sqlite3_int64>(&prmValue)) {
        prmNumber = static_cast<double>(*theIntegerP);
        return true;
    }
    if (const auto* theDoubleP = std::get_if<double>(&prmValue)) {
        prmNumber = *theDoubleP;
        return true;
    }
    // The value must not be NULL here, or std::get would throw; WriteValue deals with NULL before
    // it asks for a number.
    const std::string& theText = std::get<std::string>(prmValue);
    char* theEndP = nullptr;
    prmNumber = std::strtod(theText.c_str(), &theEndP);
    // The text must be a number to its end: "12.5" passes, "12 kg" does not. The empty text is
    // tested apart, since strtod stops at its end as well.
    return !theText.empty() && *theEndP == '\0';
}

bool IsDateType(const char* prmDeclaredTypeP)
{
    // SQLite gives no declared type for an expression, only for a column taken straight from a
    // table.
    if (prmDeclaredTypeP == nullptr)
        return false;
    std::string theType(prmDeclaredTypeP);
    std::transform(theType.begin(), theType.end(), theType.begin(),
                   [](unsigned char prmChar) { return static_cast<char>(std::toupper(prmChar)); });
    // A part of the name is enough, so "datetime" and "TIMESTAMP" both count as dates.
    return theType.find("DATE") != std::string::npos || theType.find("TIME") != std::string::npos;
}

} // namespace

StandInCursor::~StandInCursor() { Finalize(); }

// Clearing the pointer keeps a second call, such as the one from the destructor, from freeing the
// statement twice. Clearing itsPrepared makes the next Execute translate again.
void StandInCursor::Finalize()
{
    sqlite3_finalize(itsStatementP);
    itsStatementP = nullptr;
    itsPrepared = false;
}

StandInError StandInCursor::Parse(const std::string& prmText, bool prmDeferred)
{
    // The old statement goes first, so Cancel finds a null pointer and only clears the rows and
    // pieces. Binds and defines belong to the old text and go with it.
    Finalize();
    Cancel();
    itsText = prmText;
    itsBinds.clear();
    itsDefines.clear();
    // With a deferred parse, errors in the text first show up in Execute, which then does the
    // Prepare.
    return prmDeferred ? StandInError() : Prepare();
}

// Translated with the date format of the moment, as Oracle reads a literal when
// it parses the statement.
StandInError StandInCursor::Prepare()
{
    itsTranslation = StandInTranslation::Of(itsText, itsSession.DateFormat());
    // The remaining kinds are run from their translation by Execute and need no compiled
    // statement, but they still count as prepared.
    if (itsTranslation.itsKind == Kind::Query || IsChange(itsTranslation.itsKind)) {
        const int theResult =
            sqlite3_prepare_v2(itsSession.Database(), itsTranslation.itsSQL.c_str(), -1, &itsStatementP, nullptr);
        // itsPrepared stays false here, so a later Execute translates and tries again.
        if (theResult != SQLITE_OK)
            return StandInError::FromSQLite(itsSession.Database(), theResult, WorkOf(itsTranslation.itsKind));
    }
    itsPrepared = true;
    return StandInError();
}

void StandInCursor::BindByNumber(int prmNumber, void* prmBufferP, int prmLength, int prmType,
                                 OracleIndicator* prmIndicatorP)
{
    // Binding a number again replaces the earlier entry. Nothing is read from the buffer yet;
    // BindValue does that at execution, so the caller may fill it after this call.
    BoundParameter& theBind = itsBinds[prmNumber];
    theBind = BoundParameter{static_cast<unsigned char*>(prmBufferP), prmLength, prmType, prmIndicatorP, false, nullptr};
}

void StandInCursor::BindPiecewise(int prmNumber, void* prmContextP)
{
    BoundParameter& theBind = itsBinds[prmNumber];
    // There is no buffer to note: the data arrives through SetPiece, and the context is kept for
    // GetPiece to hand back.
    theBind = BoundParameter{nullptr, 0, ORACLE_TYPE_LONG, nullptr, true, prmContextP};
}

void StandInCursor::Define(int prmPosition, void* prmBufferP, int prmLength, int prmType,
                           OracleIndicator* prmIndicatorP, std::uint16_t* prmReturnLengthP,
                           std::uint16_t* prmColumnCodeP)
{
    // The position is not checked here, since a deferred statement has no known columns yet;
    // WriteRow answers a wrong one with 1007.
    itsDefines[prmPosition] = DefinedColumn{static_cast<unsigned char*>(prmBufferP), prmLength, prmType, prmIndicatorP,
                                     prmReturnLengthP, prmColumnCodeP};
}

StandInError StandInCursor::Execute(int prmRows, int prmRowOffset)
{
    // No text has been parsed, so there is nothing to run.
    if (itsText.empty())
        return StandInError::Of(1003);
    // Reached after a deferred parse, or when an earlier Prepare failed.
    if (!itsPrepared) {
        const StandInError theError = Prepare();
        if (theError.IsError())
            return theError;
    }
    itsRowsProcessed = 0;
    switch (itsTranslation.itsKind) {
    case Kind::Query:
        // A value in pieces is only ever written into a LONG column.
        return NeedsPieces() ? StandInError::Of(1461) : RunQuery();
    case Kind::Insert:
    case Kind::Update:
    case Kind::Delete:
        // The first Execute stops here before anything is written. The caller then alternates
        // GetPiece and SetPiece, and an Execute after the last piece gets past this test and runs
        // the change.
        if (NeedsPieces() && !itsPiecesComplete) {
            itsPiecesStarted = true;
            return StandInError::Of(ORACLE_NEXT_PIECE);
        }
        return RunChanges(prmRows, prmRowOffset);
    case Kind::Definition: {
        // The session gets its say before the definition runs, and an error from it keeps the
        // definition from running at all.
        const StandInError theError = itsSession.BeforeDefinition();
        return theError.IsError() ? theError : itsSession.Run(itsTranslation.itsSQL);
    }
    default:
        return RunSpecial();
    }
}

StandInError StandInCursor::StepFailure(int prmResult) const
{
    // The error is built before the reset, while the connection still describes the failed step.
    // The reset then leaves the statement ready for another run.
    const StandInError theError =
        StandInError::FromSQLite(itsSession.Database(), prmResult, WorkOf(itsTranslation.itsKind));
    sqlite3_reset(itsStatementP);
    return theError;
}

StandInError StandInCursor::RunQuery()
{
    // Drops the rows of an earlier run and resets the statement, without which SQLite would refuse
    // new bindings on one that is half stepped.
    Cancel();
    // The write is begun before the first row is read, so when it is refused the query ends with
    // no rows.
    if (itsTranslation.itsLocks) {
        const StandInError theError = itsSession.BeginWrite(itsTranslation.itsNoWait);
        if (theError.IsError())
            return theError;
    }
    // A query takes single values, so only row 0 of each bind is used.
    StandInError theError = BindRow(0);
    if (theError.IsError())
        return theError;
    const int theCount = sqlite3_column_count(itsStatementP);
    // Noted now because WriteValue needs the date flag during Fetch, when the statement has
    // already been reset.
    itsColumns.assign(static_cast<std::size_t>(theCount), Column{});
    for (int theColumn = 0; theColumn < theCount; ++theColumn)
        itsColumns[static_cast<std::size_t>(theColumn)].itsIsDate =
            IsDateType(sqlite3_column_decltype(itsStatementP, theColumn));
    int theResult;
    while ((theResult = sqlite3_step(itsStatementP)) == SQLITE_ROW) {
        std::vector<Value>& theRow = itsRows.emplace_back();
        for (int theColumn = 0; theColumn < theCount; ++theColumn) {
            switch (sqlite3_column_type(itsStatementP, theColumn)) {
            case SQLITE_NULL:
                // A default-made value holds std::monostate, which stands for NULL from here on.
                theRow.emplace_back();
                break;
            case SQLITE_INTEGER:
                theRow.emplace_back(sqlite3_column_int64(itsStatementP, theColumn));
                break;
            case SQLITE_FLOAT:
                theRow.emplace_back(sqlite3_column_double(itsStatementP, theColumn));
                break;
            default:
                // The length comes from SQLite and not from a terminator, so a zero byte inside
                // the value does not cut it short.
                theRow.emplace_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(itsStatementP, theColumn)),
                                                static_cast<std::size_t>(sqlite3_column_bytes(itsStatementP, theColumn))));
            }
        }
    }
    // Rows read before the failure stay in itsRows, but itsQueryOpen is still false, so Fetch
    // answers 1002 and never shows them.
    if (theResult != SQLITE_DONE)
        return StepFailure(theResult);
    // Everything is in memory by now, and the reset lets SQLite end its read.
    sqlite3_reset(itsStatementP);
    itsQueryOpen = true;
    return itsSession.EndStatement();
}

StandInError StandInCursor::RunChanges(int prmRows, int prmRowOffset)
{
    StandInError theError = itsSession.BeginWrite(false);
    // prmRows is the end of the range and not a count: 5 rows with offset 2 run rows 2, 3 and 4.
    // The first error ends the loop, and itsRowsProcessed keeps the count from the rows before it.
    for (int theRow = prmRowOffset; theRow < prmRows && !theError.IsError(); ++theRow) {
        // SQLite takes new bindings only on a statement that has been reset, so this comes before
        // BindRow on each round.
        sqlite3_reset(itsStatementP);
        theError = BindRow(theRow);
        if (theError.IsError())
            break;
        const int theResult = sqlite3_step(itsStatementP);
        if (theResult == SQLITE_DONE)
            itsRowsProcessed += static_cast<std::uint32_t>(sqlite3_changes(itsSession.Database()));
        else
            theError = StepFailure(theResult);
    }
    sqlite3_reset(itsStatementP);
    // The pieces are used up whether or not the change succeeded, so the next Execute asks for
    // them afresh.
    itsPieces.clear();
    itsPiecesStarted = false;
    itsPiecesComplete = false;
    // The statement is ended even after an error, but the earlier error is the one reported.
    const StandInError theEndError = itsSession.EndStatement();
    return theError.IsError() ? theError : theEndError;
}

StandInError StandInCursor::RunSpecial()
{
    switch (itsTranslation.itsKind) {
    case Kind::SessionSetting:
        // Other settings are accepted without effect. A new date format reaches literals only in
        // statements prepared after it, since Prepare translates with the format of its moment.
        if (itsTranslation.itsName == "NLS_DATE_FORMAT")
            itsSession.SetDateFormat(itsTranslation.itsValue);
        return StandInError();
    case Kind::Lock: {
        // LIMIT 0 reads no rows but makes SQLite look the name up, so an unknown table is reported
        // before a write is begun.
        StandInError theError = itsSession.Run("SELECT 1 FROM " + itsTranslation.itsName + " LIMIT 0");
        if (!theError.IsError())
            theError = itsSession.BeginWrite(itsTranslation.itsNoWait);
        return theError.IsError() ? theError : itsSession.EndStatement();
    }
    case Kind::ConstraintStatus:
        return itsSession.SetConstraintStatus(itsTranslation.itsValue, itsTranslation.itsName,
                                              itsTranslation.itsEnable);
    case Kind::Commit:
        return itsSession.Commit();
    case Kind::Rollback:
        return itsSession.Rollback();
    // A kind without a case of its own succeeds and does nothing.
    default:
        return StandInError();
    }
}

// Parameter "?n" of the SQLite text takes the value bound to number n.
StandInError StandInCursor::BindRow(int prmRow)
{
    // Bindings survive a reset, so without this a value from the previous array row could remain.
    sqlite3_clear_bindings(itsStatementP);
    const int theCount = sqlite3_bind_parameter_count(itsStatementP);
    for (int theIndex = 1; theIndex <= theCount; ++theIndex) {
        const char* theNameP = sqlite3_bind_parameter_name(itsStatementP, theIndex);
        // Skips the question mark: "?3" gives 3, whatever index SQLite assigned. A parameter
        // without a name uses its index.
        const int theNumber = theNameP != nullptr ? std::atoi(theNameP + 1) : theIndex;
        const auto theBind = itsBinds.find(theNumber);
        // Each parameter must have a bind; if number 3 is missing, the error text ends in "(:3)".
        if (theBind == itsBinds.end())
            return StandInError::Of(1008, " (:" + std::to_string(theNumber) + ")");
        const StandInError theError = BindValue(theIndex, theBind->second, prmRow);
        if (theError.IsError())
            return theError;
    }
    return StandInError();
}

// Oracle takes an empty text for NULL.
StandInError StandInCursor::BindValue(int prmIndex, const BoundParameter& prmBind, int prmRow)
{
    // The gathered pieces form one value that does not depend on the array row; if no data came,
    // it is NULL.
    if (prmBind.itsPiecewise) {
        if (itsPieces.empty())
            sqlite3_bind_null(itsStatementP, prmIndex);
        else
            sqlite3_bind_text(itsStatementP, prmIndex, itsPieces.data(), static_cast<int>(itsPieces.size()),
                              SQLITE_TRANSIENT);
        return StandInError();
    }
    // Indicators form an array with one entry per row. A negative one means NULL, and the buffer
    // is then not read.
    if (prmBind.itsIndicatorP != nullptr && prmBind.itsIndicatorP[prmRow] < 0) {
        sqlite3_bind_null(itsStatementP, prmIndex);
        return StandInError();
    }
    // The bound length is also the distance between array rows: with length 20, row 3 starts at
    // byte 60. Widening prmRow first keeps the product from overflowing an int.
    const unsigned char* theDataP = prmBind.itsBufferP + static_cast<std::ptrdiff_t>(prmRow) * prmBind.itsLength;
    switch (prmBind.itsType) {
    case ORACLE_TYPE_STRING:
    case 1:
    case ORACLE_TYPE_LONG: {
        const char* theTextP = reinterpret_cast<const char*>(theDataP);
        // Only ORACLE_TYPE_STRING stops at a zero byte, and without a positive length it relies on
        // that byte alone. The other two take the full length, trailing blanks included.
        const std::size_t theLength = prmBind.itsType == ORACLE_TYPE_STRING
                                          ? strnlen(theTextP, prmBind.itsLength > 0 ? static_cast<std::size_t>(prmBind.itsLength) : SIZE_MAX)
                                          : static_cast<std::size_t>(std::max(prmBind.itsLength, 0));
        if (theLength == 0)
            sqlite3_bind_null(itsStatementP, prmIndex);
        else
            sqlite3_bind_text(itsStatementP, prmIndex, theTextP, static_cast<int>(theLength), SQLITE_TRANSIENT);
        return StandInError();
    }
    case ORACLE_TYPE_INTEGER: {
        sqlite3_int64 theValue = 0;
        if (!ReadInteger(theDataP, prmBind.itsLength, theValue))
            return Unsupported(prmBind.itsType);
        sqlite3_bind_int64(itsStatementP, prmIndex, theValue);
        return StandInError();
    }
    case ORACLE_TYPE_FLOAT: {
        double theValue = 0;
        if (prmBind.itsLength == sizeof(double))
            std::memcpy(&theValue, theDataP, sizeof theValue);
        else if (prmBind.itsLength == sizeof(float)) {
            float theFloat;
            std::memcpy(&theFloat, theDataP, sizeof theFloat);
            theValue = theFloat;
        } else
            return Unsupported(prmBind.itsType);
        sqlite3_bind_double(itsStatementP, prmIndex, theValue);
        return StandInError();
    }
    case ORACLE_TYPE_DATE: {
        const auto theDate = StandInDate::FromOracle(theDataP);
        if (!theDate)
            return StandInError::Of(1841);
        // The same stored form that TO_DATE produces, so bound dates and date literals compare
        // alike.
        const std::string theText = theDate->Stored();
        sqlite3_bind_text(itsStatementP, prmIndex, theText.c_str(), -1, SQLITE_TRANSIENT);
        return StandInError();
    }
    default:
        return Unsupported(prmBind.itsType);
    }
}

StandInError StandInCursor::Fetch(int prmRows)
{
    // There is no open result: no query has run, the last one failed, or Cancel closed it.
    if (!itsQueryOpen)
        return StandInError::Of(1002);
    int theWarning = 0;
    for (int theRow = 0; theRow < prmRows; ++theRow) {
        // When 10 rows are asked for and 7 are left, the 7 are written and the eighth round
        // returns here; itsRowsProcessed tells the caller how many came.
        if (itsNextRow >= itsRows.size())
            return StandInError::Of(ORACLE_NO_DATA);
        const StandInError theError = WriteRow(itsRows[itsNextRow], theRow, theWarning);
        if (theError.IsError())
            return theError;
        // Moves on only after the whole row was written, so a row that failed to convert is tried
        // again by the next Fetch.
        ++itsNextRow;
        ++itsRowsProcessed;
    }
    // A warning does not stop the loop; it is reported once the asked rows are all written.
    return theWarning != 0 ? StandInError::Of(theWarning) : StandInError();
}

StandInError StandInCursor::WriteRow(const std::vector<Value>& prmValues, int prmRow, int& prmWarning) const
{
    for (const auto& [thePosition, theDefine] : itsDefines) {
        // Positions count from 1. The test for less than 1 comes first, so the cast never sees a
        // negative number.
        if (thePosition < 1 || static_cast<std::size_t>(thePosition) > prmValues.size())
            return StandInError::Of(1007);
        const auto theIndex = static_cast<std::size_t>(thePosition - 1);
        const StandInError theError = WriteValue(prmValues[theIndex], itsColumns[theIndex], theDefine, prmRow, prmWarning);
        if (theError.IsError())
            return theError;
    }
    return StandInError();
}

StandInError StandInCursor::WriteValue(const Value& prmValue, const Column& prmColumn, const DefinedColumn& prmDefine,
                                       int prmRow, int& prmWarning) const
{
    unsigned char* theTargetP = prmDefine.itsBufferP + static_cast<std::ptrdiff_t>(prmRow) * prmDefine.itsLength;
    OracleIndicator* theIndicatorP = prmDefine.itsIndicatorP != nullptr ? prmDefine.itsIndicatorP + prmRow : nullptr;
    // The data buffer is left as it was for NULL. The caller learns of it from the indicator, or
    // through the warning when there is none.
    if (std::holds_alternative<std::monostate>(prmValue)) {
        if (theIndicatorP != nullptr)
            *theIndicatorP = -1;
        else
            prmWarning = ORACLE_NULL_FETCHED;
        return StandInError();
    }
    if (theIndicatorP != nullptr)
        *theIndicatorP = 0;
    double theNumber = 0;
    switch (prmDefine.itsType) {
    case ORACLE_TYPE_INTEGER:
        if (!NumberOf(prmValue, theNumber))
            return StandInError::Of(1722);
        // Rounds to the nearest integer with halves away from zero: 2.5 becomes 3 and -2.5 becomes
        // -3.
        return WriteInteger(theTargetP, prmDefine.itsLength, std::llround(theNumber)) ? StandInError()
                                                                                        : Unsupported(prmDefine.itsType);
    case ORACLE_TYPE_FLOAT:
        if (!NumberOf(prmValue, theNumber))
            return StandInError::Of(1722);
        if (prmDefine.itsLength == sizeof(double))
            std::memcpy(theTargetP, &theNumber, sizeof theNumber);
        else if (prmDefine.itsLength == sizeof(float)) {
            const auto theFloat = static_cast<float>(theNumber);
            std::memcpy(theTargetP, &theFloat, sizeof theFloat);
        } else
            return Unsupported(prmDefine.itsType);
        return StandInError();
    case ORACLE_TYPE_DATE: {
        const auto* theTextP = std::get_if<std::string>(&prmValue);
        // Dates are kept as text, so a number can never be one and ends in the error below.
        const auto theDate = theTextP != nullptr ? StandInDate::FromStored(*theTextP) : std::nullopt;
        if (!theDate)
            return StandInError::Of(932, " (not a date)");
        theDate->ToOracle(theTargetP);
        return StandInError();
    }
    // The text types leave the switch and share the conversion that follows.
    case ORACLE_TYPE_STRING:
    case 1:
    case ORACLE_TYPE_LONG:
        break;
    default:
        return Unsupported(prmDefine.itsType);
    }
    std::string theText;
    if (const auto* theIntegerP = std::get_if<sqlite3_int64>(&prmValue))
        theText = std::to_string(*theIntegerP);
    else if (const auto* theDoubleP = std::get_if<double>(&prmValue)) {
        char theBuffer[32];
        // Fifteen digits hide the noise of binary fractions: 0.1 prints as "0.1", and 2.0 as "2".
        std::snprintf(theBuffer, sizeof theBuffer, "%.15g", *theDoubleP);
        theText = theBuffer;
    } else {
        theText = std::get<std::string>(prmValue);
        const auto theDate = StandInDate::FromStored(theText);
        // An expression has no declared type, so a date from one is recognised by its 19
        // characters. A shorter text that reads as a date, in a column not declared as one, is
        // left alone.
        if (theDate && (prmColumn.itsIsDate || theText.size() == 19))
            theText = theDate->Format(itsSession.DateFormat());
    }
    const bool theTerminated = prmDefine.itsType == ORACLE_TYPE_STRING;
    // ORACLE_TYPE_STRING gives up one byte for the terminator, so a length of 10 leaves room for 9
    // characters. The lower bound of 0 keeps a length of 0 from turning into a huge unsigned size.
    const std::size_t theRoom =
        static_cast<std::size_t>(std::max(prmDefine.itsLength - (theTerminated ? 1 : 0), 0));
    const std::size_t theCopied = std::min(theText.size(), theRoom);
    std::memcpy(theTargetP, theText.data(), theCopied);
    if (theTerminated && prmDefine.itsLength > 0)
        theTargetP[theCopied] = '\0';
    if (prmDefine.itsReturnLengthP != nullptr)
        prmDefine.itsReturnLengthP[prmRow] = static_cast<std::uint16_t>(theCopied);
    // The text was cut. "HELLO WORLD" into a STRING of length 6 leaves "HELLO", a return length of
    // 5 and an indicator of 11, the full length. The indicator has 16 bits, hence the cap.
    if (theCopied < theText.size()) {
        if (theIndicatorP != nullptr)
            *theIndicatorP = static_cast<OracleIndicator>(std::min<std::size_t>(theText.size(), INT16_MAX));
        else
            prmWarning = 1406;
    }
    return StandInError();
}

// Ends the run but keeps the compiled statement, the binds and the defines, so Execute can follow
// without another Parse.
void StandInCursor::Cancel()
{
    itsQueryOpen = false;
    itsRows.clear();
    itsNextRow = 0;
    itsPieces.clear();
    itsPiecesStarted = false;
    itsPiecesComplete = false;
    if (itsStatementP != nullptr)
        sqlite3_reset(itsStatementP);
}

// Looks at the binds and not at the statement text, so a single piecewise bind is enough.
bool StandInCursor::NeedsPieces() const
{
    return std::any_of(itsBinds.begin(), itsBinds.end(), [](const auto& prmBind) { return prmBind.second.itsPiecewise; });
}

void StandInCursor::GetPiece(unsigned char* prmPieceP, void** prmContextP) const
{
    *prmPieceP = itsPieces.empty() ? ORACLE_FIRST_PIECE : ORACLE_NEXT_PIECE_TYPE;
    // The caller's context goes back just as BindPiecewise received it.
    for (const auto& [theNumber, theBind] : itsBinds) {
        if (theBind.itsPiecewise && prmContextP != nullptr)
            *prmContextP = theBind.itsContextP;
    }
}

void StandInCursor::SetPiece(unsigned char prmPiece, const void* prmBufferP, std::uint32_t prmLength)
{
    // Appended by length, so zero bytes inside a piece are kept.
    itsPieces.append(static_cast<const char*>(prmBufferP), prmLength);
    // Either mark completes the value and lets the next Execute run; after another mark it asks
    // for more.
    itsPiecesComplete = prmPiece == ORACLE_LAST_PIECE || prmPiece == ORACLE_ONE_PIECE;
}
