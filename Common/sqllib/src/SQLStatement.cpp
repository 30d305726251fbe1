/*
 * Runs one SQL statement on one connection: the text is built on first use, prepared and bound
 * when it has parameters, then executed through a table of back-end functions chosen at
 * construction. itsBuilt separates the phases: SetText and Clear reset it, SetBuiltText sets it,
 * and both execute methods build only while it is false. A back-end step reports failure by its
 * return value, which is turned into an SQLException made from the cursor's last error. Parameters
 * are held by address, so a bound variable must stay alive as long as the statement may read it.
 */
#include "SQLStatement.h"

#include "DBConnectionOperations.h"
#include "MCOREdebug.h"
#include "SQLException.h"
#include "SQLNullIndicator.h"
#include "SQLStatementOperations.h"

#include <numeric>

namespace {

// A null argument selects the default connection. The constructor's initializers dereference the
// result at once, so a default connection must exist by then.
DatabaseConnection* ConnectionOrDefault(DatabaseConnection* prmConnectionP)
{
    DatabaseConnection* theConnectionP = prmConnectionP != nullptr ? prmConnectionP : DatabaseConnection::GetDefault();
    MCASSERT(theConnectionP != nullptr);
    return theConnectionP;
}

MCString Decimal(long long prmValue) { return MCFormatString("%lld", prmValue); }

constexpr const char* REFUSED_ROW_SAVEPOINT = "ORVANE_REFUSED_ROW";

// False when the database refused the text.
bool RunsText(DatabaseConnection* prmConnectionP, const MCString& prmText)
{
    try {
        SQLStatement theStatement(prmConnectionP);
        theStatement.SetText(prmText);
        theStatement.Execute();
        return true;
    } catch (const SQLException&) {
        return false;
    }
}

} // namespace

// Members initialize in the order the class declares them, and the DBMS index and the operations
// are both read through itsConnectionP, so it must be declared before them.
SQLStatement::SQLStatement(DatabaseConnection* prmConnectionP)
    : itsWhereText(this), itsConnectionP(ConnectionOrDefault(prmConnectionP)),
      itsDBMSIndex(itsConnectionP->GetDBMSIndex()), itsOperationsP(DBBackEndAccess::BackEnd(*itsConnectionP).itsStatementP)
{
    // When this raises, the constructor has not finished and the destructor does not run, so
    // CloseCursor is not called for that object.
    Operations().OpenCursor(*this);
}

SQLStatement::~SQLStatement()
{
    // An exception that leaves a destructor ends the program, so a failed close is logged instead.
    try {
        Operations().CloseCursor(*this);
    } catch (const SQLException& prmError) {
        MCLogError(__FILE__, __LINE__, prmError.what(), false);
    }
}

void SQLStatement::Execute()
{
    // A repeated Execute skips the build and so reuses the preparation and the binds of the first
    // one.
    if (!itsBuilt)
        BuildText();
    DBStep theStep = DBStep::Done;
    if (itsParameters.empty()) {
        theStep = Operations().ExecuteDirect(*this);
    } else {
        SQLRefreshTimeParameters(itsParameters);
        theStep = Operations().ExecutePrepared(*this);
    }
    // NoData passes as success: an update that matches no row does not raise.
    CheckStep(theStep != DBStep::Failed);
}

// Returns the rows processed, or throws with the zero-based index of the refused row when it can
// be found. If 100 rows are sent and the failed step reports 40, rows 0 to 39 were taken and row
// 40 is the refused one; a report of 100 names no row and leads to the search.
std::int32_t SQLStatement::ExecuteRows(std::int32_t prmRows)
{
    if (!itsBuilt)
        BuildText();
    std::int32_t theProcessed = 0;
    if (Operations().ExecuteMany(*this, prmRows, theProcessed) != DBStep::Failed)
        return theProcessed;
    // Read before the search, whose own executions on the same cursor would replace this error.
    SQLException theError = LastException(nullptr);
    if (theProcessed >= 0 && theProcessed < prmRows)
        theError.SetRefusedRow(theProcessed);
    else if (prmRows > 1)
        theError.SetRefusedRow(SearchRefusedRow(prmRows));
    throw theError;
}

