// Texts from the library and the database placed in the schema pages: shown
// as written, never read as markup, and links that find their anchors.
#ifndef HTMLTEXT_H
#define HTMLTEXT_H

#include "MCOREstring.h"

// The text with &, <, > and " written as character references, for element
// text and double-quoted attribute values alike.
MCString HtmlEscaped(const MCString& prmText);
// An object type's anchor, the same in A NAME and in a link's fragment: every
// byte but letters, digits, '-', '.' and '_' percent-encoded, so that the
// browser matches the fragment to the name as it stands.
MCString AnchorOf(const MCString& prmTypeName);

#endif
