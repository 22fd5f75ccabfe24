-- System tables of a server file: never linked, never shown to users.

-- Saved queries with parameters (:prmName placeholders). Parameterless ones are views.
CREATE TABLE MSysAbfragen (
  Name         TEXT NOT NULL PRIMARY KEY,
  Sql          TEXT NOT NULL,
  Basistabelle TEXT
);

-- One row per running program; SQLite itself keeps no list of who has the file open.
CREATE TABLE MSysSitzungen (
  SitzungID     INTEGER PRIMARY KEY,
  Anwender      TEXT,
  Arbeitsplatz  TEXT NOT NULL,
  ProzessID     INTEGER NOT NULL,
  Beginn        TEXT NOT NULL,
  Lebenszeichen TEXT NOT NULL
);

-- Exclusive use of one screen's rows by one session.
CREATE TABLE MSysSperren (
  Objekt    TEXT NOT NULL PRIMARY KEY,
  SitzungID INTEGER NOT NULL,
  Seit      TEXT NOT NULL
);
