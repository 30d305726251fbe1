// What every export does around its work: the trace frame, and a catch of
// everything, so that no exception reaches the client. A caught exception
// becomes the library's error text and the export's failure result.
#ifndef BREXPORTGUARD_H
#define BREXPORTGUARD_H

#include "BRAPIErrorText.h"
#include "BRErrObj.h"
#include "MCOREdebug.h"
#include "MCOREexception.h"
#include "SQLException.h"

#include <exception>
#include <utility>

template <class R, class F>
R BRGuardedExport(const char* prmTraceNameP, R prmFailure, F&& prmBody) noexcept
{
    try {
        const MCTraceFrame theFrame(prmTraceNameP);
        return std::forward<F>(prmBody)();
    } catch (const BRErrObj& theError) {
        BRAPIErrorText::Set(theError.GetText() != nullptr ? theError.GetText() : "");
    } catch (const SQLException& theError) {
        BRAPIErrorText::Set(theError.GetText());
    } catch (const std::exception& theError) {
        BRAPIErrorText::Set(theError.what());
    } catch (...) {
        BRAPIErrorText::Set("Unknown error.");
    }
    return prmFailure;
}

// A failed precondition of an export: reported as an assertion (the error
// log), then the export fails with the assertion's text.
void BRRequire(bool prmCondition, const char* prmExpressionP);

#endif
