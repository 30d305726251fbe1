/*
 * Feeds numeric fields with values they may be unable to hold and records how the library answers.
 * The sweep asks the library for its types and their fields, makes one new object per type and
 * tries a fixed set of values on each field whose type suits the sweep. Complaints are appended to
 * the caller's text as lines and do not stop the sweep; the step number is kept for failures of
 * the setup. A separate scenario sets one given value, tries to save the object and reports both
 * answers.
 */
#include "HostileValueClient.h"
#include "ClientSupport.h"

#include "orvane.h"

#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Size in bytes of the buffer for one list of names; the two limits below count names. */
#define SWEEP_NAMES 8192
#define SWEEP_FIELDS 160
#define SWEEP_TYPES 160

/* The names of a TAB-separated list, pointing into names; their number, -1
   when the list is missing or too long. */
static int SplitNames(const char* listed, char* names, int namesSize, const char** split, int splitSize)
{
    char* name = names;
    int count = 0;
    /* A list as long as the buffer is refused too, because the closing null needs a place. */
    if (listed == NULL || strlen(listed) >= (size_t)namesSize)
        return -1;
    strcpy(names, listed);
    /* Each TAB is overwritten with a null, so the pieces become strings inside the buffer:
       "Code\tName" gives 2 names. A TAB at the very end adds no empty name. */
    while (*name != '\0' && count < splitSize) {
        char* next = strchr(name, '\t');
        split[count++] = name;
        if (next == NULL)
            break;
        *next = '\0';
        name = next + 1;
    }
    return count;
}

static const double theNonNumbers[] = {NAN, INFINITY, -INFINITY};
static const char* const theNonNumberTexts[] = {"nan", "inf", "-inf"};
/* Values at or past the edges of narrower integers, where silent cutting shows: kept in one byte,
   256 would read back as 0, and -129 in a signed byte as 127. */
static const int32_t theWideIntegers[] = {256, -1, -129, 65536, INT32_MIN, INT32_MAX};
/* Texts of integers, the last ones beyond 32 bits. */
static const char* const theWideIntegerTexts[] = {"256",         "-1",          "65536",      "2147483647",
                                                  "2147483648",  "-2147483649", "4294967296", "99999999999",
                                                  "18446744073709551616"};

/* These counts are written by hand and must follow the three arrays; the integer texts are
   measured with sizeof instead. */
enum { NON_NUMBERS = 3, NON_NUMBER_TEXTS = 3, WIDE_INTEGERS = 6 };

/* Whether a refusal's text names the field. */
static int NamesField(int handle, const char* field)
{
    char upper[64];
    const char* text = BRGetLastError(handle);
    size_t i;
    /* Leaves room for the closing null and raises ASCII letters only. Both spellings are searched
       for, so a text that names "Code" or "CODE" will do. */
    for (i = 0; field[i] != '\0' && i + 1 < sizeof upper; ++i)
        upper[i] = (char)(field[i] >= 'a' && field[i] <= 'z' ? field[i] - 'a' + 'A' : field[i]);
    upper[i] = '\0';
    return text != NULL && (strstr(text, field) != NULL || strstr(text, upper) != NULL);
}

static int SameDoubles(double left, double right)
{
    /* Compares the bytes because == is false for a NaN even against itself, and a field that held
       one would seem changed. */
    return memcmp(&left, &right, sizeof left) == 0;
}

/* A double given for a double field: refused with the field's name, the
   field as it was. 0, else a line appended. */
static int CheckNonNumber(int handle, const char* type, const char* field, const char* given, int answer,
                          double before, char* text, int textSize)
{
    double after = 0.0;
    char line[300];
    /* Worked out before the field is read again, so that the text tested is the one left by the
       refusal. */
    const int named = answer == BR_FAILED && NamesField(handle, field);
    BRGetFieldValueAsDouble(handle, field, &after);
    if (named && SameDoubles(before, after))
        return 0;
    snprintf(line, sizeof line, "%s.%s=%s: answer %d, reads %g, text %s\n", type, field, given, answer, after,
             BRGetLastError(handle));
    ApiClientAppend(text, textSize, "%s", line);
    return 1;
}

