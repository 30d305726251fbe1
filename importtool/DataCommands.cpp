/*
 * Turns one split [Data] line into a statement. FindCommand picks the command; insert, update,
 * create and delete lines then fill a statement that the caller made, while ParseNestedCommand
 * makes one of its own for an M_ line and attaches it to the main statement or an earlier nested
 * one. A MEMO makes no statement but adds text to an existing one. NestedLines carries the state
 * from line to line, so the lines have to be parsed in file order. Refusals leave as exceptions;
 * the main parsers return nothing but true.
 */
#include "DataCommands.h"

#include "DefinitionParser.h"
#include "HeldRecords.h"
#include "ImportSettings.h"
#include "QuillonException.h"

#include <cstdint>
#include <iterator>

namespace {

// A keyword is matched anywhere in the keyword part, so a longer one has to stand before those it
// contains: M_DELETE_ALL also contains M_DELETE, DELETE_ALL and DELETE, and would be read as a
// plain DELETE if that came first.
struct CommandKeyword {
    const char* itsKeyword;
    DataCommand itsCommand;
};

// Searched in this order: the first keyword that the keyword part contains wins.
constexpr CommandKeyword kCommandKeywords[] = {
    {"MEMO", COMMAND_MEMO},
    {"M_INSERTEX", COMMAND_M_INSERTEX},
    {"M_INSERT", COMMAND_M_INSERT},
    {"M_UPDATE", COMMAND_M_UPDATE},
    {"M_DELETE_ALL", COMMAND_M_DELETE_ALL},
    {"M_DELETE", COMMAND_M_DELETE},
    {"UPDATE", COMMAND_UPDATE},
    {"DELETE_ALL", COMMAND_DELETE_ALL},
    {"DELETE", COMMAND_DELETE},
    {"CREATE", COMMAND_CREATE},
    {"INSERT", COMMAND_INSERT},
    {"BEGIN_TRANSACTION", COMMAND_BEGIN_TRANSACTION},
    {"BEGIN_BATCH", COMMAND_BEGIN_BATCH},
    {"END_TRANSACTION", COMMAND_END_TRANSACTION},
    {"END_BATCH", COMMAND_END_BATCH},
};

struct NestedCommandRule {
    const char* itsName;
    std::size_t itsMinArguments;
    std::size_t itsMaxArguments;
    bool itsFunctionAware;
    int itsKind;
};

constexpr std::size_t kAnyCount = SIZE_MAX;

// In the order of the M_ commands, from COMMAND_M_INSERTEX on.
constexpr NestedCommandRule kNestedCommandRules[] = {
    {"M_INSERTEX", 4, 6, true, KIND_INSERTEX},
    {"M_INSERT", 2, 2, false, KIND_INSERT},
    {"M_UPDATE", 4, 4, true, KIND_UPDATE},
    {"M_DELETE_ALL", 1, kAnyCount, false, KIND_DELETE_ALL},
    {"M_DELETE", 1, kAnyCount, true, KIND_DELETE},
};
// Catches a missing or extra rule, but not two rules in the wrong order: those would compile and
// give each command the other's limits and kind.
static_assert(std::size(kNestedCommandRules) == COMMAND_M_DELETE - COMMAND_M_INSERTEX + 1);

// The keys of M_DELETE that make it succeed: the vector field and one key.
constexpr std::size_t kMinDeleteElementArguments = 3;

// Far beyond the vectors of the object types, and shallow enough that writing,
// releasing and running a statement tree never exhausts the stack.
constexpr int kMaxNestingDepth = 32;

// prmCommand must be one of the M_ commands: COMMAND_MEMO lies one below COMMAND_M_INSERTEX and
// would index before the table, which is why ParseNestedCommand handles it first.
const NestedCommandRule& RuleOf(DataCommand prmCommand)
{
    return kNestedCommandRules[prmCommand - COMMAND_M_INSERTEX];
}

QuillonException ErrorIn(const char* prmCommandName)
{
    return QuillonException(MCString("Error in ") + prmCommandName + ".");
}

// Read as no values, values whose ':' is missing would leave the statement
// doing nothing while it answers OK.
void RefuseValuesWithoutColon(const DataLine& prmLine)
{
    if (prmLine.HasValuesWithoutColon())
        throw QuillonException("Syntax error: text after the closing parenthesis; the values follow a ':'.");
}

QuillonException InvalidNumberOfParameters(const char* prmCommandName)
{
    return QuillonException(MCString("Invalid number of parameters in ") + prmCommandName + ".");
}

// Key field and value from the arguments at prmFirst and after it; the
// second key from the two that follow when prmSecondKey.
void TakeKeys(ImportStatement& prmStatement, const std::vector<MCString>& prmArguments, std::size_t prmFirst,
              bool prmSecondKey)
{
    // The caller has checked the count: two arguments must exist from prmFirst on, and four when
    // prmSecondKey is set.
    prmStatement.itsKeyField1 = StripQuotes(prmArguments[prmFirst]);
    prmStatement.itsKeyValue1 = StripQuotes(prmArguments[prmFirst + 1]);
    if (prmSecondKey) {
        prmStatement.itsKeyField2 = StripQuotes(prmArguments[prmFirst + 2]);
        prmStatement.itsKeyValue2 = StripQuotes(prmArguments[prmFirst + 3]);
    }
}

// The keys and the definition of the UPDATE form, with the definition at prmDefinitionIndex.
void TakeKeysAndDefinition(ImportStatement& prmStatement, const DataLine& prmLine,
                           const std::vector<MCString>& prmArguments, std::size_t prmDefinitionIndex,
                           const DefinitionTable& prmDefinitions)
{
    // The keys follow the definition, and the second pair counts only when it is complete. For an
    // M_INSERTEX, with the definition at 1, six arguments give the pairs 2, 3 and 4, 5, since 6 >=
    // 1 + 5; five arguments give the first pair alone.
    TakeKeys(prmStatement, prmArguments, prmDefinitionIndex + 1, prmArguments.size() >= prmDefinitionIndex + 5);
    LookupDefinition(prmStatement.itsDefinition, prmLine.itsHead, prmDefinitions, static_cast<int>(prmDefinitionIndex));
}

// The value that a CREATE key field has in the statement's values; reports the statement when there is none.
bool FindCreateKeyValue(ImportStatement& prmStatement, const MCString& prmKeyField, MCString& prmKeyValue)
{
    const int index = prmStatement.itsDefinition.FieldIndex(prmKeyField);
    if (index >= 0 && static_cast<std::size_t>(index) < prmStatement.itsValues.size() &&
        prmStatement.itsValues[static_cast<std::size_t>(index)].Len() > 0) {
        prmKeyValue = StripQuotes(prmStatement.itsValues[static_cast<std::size_t>(index)]);
        return true;
    }
    // This record names the missing field; the exception that ParseCreate throws on false has only
    // the general text.
    HeldRecords::Get().AddParsed(prmStatement,
                                 MCString("Can't find the key value in parameters list for ") + prmKeyField, false);
    return false;
}

int NestingDepthOf(const ImportStatement& prmStatement)
{
    int depth = 0;
    for (const ImportStatement* parentP = prmStatement.itsParentP; parentP != nullptr; parentP = parentP->itsParentP)
        ++depth;
    return depth;
}

bool MakesElement(int prmKind)
{
    return prmKind == KIND_INSERT || prmKind == KIND_UPDATE || prmKind == KIND_INSERTEX;
}

void ParseMemo(ImportStatement& prmOwner, NestedLines& prmNested, const DataLine& prmLine)
{
    const StatementEnvelope& latest = prmNested.itsLatest;
    // itsLatest outlives the clearing of the nested list in DataRun::CloseNestedLines, which
    // changes the kind of a finished insert or update instead, so the kind has to be tested as
    // well as the pointer.
    const bool latestIsOpen = !latest.IsNull() && latest->itsKind >= KIND_INSERT && latest->itsKind <= KIND_END;
    ImportStatement& target = latestIsOpen ? *latest.GetPtr() : prmOwner;
    if (!prmLine.HasParentheses())
        throw ErrorIn("MEMO");
    const std::vector<MCString> arguments = prmLine.Arguments(SplitMode{.itsQuotedSecond = true});
    if (arguments.size() != 2)
        throw InvalidNumberOfParameters("MEMO");
    ImportStatement* receiverP = FindStatementWithField(arguments[0], target, prmNested.itsStatements);
    if (receiverP == nullptr)
        throw ErrorIn("MEMO");
    receiverP->AppendMemoText(arguments[0], StripQuotes(arguments[1]));
}

}

