// Captures what reaches the debugger's output channel while the object lives,
// one piece per call.
#ifndef DEBUGGEROUTPUTCAPTURE_H
#define DEBUGGEROUTPUTCAPTURE_H

#include <string>
#include <vector>

class DebuggerOutputCapture {
public:
    DebuggerOutputCapture();
    ~DebuggerOutputCapture();
    DebuggerOutputCapture(const DebuggerOutputCapture&) = delete;
    DebuggerOutputCapture& operator=(const DebuggerOutputCapture&) = delete;

    const std::vector<std::string>& Pieces() const { return itsPieces; }
    std::string Text() const;

private:
    std::vector<std::string> itsPieces;
};

#endif
