#include "DBConditionParser.h"

#include "BRAPIObj.h"
#include "BRClientContext.h"
#include "BRField.h"
#include "MCOREdatetime.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// The longest token the parser takes; a longer one is refused, not cut.
constexpr std::size_t MAX_TOKEN_LENGTH = 49;
constexpr std::size_t TOKEN_COUNT = 3;
const char* const DATE_PATTERN = "%Y/%m/%d %H:%M:%S";

// Follows the quoted stretches of a text: a single or double quote opens one,
// the same character closes it; a doubled quote inside a stretch closes and
// reopens it.
class QuoteState {
public:
    // The quote of the stretch that the character belongs to (its own quotes
    // included), 0 outside.
    char Step(char prmChar)
    {
        if (itsOpen == '\0') {
            if (prmChar == '\'' || prmChar == '"')
                itsOpen = prmChar;
            return itsOpen;
        }
        const char theStretch = itsOpen;
        if (prmChar == itsOpen)
            itsOpen = '\0';
        return theStretch;
    }
    bool IsOpen() const { return itsOpen != '\0'; }

private:
    char itsOpen = '\0';
};

// Single-quoted stretches keep their case; a stretch left open makes the
// text unreadable.
bool UpperCaseOutsideSingleQuotes(const MCString& prmText, std::string& prmResult)
{
    QuoteState theQuotes;
    prmResult.clear();
    for (const char* theCharP = prmText.CStr(); *theCharP != '\0'; ++theCharP) {
        const char theChar = *theCharP;
        const bool theKeepsCase = theQuotes.Step(theChar) == '\'';
        prmResult += !theKeepsCase && theChar >= 'a' && theChar <= 'z' ? static_cast<char>(theChar - 'a' + 'A')
                                                                       : theChar;
    }
    return !theQuotes.IsOpen();
}

bool IsOperatorChar(char prmChar) { return prmChar == '<' || prmChar == '=' || prmChar == '>'; }

bool ReadOperator(const std::string& prmToken, DBCondition::Operator& prmOperator)
{
    static const struct {
        const char* itsTextP;
        DBCondition::Operator itsOperator;
    } theOperators[] = {
        {"=", DBCondition::EQUAL},         {"<>", DBCondition::NOT_EQUAL},
        {"<", DBCondition::LESS},          {"<=", DBCondition::LESS_OR_EQUAL},
        {">", DBCondition::GREATER},       {">=", DBCondition::GREATER_OR_EQUAL},
        {"LIKE", DBCondition::LIKE},
    };
    for (const auto& theEntry : theOperators) {
        if (prmToken == theEntry.itsTextP) {
            prmOperator = theEntry.itsOperator;
            return true;
        }
    }
    return false;
}

bool IsTextType(int prmType)
{
    return prmType == BRField::BR_STRING || prmType == BRField::BR_VECTOR || prmType == BRField::BR_MEMO;
}

bool IsDateType(int prmType) { return prmType == BRField::BR_DATE || prmType == BRField::BR_DATETIME; }

bool IsDoubleType(int prmType) { return prmType == BRField::BR_DOUBLE || prmType == BRField::BR_QTY; }

// A sign may lead; the digits must be the whole token and fit.
const char* SkipPlus(const std::string& prmToken)
{
    return prmToken.c_str() + (prmToken.size() > 1 && prmToken[0] == '+' ? 1 : 0);
}

bool ReadWholeInt(const std::string& prmToken, std::int32_t& prmValue)
{
    const char* theEndP = prmToken.c_str() + prmToken.size();
    const auto theResult = std::from_chars(SkipPlus(prmToken), theEndP, prmValue);
    return theResult.ec == std::errc() && theResult.ptr == theEndP;
}

bool ReadWholeDouble(const std::string& prmToken, double& prmValue)
{
    const char* theEndP = prmToken.c_str() + prmToken.size();
    const auto theResult = std::from_chars(SkipPlus(prmToken), theEndP, prmValue, std::chars_format::general);
    return theResult.ec == std::errc() && theResult.ptr == theEndP && std::isfinite(prmValue);
}

