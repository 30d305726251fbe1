// The commands of the program that plays the scheduling engine. Each source
// file of the program enters its commands with a static EnginePlayerCommand;
// a command gets its words after the name and returns its answer, or throws
// to fail.
#ifndef ENGINEPLAYERCOMMANDS_H
#define ENGINEPLAYERCOMMANDS_H

#include <functional>
#include <string>
#include <vector>

class DatabaseConnection;

using EnginePlayerAction = std::function<std::string(DatabaseConnection&, const std::vector<std::string>&)>;

struct EnginePlayerCommand {
    EnginePlayerCommand(const char* prmNameP, EnginePlayerAction prmAction);

    // The command of that name; null when there is none.
    static const EnginePlayerAction* Find(const std::string& prmName);
};

// The stop kind (0 schedule, 1 recommendation, 2 level) that a command's word
// names: "schedule", "recommendation" or "level". Throws for another word.
int EnginePlayerStopKind(const std::vector<std::string>& prmWords, std::size_t prmPosition);

#endif
