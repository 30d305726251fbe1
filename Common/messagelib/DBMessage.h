// A message number and its formatted text: the value that business errors and
// warnings carry.
#ifndef DBMESSAGE_H
#define DBMESSAGE_H

#include <cstdarg>
#include <memory>

class DBMessage {
public:
    DBMessage() = default;
    DBMessage(const DBMessage& prmOther);
    DBMessage& operator=(const DBMessage& prmOther);
    virtual ~DBMessage() = default;

    // The text; null when none was set.
    virtual const char* GetText() const { return itsTextP.get(); }
    // -1 when the text was not taken from the message library.
    int GetNumber() const { return itsNumber; }

    // A plain text (a null text is taken as ""); the number becomes -1.
    void SetText(const char* prmTextP);
    // The message's text from the default message library, formatted with the
    // arguments, without one final period. Stores and returns it.
    const char* Format(int prmNumber, ...);
    const char* FormatV(int prmNumber, va_list prmArgs);

private:
    std::unique_ptr<char[]> itsTextP;
    int itsNumber = -1;
};

#endif
