// When the supply planned for a customer-order line will be there: five
// selects, built once on a session and run again for every line.
#ifndef BRPLANNEDENDDATE_H
#define BRPLANNEDENDDATE_H

#include <cstdint>
#include <ctime>

class DatabaseConnection;

class BRPlannedEndDate {
public:
    // The latest planned end of the line's supply, 0 when nothing is planned,
    // read on prmSessionP; a database error raises SQLException.
    static std::time_t Of(DatabaseConnection* prmSessionP, std::int32_t prmLineId);
    // The selects go with the session they were built on, before it closes:
    // a later session may be given the same address.
    static void ForgetSession(const DatabaseConnection* prmSessionP);

    // Called each time the selects are built, and each time they are about
    // to run: the test build counts the builds and raises, when a test asks,
    // the database errors that no database of the test runs gives.
    using Observer = void (*)();
    static Observer SetBuildObserver(Observer prmObserverP);
    static Observer SetRunObserver(Observer prmObserverP);
};

#endif
