/*
 * Gets the object a statement works on, either newly made or looked up by the statement's key
 * fields, and hands it back in a shared holder. A lookup first evaluates the key values, then asks
 * the library directly or through a condition built from one or two fields. Values in such a
 * condition are checked or quoted to suit the field's type. Failure takes two forms: an empty
 * holder with the reason in the message, or an exception for a key value that is missing or
 * refused. Progress goes to the log, where OK or FAILED ends the line.
 */
#include "ImportSettings.h"
#include "LeadingNumber.h"
#include "QuillonException.h"
#include "StatementExecution.h"
#include "StatementSteps.h"
#include "TextOperations.h"
#include "VariableTable.h"
#include "orvane.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>

namespace {

// The library reads a number in a condition only when the whole value is one.
bool IsWholeInteger(const MCString& prmValue, std::int32_t& prmNumber)
{
    // from_chars takes no leading plus, so one is stepped over, while a lone + stays and is
    // refused. For example, +42 gives 42, but 42a stops before the end and 2147483648 does not fit
    // 32 bits, so both give false.
    const char* beginP = prmValue.CStr();
    const char* const endP = beginP + prmValue.Len();
    if (prmValue.Len() > 1 && *beginP == '+')
        ++beginP;
    const auto result = std::from_chars(beginP, endP, prmNumber);
    return prmValue.Len() > 0 && result.ec == std::errc() && result.ptr == endP;
}

bool IsWholeDecimal(const MCString& prmValue)
{
    const char* beginP = prmValue.CStr();
    const char* const endP = beginP + prmValue.Len();
    if (prmValue.Len() > 1 && *beginP == '+')
        ++beginP;
    double number = 0.0;
    // The general format takes 1e3 as well as 2.5, but also the words inf and nan, which the
    // finite check then turns away.
    const auto result = std::from_chars(beginP, endP, number, std::chars_format::general);
    return prmValue.Len() > 0 && result.ec == std::errc() && result.ptr == endP && std::isfinite(number);
}

[[noreturn]] void RefuseKeyValue(const MCString& prmField, const MCString& prmValue, const char* prmReasonP)
{
    throw QuillonException(MCString("Invalid key value <") + prmValue + "> for the field " + prmField + ": " +
                           prmReasonP);
}

// The value as the condition writes it for a field of the type, so that it is
// read as one value and nothing else.
MCString KeyLiteral(int prmFieldType, const MCString& prmField, const MCString& prmValue)
{
    // Numbers stand bare in the condition, so the whole value has to be one: 5 passes, but 5 OR 6
    // would be read as more of the condition and is refused. Types without a case of their own
    // become quoted literals.
    std::int32_t number = 0;
    switch (prmFieldType) {
    case BR_APITYPE_INTEGER:
    case BR_APITYPE_LONG:
        if (!IsWholeInteger(prmValue, number))
            RefuseKeyValue(prmField, prmValue, "not a whole number");
        return prmValue;
    case BR_APITYPE_REAL:
        if (!IsWholeDecimal(prmValue))
            RefuseKeyValue(prmField, prmValue, "not a number");
        return prmValue;
    case BR_APITYPE_DATE:
        // The date is put between double quotes without escaping, so a quote inside it could end
        // the literal early.
        if (prmValue.Find('"') != MCNPOS || prmValue.Find('\'') != MCNPOS)
            RefuseKeyValue(prmField, prmValue, "a date holds no quotes");
        return MCString("\"") + prmValue + "\"";
    default:
        return QuotedLiteral(prmValue);
    }
}

// One "field=value" term of the key condition; false for a field the type lacks.
bool AppendKeyTerm(MCString& prmCondition, const MCString& prmObjectName, const MCString& prmField,
                   const MCString& prmValue)
{
    const int type = BRGetFieldType(prmObjectName, prmField);
    if (type == BR_APITYPE_NONE)
        return false;
    prmCondition += prmField + " = " + KeyLiteral(type, prmField, prmValue);
    return true;
}

int FindByFields(const ImportStatement& prmStatement, const MCString& prmValue1, const MCString& prmValue2,
                 MCString& prmMessage)
{
    const MCString& objectName = prmStatement.itsDefinition.itsObjectTypeName;
    MCString condition;
    // An unknown first field does not end the work at once: the second is checked too, so that the
    // message names both. The condition then starts with AND, but it is dropped before the search.
    bool known = AppendKeyTerm(condition, objectName, prmStatement.itsKeyField1, prmValue1);
    if (!known)
        prmMessage = prmStatement.itsKeyField1 + " is not a valid field name ";
    if (prmStatement.itsKeyField2.Len() > 0) {
        condition += " AND ";
        if (!AppendKeyTerm(condition, objectName, prmStatement.itsKeyField2, prmValue2)) {
            prmMessage += prmStatement.itsKeyField2 + " is not a valid field name";
            known = false;
        }
    }
    if (!known)
        return 0;
    LibraryErrorText(0);
    int handle = 0;
    // Only the first match is used: the iterator is closed at once, and further objects with the
    // same key go unnoticed.
    const int iterator = BRFindFirstObject(ImportSettings::Get().itsSession, objectName, condition, &handle);
    if (iterator != 0)
        BRCloseIterator(iterator);
    else
        prmMessage = LibraryErrorText(0);
    // A search that found nothing and left no library text still needs a reason for the caller to
    // report.
    if (handle == 0 && prmMessage.Len() == 0)
        prmMessage = MCString("Cannot find an object <") + objectName + "> where " + condition;
    return handle;
}

int FindById(const ImportStatement& prmStatement, const MCString& prmValue, MCString& prmMessage)
{
    const MCString& objectName = prmStatement.itsDefinition.itsObjectTypeName;
    std::int32_t id = 0;
    // Spaces around the id are dropped for the conversion only; the messages show the value as it
    // was given.
    if (!IsWholeInteger(Trim(prmValue), id))
        RefuseKeyValue(prmStatement.itsKeyField1, prmValue, "not a whole number");
    prmMessage = MCString("Cannot find an object <") + objectName + "> where ID = " + prmValue;
    return BRGetObjectHandleFromId(ImportSettings::Get().itsSession, objectName, id);
}

int FindExisting(ImportStatement& prmStatement, MCString& prmMessage)
{
    // The values are evaluated in copies, so the statement's own key values stay as they were
    // written.
    MCString value1 = prmStatement.itsKeyValue1;
    MCString value2 = prmStatement.itsKeyValue2;
    if (value1.Len() > 0)
        EvaluateValue(prmStatement, value1, prmStatement.itsKeyField1);
    if (value2.Len() > 0)
        EvaluateValue(prmStatement, value2, prmStatement.itsKeyField2);
    const MCString& field1 = prmStatement.itsKeyField1;
    const MCString& field2 = prmStatement.itsKeyField2;
    // Tested after the evaluation, so that a first key that evaluates to nothing fails here
    // instead of being searched for as an empty value.
    if (value1.Len() == 0)
        throw QuillonException(MCString("ERROR: Can't find value for ") + field1 + ": Object retrieving failed");

    const MCString& objectName = prmStatement.itsDefinition.itsObjectTypeName;
    std::ostream& log = ImportSettings::Get().itsLogFile;
    log << "Retrieving an existing object <" << objectName << "> with " << field1 << '=' << value1;
    if (field2.Len() > 0)
        log << " and " << field2 << '=' << value2;
    log << std::flush;

    if (CompareNoCase(field1, "Code", true) && field2.Len() == 0) {
        prmMessage = MCString("Cannot find an object <") + objectName + "> where CODE = " + value1;
        return BRGetObjectHandleFromCode(ImportSettings::Get().itsSession, objectName, value1);
    }
    if (CompareNoCase(field1, "ID", true) && CompareNoCase(field1, objectName, true))
        return FindById(prmStatement, value1, prmMessage);
    return FindByFields(prmStatement, value1, value2, prmMessage);
}

} // namespace

