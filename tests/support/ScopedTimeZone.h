// Sets TZ for the life of the object and restores the previous zone after.
#ifndef SCOPEDTIMEZONE_H
#define SCOPEDTIMEZONE_H

#include <optional>
#include <string>

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* prmZoneP);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> itsSavedZone;
};

#endif
