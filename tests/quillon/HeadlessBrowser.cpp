/*
 * Loads pages in headless Chromium processes that run side by side and returns the DOM each one
 * prints. DumpDoms starts a browser per page with its output sent to a file, then waits for them
 * in turn and reads the files. A browser that cannot start, fails or runs out of time yields an
 * empty string, so the results stay in step with the pages.
 */
#include "HeadlessBrowser.h"

#include "QuillonProcess.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// Shared by the browsers of one DumpDoms call, not granted to each.
constexpr auto kTimeLimit = std::chrono::seconds(120);

// Started with its standard output in the file and its chatter on standard error dropped.
pid_t StartBrowser(const std::string& prmChromium, const std::string& prmPage, const std::string& prmProfile,
                   const std::string& prmOutput)
{
    std::vector<std::string> arguments{prmChromium,       "--headless",
                                       "--no-sandbox",    "--disable-gpu",
                                       "--user-data-dir=" + prmProfile,
                                       "--dump-dom",      "file://" + std::filesystem::absolute(prmPage).string()};
    // The pointers lead into the strings of arguments, which must not change until the spawn is
    // done. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, prmOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // posix_spawn does not search PATH, so the program has to come as a path, as FindChromium
    // returns it.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// True when the browser ended by itself with exit code 0 within the limit.
bool AwaitBrowser(pid_t prmPid, std::chrono::steady_clock::time_point prmDeadline)
{
    while (true) {
        int status = 0;
        // WNOHANG makes waitpid return 0 at once while the browser still runs.
        if (waitpid(prmPid, &status, WNOHANG) == prmPid)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (std::chrono::steady_clock::now() >= prmDeadline) {
            kill(prmPid, SIGKILL);
            // Collects the killed process, which would otherwise remain as a zombie.
            waitpid(prmPid, nullptr, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}

std::string FindChromium()
{
    const char* pathP = std::getenv("PATH");
    std::istringstream folders(pathP != nullptr ? pathP : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::string candidate = folder + "/chromium";
        // An empty PATH entry is skipped; it would turn into "/chromium" in the root folder.
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return "";
}

std::vector<std::string> DumpDoms(const std::string& prmChromium, const std::vector<std::string>& prmPages,
                                  const std::string& prmWorkFolder)
{
    std::vector<pid_t> browsers;
    std::vector<std::string> outputs;
    for (std::size_t index = 0; index < prmPages.size(); ++index) {
        // Each browser gets its own profile folder, because Chromium processes do not share one.
        const std::string name = prmWorkFolder + "/browser" + std::to_string(index);
        outputs.push_back(name + ".dom");
        browsers.push_back(StartBrowser(prmChromium, prmPages[index], name + ".profile", outputs.back()));
    }
    const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
    std::vector<std::string> doms;
    for (std::size_t index = 0; index < browsers.size(); ++index) {
        // The check for a positive id keeps -1 away from waitpid, where it would mean any child
        // process.
        const bool ended = browsers[index] > 0 && AwaitBrowser(browsers[index], deadline);
        doms.push_back(ended ? ReadWholeFile(outputs[index]) : std::string());
    }
    return doms;
}
