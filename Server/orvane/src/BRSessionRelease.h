// What a session leaves behind when a client closes it or gives it up.
#ifndef BRSESSIONRELEASE_H
#define BRSESSIONRELEASE_H

class DatabaseConnection;

class BRSessionRelease {
public:
    // The session's handles, iterators, client transactions (rolled back),
    // live objects, unused IDs, engines (stopped) and prepared statements go; the
    // connection stays.
    static void BeforeReleaseSession(DatabaseConnection* prmConnectionP);
};

#endif
