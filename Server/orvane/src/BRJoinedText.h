// Lists that the exports hand out as one text: the items with a separator
// between each two.
#ifndef BRJOINEDTEXT_H
#define BRJOINEDTEXT_H

#include "MCOREstring.h"

#include <vector>

MCString BRJoinedText(const std::vector<MCString>& prmItems, char prmSeparator);

#endif
