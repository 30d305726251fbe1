/*
 * Holds one dlopen handle for the life of an object: the constructor maps the name and loads,
 * Symbol looks up addresses, and the destructor gives the handle back. Addresses from Symbol
 * should therefore not be used once the object is gone.
 */
#include "PlatformLibrary.h"

#include <dlfcn.h>
#include <filesystem>
#include <strings.h>

namespace {

constexpr const char theWindowsSuffix[] = ".dll";
constexpr std::string::size_type theWindowsSuffixLength = sizeof theWindowsSuffix - 1;

// The name must be longer than the suffix, so a bare ".dll" does not count.
bool HasWindowsSuffix(const std::string& prmName)
{
    return prmName.size() > theWindowsSuffixLength &&
           strcasecmp(prmName.c_str() + prmName.size() - theWindowsSuffixLength, theWindowsSuffix) == 0;
}

// Internal linkage: its address always lies in the object this code was linked into.
const char theOwnAddressMark = 0;

} // namespace

std::string PlatformLibrary::FileName(const char* prmNameP)
{
    const std::string name = prmNameP != nullptr ? prmNameP : "";
    if (!HasWindowsSuffix(name))
        return name;
    // "Report.DLL" becomes "libReport.so".
    return "lib" + name.substr(0, name.size() - theWindowsSuffixLength) + ".so";
}

// An empty name would give the program itself.
PlatformLibrary::PlatformLibrary(const char* prmNameP)
    : itsHandleP(prmNameP != nullptr && *prmNameP != '\0' ? dlopen(FileName(prmNameP).c_str(), RTLD_NOW | RTLD_LOCAL)
                                                             : nullptr)
{
}

PlatformLibrary::~PlatformLibrary()
{
    if (itsHandleP != nullptr)
        dlclose(itsHandleP);
}

void* PlatformLibrary::Symbol(const char* prmNameP) const
{
    return itsHandleP != nullptr && prmNameP != nullptr ? dlsym(itsHandleP, prmNameP) : nullptr;
}

std::string PlatformLibrary::OwnFolder()
{
    Dl_info info{};
    // dladdr finds the loaded object that contains the address, and returns 0 when none does.
    if (dladdr(&theOwnAddressMark, &info) == 0 || info.dli_fname == nullptr || *info.dli_fname == '\0')
        return "";
    std::error_code error;
    // A relative loader path is resolved against the current folder at the time of the call.
    const std::filesystem::path file = std::filesystem::absolute(info.dli_fname, error);
    return error ? "" : file.parent_path().string();
}