DataCommand FindCommand(const MCString& prmKeywordPart)
{
    for (const CommandKeyword& entry : kCommandKeywords) {
        if (prmKeywordPart.Find(entry.itsKeyword) != MCNPOS)
            return entry.itsCommand;
    }
    return COMMAND_UNSUPPORTED;
}

bool IsNestedCommand(DataCommand prmCommand)
{
    // Rests on the order of DataCommand: MEMO and the M_ commands come first, and M_DELETE is the
    // last of them.
    return prmCommand <= COMMAND_M_DELETE;
}

bool ParseInsert(ImportStatement& prmStatement, const DataLine& prmLine, const DefinitionTable& prmDefinitions)
{
    prmStatement.itsKind = KIND_INSERT;
    RefuseValuesWithoutColon(prmLine);
    LookupDefinition(prmStatement.itsDefinition, prmLine.itsHead, prmDefinitions, 0);
    AssignValues(prmLine.itsValues, prmStatement, ',');
    return true;
}

bool ParseUpdate(ImportStatement& prmStatement, const DataLine& prmLine, const DefinitionTable& prmDefinitions)
{
    const QuillonException syntaxError("Syntax error in UPDATE: ");
    prmStatement.itsKind = KIND_UPDATE;
    if (!prmLine.HasParentheses())
        throw syntaxError;
    const std::vector<MCString> arguments = prmLine.Arguments(SplitMode{.itsFunctionAware = true});
    if (arguments.size() < 3)
        throw syntaxError;
    RefuseValuesWithoutColon(prmLine);
    TakeKeysAndDefinition(prmStatement, prmLine, arguments, 0, prmDefinitions);
    AssignValues(prmLine.itsValues, prmStatement, ',');
    return true;
}

