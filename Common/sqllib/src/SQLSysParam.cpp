/*
 * Reads and writes numbered parameters that are stored as text in one of two tables. A read tries
 * the cache first, then selects the row and caches its text, and the numeric getters convert that
 * text on each call. A write drops the cached text before it updates the row, so a later read goes
 * back to the database. ReadParameterRow and UpdateParameterRow take a statement whose columns the
 * caller has already bound or set, and add the table and the condition to it.
 */
#include "SQLSysParam.h"

#include "MCOREclib.h"
#include "SQLException.h"
#include "SQLParameterCache.h"
#include "SQLSelectStatement.h"
#include "SQLTextBuilders.h"
#include "SQLUpdateStatement.h"

#include <cstdlib>
#include <limits>

namespace {

// The table of a table type; "" for another type, whose statement then fails.
const char* ParameterTable(int prmTableType)
{
    switch (prmTableType) {
    case SQLPARAM_SYSTEM:
        return "M_SysParam";
    case SQLPARAM_INTERFACE:
        return "M_InterParam";
    default:
        return "";
    }
}

void AddParameterTableAndNumber(SQLStatement& prmStatement, int prmNumber, int prmTableType)
{
    const char* theTableP = ParameterTable(prmTableType);
    if (*theTableP != '\0')
        prmStatement.AddTable(theTableP);
    // Appended without an AND, so the statement must arrive with an empty where text. Number 12
    // gives "paramNumber = 12".
    SQLAppendInt(SQLAppendText(prmStatement.GetWhereText(), "paramNumber = "), prmNumber);
}

// The stored text of a parameter: from the cache when it holds it, else from
// the database, and then cached.
MCString ReadParameterText(int prmNumber, int prmTableType)
{
    // The test is whether the cache has an entry, so a cached empty text counts as found.
    if (std::optional<MCString> theCachedText = FindCachedParameter(prmNumber, prmTableType))
        return *theCachedText;
    SQLSelectStatement theSelect;
    char theValue[SQLPARAM_VALUE_SIZE] = "";
    // Bound before the row is read, because the fetch delivers the value into this buffer.
    theSelect.BindString("ParamValue", theValue, sizeof theValue);
    ReadParameterRow(prmNumber, prmTableType, theSelect);
    const MCString theText(theValue);
    // Reached only after a successful fetch: a missing row raises first and leaves nothing in the
    // cache.
    UpdateCachedParameter(prmNumber, prmTableType, theText);
    return theText;
}

} // namespace

// atoi and atol of a 32-bit platform.
std::int32_t ParameterNumberValue(const MCString& prmText)
{
    // Parsed in a wider type and then clamped, so "3000000000" gives 2147483647 instead of
    // wrapping. Text after the digits is ignored and text without a number gives 0: "12x" is 12,
    // "abc" is 0.
    const long long theValue = std::strtoll(prmText, nullptr, 10);
    if (theValue > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (theValue < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(theValue);
}

int GetSysParamInt(int prmNumber) { return ParameterNumberValue(ReadParameterText(prmNumber, SQLPARAM_SYSTEM)); }

// A negative value wraps round: a stored "-1" becomes 4294967295.
std::uint32_t GetSysParamULong(int prmNumber) { return static_cast<std::uint32_t>(GetSysParamInt(prmNumber)); }

// A long is 32 bits wide, as an int.
std::int32_t GetSysParamLong(int prmNumber) { return GetSysParamInt(prmNumber); }

double GetSysParamDouble(int prmNumber) { return mcatof(ReadParameterText(prmNumber, SQLPARAM_SYSTEM)); }

MCString GetSysParamString(int prmNumber) { return ReadParameterText(prmNumber, SQLPARAM_SYSTEM); }

int GetInterParamInt(int prmNumber)
{
    return ParameterNumberValue(ReadParameterText(prmNumber, SQLPARAM_INTERFACE));
}

void SetSysParamInt(int prmNumber, int prmValue)
{
    SQLUpdateStatement theUpdate;
    theUpdate.SetInt("ParamValue", prmValue);
    UpdateParameterRow(prmNumber, SQLPARAM_SYSTEM, theUpdate);
}

// Returns 1 or raises, so the result carries no information beyond success.
int ReadParameterRow(int prmNumber, int prmTableType, SQLSelectStatement& prmSelect)
{
    AddParameterTableAndNumber(prmSelect, prmNumber, prmTableType);
    try {
        prmSelect.Execute();
    } catch (const SQLException& prmError) {
        // The user sees the database's own error; the fetch below then fails too.
        prmError.ShowMessageBox();
    }
    if (!prmSelect.Fetch())
        throw SQLException(MCFormatString("Can not read parameter number %d from parameter table. Contact Technical "
                                          "Support as soon as possible!",
                                          prmNumber),
                           0, MCString(""));
    return 1;
}

int UpdateParameterRow(int prmNumber, int prmTableType, SQLUpdateStatement& prmUpdate)
{
    // Done before the update, so that the old text is not served from the cache once the row has
    // changed.
    ForgetCachedParameter(prmNumber, prmTableType);
    AddParameterTableAndNumber(prmUpdate, prmNumber, prmTableType);
    prmUpdate.Execute();
    return 1;
}
