// Unique object codes for objects whose code is left blank or derived from
// another one: each candidate is checked as the object's own code would be,
// and the next one is tried while another object of the type holds it.
#ifndef CODEGENERATOR_H
#define CODEGENERATOR_H

#include "MCOREstring.h"
#include "SQLNullableLong.h"

class BRDBBaseObj;

class CodeGenerator {
public:
    // The prefix and the counter, zero-padded to the width of system
    // parameter 56 ("MO000042"); the counter is raised while the code is taken.
    static MCString GenerateCode(BRDBBaseObj& prmObject, const char* prmCodeColumnP, const char* prmPrefixP,
                                 const SQLNullableLong& prmCounter);
    // The base text, then the base text with "-1", "-2", ... until one is free.
    static MCString GenerateCode(BRDBBaseObj& prmObject, const char* prmCodeColumnP, const char* prmBaseP);

private:
    // Whether the object may take the candidate; the candidate as it would be stored.
    static bool IsFree(BRDBBaseObj& prmObject, const char* prmCodeColumnP, MCString& prmCandidate);
};

#endif
