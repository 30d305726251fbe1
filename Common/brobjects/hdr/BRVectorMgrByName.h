// A vector field whose elements are known by their registered type name: for
// a class that holds objects of a type it never needs to reach as its class.
#ifndef BRVECTORMGRBYNAME_H
#define BRVECTORMGRBYNAME_H

#include "BRVectorMgrBase.h"

class BRVectorMgrByName : public BRVectorMgrBase {
public:
    explicit BRVectorMgrByName(const char* prmElementTypeNameP) : itsElementTypeNameP(prmElementTypeNameP) {}

protected:
    const char* GetElementTypeName() const override { return itsElementTypeNameP; }

private:
    const char* itsElementTypeNameP;
};

#endif
