// The message text source of one language: one message a line,
//   <number> <argument kinds> "<printf text>"
// where the kinds are the arguments passed with the number, in order ('s' a
// text, 'd' an int, 'u' an unsigned int, 'l' a long, 'f' a double), or '-' for
// none. The text is written as a C string literal (escapes \n \t \\ \").
// Blank lines and lines starting with '#' are ignored.
#ifndef MESSAGESOURCE_H
#define MESSAGESOURCE_H

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

struct MessageDefinition {
    std::int32_t itsNumber;
    // The declared argument kinds, "" for none.
    std::string itsKinds;
    std::string itsText;
    int itsLine;
};

class MessageSource {
public:
    static constexpr std::size_t kMaxTextLength = 2047;

    // Reads and checks the whole source; every problem found is kept, each
    // naming the line and, where known, the message number.
    MessageSource(std::istream& prmStream, const std::string& prmName);

    const std::vector<MessageDefinition>& Messages() const { return itsMessages; }
    const std::vector<std::string>& Errors() const { return itsErrors; }

private:
    void ReadLine(const std::string& prmLine);
    void Check(std::int32_t prmNumber, const std::string& prmAbout, const std::string& prmKinds,
               const std::string& prmText);
    void AddError(const std::string& prmProblem);

    std::string itsName;
    int itsLineNumber = 0;
    std::vector<MessageDefinition> itsMessages;
    std::vector<std::string> itsErrors;
};

#endif