static void SweepNonNumbers(int handle, const char* type, const char* field, char* text, int textSize)
{
    int i;
    double before = 0.0;
    /* Read once, ahead of all the attempts. If one value is taken, the later ones are measured
       against the original value and are reported as well. */
    BRGetFieldValueAsDouble(handle, field, &before);
    for (i = 0; i < NON_NUMBERS; ++i) {
        char given[32];
        snprintf(given, sizeof given, "%g", theNonNumbers[i]);
        CheckNonNumber(handle, type, field, given, BRSetFieldValueAsDouble(handle, field, theNonNumbers[i]), before,
                       text, textSize);
    }
    for (i = 0; i < NON_NUMBER_TEXTS; ++i) {
        char given[32];
        /* The quotes in the report tell a value given as text from the same value given as a
           double. */
        snprintf(given, sizeof given, "\"%s\"", theNonNumberTexts[i]);
        CheckNonNumber(handle, type, field, given, BRSetFieldValueAsString(handle, field, theNonNumberTexts[i]),
                       before, text, textSize);
    }
}

/* Whether the field reads as the integer: as a long, or (an unsigned field
   beyond 31 bits) as a double. */
static int ReadsAs(int handle, const char* field, double value)
{
    int32_t asLong = 0;
    double asDouble = 0.0;
    /* An int32_t converts to double without loss, so the comparison is exact. A field holding
       2147483648 does not fit here and is left to the read as a double. */
    if (BRGetFieldValueAsLong(handle, field, &asLong) == BR_OK && asLong == value)
        return 1;
    return BRGetFieldValueAsDouble(handle, field, &asDouble) == BR_OK && asDouble == value;
}

/* An integer given for an integer field (shown as given): refused with a
   text, or read back as given. */
static void CheckWideInteger(int handle, const char* type, const char* field, const char* given, double value,
                             int answer, char* text, int textSize)
{
    const char* error;
    char line[300];
    /* An accepted value must read back the same: if 65536 were taken but stored as 0, a line would
       be written. */
    if (answer == BR_OK && ReadsAs(handle, field, value))
        return;
    error = BRGetLastError(handle);
    /* Any text that is not empty is enough here; unlike the sweep of non-numbers, the field's name
       is not demanded. */
    if (answer == BR_FAILED && error != NULL && error[0] != '\0')
        return;
    snprintf(line, sizeof line, "%s.%s=%s: answer %d, text %s\n", type, field, given, answer,
             error != NULL ? error : "(none)");
    ApiClientAppend(text, textSize, "%s", line);
}

static void SweepWideIntegers(int handle, const char* type, const char* field, char* text, int textSize)
{
    size_t i;
    for (i = 0; i < WIDE_INTEGERS; ++i) {
        char given[32];
        snprintf(given, sizeof given, "%ld", (long)theWideIntegers[i]);
        CheckWideInteger(handle, type, field, given, theWideIntegers[i],
                         BRSetFieldValueAsInt(handle, field, (int)theWideIntegers[i]), text, textSize);
    }
    for (i = 0; i < sizeof theWideIntegerTexts / sizeof theWideIntegerTexts[0]; ++i) {
        char given[40];
        snprintf(given, sizeof given, "\"%s\"", theWideIntegerTexts[i]);
        /* Parsed as a double because the last text, 2 to the power of 64, is too large for a
           64-bit integer. As a power of two it is still exact, and so are the smaller values. */
        CheckWideInteger(handle, type, field, given, strtod(theWideIntegerTexts[i], NULL),
                         BRSetFieldValueAsString(handle, field, theWideIntegerTexts[i]), text, textSize);
    }
}

static int OfSweep(enum HostileValueSweep sweep, int fieldType)
{
    /* The first sweep takes real fields; any other value of the enum selects the integer and long
       ones. */
    if (sweep == HOSTILE_SWEEP_NON_NUMBERS)
        return fieldType == BR_APITYPE_REAL;
    return fieldType == BR_APITYPE_INTEGER || fieldType == BR_APITYPE_LONG;
}

