// The object's error hint for the rules of one hook: set when the scope
// opens, cleared when the rules pass, an early return included:
//   const BRErrorHintScope theHint(*this);
// An error leaving the hook leaves the hint as it is: an error raised through
// ThrowErr has taken it already, and any other finds it still pending, as
// the hook left it.
#ifndef BRERRORHINTSCOPE_H
#define BRERRORHINTSCOPE_H

#include "BRBaseObj.h"

#include <exception>

class BRErrorHintScope {
public:
    explicit BRErrorHintScope(BRBaseObj& prmObject) : itsUncaught(std::uncaught_exceptions())
    {
        prmObject.SetErrorHint();
    }
    ~BRErrorHintScope()
    {
        if (std::uncaught_exceptions() == itsUncaught)
            BRDBBaseObj::ClearPendingErrorHint();
    }
    BRErrorHintScope(const BRErrorHintScope&) = delete;
    BRErrorHintScope& operator=(const BRErrorHintScope&) = delete;

private:
    const int itsUncaught;
};

#endif
