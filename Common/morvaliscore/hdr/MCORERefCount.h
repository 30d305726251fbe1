// MCLetter: the base of every object shared through MCEnvelope<T>; it keeps
// the number of envelopes that hold it.
#ifndef MCOREREFCOUNT_H
#define MCOREREFCOUNT_H

template <class T>
class MCEnvelope;

class MCLetter {
public:
    MCLetter() = default;
    // A copy is a new object: no envelope holds it yet.
    MCLetter(const MCLetter&) {}
    MCLetter& operator=(const MCLetter&) { return *this; }
    virtual ~MCLetter() = default;

    int GetUsageCount() const { return itsUsageCount; }

private:
    template <class T>
    friend class MCEnvelope;

    int itsUsageCount = 0;
};

#endif
