// Sets or removes one environment variable for the life of the object and
// restores its previous state after.
#ifndef SCOPEDENVIRONMENT_H
#define SCOPEDENVIRONMENT_H

#include <optional>
#include <string>

class ScopedEnvironment {
public:
    // A null value removes the variable.
    ScopedEnvironment(const char* prmNameP, const char* prmValueP);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string itsName;
    std::optional<std::string> itsSavedValue;
};

#endif
