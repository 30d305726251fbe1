/*
 * Keeps a statement with its nested statements and writes its error records. Nested statements
 * form a tree through AttachNested, and a report on any of them climbs to the root and writes the
 * whole tree, with the message above the statement concerned. The error file starts with copies of
 * the [Config] and [Format] sections and a [Data] header, so it has the layout of an import file,
 * and its notes begin with ';', which the reader skips. The summary log gets the message and the
 * single statement, unless the message number is excluded.
 */
#include "ImportStatement.h"

#include "ImportConfiguration.h"
#include "ImportSettings.h"
#include "MCOREtimetext.h"
#include "ObjectTypeNames.h"
#include "TextOperations.h"
#include "ValuePlaces.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <new>
#include <sstream>
#include <string>

namespace {

constexpr std::uint32_t kMessageNumberDigits = 6;

// An output file that main never opened, or one that failed, takes nothing.
bool IsWritable(std::ostream& prmStream)
{
    // Only a file stream can be closed, so any other kind of stream is judged by its state alone.
    const auto* fileP = dynamic_cast<const std::ofstream*>(&prmStream);
    return (fileP == nullptr || fileP->is_open()) && !prmStream.fail();
}

bool IsEmpty(std::ostream& prmStream)
{
    return prmStream.tellp() <= 0;
}

const char* PrefixOf(bool prmWarning, bool prmSyntaxError)
{
    if (prmWarning)
        return "*WARNING: ";
    return prmSyntaxError ? "*SYNTAX ERROR: " : "*ERROR: ";
}

// The comment line that the statement kept, unless another statement's
// record showed it: the records of the statements after one line come in
// line order, and only the first of them shows it, in each of its records.
// Once shown, the line is no longer the last comment; a later one stays so.
void WriteLastComment(std::ostream& prmErrorFile, const ImportStatement& prmStatement)
{
    ImportSettings& settings = ImportSettings::Get();
    // With comment 3 kept by statements 10 and 11, a record of statement 10 shows it and so does a
    // second record of 10. Statement 11 then finds number 3 already shown by another statement and
    // leaves it out.
    if (!settings.itsShowLastCommentOnError || prmStatement.itsLastComment.Len() == 0 ||
        (prmStatement.itsLastCommentNumber == settings.itsShownCommentNumber &&
         prmStatement.itsNumber != settings.itsCommentShownBy))
        return;
    prmErrorFile << prmStatement.itsLastComment << '\n';
    settings.itsShownCommentNumber = prmStatement.itsLastCommentNumber;
    settings.itsCommentShownBy = prmStatement.itsNumber;
    // If no newer comment was read meanwhile, the shared one is cleared and its number moves on,
    // for example from 3 to 4, so that later statements do not take up a line already shown.
    if (settings.itsLastCommentNumber == prmStatement.itsLastCommentNumber) {
        settings.itsLastComment = "";
        ++settings.itsLastCommentNumber;
    }
}

// The message number after the first '#' of a message, or -1 when it names none.
long MessageNumberOf(const MCString& prmMessage)
{
    const std::uint32_t hash = prmMessage.Find('#');
    if (hash == MCNPOS)
        return -1;
    // Reads at most six characters after the sign: "#1205 failed" gives 1205. A '#' without digits
    // behind it gives 0, not -1.
    return std::strtol(prmMessage.SubString(hash + 1, kMessageNumberDigits), nullptr, 10);
}


void WriteSummaryHeader(std::ostream& prmSummaryLog)
{
    const ImportSettings& settings = ImportSettings::Get();
    const char* const nowP = FormatTime(LocalStandardTime(std::time(nullptr)), "%Y/%m/%d %H:%M:%S");
    prmSummaryLog << settings.itsDataFileName << '\t' << nowP << '\n';
    if (!settings.itsSummaryExclusions.empty())
        prmSummaryLog << "(Some errors may not be displayed, see 'summary.cfg')\n";
    prmSummaryLog << std::string(43, '-') << '\n';
}

// GetNestedStatements returns a reference, so the empty result needs an object that outlives the
// call.
const StatementList kNoStatements;

}