/* The type's fields of the sweep on a new object of the type; the number
   tried, -1 when the fields were not listed. */
static int SweepType(int session, enum HostileValueSweep sweep, const char* type, char* text, int textSize)
{
    /* Kept off the stack for its size and written anew for each type, so the field pointers hold
       only until the next call. */
    static char names[SWEEP_NAMES];
    const char* fields[SWEEP_FIELDS];
    const int count = SplitNames(BRGetObjectFields(type), names, (int)sizeof names, fields, SWEEP_FIELDS);
    const int handle = BRGetNewObjectHandle(session, type);
    int tried = 0;
    int i;
    if (count < 0)
        return -1;
    /* When no object of the type can be made, the loop is skipped and the type counts 0 fields,
       which the caller does not take as a failure. */
    for (i = 0; i < count && handle != 0; ++i) {
        if (!OfSweep(sweep, BRGetFieldType(type, fields[i])))
            continue;
        ++tried;
        if (sweep == HOSTILE_SWEEP_NON_NUMBERS)
            SweepNonNumbers(handle, type, fields[i], text, textSize);
        else
            SweepWideIntegers(handle, type, fields[i], text, textSize);
    }
    BRReleaseHandle(handle);
    return tried;
}

int HostileValueSweepFields(const struct ApiClientLogin* login, enum HostileValueSweep sweep, char* text,
                            int textSize, int* fields, char* report, int reportSize)
{
    /* A buffer apart from the one in SweepType, because the type names must stay intact through
       the whole loop while the field names are replaced. */
    static char names[SWEEP_NAMES];
    const char* types[SWEEP_TYPES];
    const int session = ApiClientOpenSession(login);
    int count;
    int i;
    if (session == 0)
        return ApiClientFail(1, report, reportSize, "connect failed");
    count = SplitNames(BRGetObjectsName(), names, (int)sizeof names, types, SWEEP_TYPES);
    if (count <= 0)
        return ApiClientFinish(session, ApiClientFail(2, report, reportSize, "no types listed"));
    /* Emptied once before the loop, since the lines of all types are appended to the same text. */
    text[0] = '\0';
    *fields = 0;
    for (i = 0; i < count; ++i) {
        const int tried = SweepType(session, sweep, types[i], text, textSize);
        if (tried < 0)
            return ApiClientFinish(session, ApiClientFail(3, report, reportSize, "no fields of %s", types[i]));
        *fields += tried;
    }
    /* Returns 0 even when lines were collected; the caller has to look at the text for the
       verdict. */
    return ApiClientFinish(session, 0);
}

static int SetValue(int handle, const struct HostileValueCase* value)
{
    /* The kind says which member holds the value: number for a double or an integer, text for
       everything else. */
    switch (value->kind) {
    case HOSTILE_VALUE_DOUBLE:
        return BRSetFieldValueAsDouble(handle, value->field, value->number);
    case HOSTILE_VALUE_INT:
        return BRSetFieldValueAsInt(handle, value->field, (int)value->number);
    default:
        return BRSetFieldValueAsString(handle, value->field, value->text);
    }
}

int HostileValueSetAndSave(const struct ApiClientLogin* login, struct HostileValueCase* value, char* report,
                           int reportSize)
{
    int session = 0;
    int failure = 0;
    const int handle = ApiClientObjectToSave(login, value->type, 0, value->fields, &session, report, reportSize,
                                             &failure);
    if (handle == 0)
        return failure;
    value->setAnswer = SetValue(handle, value);
    /* The refusal's text is copied before the save, which may put another error on the same
       handle. After an accepted set the text is empty. */
    snprintf(value->setText, sizeof value->setText, "%s",
             value->setAnswer == BR_OK ? "" : BRGetLastError(handle));
    /* Tried even when the set was refused, so the caller learns both answers. Neither refusal is a
       failed step, and the ID is 0 when the save did not succeed. */
    value->saveAnswer = BRSaveObject(handle);
    value->id = value->saveAnswer == BR_OK ? ApiClientIdOf(handle) : 0;
    return ApiClientFinish(session, 0);
}
