// Values that refer to bound variables or call GETID and GETFIELD.
#include "ImportSettings.h"
#include "ObjectTypeNames.h"
#include "QuillonException.h"
#include "TextOperations.h"
#include "VariableTable.h"
#include "orvane.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr const char* kInvalidId = "-1";

[[noreturn]] void LogAndFail(const MCString& prmLogLine, const MCString& prmFailure)
{
    ImportSettings::Get().itsLogFile << prmLogLine << '\n';
    throw QuillonException(prmFailure);
}

// The object's ID in decimal; the handle is let go of.
MCString TakeObjectId(int prmHandle)
{
    std::int32_t id = 0;
    const bool hasId = BRGetObjectID(prmHandle, &id) == BR_OK;
    BRReleaseHandle(prmHandle);
    return hasId ? MCString(std::to_string(id).c_str()) : MCString(kInvalidId);
}

bool IsFieldName(const MCString& prmText)
{
    const std::string text = prmText.CStr();
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char prmChar) {
        return std::isalnum(prmChar) != 0 || prmChar == '_' || prmChar == '.';
    });
}

// Optional sign, digits, optional fraction: a number adds nothing to a condition.
bool IsPlainNumber(const std::string& prmText)
{
    std::size_t at = prmText.starts_with('-') || prmText.starts_with('+') ? 1 : 0;
    const std::size_t digitsStart = at;
    while (at < prmText.size() && std::isdigit(static_cast<unsigned char>(prmText[at])) != 0)
        ++at;
    if (at == digitsStart)
        return false;
    if (at < prmText.size() && prmText[at] == '.') {
        const std::size_t fractionStart = ++at;
        while (at < prmText.size() && std::isdigit(static_cast<unsigned char>(prmText[at])) != 0)
            ++at;
        if (at == fractionStart)
            return false;
    }
    return at == prmText.size();
}

bool IsEnclosedIn(const std::string& prmText, char prmQuote)
{
    return prmText.size() >= 2 && prmText.front() == prmQuote && prmText.back() == prmQuote;
}

// A value as its writer meant it, but never more than one value: the text
// between its own quotes is quoted again with those quotes doubled, and a
// value that is not a plain number becomes a quoted text.
MCString ConditionValue(const MCString& prmValue)
{
    const std::string value = prmValue.CStr();
    if (IsPlainNumber(value))
        return prmValue;
    for (const char quote : {'\'', '"'}) {
        if (IsEnclosedIn(value, quote))
            return QuotedLiteral(value.substr(1, value.size() - 2).c_str(), quote);
    }
    return QuotedLiteral(prmValue);
}

// GETID(type, field, value [, field, value ...]): the first object whose
// fields equal the values; "-1" when none does or the condition is not one.
MCString FindIdByFields(ImportStatement& prmStatement, const MCString& prmTypeName,
                        const std::vector<MCString>& prmArguments)
{
    MCString condition;
    for (std::size_t at = 1; at + 1 < prmArguments.size(); at += 2) {
        const MCString& field = prmArguments[at];
        MCString value = prmArguments[at + 1];
        EvaluateValue(prmStatement, value, field);
        if (!IsFieldName(field))
            return kInvalidId;
        if (condition.Len() > 0)
            condition += " AND ";
        condition += field + " = " + ConditionValue(value);
    }
    int handle = 0;
    const int iterator =
        BRFindFirstObject(ImportSettings::Get().itsSession, prmTypeName.CStr(), condition.CStr(), &handle);
    if (iterator != 0)
        BRCloseIterator(iterator);
    return handle != 0 ? TakeObjectId(handle) : MCString(kInvalidId);
}

// GETID(type, code). A resource given as "" is no resource, and not a failure.
MCString FindIdByCode(const MCString& prmTypeName, const MCString& prmCodeArgument, bool& prmIdentity)
{
    const MCString code = StripQuotes(prmCodeArgument);
    const int handle = BRGetObjectHandleFromCode(ImportSettings::Get().itsSession, prmTypeName.CStr(), code.CStr());
    if (handle != 0)
        return TakeObjectId(handle);
    const MCString failure = MCString("GETID: Can't retrieve object ") + prmTypeName + " with code=" + code;
    if (!CompareNoCase(prmTypeName, "RESOURCE") || code != "\"\"")
        throw QuillonException(MCString(";") + failure);
    ImportSettings::Get().itsLogFile << failure << '\n';
    prmIdentity = false;
    return kInvalidId;
}

