// A date as the stand-in client moves it between the Oracle forms (the 7-byte
// DATE, texts in a session's date format) and its SQLite form, the text
// "YYYY-MM-DD HH:MM:SS" that SQLite's own date functions write.
#ifndef STANDINDATE_H
#define STANDINDATE_H

#include <optional>
#include <string>

struct StandInDate {
    int itsYear = 0;
    int itsMonth = 0;
    int itsDay = 0;
    int itsHour = 0;
    int itsMinute = 0;
    int itsSecond = 0;

    // A text in an Oracle date format (DD, MM, MON, YYYY, YY, RR, HH24, MI, SS;
    // other characters stand for themselves); nullopt when the whole text does
    // not match or the date does not exist.
    static std::optional<StandInDate> Parse(const std::string& prmText, const std::string& prmFormat);
    // The SQLite form; the date part alone, and fractions of a second, also count.
    static std::optional<StandInDate> FromStored(const std::string& prmText);
    static std::optional<StandInDate> FromOracle(const unsigned char* prmBytesP);

    std::string Format(const std::string& prmFormat) const;
    std::string Stored() const;
    void ToOracle(unsigned char* prmBytesP) const;

private:
    bool IsValid() const;
};

#endif
