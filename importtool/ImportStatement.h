// A [Data] line as the statement that it becomes: its own copy of the
// definition, the kind, the values, the keys and the nested statements that
// fill its vector fields. Counted: the run's queue, the nested list and a
// parent's nested map each hold an envelope.
#ifndef IMPORTSTATEMENT_H
#define IMPORTSTATEMENT_H

#include "DefinitionRecord.h"
#include "ImportFileReader.h"
#include "MCOREletenv.h"
#include "MCOREpool.h"
#include "MCOREstring.h"

#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <ostream>
#include <vector>

enum StatementKind {
    KIND_NONE = 0,
    KIND_INSERT = 1,
    KIND_UPDATE = 2,
    KIND_DELETE = 3,
    KIND_DELETE_ALL = 4,
    KIND_CREATE = 5,
    KIND_BEGIN = 6,
    KIND_END = 7,
    KIND_CLOSED_INSERT = 8,
    KIND_INSERTEX = 9,
    KIND_CLOSED_UPDATE = 10,
};

// A value that names a variable bound by an earlier statement, as written,
// with what it gave when its statement ran and the binding it read.
struct CarriedValue {
    MCString itsReference;
    // Empty when the bound object gave no value for it.
    MCString itsValue;
    MCString itsVariable;
    std::uint64_t itsBinding = 0;
    // The field that the statement read the reference for.
    MCString itsField;
    // What the variable stands for, which the record says where it has no value.
    MCString itsObject;
};

class ImportStatement;
using StatementEnvelope = MCEnvelope<ImportStatement>;
using StatementList = std::list<StatementEnvelope>;

class ImportStatement : public MCLetter {
public:
    static constexpr std::size_t kMaxVariableNameLength = 39;

    ImportStatement() = default;
    ImportStatement(const ImportStatement&) = delete;
    ImportStatement& operator=(const ImportStatement&) = delete;
    // Its nested statements may outlive it: they forget it as their parent.
    ~ImportStatement() override;

    // Statements are many and small: they come from the tool's pools.
    static void* operator new(std::size_t prmSize);
    static void operator delete(void* prmBlockP) noexcept { PooledFree(prmBlockP); }

    bool Validate();
    // Why the definition does not fit the library's object type; empty when it does.
    MCString ValidationFailure() const;
    bool IsExecutable() const;
    void AttachNested(const StatementEnvelope& prmChild, const MCString& prmVectorField);
    const StatementList& GetNestedStatements(const MCString& prmVectorField) const;
    int AddDefinitionField(const MCString& prmFieldName);
    void AppendMemoText(const MCString& prmFieldName, const MCString& prmText);
    // The carried value takes the place of its reference where the statement
    // read that reference for the same field; every other text stays as written.
    void ReplaceReadValue(const CarriedValue& prmCarried);
    // The outermost statement of its tree: itself when it is not nested.
    ImportStatement& Root();
    const ImportStatement& Root() const;

    // The error file and the summary log (see ImportSettings).
    void ReportStatementError(std::ostream& prmErrorFile, std::ostream& prmSummaryLog, const MCString& prmMessage,
                              bool prmWarning, bool prmSyntaxError);
    void WriteErrorRecord(std::ostream& prmErrorFile, const MCString& prmMessage,
                          const ImportStatement* prmReportedP, int prmDepth, bool prmWarning,
                          bool prmSyntaxError) const;
    // The notes of its record, each a comment line at the depth.
    void WriteRecordNotes(std::ostream& prmErrorFile, int prmDepth) const;
    void WriteSummaryRecord(std::ostream& prmSummaryLog, const MCString& prmMessage) const;
    // The summary record, unless the summary log is closed or summary.cfg excludes the message.
    void ReportToSummary(std::ostream& prmSummaryLog, const MCString& prmMessage) const;

    DefinitionRecord itsDefinition;
    int itsKind = KIND_NONE;
    int itsNumber = -1;
    MCString itsText;
    std::vector<MCString> itsValues;
    MCString itsVariableName;  // at most kMaxVariableNameLength characters
    MCString itsKeyValue1;
    MCString itsKeyField1;
    MCString itsKeyValue2;
    MCString itsKeyField2;
    bool itsBatch = false;
    // Vector field name -> its nested statements in line order; byte-wise order of names.
    std::map<MCString, StatementList> itsNested;
    // The same statements as the file gives them, for the error file: a
    // corrected error file reads them as the original did (a line's
    // variable is bound before a line of another list names it).
    StatementList itsNestedInLineOrder;
    ImportStatement* itsParentP = nullptr;  // not counted: the parent holds the child
    MCString itsLastComment;
    int itsLastCommentNumber = 0;
    // The lines that belong to a refused statement and were not parsed, in
    // line order: written after its nested statements, one level deeper.
    StatementList itsUnparsedLines;
    // Why such a line was refused as it was read; it is then commented out below the reason.
    MCString itsSyntaxError;
    // A line too long to be read: its record copies it whole from its file.
    std::optional<RefusedLine> itsRefusedLine;
    // The values that named variables of earlier statements, for its record.
    std::vector<CarriedValue> itsCarriedValues;
    // Comment lines that its record writes above its line: what a variable
    // that it names stands for, where the record cannot give its value.
    std::vector<MCString> itsRecordNotes;
};

// Before the first record of the error file: the copies of the [Config] and
// [Format] sections and the [Data] header, so that the file imports again.
void WriteErrorFileHeader(std::ostream& prmErrorFile);
// A text outside the records: after the header, each of its lines a ';' comment.
void WriteErrorComment(std::ostream& prmErrorFile, const MCString& prmText);
// The line number (when 0 or more) in 4 columns and ": ", then one tab per depth level.
void WriteIndent(std::ostream& prmStream, int prmDepth, int prmLineNumber);

#endif
