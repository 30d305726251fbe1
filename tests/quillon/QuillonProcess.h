// The built quillon run in a process of its own, in a working folder of the
// test's choice, with its standard output and error collected together. The
// test may signal it while it runs; a run that outlives its time limit is
// killed and reported as such.
#ifndef QUILLONPROCESS_H
#define QUILLONPROCESS_H

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

class QuillonProcess {
public:
    // Runs the built quillon, or the other program of the build that is named.
    QuillonProcess(const std::string& prmWorkingFolder, const std::vector<std::string>& prmArguments,
                   const std::string& prmProgram = QUILLON_PROGRAM);
    // Kills a run that is still going.
    ~QuillonProcess();
    QuillonProcess(const QuillonProcess&) = delete;
    QuillonProcess& operator=(const QuillonProcess&) = delete;

    void Signal(int prmSignal) const;
    // Collects output until it holds the text the given number of times; false at the time limit or the end.
    bool WaitForOutput(const std::string& prmText, int prmCount, std::chrono::seconds prmLimit);
    // Collects the output that is there; false once the output is closed, as the run has ended.
    bool IsRunning() { return ReadSome(0); }
    // Waits for the end and collects the rest of the output; false when the limit was reached first.
    bool Wait(std::chrono::seconds prmLimit);

    const std::string& Output() const { return itsOutput; }
    bool Exited() const { return itsExited; }
    // The exit code, or 128 + the signal that ended it.
    int ExitCode() const { return itsExitCode; }
    bool EndedBySignal() const { return itsEndedBySignal; }
    pid_t Pid() const { return itsPid; }

private:
    // Reads what is there within the wait; false once the output is closed.
    bool ReadSome(int prmWaitMilliseconds);

    pid_t itsPid = -1;
    int itsOutputFd = -1;
    std::string itsOutput;
    bool itsExited = false;
    bool itsEndedBySignal = false;
    int itsExitCode = -1;
};

// The run of a whole import: quillon with the fixture's login, the given
// options and files; its files under the folder. The limit covers the run.
struct QuillonRun {
    std::string itsOutput;
    int itsExitCode = -1;
    bool itsEndedBySignal = false;
    bool itsTimedOut = false;
};
QuillonRun RunQuillon(const std::string& prmWorkingFolder, const std::vector<std::string>& prmArguments,
                      std::chrono::seconds prmLimit = std::chrono::seconds(120));
// Another program of the build run as quillon is.
QuillonRun RunProgram(const std::string& prmProgram, const std::string& prmWorkingFolder,
                      const std::vector<std::string>& prmArguments, std::chrono::seconds prmLimit);

// A fresh empty folder for one test under the run's log folder.
std::string FreshTestFolder();
std::string ReadWholeFile(const std::string& prmPath);
bool FileExists(const std::string& prmPath);
void WriteWholeFile(const std::string& prmPath, const std::string& prmText);

#endif
