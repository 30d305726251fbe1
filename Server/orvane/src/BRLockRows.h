// The rows of M_LOCK through which the ZQV client, the scheduling engine and
// the business objects keep out of each other's way. Each operation works on
// a session's connection, writes its failure to the API error text and never
// throws.
#ifndef BRLOCKROWS_H
#define BRLOCKROWS_H

class DatabaseConnection;

class BRLockRows {
public:
    // The ZQV lock row, inserted and committed when M_LOCK holds no row:
    // BR_OK, else BR_FAILED. Only in the ZQV client context.
    static int TakeZQVLock(DatabaseConnection& prmConnection);
    // The ZQV rows deleted and committed: BR_OK (also when there was none),
    // else BR_FAILED. Only in the ZQV client context.
    static int GiveBackZQVLock(DatabaseConnection& prmConnection);
    // The ZQV rows deleted, not committed: the caller commits them with work
    // of its own, or rolls both back. Throws on failure.
    static void DeleteZQVRows(DatabaseConnection& prmConnection);
    // 1 when M_LOCK holds any row, 0 when none, -1 when the query failed.
    static int AnyLockRow(DatabaseConnection& prmConnection);
};

#endif
