// An allowed pair of resources (M_ALLOWED): a machine and an employee or a
// tool that the plant lets work together; the resource lists, checks and
// writes its pairs.
#ifndef ALLOWED_H
#define ALLOWED_H

#include "BRResourcePair.h"

class Allowed : public BRResourcePair<Allowed> {
public:
    static constexpr char OBJECT_NAME[] = "Allowed";
    static constexpr const char* TABLE_NAME = "M_ALLOWED";
    static constexpr int OBJECT_TYPE_ID = 2;

    static const BRColumns<Allowed> COLUMNS;
};

#endif
