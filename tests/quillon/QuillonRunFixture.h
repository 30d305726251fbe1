// Runs of the built quillon against the program's database: a fresh working
// folder per test and the fixture's login as quillon reads it.
#ifndef QUILLONRUNFIXTURE_H
#define QUILLONRUNFIXTURE_H

#include "DatabaseFixture.h"
#include "QuillonProcess.h"

#include <string>
#include <vector>

class QuillonRunFixture : public DatabaseTest {
protected:
    void SetUp() override { itsFolder = FreshTestFolder(); }

    // The fixture's login as quillon reads it, then the given arguments.
    std::vector<std::string> WithLogin(const std::vector<std::string>& prmArguments)
    {
        std::vector<std::string> arguments = Database().LoginArguments();
        arguments.erase(arguments.begin());
        arguments.insert(arguments.end(), prmArguments.begin(), prmArguments.end());
        return arguments;
    }

    std::string Path(const std::string& prmName) const { return itsFolder + "/" + prmName; }

    std::string itsFolder;
};

#endif
