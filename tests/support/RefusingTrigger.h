// A trigger that refuses the rows of one change of a table that satisfy a
// condition, for the life of the object: a row that only the database
// refuses, made by the database's own client and dropped afterwards.
#ifndef REFUSINGTRIGGER_H
#define REFUSINGTRIGGER_H

#include "DatabaseFixture.h"

#include <string>

class RefusingTrigger {
public:
    // prmEvent: "INSERT", "UPDATE" or "DELETE"; prmCondition on NEW or OLD,
    // such as "NEW.CODE = 'X'"; the database's message is the trigger's name.
    RefusingTrigger(const TestDatabase& prmDatabase, const std::string& prmName, const std::string& prmEvent,
                    const std::string& prmTable, const std::string& prmCondition);
    ~RefusingTrigger();
    RefusingTrigger(const RefusingTrigger&) = delete;
    RefusingTrigger& operator=(const RefusingTrigger&) = delete;

private:
    const TestDatabase& itsDatabase;
    std::string itsName;
    std::string itsTable;
};

#endif
