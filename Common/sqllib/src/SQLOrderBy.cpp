#include "SQLOrderBy.h"

#include "SQLTextScan.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view BLANKS = " \t\r\n";
constexpr std::string_view ORDER_BY = "ORDER BY";

// A piece of a text that lies outside quoted literals and parentheses.
struct SQLTopLevelPiece {
    std::size_t itsStart;
    std::size_t itsLength;
};

bool IsBlank(char prmCh) { return BLANKS.find(prmCh) != std::string_view::npos; }

std::string_view Trimmed(std::string_view prmText)
{
    const std::size_t theFirst = prmText.find_first_not_of(BLANKS);
    if (theFirst == std::string_view::npos)
        return {};
    return prmText.substr(theFirst, prmText.find_last_not_of(BLANKS) - theFirst + 1);
}

std::string Upper(std::string_view prmText)
{
    std::string theUpper(prmText);
    std::transform(theUpper.begin(), theUpper.end(), theUpper.begin(),
                   [](unsigned char prmCh) { return static_cast<char>(std::toupper(prmCh)); });
    return theUpper;
}

// The position after the comment that starts at prmIndex, or prmIndex when
// none starts there. A line comment ends before its line end.
std::size_t EndOfComment(std::string_view prmText, std::size_t prmIndex)
{
    const std::string_view theRest = prmText.substr(prmIndex);
    if (theRest.starts_with("--")) {
        const std::size_t theLineEnd = theRest.find('\n');
        return theLineEnd == std::string_view::npos ? prmText.size() : prmIndex + theLineEnd;
    }
    if (theRest.starts_with("/*")) {
        const std::size_t theClose = theRest.find("*/", 2);
        return theClose == std::string_view::npos ? prmText.size() : prmIndex + theClose + 2;
    }
    return prmIndex;
}

// Walks a text and calls prmVisit(index) for every character that stands
// outside quoted literals, comments and parentheses.
template <typename Visitor>
void VisitTopLevel(std::string_view prmText, Visitor prmVisit)
{
    char theQuote = '\0';
    int theDepth = 0;
    for (std::size_t theIndex = 0; theIndex < prmText.size(); ++theIndex) {
        const char theCh = prmText[theIndex];
        if (theQuote != '\0') {
            if (theCh == theQuote)
                theQuote = '\0';
        } else if (const std::size_t theEnd = EndOfComment(prmText, theIndex); theEnd != theIndex) {
            theIndex = theEnd - 1;
        } else if (theCh == '\'' || theCh == '"') {
            theQuote = theCh;
        } else if (theCh == '(') {
            ++theDepth;
        } else if (theCh == ')') {
            theDepth = std::max(0, theDepth - 1);
        } else if (theDepth == 0 && !prmVisit(theIndex)) {
            return;
        }
    }
}

// The parts of a text between its top-level separators, each as written.
std::vector<std::string_view> PartsAsWritten(std::string_view prmText, bool prmAtBlanks)
{
    std::vector<std::string_view> theParts;
    std::size_t theStart = 0;
    VisitTopLevel(prmText, [&](std::size_t prmIndex) {
        if (prmAtBlanks ? IsBlank(prmText[prmIndex]) : prmText[prmIndex] == ',') {
            theParts.push_back(prmText.substr(theStart, prmIndex - theStart));
            theStart = prmIndex + 1;
        }
        return true;
    });
    theParts.push_back(prmText.substr(theStart));
    return theParts;
}

// The parts trimmed; with blanks as separators, runs of them count as one and
// no part is empty.
std::vector<std::string_view> SplitTopLevel(std::string_view prmText, bool prmAtBlanks)
{
    std::vector<std::string_view> theParts;
    for (const std::string_view thePart : PartsAsWritten(prmText, prmAtBlanks)) {
        if (!prmAtBlanks || !Trimmed(thePart).empty())
            theParts.push_back(Trimmed(thePart));
    }
    return theParts;
}

// Blanks outside quoted literals removed and the rest upper-cased, so that
// A.X+1 and a.x + 1 compare equal.
std::string Normalized(std::string_view prmText)
{
    std::string theResult;
    bool theInLiteral = false;
    for (const char theCh : prmText) {
        if (theCh == '\'')
            theInLiteral = !theInLiteral;
        if (theInLiteral || !IsBlank(theCh))
            theResult += theInLiteral ? theCh : static_cast<char>(std::toupper(static_cast<unsigned char>(theCh)));
    }
    return theResult;
}

bool IsIdentifier(std::string_view prmWord)
{
    if (prmWord.empty() || std::isdigit(static_cast<unsigned char>(prmWord.front())))
        return false;
    return std::all_of(prmWord.begin(), prmWord.end(), [](unsigned char prmCh) {
        return std::isalnum(prmCh) || prmCh == '_' || prmCh == '$' || prmCh == '#';
    });
}

// Words after which the next word belongs to the expression, not an alias.
bool IsExpressionWord(std::string_view prmWord)
{
    static constexpr std::array<std::string_view, 14> theWords = {
        "AND", "OR", "NOT", "CASE", "WHEN", "THEN", "ELSE", "IS", "LIKE", "IN", "BETWEEN", "COLLATE", "DISTINCT",
        "ESCAPE"};
    const std::string theUpper = Upper(prmWord);
    return std::find(theWords.begin(), theWords.end(), theUpper) != theWords.end();
}

