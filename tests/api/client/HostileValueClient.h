/* A client in C that hands the library values its fields cannot keep:
   doubles that are no number and integers beyond what a field holds, over
   every field that the type descriptions list, and single values on objects
   that it then saves. The database kind is set by the caller (BRSetDBMSType)
   before a scenario runs. Each scenario returns 0 when every step went as
   expected, else the number of the failing step with a description in the
   report buffer. */
#ifndef HOSTILEVALUECLIENT_H
#define HOSTILEVALUECLIENT_H

#include "ApiClient.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The values of a sweep, each given through BRSetFieldValueAsDouble or
   BRSetFieldValueAsInt and as a text through BRSetFieldValueAsString. */
enum HostileValueSweep {
    HOSTILE_SWEEP_NON_NUMBERS,  /* NaN and both infinities, into every double field */
    HOSTILE_SWEEP_WIDE_INTEGERS /* integers beyond a byte or a word, and texts of integers beyond 32 bits,
                                   into every integer field */
};

/* Every field of the sweep's kind of every registered type, on a new object
   of the type in a new session: a value is refused (answer 2, the object's
   error text naming the field, the field unchanged) or kept exactly as given
   (answer 0, read back the same); wide integers may be either, the values of
   no number only refused. One line a value that went otherwise is appended to
   text; fields counts the fields tried. */
int HostileValueSweepFields(const struct ApiClientLogin* login, enum HostileValueSweep sweep, char* text,
                            int textSize, int* fields, char* report, int reportSize);

/* How a case gives its value. */
enum HostileValueKind { HOSTILE_VALUE_DOUBLE, HOSTILE_VALUE_INT, HOSTILE_VALUE_TEXT };

/* One value set on a new object of the type whose other fields are set
   ("Field=value", '|' between them), then the object saved in a new session. */
struct HostileValueCase {
    const char* type;
    const char* fields;
    const char* field;
    enum HostileValueKind kind;
    double number;    /* the double, or the int, given */
    const char* text; /* the text given */
    /* Out. */
    int setAnswer;
    char setText[512]; /* the object's error text after a refused set, else "" */
    int saveAnswer;
    int32_t id;        /* the saved object's ID, 0 when not saved */
};

int HostileValueSetAndSave(const struct ApiClientLogin* login, struct HostileValueCase* value, char* report,
                           int reportSize);

#ifdef __cplusplus
}
#endif

#endif
