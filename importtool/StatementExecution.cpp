#include "StatementExecution.h"

#include "ImportSettings.h"
#include "ImportTransactions.h"
#include "PrematureDatabaseFlusher.h"
#include "QuillonException.h"
#include "StatementSteps.h"
#include "TextOperations.h"
#include "VariableTable.h"
#include "orvane.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace {

// What the save, delete or DELETE_ALL of a statement gave.
struct StatementResult {
    int itsCode = BR_NOTHING_DONE;
    MCString itsText = "(Undocumented error)";
};

MCString ObjectNameOf(const HandleHolder& prmHolder)
{
    const char* nameP = BRGetObjectName(prmHolder.itsHandle);
    return MCString(nameP != nullptr ? nameP : "");
}

// A type's fields do not change while the tool runs: each is asked of the
// library once, not for every value of every statement.
int FieldTypeOf(const MCString& prmObjectName, const MCString& prmFieldName)
{
    static std::map<std::pair<std::string, std::string>, int> knownTypes;
    const auto [entry, isNew] =
        knownTypes.try_emplace({std::string(prmObjectName.CStr()), std::string(prmFieldName.CStr())}, 0);
    if (isNew)
        entry->second = BRGetFieldType(prmObjectName, prmFieldName);
    return entry->second;
}

// Finds the statement's object; a CREATE that finds none makes a new one and becomes an INSERT.
HolderRef FindOrCreate(ImportStatement& prmStatement, int prmLevel, MCString& prmMessage)
{
    std::ostream& log = ImportSettings::Get().itsLogFile;
    WriteIndent(log, prmLevel, prmStatement.itsNumber);
    HolderRef holder = RetrieveObject(prmStatement, prmMessage, false);
    if (prmStatement.itsKind != KIND_CREATE)
        return holder;
    if (holder) {
        prmStatement.itsKind = KIND_UPDATE;
        return holder;
    }
    WriteIndent(log, prmLevel, prmStatement.itsNumber);
    prmStatement.itsKind = KIND_INSERT;
    return RetrieveObject(prmStatement, prmMessage, true);
}

// Vectors that the statement clears are cleared before any field is set.
void ClearVectors(const ImportStatement& prmStatement, const HandleHolder& prmObject)
{
    const MCString objectName = ObjectNameOf(prmObject);
    for (const MCString& field : prmStatement.itsDefinition.itsFields) {
        if (FieldTypeOf(objectName, field) != BR_APITYPE_VECTOR)
            continue;
        for (const StatementEnvelope& nested : NestedStatementsOf(prmStatement, field)) {
            if (nested->itsKind == KIND_DELETE_ALL)
                BRClearVector(prmObject.itsHandle, field);
        }
    }
}

void AssignFields(ImportStatement& prmStatement, int prmLevel, const HandleHolder& prmObject)
{
    std::ostream& log = ImportSettings::Get().itsLogFile;
    const MCString objectName = ObjectNameOf(prmObject);
    const std::vector<MCString> fields = prmStatement.itsDefinition.itsFields;
    for (std::size_t index = 0; index < fields.size(); ++index) {
        const MCString& field = fields[index];
        MCString value = index < prmStatement.itsValues.size() ? prmStatement.itsValues[index] : MCString("");
        EvaluateValue(prmStatement, value, field);
        if (value.Len() == 0)
            continue;
        const int type = FieldTypeOf(objectName, field);
        if (type == BR_APITYPE_VECTOR) {
            ExecuteVectorStatements(prmStatement, prmLevel, prmObject, field);
            continue;
        }
        WriteIndent(log, prmLevel, prmStatement.itsNumber);
        log << field << '=' << value << '\n';
        AssignFieldValue(prmObject.itsHandle, field, type, value);
    }
}

StatementResult SaveObject(const ImportStatement& prmStatement, bool prmElement, bool prmGiven,
                           const HandleHolder& prmObject)
{
    StatementResult result;
    if (prmStatement.itsValues.empty()) {
        result.itsCode = BR_OK;
        return result;
    }
    const MCString& objectName = prmStatement.itsDefinition.itsObjectTypeName;
    if (prmStatement.itsParentP == nullptr && BRIsKindOfBaseObject(objectName) == 0) {
        result.itsText = MCString("Cannot INSERT or UPDATE this kind of object (") + objectName +
                         "). Please use M_INSERT or M_UPDATE instead";
        return result;
    }
    if (prmElement || prmGiven) {
        result.itsCode = BR_OK;  // the parent's save stores the element
        return result;
    }
    ImportSettings::Get().itsLogFile << "Saving the object..." << std::flush;
    result.itsCode = BRSaveObject(prmObject.itsHandle);
    return result;
}

