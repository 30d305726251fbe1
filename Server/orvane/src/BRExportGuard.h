// What every export does around its work: the trace frame, and a catch of
// everything, so that no exception reaches the client. A caught exception
// becomes the library's error text and the export's failure result.
#ifndef BREXPORTGUARD_H
#define BREXPORTGUARD_H

#include "BRAPIErrorText.h"
#include "MCOREdebug.h"

#include <utility>

// The text of the exception being handled; called only inside a catch.
MCString BRCurrentFailureText();

template <class R, class F>
R BRGuardedExport(const char* prmTraceNameP, R prmFailure, F&& prmBody) noexcept
{
    try {
        const MCTraceFrame theFrame(prmTraceNameP);
        return std::forward<F>(prmBody)();
    } catch (...) {
        BRAPIErrorText::Set(BRCurrentFailureText());
    }
    return prmFailure;
}

// A failed precondition of an export: reported as an assertion (the error
// log), then the export fails with the assertion's text.
void BRRequire(bool prmCondition, const char* prmExpressionP);

#endif
