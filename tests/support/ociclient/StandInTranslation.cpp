/*
 * Turns an Oracle statement into text for SQLite, or into a special kind that the caller carries
 * out by other means. The text is cut into tokens, Special picks out the statements with a form of
 * their own, and the rest passes through rewrites from token list to token list until Join makes
 * text again. Strings and quoted names are single tokens, so keywords, commas and parentheses
 * inside them are left alone. The order of the rewrites matters, because later ones look for words
 * that earlier ones have written.
 */
#include "StandInTranslation.h"

#include "StandInDate.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <vector>

namespace {

struct Token {
    // Only a Word can match a keyword: a quoted "FROM" is an Identifier and 'FROM' a String.
    // Placeholder is a colon with digits, OuterMark the whole "(+)", and Symbol is what remains,
    // operators included.
    enum class Kind { Word, String, Identifier, Number, Placeholder, OuterMark, Symbol };
    Kind itsKind;
    // The source text with its quotes or colon. After RewriteTokens a Word can hold a whole
    // expression, as the one for SYSDATE does.
    std::string itsText;
};

using Tokens = std::vector<Token>;

std::string Upper(std::string prmText)
{
    std::transform(prmText.begin(), prmText.end(), prmText.begin(),
                   [](unsigned char prmChar) { return static_cast<char>(std::toupper(prmChar)); });
    return prmText;
}

bool IsWordChar(char prmChar)
{
    // The cast keeps bytes above 127 from reaching isalnum as negative values, for which its
    // behaviour is undefined.
    return std::isalnum(static_cast<unsigned char>(prmChar)) || prmChar == '_' || prmChar == '$' || prmChar == '#';
}

bool IsDigit(char prmChar) { return std::isdigit(static_cast<unsigned char>(prmChar)) != 0; }

// The end of a quoted text starting at prmPos; a doubled quote stays inside.
std::size_t QuotedEnd(const std::string& prmText, std::size_t prmPos, char prmQuote)
{
    std::size_t thePos = prmPos + 1;
    while (thePos < prmText.size()) {
        if (prmText[thePos] == prmQuote) {
            // A doubled quote is stepped over as a pair, so 'O''Brien' ends at its last quote and
            // not in the middle.
            if (thePos + 1 < prmText.size() && prmText[thePos + 1] == prmQuote) {
                thePos += 2;
                continue;
            }
            return thePos + 1;
        }
        ++thePos;
    }
    // A text that is never closed runs to the end of the statement.
    return thePos;
}

// "(+)" with any blanks inside; its length, 0 when there is none at prmPos.
std::size_t OuterMarkLength(const std::string& prmText, std::size_t prmPos)
{
    // The caller has seen the "(" at prmPos, so the search starts behind it. The length counts
    // from that parenthesis: "( + )" gives 5.
    std::size_t thePos = prmPos + 1;
    auto theSkipBlanks = [&] {
        while (thePos < prmText.size() && std::isspace(static_cast<unsigned char>(prmText[thePos])))
            ++thePos;
    };
    theSkipBlanks();
    if (thePos >= prmText.size() || prmText[thePos] != '+')
        return 0;
    ++thePos;
    theSkipBlanks();
    return thePos < prmText.size() && prmText[thePos] == ')' ? thePos + 1 - prmPos : 0;
}

// Blanks and "--" comments yield no token, so later steps can look at neighbouring tokens without
// skipping anything. Each pass either moves thePos on directly or sets theEnd at least one
// character further, so the loop ends. The branches are tried in order, and a digit is tested
// before a word character since IsWordChar accepts digits too.
Tokens Tokenize(const std::string& prmText)
{
    Tokens theTokens;
    std::size_t thePos = 0;
    while (thePos < prmText.size()) {
        const char theChar = prmText[thePos];
        std::size_t theEnd = thePos + 1;
        Token::Kind theKind = Token::Kind::Symbol;
        if (std::isspace(static_cast<unsigned char>(theChar))) {
            ++thePos;
            continue;
        }
        if (theChar == '-' && theEnd < prmText.size() && prmText[theEnd] == '-') {
            // The line break itself is left for the next pass, which skips it as a blank. A
            // comment on the last line ends the text.
            thePos = prmText.find('\n', thePos);
            thePos = thePos == std::string::npos ? prmText.size() : thePos;
            continue;
        }
        if (theChar == '\'' || theChar == '"') {
            theEnd = QuotedEnd(prmText, thePos, theChar);
            theKind = theChar == '\'' ? Token::Kind::String : Token::Kind::Identifier;
        } else if (theChar == ':' && theEnd < prmText.size() && IsDigit(prmText[theEnd])) {
            // Only digits after the colon make a placeholder: ":12" is one token.
            while (theEnd < prmText.size() && IsDigit(prmText[theEnd]))
                ++theEnd;
            theKind = Token::Kind::Placeholder;
        } else if (IsDigit(theChar) || (theChar == '.' && theEnd < prmText.size() && IsDigit(prmText[theEnd]))) {
            while (theEnd < prmText.size() && (IsDigit(prmText[theEnd]) || prmText[theEnd] == '.'))
                ++theEnd;
            theKind = Token::Kind::Number;
        } else if (IsWordChar(theChar)) {
            while (theEnd < prmText.size() && IsWordChar(prmText[theEnd]))
                ++theEnd;
            theKind = Token::Kind::Word;
        } else if (theChar == '(' && OuterMarkLength(prmText, thePos) != 0) {
            theEnd = thePos + OuterMarkLength(prmText, thePos);
            theKind = Token::Kind::OuterMark;
        } else if (theEnd < prmText.size() && std::string("|!<>").find(theChar) != std::string::npos &&
                   std::string("|=>").find(prmText[theEnd]) != std::string::npos) {
            ++theEnd;
        }
        theTokens.push_back({theKind, prmText.substr(thePos, theEnd - thePos)});
        thePos = theEnd;
    }
    return theTokens;
}

// The tokens as text, blanks between them but around "." and inside parentheses
// and before commas.
std::string Join(const Tokens& prmTokens)
{
    std::string theText;
    // True at the start and after "." or "(", where no blank may follow. The tokens T . COL , X
    // come out as "T.COL, X".
    bool theGlued = true;
    for (const Token& theToken : prmTokens) {
        const bool theSymbol = theToken.itsKind == Token::Kind::Symbol;
        if (!theGlued && !(theSymbol && (theToken.itsText == "." || theToken.itsText == "," || theToken.itsText == ")")))
            theText += ' ';
        theText += theToken.itsText;
        theGlued = theSymbol && (theToken.itsText == "." || theToken.itsText == "(");
    }
    return theText;
}

// prmWordP must be in upper case, since only the token's text is converted.
bool IsWord(const Token& prmToken, const char* prmWordP)
{
    return prmToken.itsKind == Token::Kind::Word && Upper(prmToken.itsText) == prmWordP;
}

bool IsSymbol(const Token& prmToken, const char* prmSymbolP)
{
    return prmToken.itsKind == Token::Kind::Symbol && prmToken.itsText == prmSymbolP;
}

// The first word of the statement, and the ones after it, upper-cased.
std::string WordAt(const Tokens& prmTokens, std::size_t prmIndex)
{
    // Gives an empty string past the end and for a token that is not a word, so callers can
    // compare positions without checking the size first.
    return prmIndex < prmTokens.size() && prmTokens[prmIndex].itsKind == Token::Kind::Word
               ? Upper(prmTokens[prmIndex].itsText)
               : std::string();
}

std::string Unquoted(const Token& prmToken)
{
    if (prmToken.itsKind != Token::Kind::String)
        return prmToken.itsText;
    std::string theText;
    // Starts behind the opening quote and stops before the closing one. At a quote inside, the
    // second of the pair is skipped, so 'O''Brien' gives O'Brien.
    for (std::size_t thePos = 1; thePos + 1 < prmToken.itsText.size(); ++thePos) {
        theText += prmToken.itsText[thePos];
        if (prmToken.itsText[thePos] == '\'')
            ++thePos;
    }
    return theText;
}

// Index of the parenthesis that closes the one at prmOpen.
std::size_t ClosingParenthesis(const Tokens& prmTokens, std::size_t prmOpen)
{
    // prmOpen must point at the opening parenthesis, which brings the depth to 1. When nothing
    // closes it, the result is the number of tokens, which callers use as an end of range.
    int theDepth = 0;
    for (std::size_t theIndex = prmOpen; theIndex < prmTokens.size(); ++theIndex) {
        if (IsSymbol(prmTokens[theIndex], "("))
            ++theDepth;
        else if (IsSymbol(prmTokens[theIndex], ")") && --theDepth == 0)
            return theIndex;
    }
    return prmTokens.size();
}

// Token-by-token rewrites: time, date literals, placeholders, MINUS.
Tokens RewriteTokens(const Tokens& prmTokens, const std::string& prmDateFormat)
{
    Tokens theResult;
    std::size_t theDateCallEnd = 0; // inside TO_DATE(...) or TO_CHAR(...) up to this index
    for (std::size_t theIndex = 0; theIndex < prmTokens.size(); ++theIndex) {
        Token theToken = prmTokens[theIndex];
        // Strings inside such a call stay as written, because they are a format or a text meant
        // for the call's own format. A call nested in another does not move the end, as the outer
        // one already covers it.
        const bool theInDateCall = theIndex < theDateCallEnd;
        if ((IsWord(theToken, "TO_DATE") || IsWord(theToken, "TO_CHAR")) && !theInDateCall &&
            theIndex + 1 < prmTokens.size() && IsSymbol(prmTokens[theIndex + 1], "("))
            theDateCallEnd = ClosingParenthesis(prmTokens, theIndex + 1);
        if (IsWord(theToken, "SYSDATE"))
            theToken.itsText = "datetime('now','localtime')";
        else if (IsWord(theToken, "MINUS"))
            theToken.itsText = "EXCEPT";
        else if (theToken.itsKind == Token::Kind::Placeholder)
            theToken.itsText[0] = '?';
        else if (theToken.itsKind == Token::Kind::String && !theInDateCall) {
            // The whole string must match the session's format; any other string is left alone.
            // Under DD-MON-RR, '05-MAR-24' becomes '2024-03-05 00:00:00', the form in which dates
            // are stored.
            if (const auto theDate = StandInDate::Parse(Unquoted(theToken), prmDateFormat))
                theToken.itsText = "'" + theDate->Stored() + "'";
        }
        theResult.push_back(theToken);
    }
    return theResult;
}

// Splits at the top-level tokens for which prmIsSeparator holds.
template <class Predicate> std::vector<Tokens> Split(const Tokens& prmTokens, Predicate prmIsSeparator)
{
    // Starts with one part, so the result is never empty, though a part can be. The separators
    // themselves are dropped, and callers put their own back between the parts.
    std::vector<Tokens> theParts(1);
    int theDepth = 0;
    for (const Token& theToken : prmTokens) {
        if (IsSymbol(theToken, "("))
            ++theDepth;
        else if (IsSymbol(theToken, ")"))
            --theDepth;
        // The depth is brought up to date first, so commas and ANDs inside parentheses stay within
        // their part.
        if (theDepth == 0 && prmIsSeparator(theToken))
            theParts.emplace_back();
        else
            theParts.back().push_back(theToken);
    }
    return theParts;
}

// The name a FROM item is known by: its alias, else its table, upper-cased.
std::string ItemKey(const Tokens& prmItem) { return prmItem.empty() ? std::string() : Upper(prmItem.back().itsText); }

// The tables a condition names as qualifiers ("T.COL").
std::set<std::string> Qualifiers(const Tokens& prmCondition)
{
    std::set<std::string> theNames;
    // "A.ID = B.ID" gives A and B. Names are upper-cased like those of ItemKey, and the set drops
    // repeats.
    for (std::size_t theIndex = 0; theIndex + 1 < prmCondition.size(); ++theIndex) {
        if (prmCondition[theIndex].itsKind == Token::Kind::Word && IsSymbol(prmCondition[theIndex + 1], "."))
            theNames.insert(Upper(prmCondition[theIndex].itsText));
    }
    return theNames;
}

// The table whose column carries the "(+)": the qualifier two tokens before it.
std::string OuterTable(const Tokens& prmCondition)
{
    // "A.ID = B.ID(+)" has the mark at index 7, its dot at 5 and the table B at 4. Starting at 3
    // keeps the look back inside the list. The first qualified mark decides for the condition.
    for (std::size_t theIndex = 3; theIndex < prmCondition.size(); ++theIndex) {
        if (prmCondition[theIndex].itsKind == Token::Kind::OuterMark && IsSymbol(prmCondition[theIndex - 2], "."))
            return Upper(prmCondition[theIndex - 3].itsText);
    }
    return std::string();
}

Tokens WithoutOuterMarks(const Tokens& prmCondition)
{
    Tokens theResult;
    std::copy_if(prmCondition.begin(), prmCondition.end(), std::back_inserter(theResult),
                 [](const Token& prmToken) { return prmToken.itsKind != Token::Kind::OuterMark; });
    return theResult;
}

void Append(Tokens& prmTo, const Tokens& prmTokens) { prmTo.insert(prmTo.end(), prmTokens.begin(), prmTokens.end()); }

// Top-level index of the first word of prmWords at or after prmFrom.
std::size_t FindTopLevel(const Tokens& prmTokens, std::size_t prmFrom, std::initializer_list<const char*> prmWords)
{
    int theDepth = 0;
    // Counts from the first token even when prmFrom is later, so that the depth is right on
    // arrival there. When no word is found the result is the number of tokens, which callers test
    // or use as the end.
    for (std::size_t theIndex = 0; theIndex < prmTokens.size(); ++theIndex) {
        if (IsSymbol(prmTokens[theIndex], "("))
            ++theDepth;
        else if (IsSymbol(prmTokens[theIndex], ")"))
            --theDepth;
        else if (theDepth == 0 && theIndex >= prmFrom &&
                 std::any_of(prmWords.begin(), prmWords.end(),
                             [&](const char* prmWordP) { return IsWord(prmTokens[theIndex], prmWordP); }))
            return theIndex;
    }
    return prmTokens.size();
}

// One table that carries "(+)": its entry in the FROM list and the conditions that move into its
// ON clause. The conditions are gathered first, from WHERE; the item is filled in when the FROM
// list is read.
struct OuterJoin {
    Tokens itsItem;
    std::vector<Tokens> itsConditions;
};

// The FROM list with the outer-joined tables last, each as a LEFT JOIN after the
// tables its conditions name.
Tokens JoinedFromList(const std::vector<Tokens>& prmItems, std::map<std::string, OuterJoin>& prmJoins)
{
    Tokens theFrom;
    std::set<std::string> thePlaced;
    std::vector<OuterJoin*> thePending;
    for (const Tokens& theItem : prmItems) {
        const auto theJoin = prmJoins.find(ItemKey(theItem));
        if (theJoin != prmJoins.end()) {
            theJoin->second.itsItem = theItem;
            // Pointers into the map stay valid, since nothing is added to it or erased from it
            // here.
            thePending.push_back(&theJoin->second);
            continue;
        }
        if (!theFrom.empty())
            theFrom.push_back({Token::Kind::Symbol, ","});
        Append(theFrom, theItem);
        thePlaced.insert(ItemKey(theItem));
    }
    while (!thePending.empty()) {
        // A join is ready when each qualifier in its conditions is its own table or one already
        // placed.
        auto theReady = std::find_if(thePending.begin(), thePending.end(), [&](const OuterJoin* prmJoinP) {
            const std::string theKey = ItemKey(prmJoinP->itsItem);
            return std::all_of(prmJoinP->itsConditions.begin(), prmJoinP->itsConditions.end(), [&](const Tokens& prmOn) {
                const std::set<std::string> theNames = Qualifiers(prmOn);
                return std::all_of(theNames.begin(), theNames.end(),
                                   [&](const std::string& prmName) { return prmName == theKey || thePlaced.count(prmName); });
            });
        });
        // Happens when joins wait for each other or a condition names a table that is not in this
        // list, such as one of an enclosing query. Taking the first one anyway keeps the loop from
        // running for ever.
        if (theReady == thePending.end())
            theReady = thePending.begin();
        // Refers to the entry in the map and not to the pending list, so it outlives the search
        // iterator's element.
        const OuterJoin& theJoin = **theReady;
        Append(theFrom, Tokenize(theFrom.empty() ? "" : "LEFT JOIN"));
        Append(theFrom, theJoin.itsItem);
        for (std::size_t theIndex = 0; theIndex < theJoin.itsConditions.size(); ++theIndex) {
            theFrom.push_back({Token::Kind::Word, theIndex == 0 ? "ON" : "AND"});
            Append(theFrom, theJoin.itsConditions[theIndex]);
        }
        thePlaced.insert(ItemKey(theJoin.itsItem));
        thePending.erase(theReady);
    }
    return theFrom;
}

// Rewrites the "(+)" conditions of one SELECT (not of its sub-selects).
Tokens RewriteOuterJoinsHere(const Tokens& prmTokens)
{
    // A statement without FROM gives the end here, which makes the WHERE search come up empty as
    // well, so it is returned unchanged.
    const std::size_t theFrom = FindTopLevel(prmTokens, 0, {"FROM"});
    const std::size_t theWhere = FindTopLevel(prmTokens, theFrom, {"WHERE"});
    if (theWhere >= prmTokens.size())
        return prmTokens;
    // EXCEPT stands here and not MINUS, because RewriteTokens has already replaced it. FOR is in
    // the list so that a lock clause stays behind the conditions, where TakeLockClause finds it.
    const std::size_t theWhereEnd = FindTopLevel(
        prmTokens, theWhere, {"GROUP", "ORDER", "HAVING", "UNION", "EXCEPT", "INTERSECT", "FOR"});
    const Tokens theWhereTokens(prmTokens.begin() + static_cast<long>(theWhere) + 1,
                                prmTokens.begin() + static_cast<long>(theWhereEnd));
    std::map<std::string, OuterJoin> theJoins;
    Tokens theRemaining;
    // For A.ID = B.ID(+) AND A.X = 1 the first part becomes the ON clause of B and the second
    // stays in WHERE, giving FROM A LEFT JOIN B ON A.ID = B.ID WHERE A.X = 1.
    for (const Tokens& theCondition : Split(theWhereTokens, [](const Token& prmToken) { return IsWord(prmToken, "AND"); })) {
        const std::string theOuterTable = OuterTable(theCondition);
        if (!theOuterTable.empty()) {
            theJoins[theOuterTable].itsConditions.push_back(WithoutOuterMarks(theCondition));
            continue;
        }
        if (!theRemaining.empty())
            theRemaining.push_back({Token::Kind::Word, "AND"});
        Append(theRemaining, theCondition);
    }
    // Without a marked condition the original tokens are returned, so ordinary statements keep
    // their FROM list as written.
    if (theJoins.empty())
        return prmTokens;
    const Tokens theFromTokens(prmTokens.begin() + static_cast<long>(theFrom) + 1,
                               prmTokens.begin() + static_cast<long>(theWhere));
    Tokens theResult(prmTokens.begin(), prmTokens.begin() + static_cast<long>(theFrom) + 1);
    Append(theResult, JoinedFromList(Split(theFromTokens, [](const Token& prmToken) { return IsSymbol(prmToken, ","); }),
                                     theJoins));
    // When all conditions have moved into ON clauses, no WHERE is written, as an empty one would
    // be a syntax error.
    if (!theRemaining.empty()) {
        theResult.push_back({Token::Kind::Word, "WHERE"});
        Append(theResult, theRemaining);
    }
    theResult.insert(theResult.end(), prmTokens.begin() + static_cast<long>(theWhereEnd), prmTokens.end());
    return theResult;
}

// Sub-selects first, then the statement's own conditions.
Tokens RewriteOuterJoins(const Tokens& prmTokens)
{
    Tokens theResult;
    for (std::size_t theIndex = 0; theIndex < prmTokens.size(); ++theIndex) {
        theResult.push_back(prmTokens[theIndex]);
        if (IsSymbol(prmTokens[theIndex], "(") && theIndex + 1 < prmTokens.size() &&
            IsWord(prmTokens[theIndex + 1], "SELECT")) {
            // The recursion gets only the tokens between the parentheses, so the inner SELECT is
            // at top level in its own call. For the outer call it lies at a greater depth and is
            // passed over.
            const std::size_t theClose = ClosingParenthesis(prmTokens, theIndex);
            Append(theResult, RewriteOuterJoins(Tokens(prmTokens.begin() + static_cast<long>(theIndex) + 1,
                                                       prmTokens.begin() + static_cast<long>(theClose))));
            // The loop's increment then lands on the closing parenthesis, which is copied like any
            // other token.
            theIndex = theClose - 1;
        }
    }
    return RewriteOuterJoinsHere(theResult);
}

// Drops the top-level FOR UPDATE clause of a query and notes what it asked.
Tokens TakeLockClause(const Tokens& prmTokens, StandInTranslation& prmTranslation)
{
    const std::size_t theFor = FindTopLevel(prmTokens, 0, {"FOR"});
    // Also true when there is no FOR, as the index is then the number of tokens.
    if (theFor + 1 >= prmTokens.size() || !IsWord(prmTokens[theFor + 1], "UPDATE"))
        return prmTokens;
    prmTranslation.itsLocks = true;
    // NOWAIT counts only as the last word. Everything from FOR on is dropped, a column list after
    // OF included; the caller learns of the lock from the two flags alone.
    prmTranslation.itsNoWait = IsWord(prmTokens.back(), "NOWAIT");
    return Tokens(prmTokens.begin(), prmTokens.begin() + static_cast<long>(theFor));
}

// Oracle's physical storage clauses, which SQLite has no use for.
Tokens WithoutStorageClauses(const Tokens& prmTokens)
{
    Tokens theResult;
    for (std::size_t theIndex = 0; theIndex < prmTokens.size(); ++theIndex) {
        const std::string theNext = WordAt(prmTokens, theIndex + 1);
        // Skips the name that follows as well. USING INDEX TABLESPACE X disappears in two steps,
        // first the pair of words and then this one.
        if (IsWord(prmTokens[theIndex], "TABLESPACE"))
            ++theIndex;
        else if (IsWord(prmTokens[theIndex], "STORAGE") && theIndex + 1 < prmTokens.size() &&
                 IsSymbol(prmTokens[theIndex + 1], "("))
            theIndex = ClosingParenthesis(prmTokens, theIndex + 1);
        else if ((IsWord(prmTokens[theIndex], "USING") && theNext == "INDEX") ||
                 (IsWord(prmTokens[theIndex], "CASCADE") && theNext == "CONSTRAINTS") ||
                 (IsWord(prmTokens[theIndex], "DROP") && theNext == "STORAGE"))
            ++theIndex;
        else
            theResult.push_back(prmTokens[theIndex]);
    }
    return theResult;
}

// Works on the tokens as written, before any rewrite, so a setting's value arrives unchanged. A
// statement that fits no form here, or has too few tokens for one, keeps the initial kind, which
// Of takes as the sign to translate it in the ordinary way.
StandInTranslation Special(const Tokens& prmTokens)
{
    StandInTranslation theTranslation;
    const std::string theFirst = WordAt(prmTokens, 0);
    const std::string theSecond = WordAt(prmTokens, 1);
    if (theFirst == "ALTER" && theSecond == "SESSION" && prmTokens.size() >= 6) {
        theTranslation.itsKind = StandInTranslation::Kind::SessionSetting;
        // In ALTER SESSION SET NAME = 'VALUE' the name is token 3 and the value token 5, hence the
        // minimum of six tokens.
        theTranslation.itsName = WordAt(prmTokens, 3);
        theTranslation.itsValue = Unquoted(prmTokens[5]);
    } else if (theFirst == "SET" && theSecond == "TRANSACTION") {
        theTranslation.itsKind = StandInTranslation::Kind::Nothing;
    } else if (theFirst == "COMMIT" || theFirst == "ROLLBACK") {
        theTranslation.itsKind =
            theFirst == "COMMIT" ? StandInTranslation::Kind::Commit : StandInTranslation::Kind::Rollback;
    } else if (theFirst == "LOCK" && theSecond == "TABLE" && prmTokens.size() >= 3) {
        theTranslation.itsKind = StandInTranslation::Kind::Lock;
        theTranslation.itsName = prmTokens[2].itsText;
        theTranslation.itsLocks = true;
        theTranslation.itsNoWait = IsWord(prmTokens.back(), "NOWAIT");
    } else if (theFirst == "ALTER" && theSecond == "TABLE" && prmTokens.size() >= 6 &&
               (WordAt(prmTokens, 3) == "DISABLE" || WordAt(prmTokens, 3) == "ENABLE") &&
               WordAt(prmTokens, 4) == "CONSTRAINT") {
        theTranslation.itsKind = StandInTranslation::Kind::ConstraintStatus;
        // In ALTER TABLE T DISABLE CONSTRAINT C the table goes into itsValue and the constraint
        // into itsName, both in upper case.
        theTranslation.itsValue = Upper(prmTokens[2].itsText);
        theTranslation.itsName = Upper(prmTokens[5].itsText);
        theTranslation.itsEnable = WordAt(prmTokens, 3) == "ENABLE";
    } else if (theFirst == "TRUNCATE" && theSecond == "TABLE" && prmTokens.size() >= 3) {
        theTranslation.itsKind = StandInTranslation::Kind::Definition;
        // SQLite has no TRUNCATE. The kind stays Definition although the text is a DELETE, because
        // Oracle treats TRUNCATE as a definition, which commits.
        theTranslation.itsSQL = "DELETE FROM " + prmTokens[2].itsText;
    } else if (theFirst == "RENAME" && prmTokens.size() == 4) {
        // RENAME A TO B has exactly four tokens, with the old name at 1 and the new one at 3.
        theTranslation.itsKind = StandInTranslation::Kind::Definition;
        theTranslation.itsSQL = "ALTER TABLE " + prmTokens[1].itsText + " RENAME TO " + prmTokens[3].itsText;
    }
    return theTranslation;
}

StandInTranslation::Kind KindOf(const std::string& prmFirstWord)
{
    // The word is empty when the statement starts with something other than a word, such as the
    // parenthesis of "(SELECT ...", or has no tokens at all.
    if (prmFirstWord == "SELECT" || prmFirstWord == "WITH" || prmFirstWord.empty())
        return StandInTranslation::Kind::Query;
    if (prmFirstWord == "INSERT")
        return StandInTranslation::Kind::Insert;
    if (prmFirstWord == "UPDATE")
        return StandInTranslation::Kind::Update;
    if (prmFirstWord == "DELETE")
        return StandInTranslation::Kind::Delete;
    // Any other first word lands here, CREATE, DROP and ALTER as well as words that are not SQL;
    // the latter are left for SQLite to refuse.
    return StandInTranslation::Kind::Definition;
}

} // namespace

StandInTranslation StandInTranslation::Of(const std::string& prmOracleText, const std::string& prmDateFormat)
{
    const Tokens theTokens = Tokenize(prmOracleText);
    StandInTranslation theTranslation = Special(theTokens);
    // SET TRANSACTION has the kind Nothing as its real result, so it is told from an unrecognised
    // statement by its first word.
    if (theTranslation.itsKind != Kind::Nothing || WordAt(theTokens, 0) == "SET")
        return theTranslation;
    theTranslation.itsKind = KindOf(WordAt(theTokens, 0));
    // RewriteTokens has to run first: the outer-join step knows only EXCEPT as the end of a WHERE
    // clause. Date literals are converted with the format given now, so the result holds for that
    // format only.
    Tokens theRewritten = RewriteOuterJoins(RewriteTokens(theTokens, prmDateFormat));
    if (theTranslation.itsKind == Kind::Query)
        theRewritten = TakeLockClause(theRewritten, theTranslation);
    if (theTranslation.itsKind == Kind::Definition)
        theRewritten = WithoutStorageClauses(theRewritten);
    theTranslation.itsSQL = Join(theRewritten);
    return theTranslation;
}
