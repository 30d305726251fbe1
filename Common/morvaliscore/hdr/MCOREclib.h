// The older C layer of the core library: character-aware string helpers, a
// wildcard matcher, text to number, counted allocation, growable arrays, file
// opening with retry, moments since a date origin, the stop handler and a
// bounded formatter. State lives in process-wide statics; not thread-safe.
#ifndef MCORECLIB_H
#define MCORECLIB_H

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>

// Strings: in place on NUL-terminated texts, stepping by characters of the
// current LC_CTYPE locale so that a multi-byte character is never split.
std::size_t mcchrlen(const char* prmTextP);
const char* mcstrnxt(const char* prmTextP);
const char* mcstrstr(const char* prmTextP, const char* prmPatternP);
const char* mcstrchr(const char* prmTextP, char prmCh);
char* mcstrdup(const char* prmTextP);
// Mode 0 removes leading, 1 trailing, 2 both.
char* mcstrcac(char* prmTextP, char prmCh, int prmMode);
char* mcstrctb(char* prmTextP);
char* mcstrcab(char* prmTextP);
char* mcrmvbl(char* prmTextP);
bool mcstrptn(const char* prmTextP, const char* prmPatternP, bool prmIgnoreCase);

// Numbers and locale.
double mcatof(const char* prmTextP);
char* mcsetlocale(const char* prmLocaleP);

// Counted allocation.
void* mcmemmlc(void* prmPreviousP, std::size_t prmSize);
void* mcmemrlc(void* prmBlockP, std::size_t prmSize);
void mcmemfre(void* prmBlockP);
int mcmemnbm();

// Growable array of fixed-size elements, copied in by value.
struct MCChunkArray {
    int itsCount = 0;
    int itsCursor = 0;
    int itsCapacity = 0;
    int itsChunk = 0;
    void* itsElementsP = nullptr;
};
void mcchkini(MCChunkArray* prmArrayP, int prmChunk);
void mcchkfre(MCChunkArray* prmArrayP);
void mcchkadd(MCChunkArray* prmArrayP, const void* prmElementP, std::size_t prmSize);

// Files.
bool mcopnfic(const char* prmPathP, const char* prmModeP, bool prmMustOpen, std::FILE** prmFilePP);
void mcclofic(std::FILE** prmFilePP);

// Moments: seconds since the date origin, the first second of the origin year being 1.
using MCMoment = std::int32_t;
void mcsetorg(int prmYear);
MCMoment mctmplcl(bool prmPrecise);
MCMoment mcmmtmin(MCMoment prmMoment);
std::tm* mcmmttm(MCMoment prmMoment, std::tm* prmFieldsP);
const char* prndat(const std::tm* prmFieldsP, const char* prmFormatP);
const char* mcMomentToString(MCMoment prmMoment, const char* prmFormatP);
const char* mcmmtstr(MCMoment prmMoment);

// Stop handler. The callback receives the unformatted message, the trace stack
// text (null), the nesting depth and the arguments; 0 lets an error that only
// stops on a development site continue.
using MCErrorCallback = int (*)(const char* prmFormatP, const char* prmStackP, int prmDepth, va_list prmArgs);
void mcseterrcallback(MCErrorCallback prmCallback);
void mcstop(bool prmAsk, bool prmHeader, const char* prmFormatP, va_list prmArgs);
void mcerrdev(const char* prmFormatP, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void mcerrfat(const char* prmFormatP, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void mcerrnoh(const char* prmFormatP, ...) __attribute__((format(printf, 1, 2)));
void mcexit();

// printf-like formatting into prmSize bytes with the extra conversion %b
// (VRAI/FAUX); never writes past prmSize. Returns the length written.
int mcvsnfmt(char* prmDestP, const char* prmFormatP, std::size_t prmSize, va_list prmArgs);

#endif
