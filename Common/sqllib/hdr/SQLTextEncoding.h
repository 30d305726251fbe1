// The encoding of the text that the databases hold: UTF-8, the encoding of
// SQLite's text and of every database that scripts/createdb makes. A value
// that is not UTF-8 would be stored as broken text or refused by the server
// at the commit, far from the statement that brought it.
#ifndef SQLTEXTENCODING_H
#define SQLTEXTENCODING_H

#include <cstddef>
#include <optional>

// The offset of the first byte that starts no well-formed UTF-8 character
// (overlong forms, surrogates and code points above U+10FFFF included);
// none for text that the databases hold as it is.
std::optional<std::size_t> FirstByteNotUTF8(const char* prmTextP);

#endif
