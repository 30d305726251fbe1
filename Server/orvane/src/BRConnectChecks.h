// The checks a new session passes before a client may use it: the schema
// version and the presence of the expected system and inter-parameters.
#ifndef BRCONNECTCHECKS_H
#define BRCONNECTCHECKS_H

class DatabaseConnection;

class BRConnectChecks {
public:
    static constexpr const char* EXPECTED_VERSION = "KXV_633";
    static constexpr int MSG_WRONG_VERSION = 100073;
    static constexpr int MSG_MISSING_PARAMETERS = 100105;
    static constexpr int MSG_PARAMETER_TABLES = 508053;

    // M_KXVVERSION holds the expected version, in any case. Otherwise the API
    // error text names both versions.
    static bool IsDBVersionSupported(DatabaseConnection* prmConnectionP);
    // Every expected system parameter, then every expected inter-parameter, has
    // a row. Otherwise the API error text lists the missing numbers.
    static bool CheckParams(DatabaseConnection* prmConnectionP);
};

#endif
