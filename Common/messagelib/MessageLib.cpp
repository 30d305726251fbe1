/*
 * Serves numbered message texts from one language's file and formats them with the caller's
 * arguments. SetLanguage gets the file name from the INI file, tests that the file opens, closes
 * the old one and calls Open, which reads the records into a map; look-ups then use that map
 * alone. While the map is built, each text's conversions are compared with the argument kinds of
 * its number, and only matching texts serve as formats later. One instance, theDefaultP, is shared
 * by the process, and SetLanguage on another instance starts or switches it too. Refused languages
 * and fatal errors leave their reason in theLastError.
 */
#include "MessageLib.h"

#include "MCIniReader.h"
#include "MCOREdebug.h"
#include "MCOREfatal.h"
#include "MCOREexception.h"
#include "MCOREformat.h"
#include "MessageArgumentKinds.h"
#include "PlatformLibrary.h"
#include "PlatformMessageBox.h"
#include "PrintfKinds.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

namespace {

constexpr const char* kLanguageSection = "Language Files";
constexpr const char* kFatalCaption = "Message Library Fatal Error";
constexpr const char* kFatalSuffix = ": stopping program execution";
constexpr const char* kRecordCaption = "MessageLib Fatal Error";
constexpr std::int32_t kHeaderWord = -1;
constexpr std::streamoff kHeaderSize = 4;
constexpr std::int32_t kTextBufferSize = 2048;
constexpr std::size_t kFormatBufferSize = 2996;
constexpr std::size_t kMaxDirectoryLength = 255;

std::unique_ptr<MessageLib> theDefaultP;
MCString theLastError;

// Reports a configuration error; ends the process or throws MCException.
[[noreturn]] void Fatal(const MCString& prmText)
{
    // Stored first, because MCFatalError does not return here; LastStartError gives the reason
    // without the suffix.
    theLastError = prmText;
    MCFatalError(kFatalCaption, (prmText + kFatalSuffix).CStr());
}

// A language that cannot be used is a failed switch, not an end of the
// program: the reason is kept for the caller, and the current language stays.
bool RefuseLanguage(const MCString& prmText)
{
    theLastError = prmText;
    return false;
}

// Paths written for Windows keep working: '\' is taken as a separator.
std::string LocalPath(const MCString& prmPath)
{
    std::string path(prmPath.CStr());
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

MCString CurrentDirectory()
{
    // With the error code a failure yields an empty path instead of an exception; the directory
    // serves only in error texts.
    std::error_code error;
    std::string directory = std::filesystem::current_path(error).string();
    if (directory.size() > kMaxDirectoryLength)
        directory.resize(kMaxDirectoryLength);
    return directory.c_str();
}

bool CanOpenForReading(const MCString& prmFileName)
{
    // The temporary stream closes again at once, so the test leaves the library's own stream
    // alone.
    return std::ifstream(LocalPath(prmFileName), std::ios::in | std::ios::binary).is_open();
}

std::ios::openmode OpenModeFlags(int prmMode)
{
    switch (prmMode) {
    case MessageLib::kOpenCreate:
        return std::ios::out | std::ios::trunc | std::ios::binary;
    case MessageLib::kOpenAppend:
        return std::ios::out | std::ios::app | std::ios::binary;
    // Open has already refused unknown modes, so this case is kOpenRead.
    default:
        return std::ios::in | std::ios::binary;
    }
}

// Builds the number byte by byte, so the host's byte order does not matter: 00 00 01 02 gives 258.
// A short read returns false and leaves prmValue as it was.
bool ReadBigEndian(std::istream& prmStream, std::int32_t& prmValue)
{
    std::array<unsigned char, 4> bytes{};
    prmStream.read(reinterpret_cast<char*>(bytes.data()), bytes.size());
    if (prmStream.gcount() != static_cast<std::streamsize>(bytes.size()))
        return false;
    std::uint32_t value = 0;
    for (const unsigned char byte : bytes)
        value = (value << 8) | byte;
    prmValue = static_cast<std::int32_t>(value);
    return true;
}

void WriteBigEndian(std::ostream& prmStream, std::int32_t prmValue)
{
    const auto value = static_cast<std::uint32_t>(prmValue);
    const std::array<char, 4> bytes{static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                                    static_cast<char>(value >> 8), static_cast<char>(value)};
    prmStream.write(bytes.data(), bytes.size());
}

// The argument list comes by pointer so that each va_arg moves the caller's list on; passed by
// value, its position would be undefined for the next conversion.
void AppendArgument(MCBoundedText& prmOut, const PrintfConversion& prmConversion, va_list* prmArgsP)
{
    const MCConversion& conversion = prmConversion.itsConversion;
    switch (prmConversion.itsKind) {
    case 's': {
        const char* const textP = va_arg(*prmArgsP, const char*);
        return prmOut.AppendText(conversion, textP != nullptr ? textP : "(null)");
    }
    case 'd':
        return prmOut.AppendValue(conversion, va_arg(*prmArgsP, int));
    case 'u':
        return prmOut.AppendValue(conversion, va_arg(*prmArgsP, unsigned));
    case 'l':
        return prmOut.AppendValue(conversion, va_arg(*prmArgsP, long));
    case 'f':
        return prmOut.AppendValue(conversion, va_arg(*prmArgsP, double));
    default:
        return prmOut.Append("%");
    }
}

// Only texts whose conversions are the arguments passed with their number come
// here, so each conversion takes an argument of its own kind. The text is made
// a character longer than the buffer, so that the cut falls between
// characters, and no longer: a huge width costs only what is kept.
MCString FormatBounded(std::string_view prmFormat, va_list prmArgs)
{
    va_list args;
    // Where va_list is an array type, the parameter is really a pointer and its address is no
    // va_list*. The local copy gives AppendArgument a proper one and needs its own va_end.
    va_copy(args, prmArgs);
    MCBoundedText formatted(kFormatBufferSize + MB_LEN_MAX);
    std::size_t literalStart = 0;
    // Literal text and arguments alternate. In "Item %s low" the conversion has offset 5 and
    // length 2: "Item " is appended, then the argument, literalStart becomes 7, and " low" follows
    // after the loop.
    for (const PrintfConversion& conversion : ScanPrintfKinds(prmFormat).itsConversions) {
        formatted.Append(prmFormat.substr(literalStart, conversion.itsOffset - literalStart));
        AppendArgument(formatted, conversion, &args);
        literalStart = conversion.itsOffset + conversion.itsLength;
    }
    formatted.Append(prmFormat.substr(literalStart));
    va_end(args);
    std::array<char, kFormatBufferSize> buffer{};
    MCStrNCopy(buffer.data(), formatted.Text().c_str(), buffer.size() - 1);
    return buffer.data();
}

// "MsgFile.ini" in the current directory; where there is none, the one
// installed with the library, at a path fixed at build time from the
// library's own folder, so that any install prefix finds its own.
std::string DefaultIniPath()
{
    const std::string currentDirectoryIni = "MsgFile.ini";
    std::error_code error;
    if (std::filesystem::exists(currentDirectoryIni, error))
        return currentDirectoryIni;
    const std::string ownFolder = PlatformLibrary::OwnFolder();
    if (ownFolder.empty())
        return currentDirectoryIni;
    const std::filesystem::path installedIni = std::filesystem::path(ownFolder) / ORVANE_INSTALLED_MSGLIBINI;
    // The plain name is returned even though no such file exists, so that OpenIniFile reports it
    // as not found.
    return std::filesystem::exists(installedIni, error) ? installedIni.lexically_normal().string() : currentDirectoryIni;
}

} // namespace

MessageLib::MessageLib()
{
    // A variable that is set decides alone: if it names no existing file, the result is a fatal
    // error, not a try at "MsgFile.ini".
    if (const char* const variableP = std::getenv("MSGLIBINI"); variableP != nullptr) {
        itsIniPath = variableP;
        OpenIniFile(MCString("Environment variable for message lib is invalid: ") + variableP);
    } else {
        itsIniPath = DefaultIniPath().c_str();
        OpenIniFile(MCString("MsgFile.ini for message lib is not found in:") + CurrentDirectory());
    }
}

MessageLib::MessageLib(const char* prmIniPathP) : itsIniPath(prmIniPathP)
{
    OpenIniFile(itsIniPath + " for message lib is not found in:" + CurrentDirectory());
}

// Defined here because the header only declares MCIniReader, and the unique_ptr needs the complete
// type to delete it.
MessageLib::~MessageLib() = default;

void MessageLib::OpenIniFile(const MCString& prmNotFoundText)
{
    std::error_code error;
    if (!std::filesystem::exists(LocalPath(itsIniPath), error))
        Fatal(prmNotFoundText);
    itsIniReaderP = std::make_unique<MCIniReader>(LocalPath(itsIniPath).c_str());
}

bool MessageLib::SetLanguage(const char* prmLanguageP)
{
    try {
        const MCString language(prmLanguageP);
        if (language.Len() == 0)
            return RefuseLanguage("Invalid (empty) language code");
        const MCString fileName = itsIniReaderP->GetValue(kLanguageSection, language, "");
        if (fileName.Len() == 0)
            return RefuseLanguage(MCString("Can't get message file name associated to language code '") + language +
                                  "'");
        // Checked before the current file is closed, so that a failed switch
        // leaves the current language working.
        if (!CanOpenForReading(fileName))
            return RefuseLanguage(MCString("Can't open message file: ") + fileName);
        Close();
        itsFileName = fileName;
        itsLanguage = language;
        // The default library calls this method on itself from StartDefault; the test against this
        // stops the recursion there. A default that fails to start is only reported, and this
        // instance still opens its file.
        if (GetDefault() != this && !StartDefault(language, itsIniPath))
            std::cout << "ERROR INITIALIZING DEFAULT MESSAGE LIB" << std::endl;
        return Open(kOpenRead);
    } catch (const MCException&) {
        return false;
    }
}

bool MessageLib::Open(int prmMode)
{
    if (itsFileName.Len() == 0)
        Fatal("Invalid (empty) message file name");
    if (prmMode != kOpenRead && prmMode != kOpenCreate && prmMode != kOpenAppend)
        return false;
    // Closing a stream that is not open sets its failbit, and reading to the end leaves error bits
    // too, so both are cleared before the file is opened.
    itsStream.close();
    itsStream.clear();
    itsIndex.clear();
    itsStream.open(LocalPath(itsFileName), OpenModeFlags(prmMode));
    if (!itsStream.is_open())
        Fatal(MCString("Can't open message file: ") + itsFileName);
    // Appending relies on the header already in the file.
    if (prmMode == kOpenCreate)
        WriteBigEndian(itsStream, kHeaderWord);
    // The write modes leave the index empty, so no message text is found while the file is open
    // for writing.
    if (prmMode == kOpenRead)
        BuildIndex();
    return itsStream.is_open();
}

// The names and the index go with the stream: afterwards no number has a text, and Open is a fatal
// error until SetLanguage has named a file again.
bool MessageLib::Close()
{
    itsStream.close();
    const bool closed = !itsStream.fail();
    itsStream.clear();
    itsIndex.clear();
    itsFileName = "";
    itsLanguage = "";
    return closed;
}

void MessageLib::BuildIndex()
{
    itsStream.seekg(kHeaderSize);
    while (const std::optional<Record> record = ReadRecord()) {
        // The first record of a number wins, even one with an empty text. Testing before
        // FitsArguments also keeps later duplicates from adding notes to the log.
        if (!itsIndex.contains(record->itsNumber))
            itsIndex.emplace(record->itsNumber, IndexEntry{record->itsText, FitsArguments(*record)});
    }
}

// An empty text is never formatted, so it needs no check.
bool MessageLib::FitsArguments(const Record& prmRecord) const
{
    if (prmRecord.itsText.Len() == 0)
        return true;
    const std::string_view passed = MessageArgumentKinds(prmRecord.itsNumber);
    const PrintfKinds taken = ScanPrintfKinds(std::string_view(prmRecord.itsText.CStr(), prmRecord.itsText.Len()));
    // Kinds must agree in number and order: a text taking "sd" does not fit "ds". A text that
    // could not be scanned has no kinds at all, which differs even from an empty list.
    if (taken.itsKinds == passed)
        return true;
    const std::string taking = taken.itsKinds ? "its text takes \"" + *taken.itsKinds + "\"" : taken.itsProblem;
    const std::string given = passed.empty() ? "no argument is" : "\"" + std::string(passed) + "\" is";
    const MCString note = MCFormatString("Message %d of %s is shown unformatted: %s, but %s passed with it",
                                         prmRecord.itsNumber, itsFileName.CStr(), taking.c_str(), given.c_str());
    MCLogError(__FILE__, __LINE__, note, false);
    return false;
}

std::optional<MessageLib::Record> MessageLib::ReadRecord()
{
    std::int32_t number = 0;
    if (!ReadBigEndian(itsStream, number))
        return std::nullopt;
    std::int32_t length = 0;
    // A file that ends inside the length still yields the number, with an empty text; the next
    // read then fails and ends the loop in BuildIndex.
    if (!ReadBigEndian(itsStream, length))
        return Record{number, ""};
    return Record{number, ReadText(number, length)};
}

MCString MessageLib::ReadText(int prmNumber, std::int32_t prmLength)
{
    // The raised failbit makes the next number unreadable, which ends BuildIndex; this record is
    // still indexed, with an empty text.
    if (prmLength < 0) {
        // Nothing tells where the next record starts.
        itsStream.setstate(std::ios::failbit);
        return "";
    }
    // A length of 2047 is the largest that leaves a zero byte in the buffer to end the text. A
    // longer text is skipped by seeking past it, so that the records after it are still read.
    if (prmLength >= kTextBufferSize) {
        PlatformMessageBox(MCFormatString("Message #%d is larger than MessageLib's read buffer...", prmNumber),
                           kRecordCaption, unsigned{PlatformBoxOk} | PlatformBoxIconError);
        itsStream.seekg(prmLength, std::ios::cur);
        return "";
    }
    std::array<char, kTextBufferSize> buffer{};
    itsStream.read(buffer.data(), prmLength);
    // A text cut off by the end of the file is dropped whole, not kept in part.
    if (itsStream.gcount() != prmLength)
        return "";
    return buffer.data();
}

MCString MessageLib::GetMessageText(int prmNumber)
{
    // A number that is not in the file and one whose text is empty look the same to the caller.
    const auto found = itsIndex.find(prmNumber);
    return found != itsIndex.end() ? found->second.itsText : MCString();
}

MCString MessageLib::FormatMessageV(int prmNumber, va_list prmArgs)
{
    const MCString text = GetMessageText(prmNumber);
    if (text.Len() == 0)
        return kMissingMessageText;
    // A text that is not empty proves that the entry exists, so at() cannot throw here.
    if (!itsIndex.at(prmNumber).itsFitsArguments)
        return text;
    return FormatBounded(std::string_view(text.CStr(), text.Len()), prmArgs);
}

MCString MessageLib::FormatMessage(int prmNumber, ...)
{
    va_list args;
    va_start(args, prmNumber);
    MCString text = FormatMessageV(prmNumber, args);
    va_end(args);
    return text;
}

MCString MessageLib::FormatMessageWithPrefix(int prmPrefixNumber, int prmNumber, va_list prmArgs)
{
    // The prefix text gets prmNumber as its only argument, so it has to take one int. Either half
    // may turn out to be kMissingMessageText, and the other is still joined to it.
    return FormatMessage(prmPrefixNumber, prmNumber) + FormatMessageV(prmNumber, prmArgs);
}

bool MessageLib::StartDefault(const char* prmLanguageP, const char* prmIniPathP)
{
    // A running default keeps the INI file it was started with; prmIniPathP counts only at the
    // first start. If the switch is refused, the default stays in place with its old language.
    if (theDefaultP) {
        if (theDefaultP->itsLanguage == MCString(prmLanguageP))
            return true;
        return theDefaultP->SetLanguage(prmLanguageP);
    }
    try {
        const bool iniFromEnvironment = prmIniPathP == nullptr || *prmIniPathP == '\0';
        // Assigned before SetLanguage is called, because that method compares itself with
        // GetDefault() and would otherwise start another default. If the constructor throws,
        // theDefaultP stays null.
        theDefaultP = iniFromEnvironment ? std::make_unique<MessageLib>() : std::make_unique<MessageLib>(prmIniPathP);
    } catch (const MCException&) {
        return false;
    }
    if (theDefaultP->SetLanguage(prmLanguageP))
        return true;
    // A first start without a usable language must leave no default, or IsDefaultStarted would
    // return true.
    theDefaultP.reset();
    return false;
}

MessageLib* MessageLib::GetDefault()
{
    // Ownership stays here: the pointer is dead after StopDefault, so callers should fetch it
    // anew.
    return theDefaultP.get();
}

MCString MessageLib::DefaultText(int prmNumber)
{
    // This is the raw text, with its conversions still in it.
    return theDefaultP ? theDefaultP->GetMessageText(prmNumber) : MCString();
}

void MessageLib::StopDefault()
{
    theDefaultP.reset();
}

const MCString& MessageLib::LastStartError()
{
    // A later success does not clear the text, so it tells something only right after a failed
    // call.
    return theLastError;
}
