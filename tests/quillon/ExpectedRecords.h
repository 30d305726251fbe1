// The message lines of error-file records that the data-run tests expect.
#ifndef EXPECTEDRECORDS_H
#define EXPECTEDRECORDS_H

#include <string>

inline const std::string kElementLineRefused =
    ";*ERROR: Not executed: a line that belongs to it has a syntax error; not imported.\n";
inline const std::string kNoStatementToAttachTo =
    ";*SYNTAX ERROR: No statement before this line for it to belong to; not imported.\n";
inline const std::string kFileEndedInTransaction =
    ";*ERROR: Not executed: the file ended inside its transaction (no END_TRANSACTION); not imported.\n";

#endif
