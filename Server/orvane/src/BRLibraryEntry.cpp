// The library entry: what runs when the host loads and unloads liborvane.so.
// Loading installs the handlers that keep an interrupted console host running,
// starts the core library's logs and the message library; unloading stops the
// message library and frees the API's tables.
#include "BRLibraryEntry.h"

#include "BRErrObj.h"
#include "BRRelatedObjects.h"
#include "MCOREclib.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "MessageLib.h"
#include "PlatformMessageBox.h"
#include "PlatformSignals.h"
#include "SQLException.h"
#include "SQLSysParam.h"

#include <cstdlib>

namespace {
constexpr const char* PLEASE_WAIT_LINE = "Please wait for the completion of the operations!";
constexpr const char* MESSAGELIB_ERROR_TEXT =
    "Can't initialize MessageLib with language ENU.\nCheck for the MSGLIBINI environment variable or for an error in "
    "the INI file.";

int theAttachCount = 0;
bool theMessageLibFailed = false;

int AbnormalTerminationBox(const char* prmFormatP, const char*, int, va_list)
{
    PlatformMessageBox(prmFormatP != nullptr ? prmFormatP : "", "Abnormal termination", PlatformBoxOk | PlatformBoxIconError);
    return 1;
}

// The handlers that every call of the entry installs again.
void InstallHandlers()
{
    PlatformInstallInterruptHandlers(PLEASE_WAIT_LINE);
    mcseterrcallback(&AbnormalTerminationBox);
    EnableParameterCache();
}

void AttachProcess()
{
    MCInitDebugLog(BRLibraryEntry::LogDirectory().c_str(), "BRDEBUG.LOG", "BRMONIT.LOG", "BRERROR.LOG");
    SQLException::SetTextHook(&BRErrObjContextText);
    if (!MessageLib::StartDefault("enu", "")) {
        // A load cannot be refused here: the box is reported and every connect fails with its text.
        theMessageLibFailed = true;
        PlatformMessageBox(MESSAGELIB_ERROR_TEXT, "MessageLib Error", PlatformBoxOk | PlatformBoxIconError);
        return;
    }
    MCDouble::SetStarted(true);
    ++theAttachCount;
}

void DetachProcess()
{
    if (theAttachCount > 0 && --theAttachCount == 0)
        MessageLib::StopDefault();
    BRRelatedObjects::Delete();
}

__attribute__((constructor)) void OrvaneLoad()
{
    InstallHandlers();
    AttachProcess();
}

__attribute__((destructor)) void OrvaneUnload()
{
    InstallHandlers();
    DetachProcess();
}
} // namespace

std::string BRLibraryEntry::LogDirectory()
{
    for (const char* theNameP : {"ZENTROVALOGFILES", "TMP", "TEMP"}) {
        const char* theValueP = std::getenv(theNameP);
        if (theValueP != nullptr && *theValueP != '\0')
            return theValueP;
    }
    return "/tmp";
}

bool BRLibraryEntry::MessageLibFailed()
{
    return theMessageLibFailed;
}

const char* BRLibraryEntry::MessageLibErrorText()
{
    return MESSAGELIB_ERROR_TEXT;
}
