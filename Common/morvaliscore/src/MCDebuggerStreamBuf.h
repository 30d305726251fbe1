// Collects characters into lines for the debugger's output channel: a line
// goes out at its line feed, when the buffer is full, or at end of file.
#ifndef MCDEBUGGERSTREAMBUF_H
#define MCDEBUGGERSTREAMBUF_H

#include <cstddef>
#include <streambuf>
#include <vector>

class MCDebuggerStreamBuf : public std::streambuf {
public:
    // The capacity is held between 16 and 4096 bytes.
    explicit MCDebuggerStreamBuf(std::size_t prmCapacity);

protected:
    int_type overflow(int_type prmCh) override;

private:
    void Emit();

    std::vector<char> itsLine;
    std::size_t itsFill = 0;
};

#endif
