// The language that the last successful BRSetLanguage chose: codes are then
// compared as given when it is Japanese ("JPN" exactly), else upper-cased.
#ifndef BRLANGUAGE_H
#define BRLANGUAGE_H

class BRLanguage {
public:
    static bool IsJapanese();
    static void SetJapanese(bool prmOn);
};

#endif