// The shortest run of first rows that the database refuses ends with the
// refused row; each try is undone at a savepoint. -1 when a savepoint is
// refused (a database whose transaction an error ends).
std::int32_t SQLStatement::SearchRefusedRow(std::int32_t prmRows)
{
    if (!RunsText(itsConnectionP, MCString("SAVEPOINT ") + REFUSED_ROW_SAVEPOINT))
        return -1;
    // The first theTaken rows are known to pass and the first theRefused rows to fail, and each
    // try halves the gap. With 8 rows and a bad row 5, the tries are 4 (passes), 6 (fails) and 5
    // (passes); the gap is then 1 and the result 6 - 1 = 5.
    std::int32_t theTaken = 0;
    std::int32_t theRefused = prmRows;
    while (theRefused - theTaken > 1) {
        const std::int32_t theTry = theTaken + (theRefused - theTaken) / 2;
        std::int32_t theProcessed = 0;
        const bool theTaking = Operations().ExecuteMany(*this, theTry, theProcessed) != DBStep::Failed;
        // Undone after a successful try as well, so that the next try does not meet rows the last
        // one left behind.
        if (!RunsText(itsConnectionP, MCString("ROLLBACK TO SAVEPOINT ") + REFUSED_ROW_SAVEPOINT))
            return -1;
        (theTaking ? theTaken : theRefused) = theTry;
    }
    // The result is ignored because the row is already known by now.
    RunsText(itsConnectionP, MCString("RELEASE SAVEPOINT ") + REFUSED_ROW_SAVEPOINT);
    return theRefused - 1;
}

void SQLStatement::CheckStep(bool prmDone) const
{
    if (!prmDone)
        ThrowError();
}

void SQLStatement::Clear() { ClearStatement(); }

void SQLStatement::ClearStatement()
{
    Operations().CloseResult(*this);
    // The parameters go before the copies, since those made by AddBoundCopy point into them.
    itsParameters.clear();
    itsBoundCopies.clear();
    itsBuilt = false;
    itsSQLText = "";
    itsTableList = "";
    itsWhereText = "";
}

// A statement with parameters keeps its text and binds, so that it can be executed again with new
// values.
void SQLStatement::ClearWhenUnbound()
{
    if (itsParameters.empty())
        Clear();
}

// Appends to prmOut without clearing it; the flag has no effect here.
void SQLStatement::GetText(MCString& prmOut, bool) const { prmOut += itsSQLText; }

void SQLStatement::BuildText() { BuildFrom(Operations().PlainText(*this)); }

// Sets the text as final without preparing or binding anything, which is all a subselect needs.
void SQLStatement::SetBuiltText(const MCString& prmText)
{
    itsSQLText = prmText;
    itsBuilt = true;
}

void SQLStatement::BuildFrom(const MCString& prmText)
{
    SetBuiltText(prmText);
    // Comes before the early return so that a statement sent as plain text gets its cursor kind
    // too.
    Operations().UseCursor(*this, CursorKind());
    if (itsParameters.empty())
        return;
    CheckStep(Operations().Prepare(*this));
    Bind();
}

SQLCursorKind SQLStatement::CursorKind() const { return SQLCursorKind::NoRows; }

void SQLStatement::Bind() { CheckStep(Operations().BindParameters(*this)); }

// The parameters are bound in the order they were added: three of them give 0, 1, 2.
std::vector<std::size_t> SQLStatement::GetParameterOrder() const
{
    std::vector<std::size_t> theOrder(itsParameters.size());
    std::iota(theOrder.begin(), theOrder.end(), std::size_t{0});
    return theOrder;
}

void SQLStatement::AddTable(const MCString& prmName)
{
    if (itsTableList.Len() > 0)
        itsTableList += ",";
    itsTableList += prmName;
}

// Makes the next execution build again; unlike Clear, it keeps the parameters.
void SQLStatement::SetText(const MCString& prmText)
{
    itsSQLText = prmText;
    itsBuilt = false;
}

