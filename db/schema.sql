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

-- Pictures of business objects, which name their picture by its ID.
CREATE TABLE M_PICTURE (
    PICTUREID INTEGER NOT NULL PRIMARY KEY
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

-- Job rows of the scheduling engine, one table per kind of job. The client
-- writes the request; the engine takes it (JOBSTATUS leaves 0), reports its
-- progress in the same row, and stops when JOBSTATUS becomes 4.
CREATE TABLE M_SCHMONITOR (
    SCHMONITORID     INTEGER          NOT NULL PRIMARY KEY,
    TYPELANGUAGE     VARCHAR(3),
    DBLANGUAGE       VARCHAR(3),
    SCHTYPE          INTEGER,
    PARTDELIVERYTYPE INTEGER,
    PARTDELIVERYID   INTEGER,
    STARTDATE        TIMESTAMP,
    CREATIONDATE     TIMESTAMP,
    JOBSTATUS        INTEGER          DEFAULT 0,
    PHASE            INTEGER          DEFAULT 0,
    LOADCOUNT        DOUBLE PRECISION,
    LOADEST          DOUBLE PRECISION,
    COMPUTECOUNT     DOUBLE PRECISION,
    COMPUTEEST       DOUBLE PRECISION,
    UPDATECOUNT      DOUBLE PRECISION,
    UPDATEEST        DOUBLE PRECISION
);

CREATE TABLE M_LVLMONITOR (
    LVLMONITORID INTEGER   NOT NULL PRIMARY KEY,
    DBLANGUAGE   VARCHAR(3),
    TYPELANGUAGE VARCHAR(3),
    LASTUPDATE   TIMESTAMP,
    STARTDATE    TIMESTAMP,
    CREATIONDATE TIMESTAMP,
    JOBSTATUS    INTEGER   DEFAULT 0,
    PHASE        INTEGER   DEFAULT 0
);

CREATE TABLE M_RCMMONITOR (
    RCMMONITORID     INTEGER   NOT NULL PRIMARY KEY,
    DBLANGUAGE       VARCHAR(3),
    TYPELANGUAGE     VARCHAR(3),
    STARTDATE        TIMESTAMP,
    ENDDATE          TIMESTAMP,
    RCMTYPE          INTEGER,
    MINLOWLEVELCODE  INTEGER,
    MAXLOWLEVELCODE  INTEGER,
    PARTIALITEMID    INTEGER,
    CREATIONDATE     TIMESTAMP,
    JOBSTATUS        INTEGER   DEFAULT 0,
    PERCENTCOMPLETED INTEGER   DEFAULT 0
);

-- The engine's messages about a job; the column of the job's kind names it.
CREATE TABLE M_MSGMONITOR (
    SCHMONITORID   INTEGER REFERENCES M_SCHMONITOR (SCHMONITORID),
    LVLMONITORID   INTEGER REFERENCES M_LVLMONITOR (LVLMONITORID),
    RCMMONITORID   INTEGER REFERENCES M_RCMMONITOR (RCMMONITORID),
    MSGDESCRIPTION VARCHAR(250),
    MSGTYPE        INTEGER
);

-- Scheduled work teams: what the engine scheduled of an MO step, when.
CREATE TABLE M_SCHWORKTEAM (
    SCHWORKTEAMID    INTEGER          NOT NULL PRIMARY KEY,
    MOSTEPID         INTEGER          NOT NULL,
    QTY              DOUBLE PRECISION,
    STARTDATE        TIMESTAMP,
    ENDDATE          TIMESTAMP,
    DURATION         INTEGER,
    SCHBATCHID       INTEGER,
    TEAMSTATUS       INTEGER,
    CREATIONDATE     TIMESTAMP,
    MODIFICATIONDATE TIMESTAMP
);

-- The resources of each scheduled work team.
CREATE TABLE M_SCHRSC (
    SCHWORKTEAMID INTEGER NOT NULL REFERENCES M_SCHWORKTEAM (SCHWORKTEAMID),
    RESOURCEID    INTEGER NOT NULL,
    PRIMARY KEY (SCHWORKTEAMID, RESOURCEID)
);

-- The setups a scheduled work team needs on one of its resources.
CREATE TABLE M_SCHSETUP (
    SETUPID       INTEGER NOT NULL,
    RESOURCEID    INTEGER NOT NULL,
    SCHWORKTEAMID INTEGER NOT NULL,
    FOREIGN KEY (SCHWORKTEAMID, RESOURCEID) REFERENCES M_SCHRSC (SCHWORKTEAMID, RESOURCEID)
);

-- Scheduled constraints of MO steps, caused by a resource, an item or another step.
CREATE TABLE M_SCHCONSTRAINT (
    SCHCONSTRAINTID   INTEGER   NOT NULL PRIMARY KEY,
    MOSTEPID          INTEGER   NOT NULL,
    RESOURCEID        INTEGER,
    ITEMID            INTEGER,
    CONSOFMOSTEPID    INTEGER,
    SCHCONSTRAINTTYPE INTEGER,
    ADDITIONALDELAY   INTEGER,
    SEQUENCENUMBER    INTEGER,
    STARTDATE         TIMESTAMP,
    CREATIONDATE      TIMESTAMP,
    MODIFICATIONDATE  TIMESTAMP
);

-- Provisional pegs of a supply transaction to a demand transaction.
CREATE TABLE M_TEMPALLOCATION (
    TEMPALLOCID      INTEGER          NOT NULL PRIMARY KEY,
    PRODUCTIONID     INTEGER          NOT NULL,
    CONSUMPTIONID    INTEGER          NOT NULL,
    TEMPALLOCTYPE    INTEGER,
    QTY              DOUBLE PRECISION,
    CREATIONDATE     TIMESTAMP,
    MODIFICATIONDATE TIMESTAMP
);

-- A planner's request to schedule an MO step on a resource from a date on.
CREATE TABLE M_USERMOSTEPMOVE (
    USERMOSTEPMOVEID INTEGER   NOT NULL PRIMARY KEY,
    MOSTEPID         INTEGER   NOT NULL,
    RESOURCEID       INTEGER   NOT NULL,
    NEWDATE          TIMESTAMP
);

-- The foreign-key indexes of the schedule's tables, which the engine drops
-- while it writes and the engine stop makes again.
CREATE INDEX RSCSCH_F ON M_SCHRSC (RESOURCEID);
CREATE INDEX SCHRSCWORKTEAM_F ON M_SCHRSC (SCHWORKTEAMID);
CREATE INDEX SCHSETUPSCHRES_F ON M_SCHSETUP (SCHWORKTEAMID, RESOURCEID);
CREATE INDEX SCHSETUP_F ON M_SCHSETUP (SETUPID);
CREATE INDEX CONSOFMOSTEP_F ON M_SCHCONSTRAINT (CONSOFMOSTEPID);
CREATE INDEX CONSOFRESOURCE_F ON M_SCHCONSTRAINT (RESOURCEID);
CREATE INDEX CONSOFITEM_F ON M_SCHCONSTRAINT (ITEMID);
CREATE INDEX MOSTEPCONST_F ON M_SCHCONSTRAINT (MOSTEPID);
CREATE INDEX HASSCHWORKTEAM_F ON M_SCHWORKTEAM (MOSTEPID);
CREATE INDEX TEMPCONSUMPTION_F ON M_TEMPALLOCATION (CONSUMPTIONID);
CREATE INDEX TEMPPRODUCTION_F ON M_TEMPALLOCATION (PRODUCTIONID);
CREATE INDEX MOSTEPUSERMOVE_F ON M_USERMOSTEPMOVE (MOSTEPID);
CREATE INDEX RSCUSERMOSMOVE_F ON M_USERMOSTEPMOVE (RESOURCEID);

-- The foreign keys that disabling a table's constraints dropped (PostgreSQL),
-- kept in the database so that any session, also after a restart, can add
-- them again: the table, the constraint's name and the text after
-- "ADD CONSTRAINT name" that re-creates it.
CREATE TABLE M_DROPPEDCONSTRAINT (
    TABLENAME      VARCHAR(128)  NOT NULL,
    CONSTRAINTNAME VARCHAR(128)  NOT NULL,
    DEFINITION     VARCHAR(2000) NOT NULL,
    PRIMARY KEY (TABLENAME, CONSTRAINTNAME)
);
