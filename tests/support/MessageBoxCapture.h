// Captures the message boxes shown while the object lives. Each box takes the
// next of the given answers; when they run out it answers as a dismissed box.
#ifndef MESSAGEBOXCAPTURE_H
#define MESSAGEBOXCAPTURE_H

#include <cstddef>
#include <string>
#include <vector>

struct CapturedBox {
    std::string itsText;
    std::string itsCaption;
    unsigned itsStyle;
};

class MessageBoxCapture {
public:
    explicit MessageBoxCapture(std::vector<int> prmAnswers = {});
    ~MessageBoxCapture();
    MessageBoxCapture(const MessageBoxCapture&) = delete;
    MessageBoxCapture& operator=(const MessageBoxCapture&) = delete;

    const std::vector<CapturedBox>& Boxes() const { return itsBoxes; }

private:
    int Answer(unsigned prmStyle);

    std::vector<int> itsAnswers;
    std::size_t itsNextAnswer = 0;
    std::vector<CapturedBox> itsBoxes;
};

#endif
