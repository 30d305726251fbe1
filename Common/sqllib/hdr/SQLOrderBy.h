// The ORDER BY of a select text rewritten to positions in its select list, for
// the back end that sorts reliably only by position.
#ifndef SQLORDERBY_H
#define SQLORDERBY_H

#include "MCOREstring.h"

// Replaces each item after the text's ORDER BY by the 1-based positions of the
// select-list entries it names (by expression or alias, in any case), each with
// an explicit " ASC" or " DESC". An item that names no entry stays as written;
// when no item names one, the text is left unchanged.
void SQLOrderByToPositions(MCString& prmSQL, const MCString& prmColumns);

#endif
