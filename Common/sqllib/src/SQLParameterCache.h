// The parameter texts already read, per table type; used by the host thread
// alone, as the rest of the SQL library.
#ifndef SQLPARAMETERCACHE_H
#define SQLPARAMETERCACHE_H

#include "MCOREstring.h"

#include <optional>

// The cached text; none with the cache off or a number not yet read.
std::optional<MCString> FindCachedParameter(int prmNumber, int prmTableType);
// Forgets the number, whether the cache is on or off.
void ForgetCachedParameter(int prmNumber, int prmTableType);

#endif
