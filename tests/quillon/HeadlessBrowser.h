// Chromium without a window: the DOM of local pages as the browser built
// them, serialized. Tests that need it skip when it is not installed.
#ifndef HEADLESSBROWSER_H
#define HEADLESSBROWSER_H

#include <string>
#include <vector>

// The browser's program found on the PATH, or empty when it is not installed.
std::string FindChromium();

// The DOM of each page (a file path), in the order given; the browsers run
// side by side, each with a profile of its own under the work folder. A page
// whose browser failed or outlived the time limit gives an empty text.
std::vector<std::string> DumpDoms(const std::string& prmChromium, const std::vector<std::string>& prmPages,
                                  const std::string& prmWorkFolder);

#endif
