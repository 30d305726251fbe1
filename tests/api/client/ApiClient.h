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

/* Connects, saves a TestParent with two TestChild objects, one with a
   TestGrandchild, and deletes: the child without grandchildren goes, the
   other is refused with a text holding "refusal", alone and in a delete of every
   child; a delete of every grandchild then lets the child go. Codes begin
   with "prefix". */
int ApiClientDestroy(const struct ApiClientLogin* login, const char* prefix, const char* refusal, char* report,
                     int reportSize);

/* Connects, writes a memo text of several thousand characters into a
   TestParent, saves it, reads it back whole in a second session and through
   short buffers, replaces and empties it, and disconnects. */
int ApiClientMemo(const struct ApiClientLogin* login, const char* code, char* report, int reportSize);

/* Saves TestParents and walks them with conditions: with and without blanks
   around the operator, one that cannot be read (the error text is set), one
   that matches nothing (no text), walks closed early, at their end and never
   opened. */
int ApiClientIterate(const struct ApiClientLogin* login, char* report, int reportSize);

/* Groups saves in client transactions: rolled back (rows gone, the rollback
   hook called with the transaction, the handles still answer), nested ones,
   and transactions never issued or already ended. */
int ApiClientTransactions(const struct ApiClientLogin* login, char* report, int reportSize);

/* A TestParent's Children vector: added, read, found, deleted, saved and read
   back in a second session; a field that is not a vector and indexes outside
   the vector are refused. */
int ApiClientVectors(const struct ApiClientLogin* login, char* report, int reportSize);

/* The notification queue read in the order of the saves, and the plain
   functions on the session that UseAPIDBSession names. */
int ApiClientNotifications(const struct ApiClientLogin* login, char* report, int reportSize);

/* Two sessions at once on two databases: the objects, walks and transactions
   of one never reach the other, and closing one leaves the other working. */
int ApiClientTwoDatabases(const struct ApiClientLogin* first, const struct ApiClientLogin* second, char* report,
                          int reportSize);

#ifdef __cplusplus
}
#endif

#endif