// Children are shared and may outlive this statement, so their plain back pointers are cleared.
// The comparison spares a child that has since been attached to another parent.
ImportStatement::~ImportStatement()
{
    for (auto& [field, children] : itsNested) {
        for (const StatementEnvelope& child : children) {
            if (child->itsParentP == this)
                child->itsParentP = nullptr;
        }
    }
}

void* ImportStatement::operator new(std::size_t prmSize)
{
    void* blockP = PooledAlloc(prmSize);
    // A class operator new that can throw must not return null, because the constructor would then
    // run on a null address.
    if (blockP == nullptr)
        throw std::bad_alloc();
    return blockP;
}

// Records the result in the definition, where IsExecutable reads it. The flag is cleared first so
// that a failure cannot leave an earlier success standing. Delete-all, begin and end statements
// skip the check of object and fields.
bool ImportStatement::Validate()
{
    itsDefinition.itsValid = false;
    if (itsKind == KIND_DELETE_ALL || itsKind == KIND_BEGIN || itsKind == KIND_END) {
        itsDefinition.itsValid = true;
        return true;
    }
    const MCString failure = ValidationFailure();
    if (failure.Len() > 0) {
        ImportSettings::Get().itsLogFile << failure << '\n';
        return false;
    }
    itsDefinition.itsValid = true;
    return true;
}

// Returns the first failure found, or an empty text when there is none. The object type is checked
// before the fields, since a field can only be judged within its object.
MCString ImportStatement::ValidationFailure() const
{
    if (!IsValidObjectName(itsDefinition.itsObjectTypeName))
        return "Invalid object " + itsDefinition.itsObjectTypeName;
    for (const MCString& field : itsDefinition.itsFields) {
        if (!itsDefinition.IsFieldOfObject(field))
            return "Invalid field in " + itsDefinition.itsName + ": " +
                   MCToUpperCopy(DefinitionRecord::FieldPartOf(field));
    }
    return {};
}

bool ImportStatement::IsExecutable() const
{
    // A delete-all statement may run even if Validate was not called; the others need its success.
    return itsKind == KIND_DELETE_ALL || itsDefinition.itsValid;
}

// Puts the child into two orders: by field, for GetNestedStatements, and in line order, for the
// error record. Quotes are stripped and case is ignored, so "Lines" and LINES share one list, kept
// under the spelling of the first child. A new field also becomes a field of the definition.
void ImportStatement::AttachNested(const StatementEnvelope& prmChild, const MCString& prmVectorField)
{
    const MCString field = StripQuotes(prmVectorField);
    prmChild->itsParentP = this;
    itsNestedInLineOrder.push_back(prmChild);
    for (auto& [key, children] : itsNested) {
        if (CompareNoCase(key, field)) {
            children.push_back(prmChild);
            return;
        }
    }
    AddDefinitionField(field);
    itsNested[field].push_back(prmChild);
}

const StatementList& ImportStatement::GetNestedStatements(const MCString& prmVectorField) const
{
    const auto found = itsNested.find(prmVectorField);
    return found != itsNested.end() ? found->second : kNoStatements;
}

// Returns the index of a field that is already there, compared without case, or -1 when it had to
// be added. Callers use the -1 to tell that the value is now the last one.
int ImportStatement::AddDefinitionField(const MCString& prmFieldName)
{
    std::vector<MCString>& fields = itsDefinition.itsFields;
    for (std::size_t index = 0; index < fields.size(); ++index) {
        if (CompareNoCase(fields[index], prmFieldName))
            return static_cast<int>(index);
    }
    // A line may give fewer values than fields. With 3 fields and 1 value the values are first
    // filled up to 3, so that the new field and its value both land at index 3.
    if (itsValues.size() < fields.size())
        itsValues.resize(fields.size());
    fields.push_back(prmFieldName);
    // The field's own name stands in as its value until a caller sets another.
    itsValues.push_back(prmFieldName);
    return -1;
}

