// Runs a scenario in a fresh process: the child of a death test, which starts
// the program anew, so that what the core library reads once (environment
// variables, the error log's destinations) is read again. The text that the
// scenario returns is handed back through a file in prmFolder; the child must
// end with exit code 0.
#ifndef FRESHPROCESS_H
#define FRESHPROCESS_H

#include <functional>
#include <string>

std::string RunInFreshProcess(const std::string& prmFolder, const std::function<std::string()>& prmScenario);

#endif
