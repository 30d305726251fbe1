// The core library's exceptions.
#ifndef MCOREEXCEPTION_H
#define MCOREEXCEPTION_H

#include "MCOREstring.h"

#include <exception>
#include <memory>

class MCException : public std::exception {
public:
    explicit MCException(const char* prmTextP);
    MCException(const MCException& prmOther) = default;
    MCException& operator=(const MCException& prmOther) = default;
    ~MCException() override = default;

    // The text; valid as long as some copy of the exception lives.
    const char* what() const noexcept override;
    const MCString& Context() const { return itsContext; }

private:
    std::shared_ptr<const MCString> itsTextP;
    MCString itsContext;
};

// A processor fault or platform exception code, rethrown as an exception.
class MCSignalException : public MCException {
public:
    explicit MCSignalException(int prmCode);
    MCSignalException(const MCSignalException& prmOther);
    MCSignalException& operator=(const MCSignalException& prmOther) = default;
    int Code() const { return itsCode; }
    const char* what() const noexcept override;
    static const char* CodeName(int prmCode);

private:
    int itsCode;
};

#endif
