// The report of a failed assertion. Inside the shared library a report never
// ends the host process: where a developer's report would end it, the
// operation ends with an MCException instead. Only a program that owns its
// process (the import tool) ends.
#include "MCAssertDialogLibrary.h"
#include "MCAssertReport.h"
#include "MCErrorEntry.h"
#include "MCOREdebug.h"
#include "MCOREexception.h"
#include "MCOREfatal.h"
#include "PlatformDebug.h"
#include "PlatformMessageBox.h"

#include <cstdint>
#include <cstdlib>
#include <iostream>

namespace {

MCCriticalSection theReportLock;
int theNesting = 0;
bool theAbortInProgress = false;

constexpr std::uint32_t theExceptionTextLimit = 63;
constexpr const char* theDialogTitleP = "Abort, Debug, Ignore, Always ignore this assertion";
constexpr const char* theBoxCaptionP = "Abort = abort pgm, Retry = debug pgm, Ignore = continue pgm";
constexpr const char* theIgnoreAlwaysCaptionP = "Ignore always ?";
constexpr unsigned theBoxIcon = PlatformBoxIconError;

struct ReportEnvironment {
    bool itsDaemon;
    bool itsDevelopment;
};

// Read at the first report of the process.
const ReportEnvironment& TheEnvironment()
{
    static const ReportEnvironment theEnvironment{std::getenv("MDAEMON") != nullptr,
                                                  std::getenv("MCDEVENV") != nullptr};
    return theEnvironment;
}

class NestingScope {
public:
    NestingScope() { ++theNesting; }
    ~NestingScope() { --theNesting; }
    NestingScope(const NestingScope&) = delete;
    NestingScope& operator=(const NestingScope&) = delete;
};

// The report text cut to what an exception carries.
MCException ReportException(const char* prmTextP)
{
    char text[theExceptionTextLimit + 1];
    MCStrNCopy(text, prmTextP, theExceptionTextLimit);
    return MCException(text);
}

// The built-in boxes: Abort, Retry or Ignore, and after Ignore whether to ignore always.
int AskWithBoxes(const char* prmTextP)
{
    const int answer = PlatformMessageBox(prmTextP, theBoxCaptionP,
                                          PlatformBoxAbortRetryIgnore | theBoxIcon |
                                              PlatformBoxDismissedAs(PlatformAnswerIgnore));
    if (answer != PlatformAnswerIgnore)
        return answer;
    return PlatformMessageBox(prmTextP, theIgnoreAlwaysCaptionP,
                              PlatformBoxYesNo | theBoxIcon | PlatformBoxDismissedAs(PlatformAnswerNo));
}

int AskUser(const char* prmFileP, int prmLine, const char* prmTextP, bool prmFatal)
{
    const MCString dialogText = MCErrorEntryText(prmFileP, prmLine, prmTextP, theNesting, !prmFatal);
    int answer = -1;
    if (const MCAssertBoxFunction boxP = MCAssertDialogLibrary::Entry())
        answer = boxP(dialogText.CStr(), theDialogTitleP);
    return answer == -1 ? AskWithBoxes(dialogText.CStr()) : answer;
}

void Abort(const char* prmTextP)
{
    if (theAbortInProgress)
        return;
    if (!MCFatalEndsProcess())
        throw ReportException(prmTextP);
    theAbortInProgress = true;
    std::abort();
}

// True when the developer chose to ignore this assertion always.
bool ActOnAnswer(int prmAnswer, const char* prmTextP)
{
    switch (prmAnswer) {
    case PlatformAnswerRetry:
        PlatformDebugBreak();
        return false;
    case PlatformAnswerIgnore:
    case PlatformAnswerNo:
        return false;
    case PlatformAnswerYes:
        return true;
    default:
        Abort(prmTextP);
        return false;
    }
}

void EndFatalReport(const ReportEnvironment& prmEnvironment, const char* prmTextP)
{
    if (!MCFatalEndsProcess())
        throw ReportException(prmTextP);
    if (!prmEnvironment.itsDaemon) {
        std::cerr << std::endl << "Press return" << std::endl;
        std::cin.get();
    }
    std::exit(1);
}

} // namespace

int MCAssertReportNesting()
{
    return theNesting;
}

bool MCReportAssertion(const char* prmFileP, int prmLine, const char* prmTextP, bool prmFatal)
{
    const MCCriticalSectionGuard guard(theReportLock);
    const ReportEnvironment& environment = TheEnvironment();
    const NestingScope nesting;
    MCLogError(prmFileP, prmLine, prmTextP, false);
    if (!environment.itsDevelopment)
        throw ReportException(prmTextP);
    bool ignoreAlways = false;
    if (!environment.itsDaemon && !theAbortInProgress)
        ignoreAlways = ActOnAnswer(AskUser(prmFileP, prmLine, prmTextP, prmFatal), prmTextP);
    if (prmFatal)
        EndFatalReport(environment, prmTextP);
    return ignoreAlways;
}
