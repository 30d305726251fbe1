// The client context: one process-wide number that tells the framework what
// kind of client drives it. It is 0 at load; the import tool sets 2, the
// maintenance jobs 3 for their run, and the ZQV client 4, which relaxes some
// rules and makes field names case-sensitive.
#ifndef BRCLIENTCONTEXT_H
#define BRCLIENTCONTEXT_H

class BRClientContext {
public:
    static constexpr int IMPORT_TOOL = 2;
    static constexpr int MAINTENANCE = 3;
    static constexpr int ZQV_CLIENT = 4;

    static int Get();
    static void Set(int prmContext);
    static bool IsZQVClient() { return Get() == ZQV_CLIENT; }
    // The ZQV client drives, or the ZQV interface is switched on for every
    // client: the rules that take values from outside then hold.
    static bool IsZQVInterface();
};

#endif
