// A denied pair of resources (M_DENIED): a machine and an employee or a tool
// that may not work together, read, checked and written by the resource as
// an allowed pair is.
#ifndef DENIED_H
#define DENIED_H

#include "BRResourcePair.h"

class Denied : public BRResourcePair<Denied> {
public:
    static constexpr char OBJECT_NAME[] = "Denied";
    static constexpr const char* TABLE_NAME = "M_DENIED";
    static constexpr int OBJECT_TYPE_ID = 28;

    static const BRColumns<Denied> COLUMNS;
};

#endif
