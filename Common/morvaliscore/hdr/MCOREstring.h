// MCString: the string type of the whole system, and MCStringStream, an
// output stream that collects into one.
#ifndef MCORESTRING_H
#define MCORESTRING_H

#include <cstdint>
#include <ostream>
#include <streambuf>

constexpr std::uint32_t MCNPOS = 0xFFFFFFFFu;

class MCString {
public:
    MCString() = default;
    MCString(const char* prmTextP);
    MCString(const MCString& prmOther);
    MCString(MCString&& prmOther) noexcept;
    MCString& operator=(const MCString& prmOther);
    MCString& operator=(MCString&& prmOther) noexcept;
    MCString& operator=(const char* prmTextP);
    ~MCString();

    std::uint32_t Len() const { return itsLength; }
    std::uint32_t Length() const { return itsLength; }
    std::uint32_t Capacity() const { return itsCapacity; }
    const char* CStr() const;
    operator const char*() const { return CStr(); }

    MCString SubString(std::uint32_t prmPos, std::uint32_t prmLen = MCNPOS) const;
    void Append(const MCString& prmOther, std::uint32_t prmPos = 0, std::uint32_t prmCount = MCNPOS);
    void Append(const char* prmTextP);
    void Append(char prmCh, std::uint32_t prmCount = 1);
    MCString& operator+=(const MCString& prmOther);
    MCString& operator+=(const char* prmTextP);
    MCString& operator+=(char prmCh);

    std::uint32_t Find(const char* prmTextP, std::uint32_t prmPos = 0) const;
    std::uint32_t Find(const MCString& prmOther, std::uint32_t prmPos = 0) const;
    std::uint32_t Find(char prmCh, std::uint32_t prmPos = 0) const;
    std::uint32_t FindLast(char prmCh) const;
    std::uint32_t FindFirstNotOf(const char* prmSetP, std::uint32_t prmPos = 0) const;
    std::uint32_t FindLastNotOf(const char* prmSetP, std::uint32_t prmPos = MCNPOS) const;
    void TrimRight(const char* prmSetP, std::uint32_t prmPos = MCNPOS);
    void TrimLeft(const char* prmSetP, std::uint32_t prmPos = 0);

    void ToUpper();
    void ToLower();
    bool IsEqual(const MCString& prmOther, bool prmIgnoreCase) const;
    bool IsEqual(const char* prmTextP, bool prmIgnoreCase) const;

    bool operator==(const MCString& prmOther) const { return IsEqual(prmOther, false); }
    bool operator==(const char* prmTextP) const { return IsEqual(prmTextP, false); }
    bool operator<(const MCString& prmOther) const;
    bool operator>(const MCString& prmOther) const { return prmOther < *this; }

private:
    void Reserve(std::uint64_t prmLength);
    void Assign(const char* prmTextP, std::uint32_t prmLength);
    void AppendBytes(const char* prmBytesP, std::uint32_t prmCount);
    void Truncate(std::uint32_t prmLength);
    bool IsSearchStartValid(std::uint32_t prmPos) const;
    std::uint32_t IndexOf(const char* prmCharP) const;

    std::uint32_t itsLength = 0;
    std::uint32_t itsCapacity = 0;
    char* itsBufferP = nullptr;
};

MCString operator+(const MCString& prmLeft, const MCString& prmRight);
MCString operator+(const MCString& prmLeft, const char* prmRightP);
std::ostream& operator<<(std::ostream& prmStream, const MCString& prmText);

// Upper-cased copy: the key of case-insensitive maps. Multi-byte characters
// are left as they are.
MCString MCToUpperCopy(const MCString& prmText);
// Copies at most prmN bytes without splitting a multi-byte character; prmDstP holds prmN + 1 bytes.
void MCStrNCopy(char* prmDstP, const char* prmSrcP, std::uint32_t prmN);
// Case-insensitive order; multi-byte characters compare exactly, and a text
// that ends first is the smaller.
int MCStrICmp(const char* prmAP, const char* prmBP);
// In place; multi-byte characters are stepped over.
char* MCStrUpper(char* prmTextP);
char* MCStrLower(char* prmTextP);
// printf into a 1024-byte buffer; what does not fit is cut.
MCString MCFormatString(const char* prmFormatP, ...) __attribute__((format(printf, 1, 2)));
void MCFormatString(MCString& prmResult, const char* prmFormatP, ...) __attribute__((format(printf, 2, 3)));

class MCStringStreamBuf : public std::streambuf {
public:
    MCString& Str() { return itsText; }

protected:
    int_type overflow(int_type prmCh) override;
    std::streamsize xsputn(const char* prmTextP, std::streamsize prmCount) override;

private:
    MCString itsText;
};

class MCStringStream : public std::ostream {
public:
    MCStringStream();
    MCString& Str() { return itsBuffer.Str(); }

private:
    MCStringStreamBuf itsBuffer;
};

#endif
