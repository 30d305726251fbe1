/*
 * Starts a program in a forked child whose standard output and error share one pipe, and gathers
 * what it prints for the tests to look at. Both waiting methods pull from that pipe through
 * ReadSome, which appends to one growing text and marks the pipe closed at its end. Only Wait
 * reaps the child and sets its exit code, so the code means nothing before Wait has returned true.
 * The free functions wrap a whole run in one call and handle the files a test works with.
 */
#include "QuillonProcess.h"

#include "TestLogFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::size_t Occurrences(const std::string& prmText, const std::string& prmPart)
{
    std::size_t count = 0;
    // Moving on by one character counts overlapping matches too: "aa" occurs twice in "aaa".
    for (std::size_t at = prmText.find(prmPart); at != std::string::npos; at = prmText.find(prmPart, at + 1))
        ++count;
    return count;
}

} // namespace

QuillonProcess::QuillonProcess(const std::string& prmWorkingFolder, const std::vector<std::string>& prmArguments,
                               const std::string& prmProgram)
{
    std::vector<std::string> arguments{prmProgram};
    arguments.insert(arguments.end(), prmArguments.begin(), prmArguments.end());
    std::vector<char*> argv;
    // argv points into the strings of arguments, so that vector must not change from here until
    // execv.
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        throw std::runtime_error("quillon: no pipe");
    itsPid = fork();
    if (itsPid < 0)
        throw std::runtime_error("quillon: no fork");
    if (itsPid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        // The child leaves by _exit, which skips the exit handlers and stdio buffers it copied
        // from the test process. A test sees 126 for a folder that can't be entered and 127 for a
        // program that can't be started.
        if (chdir(prmWorkingFolder.c_str()) != 0)
            _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // While the parent held a write end, read would never report the end of the output.
    close(pipeFds[1]);
    itsOutputFd = pipeFds[0];
}

QuillonProcess::~QuillonProcess()
{
    // Once Wait has reaped the child its pid may belong to another process, so it is signalled
    // only before that.
    if (!itsExited && itsPid > 0) {
        kill(itsPid, SIGKILL);
        waitpid(itsPid, nullptr, 0);
    }
    if (itsOutputFd >= 0)
        close(itsOutputFd);
}

void QuillonProcess::Signal(int prmSignal) const
{
    kill(itsPid, prmSignal);
}

bool QuillonProcess::ReadSome(int prmWaitMilliseconds)
{
    if (itsOutputFd < 0)
        return false;
    pollfd entry{itsOutputFd, POLLIN, 0};
    const int ready = poll(&entry, 1, prmWaitMilliseconds);
    // A wait that runs out or is interrupted by a signal still counts as open output.
    if (ready <= 0)
        return ready == 0 || errno == EINTR;
    char buffer[4096];
    const ssize_t count = read(itsOutputFd, buffer, sizeof buffer);
    if (count > 0) {
        itsOutput.append(buffer, static_cast<std::size_t>(count));
        return true;
    }
    close(itsOutputFd);
    itsOutputFd = -1;
    return false;
}

bool QuillonProcess::WaitForOutput(const std::string& prmText, int prmCount, std::chrono::seconds prmLimit)
{
    const auto deadline = std::chrono::steady_clock::now() + prmLimit;
    // Counts over everything collected since the start, so waiting for a second occurrence takes a
    // count of 2, not another call with 1.
    while (Occurrences(itsOutput, prmText) < static_cast<std::size_t>(prmCount)) {
        if (std::chrono::steady_clock::now() >= deadline || !ReadSome(100))
            return Occurrences(itsOutput, prmText) >= static_cast<std::size_t>(prmCount);
    }
    return true;
}

bool QuillonProcess::Wait(std::chrono::seconds prmLimit)
{
    const auto deadline = std::chrono::steady_clock::now() + prmLimit;
    // The pipe is drained before the exit is awaited, since a child blocked on a full pipe would
    // never end.
    while (ReadSome(100))
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
    while (true) {
        int status = 0;
        const pid_t ended = waitpid(itsPid, &status, WNOHANG);
        if (ended == itsPid) {
            itsExited = true;
            itsEndedBySignal = WIFSIGNALED(status);
            // A run ended by SIGKILL, signal 9, gives 137.
            itsExitCode = itsEndedBySignal ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        usleep(20000);
    }
}

QuillonRun RunQuillon(const std::string& prmWorkingFolder, const std::vector<std::string>& prmArguments,
                      std::chrono::seconds prmLimit)
{
    return RunProgram(QUILLON_PROGRAM, prmWorkingFolder, prmArguments, prmLimit);
}

QuillonRun RunProgram(const std::string& prmProgram, const std::string& prmWorkingFolder,
                      const std::vector<std::string>& prmArguments, std::chrono::seconds prmLimit)
{
    QuillonProcess process(prmWorkingFolder, prmArguments, prmProgram);
    QuillonRun run;
    // After a time-out the exit code stays -1, and the destructor kills the child on return.
    run.itsTimedOut = !process.Wait(prmLimit);
    run.itsOutput = process.Output();
    run.itsExitCode = process.ExitCode();
    run.itsEndedBySignal = process.EndedBySignal();
    return run;
}

std::string FreshTestFolder()
{
    const std::string folder = CurrentTestLogFolder();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

std::string ReadWholeFile(const std::string& prmPath)
{
    std::ifstream stream(prmPath, std::ios::binary);
    std::ostringstream text;
    // A file that can't be opened gives an empty text, not an error.
    text << stream.rdbuf();
    return text.str();
}

bool FileExists(const std::string& prmPath)
{
    return std::filesystem::exists(prmPath);
}

void WriteWholeFile(const std::string& prmPath, const std::string& prmText)
{
    std::ofstream(prmPath, std::ios::binary) << prmText;
}
