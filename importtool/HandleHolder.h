// One object handle of the library with the session it belongs to. The
// holder releases its handle when the last reference to it goes, so every
// path out of a statement lets go of the objects it touched; a variable
// binding keeps its holder alive between statements.
#ifndef HANDLEHOLDER_H
#define HANDLEHOLDER_H

#include <memory>

class HandleHolder {
public:
    HandleHolder(int prmSession, int prmHandle) : itsSession(prmSession), itsHandle(prmHandle) {}
    HandleHolder(const HandleHolder&) = delete;
    HandleHolder& operator=(const HandleHolder&) = delete;
    ~HandleHolder();

    // Releases the current handle (when there is one) and holds the given one.
    void Replace(int prmHandle);

    int itsSession;
    int itsHandle;  // 0: none
};

using HolderRef = std::shared_ptr<HandleHolder>;

#endif