// The token without the quotes and blanks around it; unchanged when it is
// made of nothing else.
std::string TrimQuotesAndBlanks(const std::string& prmToken)
{
    const char* const theSetP = "\"' ";
    const std::size_t theFirst = prmToken.find_first_not_of(theSetP);
    if (theFirst == std::string::npos)
        return prmToken;
    return prmToken.substr(theFirst, prmToken.find_last_not_of(theSetP) - theFirst + 1);
}

// A text value: a single-quoted literal is read as SQL reads it (its own
// quotes dropped, a doubled quote inside it one quote); any other token loses
// the quotes and blanks around it.
std::string TextValue(const std::string& prmToken)
{
    const bool theSingleQuoted = prmToken.size() > 2 && prmToken.front() == '\'' && prmToken.back() == '\'';
    if (!theSingleQuoted)
        return TrimQuotesAndBlanks(prmToken);
    std::string theText;
    const std::size_t theEnd = prmToken.size() - 1;
    for (std::size_t thePosition = 1; thePosition < theEnd; ++thePosition) {
        theText += prmToken[thePosition];
        if (prmToken[thePosition] == '\'' && thePosition + 1 < theEnd && prmToken[thePosition + 1] == '\'')
            ++thePosition;
    }
    return theText;
}

// A date may stand in double quotes.
std::string DateText(const std::string& prmToken)
{
    std::string theText = prmToken;
    if (!theText.empty() && theText.front() == '"') {
        theText.front() = ' ';
        if (theText.size() > 1 && theText.back() == '"')
            theText.pop_back();
    }
    return theText;
}

} // namespace

bool DBConditionParser::Parse(DBCondition& prmCondition, const MCString& prmText)
{
    std::string theText;
    std::vector<Segment> theSegments;
    if (!UpperCaseOutsideSingleQuotes(prmText, theText))
        return false;
    Split(theText, theSegments);
    if (!ParseComparison(prmCondition, theSegments.front().itsText))
        return false;
    // The comparisons up to the first OR are the condition's AND children;
    // each later group joined by AND becomes one OR child.
    DBCondition theGroup;
    bool theInOrGroup = false;
    for (std::size_t theIndex = 1; theIndex < theSegments.size(); ++theIndex) {
        DBCondition theComparison;
        if (!ParseComparison(theComparison, theSegments[theIndex].itsText))
            return false;
        if (theSegments[theIndex].itsOrBefore) {
            if (theInOrGroup)
                prmCondition.Or(theGroup);
            theGroup = theComparison;
            theInOrGroup = true;
        } else if (theInOrGroup) {
            theGroup.And(theComparison);
        } else {
            prmCondition.And(theComparison);
        }
    }
    if (theInOrGroup)
        prmCondition.Or(theGroup);
    return true;
}

// Cuts the text at each " AND " and " OR " outside quotes.
void DBConditionParser::Split(const std::string& prmText, std::vector<Segment>& prmSegments)
{
    static const std::string theAnd = " AND ";
    static const std::string theOr = " OR ";
    QuoteState theQuotes;
    std::size_t theStart = 0;
    bool theOrBefore = false;
    for (std::size_t thePosition = 0; thePosition < prmText.size();) {
        if (theQuotes.Step(prmText[thePosition]) == '\0') {
            const bool theIsAnd = prmText.compare(thePosition, theAnd.size(), theAnd) == 0;
            const bool theIsOr = prmText.compare(thePosition, theOr.size(), theOr) == 0;
            if (theIsAnd || theIsOr) {
                // Blanks before a connector are no text after the value.
                std::string theSegment = prmText.substr(theStart, thePosition - theStart);
                theSegment.erase(theSegment.find_last_not_of(' ') + 1);
                prmSegments.push_back({theOrBefore, theSegment});
                theOrBefore = theIsOr;
                thePosition += theIsOr ? theOr.size() : theAnd.size();
                theStart = thePosition;
                continue;
            }
        }
        ++thePosition;
    }
    prmSegments.push_back({theOrBefore, prmText.substr(theStart)});
}

