/*
 * Turns the command line into settings. ParseImportArguments wraps each argument in an Argument,
 * which pairs the text with a lower-case copy, and hands it to ApplyArgument, where the first
 * matching branch stores one setting. Arguments are applied from left to right, so a later value
 * replaces an earlier one for the same setting. An argument that matches no branch is ignored
 * without a message. Without arguments the usage table is printed and the process ends.
 */
#include "ImportArguments.h"

#include "ImportRun.h"
#include "TextOperations.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

struct UsageOption {
    const char* itsText;
    const char* itsHelp;
    bool itsBlankLineAfter;
};

constexpr UsageOption kUsageOptions[] = {
    {" /DSN:<datasource name>", " - The Data Source Name.", false},
    {" /USER:<user name>", " - The Database User Name.", false},
    {" /PSW:<user password>", " - The Database User Password.", false},
    {" /DBTYPE:<database type>", " - The Database type (ORACLE, SQLSERVER).", false},
    {" /DB:<database name>", " - The Database name. (For SQLServer only)", true},
    {" /SCHEMA", " - Display available objects and fields.", false},
    {" /HTMLSCHEMA", " - Generate the schema in HTML format.", true},
    {" /DEFINITION", " - Display a default FORMAT Section.", false},
    {" /CONFIG:{Config File Name}", " - File that contain the [Config] section.", false},
    {" /FORMAT:{Format File Name}", " - File that contain the [Format] section.", false},
    {" /DATA:{Data File Name}", " - File that contain the [Data] section.", false},
    {" /NOBATCH", " - Bypass batching commands.", false},
    {" /ERRDIR:{path}", " - Path to put the error file (if none in config file).", false},
    {" /LOGDIR:{path}", " - Path to put the log file (if none in config file).", false},
    {" /NOERRORONDELETE:{true,false}", " - Do not output delete errors.", false},
    {" /LANGUAGE:{DAN,DEU,ESP,FRA,JPN,NLD,PTB}", " - Set the language (Default: ENU).", false},
};

// One argument with its lower-case copy. Keys are found in the copy; file and
// directory names keep the case of the argument, since Linux file names are
// case-sensitive, while user and data-source names are taken lower-cased.
class Argument {
public:
    explicit Argument(const char* prmTextP) : itsText(prmTextP), itsLower(prmTextP) { itsLower.ToLower(); }

    // Finds the key anywhere in the argument, not just at its start, so callers that need an
    // option sign include it in the key.
    bool Has(const char* prmKeyP) const { return itsLower.Find(prmKeyP) != MCNPOS; }
    // The rest of the argument after the first occurrence of the key.
    MCString ValueAfter(const char* prmKeyP) const { return itsText.SubString(ValueStart(prmKeyP)); }
    // Cuts the value from the lower-case copy, so the case typed by the user is lost.
    MCString LowerValueAfter(const char* prmKeyP) const { return itsLower.SubString(ValueStart(prmKeyP)); }
    // After the value key, or from the sixth byte on when the value key is missing.
    MCString LowerValueOr(const char* prmKeyP) const
    {
        // "/user:scott" gives "scott" through the key and "/userscott" gives the same from offset
        // 5. The minimum keeps the start inside a shorter argument: "/dsn" has four bytes and
        // yields an empty value.
        return Has(prmKeyP) ? LowerValueAfter(prmKeyP) : itsLower.SubString(std::min<std::uint32_t>(5, itsLower.Length()));
    }

private:
    // Gives the offset just behind the key: in "/CONFIG:My.ini" the key "config:" is found at 1
    // and is 7 long, so the value starts at 8. The key must be present, which callers check with
    // Has first, as a failed search would be added to as if it were a position. The offset is
    // found in the lower-case copy but also used on the original text, so both must keep the same
    // length.
    std::uint32_t ValueStart(const char* prmKeyP) const
    {
        return itsLower.Find(prmKeyP) + static_cast<std::uint32_t>(MCString(prmKeyP).Length());
    }

