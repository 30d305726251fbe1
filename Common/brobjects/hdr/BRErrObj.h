// One business error: the message text a client reads (DBMessage), a code
// (0 a rule violation, 2 a row that no longer exists), an optional hint and the
// call stacks of all threads at the time it was built. Thrown by value.
#ifndef BRERROBJ_H
#define BRERROBJ_H

#include "DBMessage.h"
#include "MCOREstring.h"

#include <memory>

class BRErrObj : public DBMessage {
public:
    static constexpr int RULE_VIOLATION = 0;
    static constexpr int ROW_GONE = 2;
    static constexpr int MAX_HINT_SIZE = 3000;

    BRErrObj() = default;
    BRErrObj(const BRErrObj& prmOther);
    BRErrObj& operator=(const BRErrObj& prmOther);
    ~BRErrObj() override = default;

    int GetCode() const { return itsCode; }
    void SetCode(int prmCode) { itsCode = prmCode; }
    // Null when there is none.
    const char* GetHint() const { return itsHintP.get(); }
    // A null text leaves no hint.
    void CopyHint(const char* prmHintP);
    // Formatted; the text must stay under MAX_HINT_SIZE characters.
    void SetHint(const char* prmFormatP, ...) __attribute__((format(printf, 2, 3)));
    const MCString& GetDetails() const { return itsDetails; }
    void SetDetails(const char* prmDetailsP) { itsDetails = prmDetailsP; }
    // The call stacks of all registered threads, without the final line end.
    void BuildDetails();

private:
    std::unique_ptr<char[]> itsHintP;
    int itsCode = RULE_VIOLATION;
    MCString itsDetails;
};

// The context that each SQLException records: the call stacks, as the
// details of a business error would hold them.
void GetBRErrObjContext(MCString& prmContext);
MCString BRErrObjContextText();

#endif
