/* A client of liborvane.so written in C, driven by the GoogleTest program:
   each scenario returns 0 when every step went as expected, else the number of
   the failing step with a description in the report buffer. */
#ifndef APICLIENT_H
#define APICLIENT_H

#ifdef __cplusplus
extern "C" {
#endif

struct ApiClientLogin {
    const char* user;
    const char* password;
    const char* dataSource;
    const char* database; /* null: the data source's own */
};

/* Connects, makes a TestParent, sets and reads back a field of every kind by
   name, and disconnects. */
int ApiClientFieldRoundTrip(const struct ApiClientLogin* login, char* report, int reportSize);

/* Connects, saves a TestParent with the given code, reads it back by ID and
   by code in a second session, reads the error and warnings of a save that
   fails, and disconnects both sessions. */
int ApiClientSaveRoundTrip(const struct ApiClientLogin* login, const char* code, char* report, int reportSize);

/* Bad input on every kind of export: each must answer its failure result. */
int ApiClientBadInput(const struct ApiClientLogin* login, char* report, int reportSize);

#ifdef __cplusplus
}
#endif

#endif