    MCString itsText;
    MCString itsLower;
};

// The order of the branches is part of the behaviour: keys match anywhere, so an argument that
// contains two of them follows the earlier branch. "/HTMLSCHEMA" does not fall into the schema
// branch, because there the sign must stand directly before "schema". The file keys and "nobatch"
// are matched without a sign.
void ApplyArgument(const Argument& prmArgument, ImportSettings& prmSettings)
{
    if (prmArgument.Has("config:")) {
        prmSettings.itsConfigFileName = prmArgument.ValueAfter("config:");
    } else if (prmArgument.Has("format:")) {
        prmSettings.itsFormatFileName = prmArgument.ValueAfter("format:");
    } else if (prmArgument.Has("data:")) {
        prmSettings.itsDataFileName = prmArgument.ValueAfter("data:");
    } else if (prmArgument.Has("/schema") || prmArgument.Has("-schema")) {
        prmSettings.itsSchemaMode = true;
    } else if (prmArgument.Has("/htmlschema") || prmArgument.Has("-htmlschema")) {
        prmSettings.itsHtmlSchemaMode = true;
    } else if (prmArgument.Has("/definition") || prmArgument.Has("-definition")) {
        prmSettings.itsDefinitionMode = true;
    } else if (prmArgument.Has("/user")) {
        prmSettings.itsUserName = prmArgument.LowerValueOr("user:");
        prmSettings.itsNoConnectionOptions = false;
    } else if (prmArgument.Has("/dsn")) {
        prmSettings.itsDataSource = prmArgument.LowerValueOr("dsn:");
        prmSettings.itsNoConnectionOptions = false;
    } else if (prmArgument.Has("/dbtype")) {
        // Notes only that a connection option was given; the value is not stored here.
        prmSettings.itsNoConnectionOptions = false;
    } else if (prmArgument.Has("/errdir:")) {
        // MakeDirectoryPrefix brings the path into the form that the settings keep, so that a file
        // name can be appended to it directly.
        prmSettings.itsErrorFilePath = MakeDirectoryPrefix(prmArgument.ValueAfter("errdir:"));
    } else if (prmArgument.Has("/logdir:")) {
        prmSettings.itsLogFilePath = MakeDirectoryPrefix(prmArgument.ValueAfter("logdir:"));
    } else if (prmArgument.Has("/noerrorondelete:")) {
        // Only "true" changes something. With "false" or another value the flag keeps what it had.
        if (prmArgument.Has("true"))
            prmSettings.itsNoErrorOnDelete = true;
    } else if (prmArgument.Has("nobatch")) {
        prmSettings.itsNoBatch = true;
    } else if (prmArgument.Has("/language:")) {
        SetImportLanguage(prmArgument.LowerValueAfter("/language:"));
    }
}

} // namespace

void PrintUsage()
{
    std::printf("USAGE : <Quillon.Exe> {SCHEMA DATA} [Complete Import File] [Options]\n");
    std::printf(" {Complete Import File} is a file name that contains the [Config], [Format] and [Data] sections.\n");
    std::printf("\n");
    std::printf("Option list:\n");
    for (const UsageOption& option : kUsageOptions) {
        // Pads the option to 32 columns so that the help texts line up; a longer one, such as the
        // /LANGUAGE entry, is printed whole and its help follows directly.
        std::printf("%-32s%s\n", option.itsText, option.itsHelp);
        if (option.itsBlankLineAfter)
            std::printf("\n");
    }
    std::exit(1);
}

void ParseImportArguments(int prmArgc, char** prmArgv, ImportSettings& prmSettings)
{
    // PrintUsage does not return, so the loop below runs only with at least one argument after the
    // program name.
    if (prmArgc <= 1)
        PrintUsage();
    for (int index = 1; index < prmArgc; ++index)
        ApplyArgument(Argument(prmArgv[index]), prmSettings);
}