HolderRef RetrieveObject(ImportStatement& prmStatement, MCString& prmMessage, bool prmCreate)
{
    ImportSettings& settings = ImportSettings::Get();
    auto holder = std::make_shared<HandleHolder>(settings.itsSession, 0);
    // DELETE_ALL has no single object to find, yet its caller goes on only with a holder: it gets
    // a new object, which is let go before the deletion.
    if (prmCreate || prmStatement.itsKeyField1.Len() == 0 || prmStatement.itsKind == KIND_DELETE_ALL) {
        const MCString& objectName = prmStatement.itsDefinition.itsObjectTypeName;
        settings.itsLogFile << "Creating a new <" << objectName << ">..." << std::flush;
        holder->itsHandle = BRGetNewObjectHandle(settings.itsSession, objectName);
        if (holder->itsHandle == 0)
            prmMessage = LibraryErrorText(0);
    } else {
        try {
            holder->itsHandle = FindExisting(prmStatement, prmMessage);
        } catch (const QuillonException&) {
            // Ends the open log line before passing the exception on. A CREATE with a refused key
            // therefore fails, and does not go on to make a new object.
            settings.itsLogFile << " FAILED\n";
            throw;
        }
    }
    if (holder->itsHandle != 0) {
        settings.itsLogFile << " OK\n";
        return holder;
    }
    settings.itsLogFile << " FAILED\n";
    return {};
}