// Field, operator and value. A blank outside quotes ends a token (several
// count as one); an operator written right after the field ends the field, and
// the first character after such an operator that is no operator character
// starts the value. After the value at most one blank may follow.
bool DBConditionParser::Tokenize(const std::string& prmText, std::vector<std::string>& prmTokens)
{
    QuoteState theQuotes;
    prmTokens.assign(1, std::string());
    bool theOperatorFollowsField = false;
    std::size_t thePosition = 0;
    for (; thePosition < prmText.size(); ++thePosition) {
        const char theChar = prmText[thePosition];
        const bool theQuoted = theQuotes.Step(theChar) != '\0';
        std::string& theToken = prmTokens.back();
        if (!theQuoted && theChar == ' ') {
            if (theToken.empty())
                continue;
            if (prmTokens.size() == TOKEN_COUNT)
                break;
            prmTokens.emplace_back();
            theOperatorFollowsField = false;
        } else if (!theQuoted && prmTokens.size() == 1 && !theToken.empty() && IsOperatorChar(theChar)) {
            prmTokens.emplace_back(1, theChar);
            theOperatorFollowsField = true;
        } else if (!theQuoted && theOperatorFollowsField && prmTokens.size() == 2 && !IsOperatorChar(theChar)) {
            prmTokens.emplace_back(1, theChar);
            theOperatorFollowsField = false;
        } else {
            theToken += theChar;
        }
    }
    const std::size_t theRestLength = prmText.size() - thePosition;
    if (prmTokens.size() != TOKEN_COUNT || theRestLength > 1)
        return false;
    for (const std::string& theToken : prmTokens)
        if (theToken.empty() || theToken.size() > MAX_TOKEN_LENGTH)
            return false;
    return true;
}

bool DBConditionParser::ParseComparison(DBCondition& prmCondition, const std::string& prmText)
{
    std::vector<std::string> theTokens;
    if (!Tokenize(prmText, theTokens))
        return false;
    prmCondition.itsFieldName = StripTablePrefix(theTokens[0].c_str());
    const int theType = itsObject.GetBRFieldType(prmCondition.itsFieldName.CStr());
    DBCondition::Operator theOperator = DBCondition::NO_OPERATOR;
    if (!BRField::IsValidType(theType) || !ReadOperator(theTokens[1], theOperator))
        return false;
    // LIKE compares texts only: on other fields memory and database would
    // not agree on what it means.
    if (theOperator == DBCondition::LIKE && !IsTextType(theType))
        return false;
    return ReadValue(prmCondition, theOperator, theType, theTokens[2]);
}

// The operator and the value are set together, once the value has been read.
bool DBConditionParser::ReadValue(DBCondition& prmCondition, DBCondition::Operator prmOperator, int prmFieldType,
                                  const std::string& prmToken)
{
    if (IsTextType(prmFieldType)) {
        const std::string theText = TextValue(prmToken);
        if (BRClientContext::IsZQVClient() && theText.find('\'') != std::string::npos)
            return false;
        prmCondition.itsOperator = prmOperator;
        prmCondition.itsValueKind = DBCondition::TEXT_VALUE;
        prmCondition.itsValueText = theText.c_str();
        return true;
    }
    if (IsDateType(prmFieldType)) {
        const MCDateTime theDate(DateText(prmToken).c_str(), DATE_PATTERN, false);
        prmCondition.SetLong(prmOperator, DBCondition::DATE_VALUE, theDate.Value());
        return true;
    }
    if (IsDoubleType(prmFieldType)) {
        double theValue = 0.0;
        if (!ReadWholeDouble(prmToken, theValue))
            return false;
        prmCondition.SetDouble(prmOperator, theValue);
        return true;
    }
    std::int32_t theValue = 0;
    if (!ReadWholeInt(prmToken, theValue))
        return false;
    if (prmFieldType != BRField::BR_ID)
        prmCondition.SetLong(prmOperator, DBCondition::LONG_VALUE, theValue);
    else if (prmOperator == DBCondition::EQUAL)
        prmCondition.EqualID(theValue);
    else if (prmOperator == DBCondition::NOT_EQUAL)
        prmCondition.NotEqualID(theValue);
    else
        prmCondition.SetLong(prmOperator, DBCondition::ID_VALUE, theValue);
    return true;
}