void ImportStatement::AppendMemoText(const MCString& prmFieldName, const MCString& prmText)
{
    const int index = AddDefinitionField(StripQuotes(prmFieldName));
    if (index < 0) {
        // The field was just added, so the last value is its placeholder and the first text
        // replaces it without a line break.
        itsValues.back() = prmText;
        return;
    }
    const std::size_t position = static_cast<std::size_t>(index);
    if (itsValues.size() <= position)
        itsValues.resize(position + 1);
    // The stored value may still carry the quotes from the data line; they are removed so that the
    // added text does not end up behind the closing one.
    MCString value = StripQuotes(itsValues[position]);
    // With the option set, "a" followed by "b" gives "a", a line break and "b"; without it, "ab".
    // An empty value gets no break, so the memo does not start with one.
    if (ImportSettings::Get().itsForceCROnMemo && value.Len() > 0)
        value += '\n';
    value += prmText;
    itsValues[position] = value;
}

// The places are found in the text as it was written, then replaced from the
// last one on, so that the places before it stay where they were found.
void ImportStatement::ReplaceReadValue(const CarriedValue& prmCarried)
{
    const std::vector<ValuePlace> places = ValuePlacesOf(itsText, itsDefinition.itsFields);
    std::vector<TextSpan> found;
    for (const ValuePlace& place : places) {
        const MCString read = itsText.SubString(static_cast<std::uint32_t>(place.itsSpan.itsOffset),
                                                static_cast<std::uint32_t>(place.itsSpan.itsLength));
        // Reference and field must both match, so the same reference under another field of the
        // statement stays as written.
        if (CompareNoCase(read, prmCarried.itsReference) && CompareNoCase(place.itsField, prmCarried.itsField))
            found.push_back(place.itsSpan);
    }
    // Largest offset first: with places at 10 and 30, replacing the one at 30 with a longer text
    // does not move the one at 10.
    std::sort(found.begin(), found.end(),
              [](const TextSpan& prmLeft, const TextSpan& prmRight) { return prmLeft.itsOffset > prmRight.itsOffset; });
    std::string text = itsText.CStr();
    for (const TextSpan& span : found)
        text.replace(span.itsOffset, span.itsLength, prmCarried.itsValue.CStr());
    itsText = MCString(text.c_str());
}

// Climbs the parent pointers until a statement has none; a statement that is not nested is its own
// root.
ImportStatement& ImportStatement::Root()
{
    ImportStatement* rootP = this;
    while (rootP->itsParentP != nullptr)
        rootP = rootP->itsParentP;
    return *rootP;
}

const ImportStatement& ImportStatement::Root() const
{
    return const_cast<ImportStatement*>(this)->Root();
}

// The summary shows this statement alone, while the error file gets the record of the root with
// this statement marked in it, so that a nested failure is seen in its context.
void ImportStatement::ReportStatementError(std::ostream& prmErrorFile, std::ostream& prmSummaryLog,
                                           const MCString& prmMessage, bool prmWarning, bool prmSyntaxError)
{
    ReportToSummary(prmSummaryLog, prmMessage);
    Root().WriteErrorRecord(prmErrorFile, prmMessage, this, 0, prmWarning, prmSyntaxError);
}

void ImportStatement::ReportToSummary(std::ostream& prmSummaryLog, const MCString& prmMessage) const
{
    if (!IsWritable(prmSummaryLog))
        return;
    const long number = MessageNumberOf(prmMessage);
    // A message without a number cannot be excluded and is always written here; one with a number
    // is dropped if summary.cfg listed it.
    if (number < 0 || !ImportSettings::Get().itsSummaryExclusions.contains(static_cast<int>(number)))
        WriteSummaryRecord(prmSummaryLog, prmMessage);
}

