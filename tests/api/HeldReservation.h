// The reservation row of a table in M_SEQUENCE held by another writer, the
// database's own client, so that the library's reservation meets its lock.
#ifndef HELDRESERVATION_H
#define HELDRESERVATION_H

#include "ApiTestSession.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

// The reservation row of the table held by a write of the database's own
// client for as long as the scope lasts, at most prmLongest: a wait that does
// not end on its own then ends with the lock, and the test with it.
class HeldReservation {
public:
    HeldReservation(TestDatabase& prmDatabase, const char* prmTableP, std::chrono::seconds prmLongest)
        : itsDatabase(prmDatabase)
    {
        itsDatabase.RunClient(std::string("BEGIN; UPDATE M_SEQUENCE SET CURVAL = CURVAL WHERE TABLENAME = '")
                              + prmTableP + "';");
        itsRelease = std::jthread([this, prmLongest](std::stop_token prmStop) {
            std::mutex theMutex;
            std::condition_variable_any theWake;
            std::unique_lock theLock(theMutex);
            theWake.wait_for(theLock, prmStop, prmLongest, [] { return false; });
            itsDatabase.RunClient("ROLLBACK;");
        });
    }
    ~HeldReservation()
    {
        itsRelease.request_stop();
        itsRelease.join();
    }
    HeldReservation(const HeldReservation&) = delete;
    HeldReservation& operator=(const HeldReservation&) = delete;

private:
    TestDatabase& itsDatabase;
    std::jthread itsRelease;
};

#endif
