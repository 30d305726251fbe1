-- The M_ schema: one portable source that PostgreSQL and SQLite both run.
--
-- Types, and what they become on the other databases:
--   portable           SQL Server           Oracle
--   INTEGER            integer              number(10)
--   DOUBLE PRECISION   double precision     float(126)
--   VARCHAR(n)         varchar(n)           varchar2(n)
--   TIMESTAMP          datetime             date
--   TEXT               varchar(max)         long
-- Dates are local wall-clock times without a zone, as the library writes them.
-- IDs never come from the database: every ID column is a plain INTEGER whose
-- values are reserved in M_SEQUENCE.

-- The one-row table that expressions without a table select from.
CREATE TABLE m_dummy (
    DUMMY INTEGER NOT NULL
);

-- The next free ID of each table, keyed by the upper-case table name.
CREATE TABLE M_SEQUENCE (
    TABLENAME VARCHAR(30) NOT NULL PRIMARY KEY,
    CURVAL    INTEGER     NOT NULL
);

-- The schema version that the connect checks.
CREATE TABLE M_KXVVERSION (
    VERSION     VARCHAR(50) NOT NULL,
    DESCRIPTION VARCHAR(50)
);

-- Which one-shot schema upgrades a database has been through.
CREATE TABLE M_ONESHOT (
    ONESHOTNUMBER INTEGER NOT NULL PRIMARY KEY,
    APPLIED       INTEGER NOT NULL
);

-- Numbered system parameters, stored as text.
CREATE TABLE M_SYSPARAM (
    SYSPARAMID    INTEGER      NOT NULL PRIMARY KEY,
    PARAMNUMBER   INTEGER      NOT NULL UNIQUE,
    PARAMVALUE    VARCHAR(250),
    DEFAULTVALUE  INTEGER,
    PARAMGROUP    INTEGER,
    PARAMMAXVALUE INTEGER,
    PARAMMINVALUE INTEGER,
    PARAMTYPE     INTEGER,
    PARAMNAME     VARCHAR(60)
);

-- Numbered interface parameters, stored as text.
CREATE TABLE M_INTERPARAM (
    INTERPARAMID  INTEGER      NOT NULL PRIMARY KEY,
    PARAMNUMBER   INTEGER      NOT NULL UNIQUE,
    PARAMVALUE    VARCHAR(250),
    DEFAULTVALUE  INTEGER,
    PARAMGROUP    INTEGER,
    PARAMMAXVALUE INTEGER,
    PARAMMINVALUE INTEGER,
    PARAMTYPE     INTEGER,
    PARAMNAME     VARCHAR(60)
);

-- Long texts of memo fields, one row per text.
CREATE TABLE M_NOTE (
    NOTEID     INTEGER NOT NULL PRIMARY KEY,
    NOTELENGTH INTEGER NOT NULL,
    NOTE       TEXT
);

-- The object log: one row per logged insert (1), update (2) or delete (4).
-- Its texts may be empty (a type without display name, an object without
-- log text), which Oracle stores as NULL: they admit NULL.
CREATE TABLE M_OBJECTSLOG (
    TABLENAME        VARCHAR(50),
    MODIFICATIONDATE TIMESTAMP    NOT NULL,
    OBJECTNAME       VARCHAR(255),
    OBJECTID         INTEGER,
    OBJECTINFO       VARCHAR(2000),
    STATUS           INTEGER      NOT NULL,
    TABLEACTION      INTEGER      NOT NULL
);

-- Who works on the planning data: the engine's rows while it runs, and the
-- ZQV client's own lock row.
CREATE TABLE M_LOCK (
    LOCKID    INTEGER     NOT NULL PRIMARY KEY,
    ENGINE    VARCHAR(60),
    TABLENAME VARCHAR(50)
);

-- Which actions of which table the object log records (bits 1, 2 and 4).
CREATE TABLE M_LOGTABLECFG (
    TABLENAME   VARCHAR(50) NOT NULL PRIMARY KEY,
    TABLEACTION INTEGER     NOT NULL
);

-- The name and description of each system parameter, one row per language.
CREATE TABLE M_SYSPARAMTYPE (
    SYSPARAMTYPEID  INTEGER      NOT NULL PRIMARY KEY,
    TYPENUMBER      INTEGER      NOT NULL,
    TYPELANGUAGE    VARCHAR(3)   NOT NULL,
    TYPENAME        VARCHAR(60)  NOT NULL,
    TYPEDESCRIPTION VARCHAR(2000)
);

-- The name and description of each interface parameter, one row per language.
CREATE TABLE M_INTERPARAMTYPE (
    INTERPARAMTYPEID INTEGER      NOT NULL PRIMARY KEY,
    TYPENUMBER       INTEGER      NOT NULL,
    TYPELANGUAGE     VARCHAR(3)   NOT NULL,
    TYPENAME         VARCHAR(60)  NOT NULL,
    TYPEDESCRIPTION  VARCHAR(2000)
);

-- The name and description of each label type, one row per language.
CREATE TABLE M_LABELTYPE (
    LABELTYPEID     INTEGER      NOT NULL PRIMARY KEY,
    TYPENUMBER      INTEGER      NOT NULL,
    TYPELANGUAGE    VARCHAR(3)   NOT NULL,
    TYPENAME        VARCHAR(60)  NOT NULL,
    TYPEDESCRIPTION VARCHAR(2000)
);
