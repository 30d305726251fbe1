// The text operations with which the tool cuts its input: trimming, quote
// stripping, comparison without regard to case, argument splitting and the
// membership tests on the TAB-separated lists that the library returns.
#ifndef TEXTOPERATIONS_H
#define TEXTOPERATIONS_H

#include "MCOREstring.h"

#include <cstddef>
#include <vector>

// Without blanks and tabs at both ends.
MCString Trim(const MCString& prmText);
// Without blanks, single and double quotes at both ends; unchanged when it holds nothing else.
MCString StripQuotes(const MCString& prmText);
// The text between two quote characters, each such quote inside it doubled: a
// literal of the library's conditions that holds exactly the text.
MCString QuotedLiteral(const MCString& prmText, char prmQuote = '\'');
// A directory option's value as a prefix of file names: quotes and blanks
// stripped, then '/' appended unless it is empty or ends in '\' or '/'.
MCString MakeDirectoryPrefix(const MCString& prmValue);
// Equal without regard to case, or (prmContains) the first contains the second.
bool CompareNoCase(const MCString& prmText, const MCString& prmOther, bool prmContains = false);
bool IsInList(const std::vector<MCString>& prmList, const MCString& prmText);
// The word stands in the text as a whole item between delimiters or the ends.
bool ContainsDelimitedWord(const MCString& prmText, const MCString& prmWord, char prmDelimiter);
// How many characters of the text belong to the set.
int CountOf(const char* prmSetP, const MCString& prmText);

struct SplitMode {
    bool itsQuoteAware = false;
    bool itsFunctionAware = false;
    bool itsQuotedSecond = false;
};
// Appends the pieces of the text cut at the separator; throws QuillonException
// ("String too complex, ...") for an unclosed GETID or GETFIELD call.
void SplitArguments(std::vector<MCString>& prmPieces, const MCString& prmText, char prmSeparator,
                    SplitMode prmMode = {});
// Where each piece that SplitArguments cuts stands in the text: its first byte and its length.
struct TextSpan {
    std::size_t itsOffset = 0;
    std::size_t itsLength = 0;
};
std::vector<TextSpan> SplitArgumentSpans(const MCString& prmText, char prmSeparator, SplitMode prmMode = {});

#endif
