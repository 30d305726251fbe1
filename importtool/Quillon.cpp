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

[[noreturn]] void PrintUsage()
{
    std::printf("USAGE : <Quillon.Exe> {SCHEMA DATA} [Complete Import File] [Options]\n");
    std::printf(" {Complete Import File} is a file name that contains the [Config], [Format] and [Data] sections.\n");
    std::printf("\n");
    std::printf("Option list:\n");
    for (const UsageOption& option : kUsageOptions) {
        std::printf("%-32s%s\n", option.itsText, option.itsHelp);
        if (option.itsBlankLineAfter)
            std::printf("\n");
    }
    std::exit(1);
}

}

int main(int prmArgc, char** prmArgv)
{
    std::printf("\n");
    (void)prmArgv;
    if (prmArgc <= 1)
        PrintUsage();
    PrintUsage();
}
