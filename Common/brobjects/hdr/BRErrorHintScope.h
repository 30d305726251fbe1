// The object's error hint for the rules of one hook: set when the scope
// opens, cleared when the hook ends, whatever ends it:
//   const BRErrorHintScope theHint(*this);
// An error raised through ThrowErr has taken the hint already; any other
// error (a database error, say) must not leave it pending for the next,
// unrelated error raised anywhere.
#ifndef BRERRORHINTSCOPE_H
#define BRERRORHINTSCOPE_H

#include "BRBaseObj.h"

class BRErrorHintScope {
public:
    explicit BRErrorHintScope(BRBaseObj& prmObject) { prmObject.SetErrorHint(); }
    ~BRErrorHintScope() { BRDBBaseObj::ClearPendingErrorHint(); }
    BRErrorHintScope(const BRErrorHintScope&) = delete;
    BRErrorHintScope& operator=(const BRErrorHintScope&) = delete;
};

#endif
