// The message library: turns six-digit message numbers into texts read from
// the message file of the current language. "MsgFile.ini" (found through
// MSGLIBINI, else in the current directory, else where it is installed beside
// the library) names each language's file in its [Language Files] section.
// One process-wide default library serves the system.
//
// Message file: a 4-byte header, then records of a big-endian 32-bit number, a
// big-endian 32-bit length (at most 2047) and the text without its NUL.
#ifndef MESSAGELIB_H
#define MESSAGELIB_H

#include "MCOREstring.h"

#include <cstdarg>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <optional>

class MCIniReader;

class MessageLib {
public:
    static constexpr const char* kMissingMessageText = "This message cannot be found, please update your message files";

    static constexpr int kOpenRead = 0;
    static constexpr int kOpenCreate = 1;
    static constexpr int kOpenAppend = 2;

    // The INI file named by MSGLIBINI, else "MsgFile.ini" in the current
    // directory, else the one installed with the library. A missing INI file
    // is a fatal configuration error.
    MessageLib();
    explicit MessageLib(const char* prmIniPathP);
    ~MessageLib();
    MessageLib(const MessageLib&) = delete;
    MessageLib& operator=(const MessageLib&) = delete;

    // Switches to the language's message file. An empty or unlisted language,
    // or a file that cannot be opened, is refused: the call returns false with
    // the reason in LastStartError, says nothing, and the current language
    // stays in use.
    bool SetLanguage(const char* prmLanguageP);
    MCString GetLanguage() const { return itsLanguage; }

    // kOpenRead indexes the file; kOpenCreate empties it and writes the
    // header; kOpenAppend writes at its end. No language file, or one that
    // cannot be opened, is a fatal configuration error (MCException where the
    // process goes on); another mode returns false.
    bool Open(int prmMode);
    bool IsOpen() const { return itsStream.is_open(); }
    bool Close();

    // The raw text, "" for a number that is not in the file.
    MCString GetMessageText(int prmNumber);
    // The text formatted with the arguments and cut to the formatting buffer;
    // kMissingMessageText when the number has no text. A text whose
    // conversions are not the arguments passed with its number (a stale or
    // damaged file) is never used as a format: it is returned as it stands,
    // and a note went to the error log when the file was read.
    MCString FormatMessageV(int prmNumber, va_list prmArgs);
    MCString FormatMessage(int prmNumber, ...);
    // The prefix message formatted with prmNumber, then message prmNumber
    // formatted with the arguments.
    MCString FormatMessageWithPrefix(int prmPrefixNumber, int prmNumber, va_list prmArgs);

    // Starts the default library, or switches its language when it runs
    // already. An empty INI path means the one that the constructor without a
    // path finds. False when the library cannot start or switch; a library
    // that could not start at all leaves no default behind.
    static bool StartDefault(const char* prmLanguageP, const char* prmIniPathP);
    static MessageLib* GetDefault();
    static bool IsDefaultStarted() { return GetDefault() != nullptr; }
    // The default library's text of the message; empty when none runs.
    static MCString DefaultText(int prmNumber);
    static void StopDefault();
    // The text of the last configuration error met, the reason why
    // StartDefault or SetLanguage failed.
    static const MCString& LastStartError();

private:
    struct Record {
        int itsNumber;
        MCString itsText;
    };

    // The text is kept when the file is read: a rule's message is asked for
    // at every post, and reading it again each time would cost a seek and a
    // read of the file.
    struct IndexEntry {
        MCString itsText;
        // Whether the text's conversions are the arguments passed with its number.
        bool itsFitsArguments;
    };

    void OpenIniFile(const MCString& prmNotFoundText);
    void BuildIndex();
    bool FitsArguments(const Record& prmRecord) const;
    std::optional<Record> ReadRecord();
    MCString ReadText(int prmNumber, std::int32_t prmLength);

    MCString itsFileName;
    MCString itsLanguage;
    // Number -> its first record's text; filled while open for reading.
    std::map<int, IndexEntry> itsIndex;
    std::fstream itsStream;
    std::unique_ptr<MCIniReader> itsIniReaderP;
    MCString itsIniPath;
};

#endif
