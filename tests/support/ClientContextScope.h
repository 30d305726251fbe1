// A client context for the life of the scope; the one before comes back at its
// end, so that a failed assertion leaves the next test its own context.
#ifndef CLIENTCONTEXTSCOPE_H
#define CLIENTCONTEXTSCOPE_H

#include "BRClientContext.h"

class ClientContextScope {
public:
    explicit ClientContextScope(int prmContext) : itsBefore(BRClientContext::Get()) { BRClientContext::Set(prmContext); }
    ~ClientContextScope() { BRClientContext::Set(itsBefore); }
    ClientContextScope(const ClientContextScope&) = delete;
    ClientContextScope& operator=(const ClientContextScope&) = delete;

private:
    int itsBefore;
};

#endif