// A pattern is a text of the field it matches: one that the field could not
// take (a byte that is not UTF-8) is refused as such a value is, with the
// library's reason, instead of reaching databases that each answer it
// their own way.
void RefusePatternTheFieldCannotTake(const MCString& prmObjectName, const MCString& prmField,
                                     const MCString& prmPattern)
{
    const int scratch = BRGetNewObjectHandle(ImportSettings::Get().itsSession, prmObjectName);
    if (scratch == 0)
        return;
    const bool refused = BRSetFieldValueAsString(scratch, prmField, prmPattern) == BR_FAILED;
    const MCString reason = refused ? LibraryErrorText(scratch) : MCString();
    BRReleaseHandle(scratch);
    if (refused)
        throw QuillonException(reason.Len() > 0 ? reason : MCString("(No Message)"));
}

// The condition of a DELETE_ALL: its CODE LIKE pattern as a quoted literal.
MCString DeleteAllCondition(const ImportStatement& prmStatement)
{
    const MCString& field = prmStatement.itsKeyField1;
    if (field.Len() == 0)
        return "";
    MCString pattern = prmStatement.itsKeyValue1;
    const MCString like = "LIKE ";
    if (pattern.Find(like) == 0)
        pattern = pattern.SubString(like.Len());
    pattern = StripQuotes(pattern);
    RefusePatternTheFieldCannotTake(prmStatement.itsDefinition.itsObjectTypeName, Trim(field), pattern);
    return Trim(field) + " " + like + QuotedLiteral(pattern);
}

StatementResult DeleteAll(const ImportStatement& prmStatement, HolderRef& prmHolder)
{
    std::ostream& log = ImportSettings::Get().itsLogFile;
    prmHolder.reset();
    const MCString& objectName = prmStatement.itsDefinition.itsObjectTypeName;
    const MCString condition = DeleteAllCondition(prmStatement);
    log << "Deleting ALL objects " << objectName;
    if (condition.Len() > 0)
        log << " where " << condition << ' ';
    log << std::flush;
    return StatementResult{ExecuteDeleteAll(ImportSettings::Get().itsSession, objectName, condition), ""};
}

StatementResult CarryOut(const ImportStatement& prmStatement, bool prmElement, bool prmGiven, HolderRef& prmHolder)
{
    switch (prmStatement.itsKind) {
    case KIND_INSERT:
    case KIND_UPDATE:
        return SaveObject(prmStatement, prmElement, prmGiven, *prmHolder);
    case KIND_DELETE:
        ImportSettings::Get().itsLogFile << "Deleting the object..." << std::flush;
        return StatementResult{BRDestroyObject(prmHolder->itsHandle), ""};
    case KIND_DELETE_ALL:
        return DeleteAll(prmStatement, prmHolder);
    default:
        return StatementResult{};
    }
}

void ReportResult(const ImportStatement& prmStatement, const StatementResult& prmResult, const HolderRef& prmHolder)
{
    std::ostream& log = ImportSettings::Get().itsLogFile;
    if (prmResult.itsCode == BR_NOTHING_DONE) {
        log << "ERROR\n";
        throw QuillonException(prmResult.itsText);
    }
    if (prmResult.itsCode == BR_FAILED) {
        log << "ERROR. See Error File.\n";
        // A delete leaves its reason in the library's own text, not the object's.
        MCString text = LibraryErrorText(prmHolder ? prmHolder->itsHandle : 0);
        if (text.Len() == 0 && prmHolder)
            text = LibraryErrorText(0);
        throw QuillonException(text.Len() > 0 ? text : MCString("(No Message)"));
    }
    log << "OK\n";
    if (prmResult.itsCode != BR_OK && prmStatement.itsVariableName.Len() > 0)
        throw QuillonException(MCString("Cannot assign result to variable ") + prmStatement.itsVariableName +
                               " since the command failed");
}

