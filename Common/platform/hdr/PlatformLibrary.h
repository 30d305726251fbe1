// A shared library loaded by name. A Windows name "X.DLL" (any case of the
// extension) is looked up as "libX.so" on the loader's path.
#ifndef PLATFORMLIBRARY_H
#define PLATFORMLIBRARY_H

#include <string>

class PlatformLibrary {
public:
    // Loads the library; a library that cannot be loaded leaves the object empty.
    explicit PlatformLibrary(const char* prmNameP);
    ~PlatformLibrary();
    PlatformLibrary(const PlatformLibrary&) = delete;
    PlatformLibrary& operator=(const PlatformLibrary&) = delete;

    bool IsLoaded() const { return itsHandleP != nullptr; }
    // The address of an exported symbol, null when absent or not loaded.
    void* Symbol(const char* prmNameP) const;

    static std::string FileName(const char* prmNameP);
    // The folder of the shared library (or program) that this code was linked
    // into, as an absolute path; empty when the loader cannot tell.
    static std::string OwnFolder();

private:
    void* itsHandleP;
};

#endif
