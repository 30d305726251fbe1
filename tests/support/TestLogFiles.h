// Log folders of one test run, under ZENTROVALOGFILES (else /tmp), so that
// test processes that run at the same time never share an error log. The
// folder of a run is named in the environment, so a death test's child
// process finds the folder of its parent; the parent removes it at exit.
#ifndef TESTLOGFILES_H
#define TESTLOGFILES_H

#include <string>

// The folder of this run, or a sub-folder of it by name (created).
std::string TestLogFolder(const std::string& prmSubFolder = "");
// A sub-folder named after the running test.
std::string CurrentTestLogFolder();

// Initialises the process's debug log in the run's folder, so that
// error entries go to TestErrorLogPath().
void InitTestDebugLog();
std::string TestErrorLogPath();
// Initialises the process's debug log with its error log "BRERROR.LOG" in the folder.
void InitDebugLogIn(const std::string& prmFolder);

// The whole file, "" when it does not exist.
std::string ReadTextFile(const std::string& prmPath);

// What was appended to a file since the object was made.
class FileTail {
public:
    explicit FileTail(std::string prmPath);
    std::string NewText() const;

private:
    std::string itsPath;
    std::size_t itsStart;
};

#endif