HolderRef Execute(ImportStatement& prmStatement, bool prmElement, int prmLevel, HolderRef& prmHolder)
{
    ImportSettings& settings = ImportSettings::Get();
    if (!prmStatement.IsExecutable())
        throw QuillonException("Object failed validation. A Field might not be valid in the associated definition.");
    const bool given = prmHolder != nullptr;
    const int kind = prmStatement.itsKind;
    MCString message;
    if (!given && kind != KIND_BEGIN && kind != KIND_END)
        prmHolder = FindOrCreate(prmStatement, prmLevel, message);
    if (kind == KIND_BEGIN) {
        ImportTransactions::Get().ExecuteBegin(prmStatement);
        return {};
    }
    if (kind == KIND_END) {
        ImportTransactions::Get().ExecuteEnd(prmStatement);
        return {};
    }
    if (!prmHolder) {
        if (prmStatement.itsKind == KIND_DELETE && settings.itsNoErrorOnDelete)
            return {};
        throw QuillonException(MCString("Error loading object: ") + message);
    }
    if (prmStatement.itsVariableName.Len() > 0)
        VariableTable::Get().Assign(prmStatement.itsVariableName, prmHolder);
    ClearVectors(prmStatement, *prmHolder);
    AssignFields(prmStatement, prmLevel, *prmHolder);

    WriteIndent(settings.itsLogFile, prmLevel, prmStatement.itsNumber);
    const StatementResult result = CarryOut(prmStatement, prmElement, given, prmHolder);
    PrematureDatabaseFlusher::Get().CheckForFlush(prmStatement.itsDefinition.itsObjectTypeName,
                                                  prmStatement.itsKind, ImportTransactions::Get().Stack(),
                                                  settings.itsSession);
    ReportResult(prmStatement, result, prmHolder);
    if (prmElement || (prmHolder && VariableTable::Get().HoldsHandle(prmHolder.get())))
        return prmHolder;
    return {};
}

// The objects of a batch stay with the session until its commit, which
// writes what they hold then: a statement that sets fields gives up what it
// changed of its object and of its lists when it fails, whatever step failed,
// and what earlier statements of the batch saved stays.
void GiveUpChanges(const ImportStatement& prmStatement, const HolderRef& prmHolder)
{
    const bool setsFields = prmStatement.itsKind == KIND_INSERT || prmStatement.itsKind == KIND_UPDATE;
    if (setsFields && prmHolder && prmHolder->itsHandle != 0)
        BRRestoreObject(prmHolder->itsHandle);
}

// A failed statement lets go of its object and of the variables that its
// statement tree bound: later references fail instead of naming an object that
// was never stored. An END whose commit fails has ended its block all the
// same: the statements after it run again.
void HandleFailure(const ImportStatement& prmStatement, int prmLevel, HolderRef& prmHolder)
{
    if (prmStatement.itsKind != KIND_END)
        ImportTransactions::Get().SetSkip(!prmStatement.itsBatch);
    GiveUpChanges(prmStatement, prmHolder);
    VariableTable& variables = VariableTable::Get();
    const bool bindsVariable = prmStatement.itsVariableName.Len() > 0;
    if (bindsVariable || prmLevel == 0)
        variables.RemoveCurrentScope();
    if (bindsVariable)
        variables.Remove(prmStatement.itsVariableName);
    prmHolder.reset();
}

} // namespace

MCString LibraryErrorText(int prmHandle)
{
    const char* textP = BRGetLastError(prmHandle);
    MCString text(textP != nullptr ? textP : "");
    std::string line = text.CStr();
    std::replace_if(line.begin(), line.end(), [](char prmChar) { return prmChar == '\n' || prmChar == '\r'; }, ' ');
    return MCString(line.c_str());
}

HolderRef ExecuteStatement(ImportStatement& prmStatement, bool prmElement, int prmLevel, HolderRef prmGiven)
{
    if (ImportTransactions::Get().IsSkipping() && prmStatement.IsExecutable() && prmStatement.itsKind != KIND_END)
        return {};
    HolderRef holder = std::move(prmGiven);
    try {
        return Execute(prmStatement, prmElement, prmLevel, holder);
    } catch (const QuillonException&) {
        HandleFailure(prmStatement, prmLevel, holder);
        throw;
    }
}
