/*
 * Collects the column assignments of an insert or update and writes them out as a readable dump.
 * The Set methods reduce a value to SQL text and pass it through SetExpression to Assign, while
 * the Bind methods go through AssignBound, which registers a bound variable and stores its index
 * beside the placeholder. That index ties itsAssignments to the parameter list of the statement.
 * The dump and GetParameterOrder both rely on it.
 */
#include "SQLModifyStatement.h"

#include "SQLStatementOperations.h"
#include "SQLTextBuilders.h"

#include <algorithm>

namespace {

// The result points into prmParameters, so it holds only while that vector lives and does not
// grow. It is null when no parameter is binary.
const SQLBindVariable* FirstBinaryParameter(const std::vector<SQLBindVariable>& prmParameters)
{
    const auto theParameterP = std::find_if(prmParameters.begin(), prmParameters.end(), [](const SQLBindVariable& prmParameter) {
        return prmParameter.Type() == SQLBOUND_BINARY;
    });
    return theParameterP == prmParameters.end() ? nullptr : &*theParameterP;
}

} // namespace

// With prmTextOnly the base class supplies the statement text; otherwise a description built from
// the assignments is appended to whatever prmOut already holds.
void SQLModifyStatement::GetText(MCString& prmOut, bool prmTextOnly) const
{
    if (prmTextOnly) {
        SQLStatement::GetText(prmOut, true);
        return;
    }
    prmOut += IsInsert() ? "INSERT\n" : "UPDATE\n";
    prmOut += "TABLE(S): " + GetTableList() + "\n";
    AppendAssignments(prmOut);
    if (GetWhereText().Len() > 0) {
        prmOut += "WHERE CLAUSE: ";
        // Assignments and where clause share one parameter list, so DumpWhere is told how many
        // parameters the assignments take. With three assignments of which two are bound, it gets
        // 2; a select, which has no assignments, passes 0.
        const auto theBoundValues = std::count_if(itsAssignments.begin(), itsAssignments.end(), [](const SQLAssignment& prmAssignment) {
            return prmAssignment.itsParameter.has_value();
        });
        DumpWhere(prmOut, static_cast<std::size_t>(theBoundValues));
    }
}

// The columns of an insert from a select have no values: they are listed alone.
void SQLModifyStatement::AppendAssignments(MCString& prmOut) const
{
    // One assignment with a value is enough to print the whole list as column = value. An empty
    // list also passes this test and prints nothing, not even the heading.
    const bool theColumnsOnly = std::all_of(itsAssignments.begin(), itsAssignments.end(),
                                            [](const SQLAssignment& prmAssignment) { return prmAssignment.itsValue.Len() == 0; });
    if (theColumnsOnly) {
        for (const SQLAssignment& theAssignment : itsAssignments)
            prmOut += "\t" + theAssignment.itsColumn + "\n";
        return;
    }
    prmOut += "FIELDS ASSIGNATION:\n";
    for (const SQLAssignment& theAssignment : itsAssignments) {
        prmOut += "\t" + theAssignment.itsColumn + " = " + theAssignment.itsValue;
        // The test asks whether an index is present, not whether it is nonzero: index 0 is the
        // first bound parameter.
        if (theAssignment.itsParameter)
            prmOut += " (" + DumpValue(*theAssignment.itsParameter) + ")";
        prmOut += "\n";
    }
}

// Only the first binary parameter is reported, however many are bound.
const void* SQLModifyStatement::GetLongBuffer() const
{
    const SQLBindVariable* theParameterP = FirstBinaryParameter(GetParameters());
    return theParameterP == nullptr ? nullptr : theParameterP->Data();
}

// Uses the same search as GetLongBuffer, so that size and buffer describe the same parameter.
// Without a binary parameter the size is 0 and the buffer null.
std::int32_t SQLModifyStatement::GetLongSize() const
{
    const SQLBindVariable* theParameterP = FirstBinaryParameter(GetParameters());
    return theParameterP == nullptr ? 0 : theParameterP->Length();
}

// Assignments keep the order of the calls, and a column assigned twice is listed twice. An empty
// prmParameter marks a value that stands in the text itself.
void SQLModifyStatement::Assign(const char* prmColumnP, const MCString& prmValue,
                                std::optional<std::size_t> prmParameter)
{
    itsAssignments.push_back(SQLAssignment{prmColumnP, prmValue, prmParameter});
}

void SQLModifyStatement::AssignBound(const char* prmColumnP, void* prmDataP, SQLBoundType prmType,
                                     std::int32_t prmLength)
{
    const MCString thePlaceholder = AddBoundVariable(prmDataP, prmType, prmLength);
    // The index is that of the parameter just added: after the third one the size is 3 and the
    // index 2. No other parameter may be added between these two lines, or the column would point
    // at the wrong one.
    Assign(prmColumnP, thePlaceholder, GetParameters().size() - 1);
}

// Leaves the column names alone, which makes AppendAssignments list them without values. The bound
// variables stay in the parameter list, and GetParameterOrder then returns them in the order they
// were added.
void SQLModifyStatement::DropValues()
{
    for (SQLAssignment& theAssignment : itsAssignments) {
        theAssignment.itsValue = "";
        theAssignment.itsParameter.reset();
    }
}

