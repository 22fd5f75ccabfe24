-- Tables every database file has, server or client.

-- Tables of a client file that live in a server file. Verbindung names the file, never a password.
CREATE TABLE MSysVerknuepfungen (
  Tabelle    TEXT NOT NULL PRIMARY KEY,
  Verbindung TEXT NOT NULL
);

-- Salted hash of the database password; every open checks it.
CREATE TABLE MSysKennwort (
  Salz      BLOB NOT NULL,
  Pruefwert BLOB NOT NULL
);