bool ParseCreate(ImportStatement& prmStatement, const DataLine& prmLine, const DefinitionTable& prmDefinitions)
{
    const QuillonException syntaxError("Syntax error in CREATE: ");
    if (!prmLine.HasParentheses())
        throw syntaxError;
    const std::vector<MCString> arguments = prmLine.Arguments();
    const MCString keyField1 = arguments.size() > 1 ? StripQuotes(arguments[1]) : MCString();
    const MCString keyField2 = arguments.size() == 3 ? StripQuotes(arguments[2]) : MCString();
    // ParseInsert fills the definition and the values that FindCreateKeyValue searches, so it runs
    // before the key lookups, and the kind that it sets is replaced after it.
    ParseInsert(prmStatement, prmLine, prmDefinitions);
    prmStatement.itsKind = KIND_CREATE;
    prmStatement.itsKeyField1 = keyField1;
    prmStatement.itsKeyField2 = keyField2;
    if (!FindCreateKeyValue(prmStatement, keyField1, prmStatement.itsKeyValue1))
        throw syntaxError;
    if (keyField2.Len() > 0 && !FindCreateKeyValue(prmStatement, keyField2, prmStatement.itsKeyValue2))
        throw syntaxError;
    return true;
}

bool ParseDelete(ImportStatement& prmStatement, const DataLine& prmLine)
{
    const char* const syntaxError = "Incorrect DELETE syntax: ";
    std::vector<MCString> arguments;
    if (prmLine.HasParentheses())
        arguments = prmLine.Arguments(SplitMode{.itsFunctionAware = true});
    if (arguments.empty()) {
        ImportSettings::Get().itsLogFile << syntaxError << prmLine.itsHead << '\n';
        throw QuillonException(syntaxError);
    }
    // The number of arguments, not the keyword, decides the kind: one deletes by type alone, two
    // keep KIND_DELETE_ALL but add a key, three or more make a KIND_DELETE.
    prmStatement.itsKind = KIND_DELETE_ALL;
    prmStatement.itsDefinition.itsObjectTypeName = DefinitionRecord::CutName(StripQuotes(arguments[0]));
    if (arguments.size() == 2) {
        // DELETE(ITEM, A%) ends up with the key value LIKE A%.
        prmStatement.itsKeyField1 = "CODE ";
        prmStatement.itsKeyValue1 = MCString("LIKE ") + StripQuotes(arguments[1]);
    } else if (arguments.size() >= 3) {
        prmStatement.itsKind = KIND_DELETE;
        // Exactly five arguments give a second key, at 3 and 4; with other counts from three on,
        // only the pair at 1 and 2 is read.
        TakeKeys(prmStatement, arguments, 1, arguments.size() == 5);
    }
    return true;
}