// Gives parameter indexes in the order of the assignments, followed by the parameters that belong
// to no assignment. If a condition was bound first as 0 and two columns then as 1 and 2, the
// result is 1, 2, 0.
std::vector<std::size_t> SQLModifyStatement::GetParameterOrder() const
{
    std::vector<std::size_t> theOrder;
    for (const SQLAssignment& theAssignment : itsAssignments) {
        if (theAssignment.itsParameter)
            theOrder.push_back(*theAssignment.itsParameter);
    }
    // What the assignments did not claim keeps its relative order, so each index appears in the
    // result and none is lost.
    for (std::size_t i = 0; i < GetParameters().size(); ++i) {
        if (std::find(theOrder.begin(), theOrder.end(), i) == theOrder.end())
            theOrder.push_back(i);
    }
    return theOrder;
}

// The value goes into the statement as SQL text, without quoting, so callers must pass a finished
// expression. A null pointer becomes the keyword NULL.
void SQLModifyStatement::SetExpression(const char* prmColumnP, const char* prmValueP)
{
    Assign(prmColumnP, prmValueP != nullptr ? prmValueP : "NULL", std::nullopt);
}

// Quoting has to happen here because SetExpression takes its text as it is. The keyword NULL stays
// unquoted, or it would be stored as a four-letter string.
void SQLModifyStatement::SetString(const char* prmColumnP, const char* prmValueP)
{
    MCString theLiteral;
    if (prmValueP == nullptr)
        theLiteral = "NULL";
    else
        SQLAppendQuotedString(theLiteral, prmValueP);
    SetExpression(prmColumnP, theLiteral);
}

void SQLModifyStatement::SetNull(const char* prmColumnP) { SetExpression(prmColumnP, "NULL"); }

void SQLModifyStatement::SetInt(const char* prmColumnP, const int& prmValue)
{
    MCString theText;
    SetExpression(prmColumnP, SQLAppendInt(theText, prmValue));
}

void SQLModifyStatement::SetLong(const char* prmColumnP, const std::int32_t& prmValue)
{
    MCString theText;
    SetExpression(prmColumnP, SQLAppendLong(theText, prmValue));
}

void SQLModifyStatement::SetDouble(const char* prmColumnP, const double& prmValue)
{
    SetExpression(prmColumnP, SQLFormatDouble(prmValue));
}

// The null test comes first so that Value() is read only when there is a number to write.
void SQLModifyStatement::SetNullableLong(const char* prmColumnP, const SQLNullableLong& prmValue)
{
    if (prmValue.IsNull())
        SetNull(prmColumnP);
    else
        SetLong(prmColumnP, prmValue.Value());
}

void SQLModifyStatement::SetDate(const char* prmColumnP, const SQLDateTime& prmValue)
{
    SetExpression(prmColumnP, prmValue.GetLiteral());
}

// Goes through SQLDateTime, so a time is written with the same literal as in SetDate.
void SQLModifyStatement::SetTime(const char* prmColumnP, const std::time_t& prmValue)
{
    SetDate(prmColumnP, SQLDateTime(prmValue));
}

// The operations supply an expression for the current time, so no clock is read here.
void SQLModifyStatement::SetNow(const char* prmColumnP)
{
    SetExpression(prmColumnP, Operations().NowExpression(*this));
}

// Unlike SetTime, this takes its literal from the operations. The pointer is dereferenced without
// a test and must not be null.
void SQLModifyStatement::SetTimeLiteral(const char* prmColumnP, const std::time_t* prmValueP)
{
    SetExpression(prmColumnP, Operations().TimeLiteral(*this, *prmValueP));
}

void SQLModifyStatement::BindString(const char* prmColumnP, char* prmBufferP, std::int32_t prmLength)
{
    AssignBound(prmColumnP, prmBufferP, SQLBOUND_TEXT, prmLength);
}

// Only BindString and BindBinary take a length from the caller; the other Bind methods pass -1.
void SQLModifyStatement::BindInt(const char* prmColumnP, std::int32_t* prmValueP)
{
    AssignBound(prmColumnP, prmValueP, SQLBOUND_INT, -1);
}

void SQLModifyStatement::BindNullableInt(const char* prmColumnP, SQLIntWithIndicator* prmValueP)
{
    AssignBound(prmColumnP, prmValueP, SQLBOUND_INTINDICATOR, -1);
}

void SQLModifyStatement::BindULong(const char* prmColumnP, std::uint32_t* prmValueP)
{
    AssignBound(prmColumnP, prmValueP, SQLBOUND_ULONG, -1);
}

// Takes the same C++ type as BindInt; the two differ only in the type tag they record.
void SQLModifyStatement::BindLong(const char* prmColumnP, std::int32_t* prmValueP)
{
    AssignBound(prmColumnP, prmValueP, SQLBOUND_LONG, -1);
}

void SQLModifyStatement::BindDouble(const char* prmColumnP, double* prmValueP)
{
    AssignBound(prmColumnP, prmValueP, SQLBOUND_DOUBLE, -1);
}

void SQLModifyStatement::BindDate(const char* prmColumnP, SQLDateTime* prmValueP)
{
    AssignBound(prmColumnP, prmValueP, SQLBOUND_DATETIME, -1);
}

void SQLModifyStatement::BindNullableLong(const char* prmColumnP, SQLNullableLong* prmValueP)
{
    AssignBound(prmColumnP, prmValueP, SQLBOUND_NULLABLELONG, -1);
}

// The first column bound this way is the one that GetLongBuffer and GetLongSize report.
void SQLModifyStatement::BindBinary(const char* prmColumnP, void* prmBufferP, std::int32_t prmLength)
{
    AssignBound(prmColumnP, prmBufferP, SQLBOUND_BINARY, prmLength);
}

void SQLModifyStatement::BindTime(const char* prmColumnP, std::time_t* prmValueP)
{
    AssignBound(prmColumnP, prmValueP, SQLBOUND_TIME, -1);
}