MCString GetId(ImportStatement& prmStatement, const std::vector<MCString>& prmArguments, bool& prmIdentity)
{
    const MCString& typeName = prmArguments[0];
    if (!IsValidObjectName(typeName)) {
        const MCString failure = MCString("GETID: Invalid object name: ") + typeName;
        LogAndFail(failure, MCString(";") + failure);
    }
    prmIdentity = true;
    if (prmArguments.size() == 2)
        return FindIdByCode(typeName, prmArguments[1], prmIdentity);
    if (prmArguments.size() % 2 == 0) {
        const MCString failure =
            MCString("GETID: Can't retrieve object ") + typeName + ": Invalid number of parameters";
        LogAndFail(failure, MCString(";") + failure);
    }
    return FindIdByFields(prmStatement, typeName, prmArguments);
}

MCString WithoutPrefix(const MCString& prmText)
{
    const char prefix = ImportSettings::Get().itsVariablePrefixChar;
    return prmText.Len() > 0 && prmText.CStr()[0] == prefix ? prmText.SubString(1) : prmText;
}

// A function call's name and its arguments, split at ',' between its first
// '(' and its last ')'.
struct FunctionCall {
    explicit FunctionCall(const MCString& prmText)
    {
        const MCString text = WithoutPrefix(prmText);
        const std::uint32_t open = text.Find('(');
        const std::uint32_t close = text.FindLast(')');
        itsName = text.SubString(0, open);
        if (open != MCNPOS)
            SplitArguments(itsArguments,
                           text.SubString(open + 1, close != MCNPOS && close > open ? close - open - 1 : MCNPOS), ',');
    }
    bool Is(const char* prmNameP) const { return CompareNoCase(itsName, prmNameP) && itsArguments.size() >= 2; }

    MCString itsName;
    std::vector<MCString> itsArguments;
};

}

MCString EvaluateFunction(const MCString& prmText, ImportStatement& prmStatement, bool& prmIdentity,
                          MCString& prmOutsideScopeName)
{
    const FunctionCall call(prmText);
    if (call.Is("getId"))
        return GetId(prmStatement, call.itsArguments, prmIdentity);
    if (call.Is("getField"))
        return VariableTable::Get().GetFieldValue(Trim(call.itsArguments[0]), call.itsArguments[1], prmIdentity,
                                                  prmOutsideScopeName);
    const MCString failure = MCString("Undefined function: ") + prmText;
    LogAndFail(failure, failure);
}

bool ReadFieldCall(const MCString& prmText, MCString& prmVariable, MCString& prmField)
{
    const FunctionCall call(prmText);
    if (!call.Is("getField"))
        return false;
    prmVariable = WithoutPrefix(Trim(call.itsArguments[0]));
    prmField = call.itsArguments[1];
    return true;
}

void EvaluateValue(ImportStatement& prmStatement, MCString& prmValue, const MCString& prmFieldName)
{
    const char prefix = ImportSettings::Get().itsVariablePrefixChar;
    if (prefix == '\0' || prmValue.Len() == 0 || prmValue.CStr()[0] != prefix)
        return;
    const MCString expression = MCToUpperCopy(prmValue);
    bool identity = false;
    MCString outsideScopeName;
    const MCString result =
        prmValue.Find('(') == MCNPOS
            ? VariableTable::Get().GetFieldValue(expression, prmFieldName, identity, outsideScopeName)
            : EvaluateFunction(expression, prmStatement, identity, outsideScopeName);
    if (identity && result == kInvalidId)
        throw QuillonException(MCString("A returned ID is invalid, statement will be skipped. ") + expression);
    // The error file must not name a variable that a later import would not
    // know; whether it would, its record decides when it is written.
    if (outsideScopeName.Len() > 0)
        prmStatement.itsCarriedValues.push_back(
            {prmValue, result, outsideScopeName, VariableTable::Get().BindingOf(outsideScopeName), prmFieldName, {}});
    prmValue = result;
}
