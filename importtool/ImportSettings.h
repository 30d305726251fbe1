// The tool's program-wide settings: filled by the command line, then by the
// [Config] section, and read directly by every step of a run. One set per
// process.
#ifndef IMPORTSETTINGS_H
#define IMPORTSETTINGS_H

#include "MCOREstring.h"

#include <fstream>
#include <set>

struct ImportSettings {
    MCString itsConfigFileName;
    MCString itsFormatFileName;
    MCString itsDataFileName;
    // Copies kept for the log header only; the connection reads the command line itself.
    MCString itsUserName;
    MCString itsDataSource;
    // Directory prefixes: empty (the working directory) or ending in '\' or '/'.
    MCString itsErrorFilePath;
    MCString itsLogFilePath;
    MCString itsErrorFileName;
    int itsBatchSize = 25;
    bool itsLogInfo = true;
    bool itsForceCROnMemo = false;
    bool itsShowLastCommentOnError = false;
    char itsVariablePrefixChar = '\0';
    bool itsNoBatch = false;
    bool itsNoErrorOnDelete = false;
    bool itsHtmlSchemaMode = false;
    bool itsSchemaMode = false;
    bool itsDefinitionMode = false;
    bool itsNoConnectionOptions = true;
    bool itsNoSummary = false;
    std::set<int> itsSummaryExclusions;
    MCString itsLastComment;
    // Which comment line itsLastComment is: each line read and each line
    // shown gives the next number. A line shows above the records of one
    // statement, the first after it that has a record.
    int itsLastCommentNumber = 0;
    int itsShownCommentNumber = -1;
    int itsCommentShownBy = -1;
    int itsSession = 0;

    // The three output files; closed until main opens them.
    std::ofstream itsErrorFile;
    std::ofstream itsLogFile;
    std::ofstream itsSummaryLog;

    static ImportSettings& Get();
};

#endif
