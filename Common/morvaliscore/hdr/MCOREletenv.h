// MCEnvelope<T>: a counted pointer to an MCLetter. Copying adds one to the
// letter's usage count, releasing takes one away; the last release deletes
// the letter through its virtual destructor. Single-threaded by design: the
// count is a plain int.
#ifndef MCORELETENV_H
#define MCORELETENV_H

#include "MCOREdebug.h"
#include "MCORERefCount.h"

#include <type_traits>
#include <utility>

template <class T>
class MCEnvelope {
public:
    MCEnvelope() = default;
    MCEnvelope(T* prmPtr) { Attach(prmPtr); }
    MCEnvelope(const MCEnvelope& prmOther) { Attach(prmOther.itsPtr); }
    MCEnvelope(MCEnvelope&& prmOther) noexcept : itsPtr(std::exchange(prmOther.itsPtr, nullptr)) {}

    // An envelope of a derived class converts to the envelope of its base.
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    MCEnvelope(const MCEnvelope<U>& prmOther)
    {
        Attach(prmOther.GetPtr());
    }

    // An envelope of a base class converts to the envelope of a derived class
    // only on request; an object of another class gives an empty envelope.
    template <class U>
        requires(std::is_base_of_v<U, T> && !std::is_same_v<U, T>)
    explicit MCEnvelope(const MCEnvelope<U>& prmOther)
    {
        Attach(dynamic_cast<T*>(prmOther.GetPtr()));
    }

    // Re-pointing: the new object is taken before the old one is let go, so
    // that assigning an envelope to itself, or one that holds the same
    // object, keeps the object alive.
    MCEnvelope& operator=(MCEnvelope prmOther) noexcept
    {
        std::swap(itsPtr, prmOther.itsPtr);
        return *this;
    }

    ~MCEnvelope() { Release(); }

    T* operator->() const
    {
        if (itsPtr == nullptr)
            MCAssertFailed("ptr != 0", __FILE__, __LINE__);
        return itsPtr;
    }

    T* GetPtr() const { return itsPtr; }
    bool IsNull() const { return itsPtr == nullptr; }

private:
    T* Attach(T* prmPtr)
    {
        itsPtr = prmPtr;
        if (itsPtr != nullptr)
            ++AsLetter()->itsUsageCount;
        return itsPtr;
    }

    void Release()
    {
        if (itsPtr == nullptr)
            return;
        MCLetter* letterP = AsLetter();
        if (letterP->itsUsageCount-- == 1) {
            itsPtr = nullptr;
            delete letterP;
        }
    }

    MCLetter* AsLetter() const
    {
        static_assert(std::is_base_of_v<MCLetter, T>, "MCEnvelope holds MCLetter objects only");
        return itsPtr;
    }

    T* itsPtr = nullptr;
};

#endif
