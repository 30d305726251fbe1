/*
 * Writes time-stamped lines to a log file when the environment asks for it, and passes text to the
 * platform's debug output. The switch and the path are worked out once, at first use. Both write
 * functions go through SQLDebugLogActive, which opens the file when it is first needed.
 * SQLDebugOutput depends on neither the switch nor the file.
 */
#include "SQLDebugLog.h"

#include "PlatformDebug.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// The owning pointer calls this only for a file that is open, so fclose never gets a null pointer.
struct FileCloser {
    void operator()(std::FILE* prmFileP) const { std::fclose(prmFileP); }
};

constexpr std::size_t DEBUG_OUTPUT_PIECE = 255;

// Process-wide, set up at the first call; single host thread.
struct SQLDebugLogState {
    bool itsSwitch = false;
    bool itsFirstOpen = true;
    MCString itsPath;
    std::unique_ptr<std::FILE, FileCloser> itsFileP;
};

// The log directory of the library: never the root of the file system.
MCString LogDirectory()
{
    // The first variable that is set and not empty wins.
    for (const char* theVariableP : {"ZENTROVALOGFILES", "TMP", "TEMP"}) {
        const char* theValueP = std::getenv(theVariableP);
        if (theValueP != nullptr && *theValueP != '\0')
            return theValueP;
    }
    return "/tmp";
}

SQLDebugLogState& State()
{
    static SQLDebugLogState theState = [] {
        SQLDebugLogState theNew;
        // Only the presence of the variable counts: an empty value or "0" switches the log on as
        // well.
        theNew.itsSwitch = std::getenv("SQLLIBDBG") != nullptr;
        theNew.itsPath = LogDirectory() + "/SQLLibDBG.txt";
        return theNew;
    }();
    return theState;
}

// Opened without following a symbolic link, truncating an earlier log.
std::FILE* OpenLog(const MCString& prmPath)
{
    const int theDescriptor = ::open(prmPath, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (theDescriptor < 0)
        return nullptr;
    std::FILE* theFileP = ::fdopen(theDescriptor, "w");
    // Once fdopen succeeds, the stream owns the descriptor; when it fails, the descriptor must be
    // closed here or it would leak.
    if (theFileP == nullptr)
        ::close(theDescriptor);
    return theFileP;
}

} // namespace

bool SQLDebugLogActive()
{
    SQLDebugLogState& theState = State();
    // The flag is cleared after the first attempt whether or not it succeeded, so a log that
    // cannot be opened is not tried again at each call.
    if (theState.itsFirstOpen && !theState.itsFileP && theState.itsSwitch) {
        theState.itsFileP.reset(OpenLog(theState.itsPath));
        theState.itsFirstOpen = false;
    }
    return static_cast<bool>(theState.itsFileP);
}

void SQLDebugLogWrite(const MCString& prmFirst, const MCString& prmSecond)
{
    if (!SQLDebugLogActive())
        return;
    char theTime[30] = {};
    const std::time_t theNow = std::time(nullptr);
    std::tm theFields{};
    localtime_r(&theNow, &theFields);
    std::strftime(theTime, sizeof theTime, "%c", &theFields);
    std::FILE* theFileP = State().itsFileP.get();
    std::fprintf(theFileP, "%s %s%s\n", theTime, prmFirst.CStr(), prmSecond.CStr());
    // Flushing each line keeps it in the file even if the program ends abnormally right after.
    std::fflush(theFileP);
}

void SQLDebugLogWriteText(const char* prmFirstP, const char* prmSecondP)
{
    SQLDebugLogWrite(prmFirstP != nullptr ? prmFirstP : "", prmSecondP != nullptr ? prmSecondP : "");
}

void SQLDebugOutput(const MCString& prmText)
{
    const std::string theText(prmText.CStr(), prmText.Len());
    // A text of 600 bytes goes out in pieces of 255, 255 and 90; an empty text sends nothing.
    for (std::size_t thePosition = 0; thePosition < theText.size(); thePosition += DEBUG_OUTPUT_PIECE)
        PlatformDebugOutput(theText.substr(thePosition, DEBUG_OUTPUT_PIECE).c_str());
}