// Writes this statement and then, one level deeper, its nested statements and unparsed lines. The
// message and the flags travel down the tree unchanged, but the message is printed only at the
// statement that equals prmReportedP. The header is left to depth 0, so it comes before anything
// of the record.
void ImportStatement::WriteErrorRecord(std::ostream& prmErrorFile, const MCString& prmMessage,
                                       const ImportStatement* prmReportedP, int prmDepth, bool prmWarning,
                                       bool prmSyntaxError) const
{
    if (prmDepth == 0)
        WriteErrorFileHeader(prmErrorFile);
    const bool isReported = this == prmReportedP;
    if (isReported) {
        WriteIndent(prmErrorFile, prmDepth, -1);
        prmErrorFile << ';' << PrefixOf(prmWarning, prmSyntaxError) << prmMessage << '\n';
    }
    // The statement's own syntax error is shown wherever it stands in the tree, even when the
    // report concerns another statement.
    if (itsSyntaxError.Len() > 0) {
        WriteIndent(prmErrorFile, prmDepth, -1);
        prmErrorFile << ';' << PrefixOf(false, true) << itsSyntaxError << '\n';
    }
    WriteRecordNotes(prmErrorFile, prmDepth);
    WriteIndent(prmErrorFile, prmDepth, -1);
    WriteLastComment(prmErrorFile, *this);
    // Warnings and syntax errors turn the statement line into a comment, so it is skipped if the
    // error file is used as input. For a plain error the line stays a data line that can be
    // imported again. The two flags cover the whole tree, a statement's own syntax error just that
    // statement.
    if (prmWarning || prmSyntaxError || itsSyntaxError.Len() > 0)
        prmErrorFile << ';';
    // A refused line is copied from its input file. CopyRefusedLine returns false before it writes
    // anything, so the kept text can take its place without leaving half a line.
    if (!itsRefusedLine || !CopyRefusedLine(*itsRefusedLine, prmErrorFile))
        prmErrorFile << itsText;
    prmErrorFile << '\n';
    for (const StatementEnvelope& child : itsNestedInLineOrder)
        child->WriteErrorRecord(prmErrorFile, prmMessage, prmReportedP, prmDepth + 1, prmWarning, prmSyntaxError);
    for (const StatementEnvelope& line : itsUnparsedLines)
        line->WriteErrorRecord(prmErrorFile, prmMessage, prmReportedP, prmDepth + 1, prmWarning, prmSyntaxError);
    // The empty line follows the nested statements too, so it closes the whole part that belongs
    // to the message.
    if (isReported)
        prmErrorFile << '\n';
}

void ImportStatement::WriteRecordNotes(std::ostream& prmErrorFile, int prmDepth) const
{
    for (const MCString& note : itsRecordNotes) {
        WriteIndent(prmErrorFile, prmDepth, -1);
        prmErrorFile << ';' << note << '\n';
    }
}

void ImportStatement::WriteSummaryRecord(std::ostream& prmSummaryLog, const MCString& prmMessage) const
{
    // The header is written with the first record, so a run without reported messages leaves the
    // summary log empty.
    if (IsEmpty(prmSummaryLog))
        WriteSummaryHeader(prmSummaryLog);
    prmSummaryLog << prmMessage << '\n' << itsText << "\n\n";
}

void WriteErrorFileHeader(std::ostream& prmErrorFile)
{
    // Callers may ask for the header before each record; it is written only while the file is
    // still empty. The [Data] line comes last, so that the records after it are data lines.
    if (!IsEmpty(prmErrorFile))
        return;
    CopySectionToStream(prmErrorFile, SECTION_CONFIG);
    CopySectionToStream(prmErrorFile, SECTION_FORMAT);
    prmErrorFile << "[Data]\n";
}

void WriteErrorComment(std::ostream& prmErrorFile, const MCString& prmText)
{
    WriteErrorFileHeader(prmErrorFile);
    std::istringstream lines(prmText.CStr());
    std::string line;
    // Each line of a longer text gets its own ';', as a second line without it would read as data.
    while (std::getline(lines, line))
        prmErrorFile << ';' << line << '\n';
}

void WriteIndent(std::ostream& prmStream, int prmDepth, int prmLineNumber)
{
    // As "%-4d: " prints it, without a formatted string for every line of the log.
    if (prmLineNumber >= 0) {
        // Sixteen bytes are enough for the ten digits of the largest 32-bit number. No NUL byte is
        // written, so the length comes from the returned end pointer.
        char number[16];
        const std::size_t length = static_cast<std::size_t>(
            std::to_chars(number, number + sizeof number, prmLineNumber).ptr - number);
        prmStream.write(number, static_cast<std::streamsize>(length));
        // Fills up to four columns: 7 becomes "7   : ", while 12345 is written whole as "12345: ".
        // A negative line number leaves this part out and writes just the tabs.
        for (std::size_t column = length; column < 4; ++column)
            prmStream << ' ';
        prmStream << ": ";
    }
    for (int level = 0; level < prmDepth; ++level)
        prmStream << '\t';
}