bool EndsInOperator(std::string_view prmWord)
{
    return std::string_view("+-*/%|&^=<>~").find(prmWord.back()) != std::string_view::npos;
}

// The part of a text before one of its words.
std::string_view TextBefore(std::string_view prmText, std::string_view prmWord)
{
    return prmText.substr(0, static_cast<std::size_t>(prmWord.data() - prmText.data()));
}

// One entry of the select list: its expression and, when it has one, its alias.
struct SQLSelectEntry {
    std::string itsExpression;
    std::optional<std::string> itsAlias;

    bool Names(const std::string& prmColumn) const
    {
        return !prmColumn.empty() && (prmColumn == itsExpression || (itsAlias && prmColumn == *itsAlias));
    }
};

SQLSelectEntry ParseEntry(std::string_view prmEntry)
{
    const std::vector<std::string_view> theWords = SplitTopLevel(prmEntry, true);
    if (theWords.size() < 2 || !IsIdentifier(theWords.back()) || Upper(theWords.back()) == "END")
        return {Normalized(prmEntry), std::nullopt};
    const std::string_view theBefore = theWords[theWords.size() - 2];
    const bool theHasAs = Upper(theBefore) == "AS";
    if (!theHasAs && (IsExpressionWord(theBefore) || EndsInOperator(theBefore)))
        return {Normalized(prmEntry), std::nullopt};
    const std::string_view theExpression = TextBefore(prmEntry, theHasAs ? theBefore : theWords.back());
    return {Normalized(theExpression), Normalized(theWords.back())};
}

// One item of the ORDER BY: what it names and its direction.
struct SQLOrderItem {
    std::string itsColumn;
    const char* itsDirectionP;
};

SQLOrderItem ParseItem(std::string_view prmItem)
{
    const std::vector<std::string_view> theWords = SplitTopLevel(prmItem, true);
    if (theWords.size() >= 2) {
        const std::string theLast = Upper(theWords.back());
        if (theLast == "ASC" || theLast == "DESC") {
            const std::string_view theColumn = TextBefore(prmItem, theWords.back());
            return {Normalized(theColumn), theLast == "DESC" ? " DESC" : " ASC"};
        }
    }
    return {Normalized(prmItem), " ASC"};
}

// Whether the words ORDER BY stand whole at prmIndex of the upper-cased text,
// not as the end or the start of a name (WORKORDER BYW).
bool IsOrderByAt(std::string_view prmUpper, std::size_t prmIndex)
{
    if (prmUpper.substr(prmIndex, ORDER_BY.size()) != ORDER_BY)
        return false;
    const std::size_t theAfter = prmIndex + ORDER_BY.size();
    return (prmIndex == 0 || !SQLIsWordCharacter(prmUpper[prmIndex - 1]))
           && (theAfter == prmUpper.size() || !SQLIsWordCharacter(prmUpper[theAfter]));
}

// Where the text's own ORDER BY starts: outside literals, comments and parentheses.
std::optional<std::size_t> FindOrderBy(std::string_view prmText)
{
    const std::string theUpper = Upper(prmText);
    std::optional<std::size_t> theFound;
    VisitTopLevel(theUpper, [&](std::size_t prmIndex) {
        if (IsOrderByAt(theUpper, prmIndex))
            theFound = prmIndex;
        return !theFound;
    });
    return theFound;
}

// The positions of the entries that an item names, each with the item's
// direction; empty when it names none.
std::string PositionsOf(const SQLOrderItem& prmItem, const std::vector<SQLSelectEntry>& prmEntries)
{
    std::string thePositions;
    for (std::size_t theIndex = 0; theIndex < prmEntries.size(); ++theIndex) {
        if (prmEntries[theIndex].Names(prmItem.itsColumn))
            thePositions += (thePositions.empty() ? "" : ", ") + std::to_string(theIndex + 1) + prmItem.itsDirectionP;
    }
    return thePositions;
}

} // namespace

void SQLOrderByToPositions(MCString& prmSQL, const MCString& prmColumns)
{
    const std::string_view theText(prmSQL.CStr(), prmSQL.Len());
    const std::optional<std::size_t> theOrderBy = FindOrderBy(theText);
    const std::size_t thePartStart = theOrderBy ? *theOrderBy + ORDER_BY.size() + 1 : theText.size();
    if (thePartStart >= theText.size())
        return;

    std::vector<SQLSelectEntry> theEntries;
    const std::string_view theColumns(prmColumns.CStr(), prmColumns.Len());
    for (const std::string_view theEntry : SplitTopLevel(theColumns, false))
        theEntries.push_back(ParseEntry(theEntry));

    // An item that names no entry keeps its text as written, line ends and
    // comments included, so that it never swallows the item after it.
    std::string theReplacement;
    bool theAnyNamed = false;
    const std::vector<std::string_view> theItems = PartsAsWritten(theText.substr(thePartStart), false);
    for (std::size_t theIndex = 0; theIndex < theItems.size(); ++theIndex) {
        const std::string thePositions = PositionsOf(ParseItem(theItems[theIndex]), theEntries);
        if (theIndex > 0)
            theReplacement += thePositions.empty() ? "," : ", ";
        theReplacement += thePositions.empty() ? std::string(theItems[theIndex]) : thePositions;
        theAnyNamed = theAnyNamed || !thePositions.empty();
    }
    if (!theAnyNamed)
        return;
    prmSQL = MCString((std::string(theText.substr(0, thePartStart)) + theReplacement).c_str());
}
