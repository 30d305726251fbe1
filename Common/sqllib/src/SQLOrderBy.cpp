#include "SQLOrderBy.h"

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

// Walks a text and calls prmVisit(index) for every character that stands
// outside quoted literals and parentheses.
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

// The parts of a text between its top-level separators; with blanks as
// separators, runs of them count as one and no part is empty.
std::vector<std::string_view> SplitTopLevel(std::string_view prmText, bool prmAtBlanks)
{
    std::vector<std::string_view> theParts;
    std::size_t theStart = 0;
    auto theCut = [&](std::size_t prmEnd) {
        const std::string_view thePart = prmText.substr(theStart, prmEnd - theStart);
        if (!prmAtBlanks || !Trimmed(thePart).empty())
            theParts.push_back(Trimmed(thePart));
    };
    VisitTopLevel(prmText, [&](std::size_t prmIndex) {
        if (prmAtBlanks ? IsBlank(prmText[prmIndex]) : prmText[prmIndex] == ',') {
            theCut(prmIndex);
            theStart = prmIndex + 1;
        }
        return true;
    });
    theCut(prmText.size());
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
    std::string_view itsText;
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
            return {prmItem, Normalized(theColumn), theLast == "DESC" ? " DESC" : " ASC"};
        }
    }
    return {prmItem, Normalized(prmItem), " ASC"};
}

// Where the text's own ORDER BY starts: outside literals and parentheses.
std::optional<std::size_t> FindOrderBy(std::string_view prmText)
{
    const std::string theUpper = Upper(prmText);
    std::optional<std::size_t> theFound;
    VisitTopLevel(theUpper, [&](std::size_t prmIndex) {
        if (std::string_view(theUpper).substr(prmIndex, ORDER_BY.size()) == ORDER_BY)
            theFound = prmIndex;
        return !theFound;
    });
    return theFound;
}

void AppendReplacement(std::string& prmReplacement, std::string_view prmPart)
{
    if (!prmReplacement.empty())
        prmReplacement += ", ";
    prmReplacement += prmPart;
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

    std::string theReplacement;
    bool theAnyNamed = false;
    for (const std::string_view theItemText : SplitTopLevel(theText.substr(thePartStart), false)) {
        const SQLOrderItem theItem = ParseItem(theItemText);
        bool theNamed = false;
        for (std::size_t theIndex = 0; theIndex < theEntries.size(); ++theIndex) {
            if (theEntries[theIndex].Names(theItem.itsColumn)) {
                AppendReplacement(theReplacement, std::to_string(theIndex + 1) + theItem.itsDirectionP);
                theNamed = true;
            }
        }
        if (!theNamed)
            AppendReplacement(theReplacement, theItem.itsText);
        theAnyNamed = theAnyNamed || theNamed;
    }
    if (!theAnyNamed)
        return;
    prmSQL = MCString((std::string(theText.substr(0, thePartStart)) + theReplacement).c_str());
}