void ParseNestedCommand(DataCommand prmCommand, ImportStatement& prmOwner, NestedLines& prmNested,
                        const DataLine& prmLine, const DefinitionTable& prmDefinitions, int prmNumber)
{
    if (prmCommand == COMMAND_MEMO) {
        ParseMemo(prmOwner, prmNested, prmLine);
        return;
    }
    const NestedCommandRule& rule = RuleOf(prmCommand);
    if (!prmLine.HasParentheses())
        throw ErrorIn(rule.itsName);
    const std::vector<MCString> arguments = prmLine.Arguments(SplitMode{.itsFunctionAware = rule.itsFunctionAware});
    if (arguments.size() < rule.itsMinArguments || arguments.size() > rule.itsMaxArguments)
        throw InvalidNumberOfParameters(rule.itsName);
    // One or two arguments pass the table's minimum of 1 and are refused here, with the general
    // error text instead of the one for a wrong count.
    if (prmCommand == COMMAND_M_DELETE && arguments.size() < kMinDeleteElementArguments)
        throw ErrorIn(rule.itsName);
    ImportStatement* receiverP = FindStatementWithField(arguments[0], prmOwner, prmNested.itsStatements);
    if (receiverP == nullptr)
        throw ErrorIn(rule.itsName);
    // The new statement lies one level below its receiver: a receiver at depth 31 can still take
    // one, a receiver at depth 32 cannot.
    if (NestingDepthOf(*receiverP) >= kMaxNestingDepth)
        throw QuillonException(MCString("Error in ") + rule.itsName + ". Too many levels of nested statements.");

    const StatementEnvelope statement(new ImportStatement);
    statement->itsNumber = prmNumber;
    statement->itsKind = rule.itsKind;
    const bool makesElement = MakesElement(rule.itsKind);
    if (makesElement) {
        RefuseValuesWithoutColon(prmLine);
        statement->itsVariableName = prmLine.itsVariableName;
        statement->itsText = prmLine.NestedText();
        if (prmCommand == COMMAND_M_INSERT)
            LookupDefinition(statement->itsDefinition, prmLine.itsHead, prmDefinitions, 1);
        else
            TakeKeysAndDefinition(*statement.GetPtr(), prmLine, arguments, 1, prmDefinitions);
    } else {
        statement->itsText = prmLine.itsHead;
        if (prmCommand == COMMAND_M_DELETE)
            TakeKeys(*statement.GetPtr(), arguments, 1, arguments.size() >= kMinDeleteElementArguments + 2);
    }
    // The statement is attached before its values are read, so an exception from AssignValues
    // leaves it with its receiver but outside itsStatements. DataRun answers such a failure of an
    // insert or update line by refusing the whole main statement, so the incomplete element is not
    // imported.
    receiverP->AttachNested(statement, arguments[0]);
    if (makesElement)
        AssignValues(prmLine.itsValues, *statement.GetPtr(), ',');
    if (prmCommand != COMMAND_M_DELETE)
        statement->Validate();
    prmNested.itsStatements.push_back(statement);
    // Deletes do not become itsLatest, so a MEMO that follows an M_DELETE is still offered first
    // to the open element before it.
    if (makesElement)
        prmNested.itsLatest = statement;
}

ImportStatement* FindStatementWithField(const MCString& prmField, ImportStatement& prmCandidate,
                                        const StatementList& prmNested)
{
    // The candidate wins over the nested statements: when the main statement and an element both
    // have the field of an M_INSERT, the main statement receives it. Among the nested ones the
    // search runs backwards, so of several elements with one type the last read is taken.
    if (prmCandidate.itsDefinition.IsFieldOfObject(prmField))
        return &prmCandidate;
    for (auto nested = prmNested.rbegin(); nested != prmNested.rend(); ++nested) {
        if ((*nested)->itsDefinition.IsFieldOfObject(prmField))
            return nested->GetPtr();
    }
    return nullptr;
}
