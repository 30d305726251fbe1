// The client side of one job of the scheduling engine. The engine is a
// server of its own that the library meets only in the database: a start
// writes a job row into the kind's monitor table and waits for the engine to
// take it, status and progress are read from that row, the engine's messages
// from M_MSGMONITOR, and a stop writes the stop request into the row. In the
// ZQV client context the client's lock row goes to the engine with the job
// and is taken back by the stop.
#ifndef BRENGINE_H
#define BRENGINE_H

#include "SQLNullableLong.h"

#include <cstdint>
#include <optional>

class DatabaseConnection;
class MCCommandLine;
class SQLInsertStatement;

class BREngine {
public:
    enum Kind : int { ENG_SCH = 0, ENG_LVL = 1, ENG_RCM = 2 };

    // The size of the description buffer of GetMessage, terminator included.
    static constexpr int MESSAGE_BUFFER_SIZE = 251;
    // The most argument texts a start reads.
    static constexpr int MAX_START_ARGUMENTS = 50;

    BREngine(DatabaseConnection* prmSession, int prmType);
    ~BREngine();
    BREngine(const BREngine&) = delete;
    BREngine& operator=(const BREngine&) = delete;

    // Arguments /NAME:VALUE; false with the API error text set.
    bool Start(int prmArgCount, const char* const* prmArgsP);
    bool Stop();
    // The job row's status, 0 until the engine takes the job; -1 on failure.
    int GetStatus();
    bool SetStatus(int prmStatus);
    // 0 to 100; -1 on failure.
    int GetCompletionPercentage();
    // The first message of the job, or with prmNext the one after the last
    // read by any engine: the message cursor is shared.
    bool GetMessage(char* prmDescriptionP, int* prmTypeP, bool prmNext);

    DatabaseConnection* GetSession() const { return itsSession; }
    int GetType() const { return itsType; }
    const SQLNullableLong& GetJobID() const { return itsJobID; }

    // The API error text becomes the raw text of the message number.
    static void SetErrorMsg(int prmMessageNumber);
    // The pause between two status reads of a start; only the test build
    // changes it.
    static void SetPollWait(std::uint32_t (*prmWaitP)());

private:
    void InsertJob(const MCCommandLine& prmArguments);
    void FillJobRow(const MCCommandLine& prmArguments, SQLInsertStatement& prmInsert);
    void StartSch(const MCCommandLine& prmArguments, SQLInsertStatement& prmInsert);
    void StartLvl(const MCCommandLine& prmArguments, SQLInsertStatement& prmInsert);
    void StartRcm(const MCCommandLine& prmArguments, SQLInsertStatement& prmInsert);
    void SetDateArgument(const MCCommandLine& prmArguments, const char* prmNameP, const char* prmColumnP,
                         SQLInsertStatement& prmInsert) const;
    void SetLanguage(const MCCommandLine& prmArguments, SQLInsertStatement& prmInsert) const;
    void SetCreationDate(SQLInsertStatement& prmInsert) const;
    // False, with the message that says so, for an engine without a job.
    bool HasJob() const;
    std::optional<int> WaitForEngine();
    std::optional<int> ReadStatus();
    void WithdrawJob();
    void TakeLockBack();
    int ReadCompletionPercentage();
    bool ReadMessage(char* prmDescriptionP, int* prmTypeP);

    DatabaseConnection* itsSession;
    int itsType;
    SQLNullableLong itsJobID;
    bool itsLockReleased = false;
    int itsSessionNumber;

    // Process-wide, shared by every engine: the messages read of the last job asked.
    static int theMessageCursor;
};

#endif
