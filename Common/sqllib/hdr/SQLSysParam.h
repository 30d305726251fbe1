// The plant-wide settings: numbered parameters in M_SysParam (table type 1)
// and M_InterParam (table type 2), each stored as text and converted by the
// typed read. Reads go through an optional process-wide cache of the texts,
// so that a parameter is read from the database once per process; all reads
// and writes run on the default connection.
#ifndef SQLSYSPARAM_H
#define SQLSYSPARAM_H

#include "MCOREstring.h"
#include "SQLSystemParameters.h"

#include <cstdint>

class SQLSelectStatement;
class SQLUpdateStatement;

constexpr int SQLPARAM_SYSTEM = 1;
constexpr int SQLPARAM_INTERFACE = 2;

// The text buffer of a read: a value holds at most 249 characters.
constexpr std::int32_t SQLPARAM_VALUE_SIZE = 250;

// The number that a parameter's text reads as: a number beyond the 32-bit
// range as its nearest limit, a text that is no number as 0.
std::int32_t ParameterNumberValue(const MCString& prmText);
// A parameter without a row raises SQLException ("Can not read parameter
// number ..."); nothing is cached then. A text that is no number reads as 0.
int GetSysParamInt(int prmNumber);
// GetSysParamInt reinterpreted as unsigned: "-1" reads as 4294967295.
std::uint32_t GetSysParamULong(int prmNumber);
std::int32_t GetSysParamLong(int prmNumber);
// "." is the decimal point whatever the locale.
double GetSysParamDouble(int prmNumber);
// The text as stored, without its trailing blanks.
MCString GetSysParamString(int prmNumber);
int GetInterParamInt(int prmNumber);

// Writes the decimal text of the value into M_SysParam, uncommitted, and drops
// the number from the cache. A database error raises its SQLException.
void SetSysParamInt(int prmNumber, int prmValue);

void EnableParameterCache();
// Switches the cache off and empties it.
void DisableParameterCache();
bool IsParameterCacheEnabled();
// With the cache on and table type 1 or 2, the text becomes the cached value
// of the number; nothing is written to the database. Does nothing otherwise.
void UpdateCachedParameter(int prmNumber, int prmTableType, const MCString& prmText);

// The database read of the typed reads: the select has its result column bound.
// An error of the execution is shown in its message box; the fetch that follows
// then raises. A missing row raises the missing-parameter SQLException. Returns 1.
int ReadParameterRow(int prmNumber, int prmTableType, SQLSelectStatement& prmSelect);
// The database write of the writes: the update has its assignment. The number
// leaves the cache of its table first. Returns 1; a database error raises.
int UpdateParameterRow(int prmNumber, int prmTableType, SQLUpdateStatement& prmUpdate);

#endif
