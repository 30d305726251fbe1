// A record's bytes kept small: a record is mostly empty text, so each run of
// zero bytes is kept as its length and the other bytes as they are. Unpacked
// it gives the same bytes back.
#ifndef BRPACKEDRECORD_H
#define BRPACKEDRECORD_H

#include <cstddef>
#include <vector>

class BRPackedRecord {
public:
    void Pack(const void* prmBytesP, std::size_t prmSize);
    // Into a record of the size that was packed.
    void Unpack(void* prmBytesP, std::size_t prmSize) const;
    bool IsEmpty() const { return itsSize == 0; }
    void Clear();

private:
    std::vector<unsigned char> itsPacked;
    std::size_t itsSize = 0;
};

#endif
