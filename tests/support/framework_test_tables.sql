-- Tables of the framework's test business types: a parent, its children and
-- their grandchildren, with foreign keys between them. Applied by the database
-- fixture after scripts/createdb; never part of db/.

CREATE TABLE T_TESTPARENT (
    PARENTID    INTEGER          NOT NULL PRIMARY KEY,
    CODE        VARCHAR(20)      NOT NULL UNIQUE,
    DESCRIPTION VARCHAR(250),
    PRIORITY    INTEGER,
    CAPACITY    BIGINT,
    RATE        DOUBLE PRECISION,
    QTY         DOUBLE PRECISION,
    STARTDATE   TIMESTAMP,
    ACTIVE      INTEGER,
    BATCH       INTEGER,
    LABELTYPE   INTEGER,
    CREATEDBY   VARCHAR(30),
    CREATIONDATE     TIMESTAMP,
    MODIFICATIONDATE TIMESTAMP,
    NOTEID      INTEGER
);

CREATE TABLE T_TESTCHILD (
    CHILDID  INTEGER          NOT NULL PRIMARY KEY,
    PARENTID INTEGER          NOT NULL REFERENCES T_TESTPARENT (PARENTID),
    CODE     VARCHAR(20)      NOT NULL,
    AMOUNT   DOUBLE PRECISION
);

CREATE TABLE T_TESTGRANDCHILD (
    GRANDCHILDID INTEGER      NOT NULL PRIMARY KEY,
    CHILDID      INTEGER      NOT NULL REFERENCES T_TESTCHILD (CHILDID),
    CODE         VARCHAR(20)  NOT NULL,
    REMARK       VARCHAR(100)
);

-- Rows of the generic test type: no ID of their own, no key the save orders by.
CREATE TABLE T_TESTLINK (
    PARENTID INTEGER      NOT NULL,
    LABEL    VARCHAR(20),
    WEIGHT   INTEGER
);
