/*
 * Runs the nested statements given for one vector field of an object. ExecuteVectorStatements
 * takes the list from NestedStatementsOf and hands each statement in turn to the function for its
 * kind, together with the parent object. An element to be inserted is made or found first and then
 * attached by AddElement, while one to be updated is found in the vector and executed in place. A
 * failure throws and so ends the loop: the statements after it are not run.
 */
#include "ImportSettings.h"
#include "QuillonException.h"
#include "StatementExecution.h"
#include "StatementSteps.h"
#include "TextOperations.h"
#include "VariableTable.h"
#include "orvane.h"

#include <memory>

namespace {

// The second key adds its value without its field: Code=A1 with a second value B7 gives "match
// Code=A1", a line break and " and B7".
MCString NoMatchText(const ImportStatement& prmNested, bool prmWithSecondKey)
{
    MCString text = MCString("Can't find an element that match ") + prmNested.itsKeyField1 + "=" +
                    prmNested.itsKeyValue1 + "\n";
    if (prmWithSecondKey && prmNested.itsKeyField2.Len() > 0)
        text += MCString(" and ") + prmNested.itsKeyValue2 + "\n";
    return text;
}

// Adds the element to the vector; a refusal fails the statement with the
// library's reason. The element's holder stays only with a variable bound to it.
void AddElement(const HandleHolder& prmObject, const MCString& prmField, HolderRef prmElement, int prmPosition)
{
    const int element = prmElement ? prmElement->itsHandle : 0;
    if (element != 0 && BRAddElementToVector(prmObject.itsHandle, prmField, element) == BR_OK)
        return;
    // The object's error text comes first, then the element's; with neither, the message names the
    // position. With a handle of 0 there is no element to ask.
    MCString text = LibraryErrorText(prmObject.itsHandle);
    if (text.Len() == 0 && element != 0)
        text = LibraryErrorText(element);
    if (text.Len() > 0)
        throw QuillonException(text + " -> AddToVector failed. Statement will be skipped.");
    throw QuillonException(MCFormatString(
        "Can't validate or add the element %d in the vector. AddToVector failed. Statement will be skipped.",
        prmPosition));
}

void InsertElement(const HandleHolder& prmObject, const MCString& prmField, ImportStatement& prmNested, int prmLevel,
                   int prmPosition)
{
    HolderRef element = ExecuteStatement(prmNested, true, prmLevel + 1, nullptr);
    AddElement(prmObject, prmField, std::move(element), prmPosition);
}

void UpdateElement(const HandleHolder& prmObject, const MCString& prmField, ImportStatement& prmNested, int prmLevel)
{
    MCString keyValue = prmNested.itsKeyValue1;
    // EvaluateValue works in place, so it gets a copy and itsKeyValue1 is not overwritten by the
    // result. The search and the failure text both use the evaluated key.
    EvaluateValue(prmNested, keyValue, prmNested.itsKeyField1);
    int element = 0;
    BRFindVectorElement(prmObject.itsHandle, prmField, &element, prmNested.itsKeyField1, keyValue);
    if (element == 0)
        throw QuillonException(MCString("Can't find an element that match ") + prmNested.itsKeyField1 + "=" +
                               keyValue + "\n");
    // The element is in the vector already, so the result is not passed to AddElement.
    ExecuteStatement(prmNested, false, prmLevel + 1, std::make_shared<HandleHolder>(prmObject.itsSession, element));
}

void InsertExistingElement(const HandleHolder& prmObject, const MCString& prmField, ImportStatement& prmNested,
                           int prmLevel, int prmPosition)
{
    WriteIndent(ImportSettings::Get().itsLogFile, prmLevel + 1, prmNested.itsNumber);
    MCString message;
    HolderRef found = RetrieveObject(prmNested, message, false);
    if (!found)
        throw QuillonException(NoMatchText(prmNested, true));
    // The object exists, so its statement runs as an update of what was found. The kind stays
    // changed: running the same statement through ExecuteVectorStatements again would lead to
    // UpdateElement.
    prmNested.itsKind = KIND_UPDATE;
    HolderRef element = ExecuteStatement(prmNested, true, prmLevel + 1, std::move(found));
    AddElement(prmObject, prmField, std::move(element), prmPosition);
}

void DeleteElement(const HandleHolder& prmObject, const MCString& prmField, ImportStatement& prmNested, int prmLevel)
{
    std::ostream& log = ImportSettings::Get().itsLogFile;
    MCString keyValue = prmNested.itsKeyValue1;
    EvaluateValue(prmNested, keyValue, prmNested.itsKeyField1);
    WriteIndent(log, prmLevel, prmNested.itsNumber);
    log << "Deleting an element of the vector <" << prmField << ">" << " that match " << prmNested.itsKeyField1 << '='
        << keyValue << '\n';
    if (BRDeleteVectorElementEx(prmObject.itsHandle, prmField, prmNested.itsKeyField1, keyValue) != BR_OK) {
        log << ". Error\n";
        throw QuillonException("Error deleting the element of the vector.");
    }
}

// Writes the log line and makes no call that changes the vector.
void ReportCleared(const MCString& prmField, const ImportStatement& prmNested, int prmLevel)
{
    std::ostream& log = ImportSettings::Get().itsLogFile;
    WriteIndent(log, prmLevel, prmNested.itsNumber);
    log << "Clearing the vector <" << prmField << ">\n";
}

} // namespace

// The field name is compared without regard to case, and empty lists are passed over, so a
// returned list has at least one statement. It is a reference into prmStatement, which must
// outlive its use.
const StatementList& NestedStatementsOf(const ImportStatement& prmStatement, const MCString& prmVectorField)
{
    for (const auto& [field, nested] : prmStatement.itsNested) {
        if (CompareNoCase(field, prmVectorField) && !nested.empty())
            return nested;
    }
    throw QuillonException(MCString("Can't access the vector: ") + prmVectorField);
}

void ExecuteVectorStatements(ImportStatement& prmStatement, int prmLevel, const HandleHolder& prmObject,
                             const MCString& prmVectorField)
{
    int position = 0;
    for (const StatementEnvelope& envelope : NestedStatementsOf(prmStatement, prmVectorField)) {
        ImportStatement& nested = *envelope.GetPtr();
        // Counts from 1 and includes statements of every kind: after an insert and a delete, a
        // failing insert is reported as element 3.
        ++position;
        if (nested.itsKind == KIND_CLOSED_INSERT)
            nested.itsKind = KIND_INSERT;
        else if (nested.itsKind == KIND_CLOSED_UPDATE)
            nested.itsKind = KIND_UPDATE;
        switch (nested.itsKind) {
        case KIND_INSERT:
            InsertElement(prmObject, prmVectorField, nested, prmLevel, position);
            break;
        case KIND_UPDATE:
            UpdateElement(prmObject, prmVectorField, nested, prmLevel);
            break;
        case KIND_INSERTEX:
            InsertExistingElement(prmObject, prmVectorField, nested, prmLevel, position);
            break;
        case KIND_DELETE:
            DeleteElement(prmObject, prmVectorField, nested, prmLevel);
            break;
        case KIND_DELETE_ALL:
            ReportCleared(prmVectorField, nested, prmLevel);
            break;
        default:
            break;
        }
    }
}
