// The cursor of an Oracle statement: its cursor data area, and the 16-bit
// indicators that the client reads and writes beside the library's own.
#ifndef ORACLECURSOR_H
#define ORACLECURSOR_H

#include "OracleCallInterface.h"
#include "SQLStatementOperations.h"

#include <deque>
#include <vector>

// The client's indicator of one value and the library's indicator it mirrors.
struct OracleIndicatorCopy {
    SQLIndicator* itsOwnP;
    OracleIndicator itsClient = 0;
};

// The same for every row of a column array.
struct OracleIndicatorArray {
    SQLColumnArray* itsArrayP;
    std::vector<OracleIndicator> itsClient;
};

class OracleCursor : public DBCursor {
public:
    OracleCDA itsCda{};
    // The text was parsed on this cursor since it was last built.
    bool itsParsed = false;
    // Deques: the client keeps the addresses.
    std::deque<OracleIndicatorCopy> itsParameterIndicators;
    std::deque<OracleIndicatorCopy> itsColumnIndicators;
    std::deque<OracleIndicatorArray> itsParameterArrayIndicators;
    std::deque<OracleIndicatorArray> itsColumnArrayIndicators;
};

#endif