// Returns the placeholder that the caller has to write into the text. Its number is the size after
// the insertion, so the first variable is number 1.
MCString SQLStatement::AddBoundVariable(void* prmDataP, SQLBoundType prmType, std::int32_t prmLength)
{
    itsParameters.emplace_back(prmType, prmDataP, prmLength);
    return Operations().Placeholder(*this, itsParameters.size());
}

MCString SQLStatement::AddBoundCopy(const MCString& prmText)
{
    // The parameter keeps a pointer into this string, so itsBoundCopies must not move its elements
    // as it grows.
    std::string& theCopy = itsBoundCopies.emplace_back(prmText.CStr(), prmText.Len());
    // The length counts the terminating zero: "abc" is bound with length 4.
    return AddBoundVariable(theCopy.data(), SQLBOUND_TEXT, static_cast<std::int32_t>(prmText.Len() + 1));
}

// Commits the whole connection, so the work of other statements on it is committed as well.
void SQLStatement::Commit()
{
    MCTRACE("SQLStatement::Commit");
    MCASSERT(itsConnectionP != nullptr);
    itsConnectionP->Commit();
}

// The exception carries the statement's text; its detailed text goes to the SQL debug log.
SQLException SQLStatement::LastException(const char* prmMessageP) const
{
    const DBDiagnostic theError = Operations().LastError(*this, prmMessageP);
    MCString theDetailedText;
    GetText(theDetailedText, false);
    return SQLException(theError.itsMessage, theError.itsNativeCode, itsSQLText, theDetailedText, theError.itsSQLState,
                        itsConnectionP->GetVendor());
}

void SQLStatement::ThrowMessage(const char* prmMessageP) const
{
    throw LastException(prmMessageP);
}

void SQLStatement::ThrowError() const { ThrowMessage(nullptr); }

int SQLStatement::GetNativeError() const { return Operations().GetNativeError(*this); }

// Writes nothing without a where text. Parameters before prmFirstParameter are left out; the
// values 7 and 8 after it are written under the heading as "\t7\n,\t8\n".
void SQLStatement::DumpWhere(MCString& prmOut, std::size_t prmFirstParameter) const
{
    if (itsWhereText.Len() == 0)
        return;
    prmOut += itsWhereText;
    prmOut += "\n";
    for (std::size_t i = prmFirstParameter; i < itsParameters.size(); ++i) {
        prmOut += i == prmFirstParameter ? "BINDED WHERE VARIABLES:\n" : ",";
        prmOut += "\t" + DumpValue(i) + "\n";
    }
}

// Reads through the bound pointer at the time of the call, so it shows the variable's present
// value. The type tag alone decides the cast and must match the variable that was bound.
MCString SQLStatement::DumpValue(std::size_t prmIndex) const
{
    const SQLBindVariable& theParameter = itsParameters.at(prmIndex);
    const void* theDataP = theParameter.Data();
    switch (theParameter.Type()) {
    case SQLBOUND_TEXT:
        return static_cast<const char*>(theDataP);
    case SQLBOUND_INT:
    // A bound long is read as 32 bits, like an int.
    case SQLBOUND_LONG:
        return Decimal(*static_cast<const std::int32_t*>(theDataP));
    case SQLBOUND_ULONG:
        return Decimal(*static_cast<const std::uint32_t*>(theDataP));
    case SQLBOUND_DOUBLE:
        return MCFormatString("%lf", *static_cast<const double*>(theDataP));
    case SQLBOUND_DATETIME: {
        const auto* theDateP = static_cast<const SQLDateTime*>(theDataP);
        return theDateP->IsNull() ? MCString("NULL") : theDateP->Format("%d/%m/%Y %H:%M:%S");
    }
    case SQLBOUND_NULLABLELONG: {
        const auto* theIDP = static_cast<const SQLNullableLong*>(theDataP);
        return theIDP->IsNull() ? MCString("NULL") : Decimal(theIDP->Value());
    }
    case SQLBOUND_INTINDICATOR: {
        const auto* thePairP = static_cast<const SQLIntWithIndicator*>(theDataP);
        return SQLIsNullIndicator(thePairP->itsIndicator) ? MCString("NULL") : Decimal(thePairP->itsValue);
    }
    default:
        return MCString();
    }
}
