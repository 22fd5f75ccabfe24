-- A server file as an earlier version of the program left it: invoices
-- without their stored VAT rate and cancellation columns, company master and
-- customers without the e-invoice data, vehicles without inspection
-- intervals and entry order (load volume in cubic metres), no VAT rate table,
-- no lock table. Some rows that must survive the adaptation.

CREATE TABLE MSysAbfragen (
  Name         TEXT NOT NULL PRIMARY KEY,
  Sql          TEXT NOT NULL,
  Basistabelle TEXT
);
INSERT INTO MSysAbfragen (Name, Sql) VALUES ('qryprmAlt', 'SELECT 1');
CREATE VIEW qryAlt AS SELECT 1 AS Eins;

CREATE TABLE Adressen (
  AdressenID  INTEGER NOT NULL PRIMARY KEY,
  AnredeID    INTEGER,
  BranchenID  INTEGER,
  Name        TEXT,
  Strasse     TEXT,
  Region      TEXT,
  plz         TEXT,
  Ort         TEXT,
  Ortsteil    TEXT,
  Postfach    TEXT,
  Telefon     TEXT,
  Telefax     TEXT,
  EMail       TEXT,
  Internet    TEXT,
  BLZ         INTEGER,
  Konto       TEXT,
  UStNr       TEXT,
  Bemerkungen TEXT,
  logo        TEXT
);

CREATE TABLE Kunden (
  KundenNr            INTEGER NOT NULL PRIMARY KEY,
  AnredeID            INTEGER,
  Name                TEXT,
  Vorname             TEXT,
  Strasse             TEXT,
  plz                 TEXT,
  Ort                 TEXT,
  LaenderID           INTEGER,
  Telefon             TEXT,
  Telefax             TEXT,
  Telefon2            TEXT,
  Mobil               TEXT,
  EMail               TEXT,
  Internet            TEXT,
  ZahlungsbedingungID INTEGER,
  ZahlungsartID       INTEGER,
  KategorieID         INTEGER DEFAULT 2,
  SperreJN            INTEGER NOT NULL DEFAULT 0,
  DatumSperre         TEXT,
  Bemerkung           TEXT,
  DatumAnlage         TEXT,
  DatumAenderung      TEXT,
  Anwender            TEXT
);

CREATE TABLE RechnungsKopf (
  RechnungsNr         INTEGER NOT NULL,
  RechnungsJahr       INTEGER NOT NULL,
  AdressenID          INTEGER REFERENCES Adressen (AdressenID),
  KundenNr            INTEGER REFERENCES Kunden (KundenNr),
  Monat               INTEGER,
  ZahlungsbedingungID INTEGER,
  ZahlungsartID       INTEGER,
  Bemerkung           TEXT,
  FahrtkostenJN       INTEGER NOT NULL DEFAULT 0,
  TagespauschaleJN    INTEGER NOT NULL DEFAULT 0,
  MwStJN              INTEGER NOT NULL DEFAULT 0,
  GutschriftJN        INTEGER NOT NULL DEFAULT 0,
  Verarbeitungsstatus INTEGER NOT NULL DEFAULT 10,
  GedrucktJN          INTEGER NOT NULL DEFAULT 0,
  GebuchtJN           INTEGER NOT NULL DEFAULT 0,
  Buchungsdatum       TEXT,
  Kopftext            TEXT,
  Fusstext            TEXT,
  DatumAnlage         TEXT,
  DatumAenderung      TEXT,
  Anwender            TEXT,
  PRIMARY KEY (RechnungsNr, RechnungsJahr)
);

CREATE TABLE RechnungsPositionen (
  RechnungsNr    INTEGER NOT NULL,
  RechnungsJahr  INTEGER NOT NULL,
  Position       INTEGER NOT NULL,
  AnzahlStunden  INTEGER DEFAULT 0,
  Stundenlohn    INTEGER DEFAULT 0,
  Tagespauschale INTEGER DEFAULT 0,
  Rabatt         INTEGER DEFAULT 0,
  Waehrung       TEXT DEFAULT '€',
  Taetigkeit     TEXT,
  PRIMARY KEY (RechnungsNr, RechnungsJahr, Position),
  FOREIGN KEY (RechnungsNr, RechnungsJahr) REFERENCES RechnungsKopf (RechnungsNr, RechnungsJahr) ON DELETE CASCADE
);

CREATE TABLE Fahrzeug (
  KfzKennzeichen      TEXT NOT NULL PRIMARY KEY,
  FahrzeugID          TEXT UNIQUE,
  Kilometerstand      INTEGER,
  KfzHerstellerID     INTEGER,
  KfzTypID            INTEGER,
  Motorart            TEXT,
  FahrzeugBereitJN    INTEGER NOT NULL DEFAULT 0,
  DatumSperre         TEXT,
  Baujahr             TEXT,
  FsKlasse            TEXT,
  Aufbauart           TEXT,
  FzHoehe             INTEGER,
  Nutzlast            INTEGER,
  Ladevolumen         REAL,
  StellplaetzeEuropal TEXT,
  AnzahlSitzplaetze   INTEGER,
  FzBeschriftung      TEXT,
  Funkrufzeichen      TEXT,
  FahrtenschreiberJN  INTEGER NOT NULL DEFAULT 0,
  HebebuehneJN        INTEGER NOT NULL DEFAULT 0,
  ZollverschlussJN    INTEGER NOT NULL DEFAULT 0,
  SchlafkabineJN      INTEGER NOT NULL DEFAULT 0,
  StandHzgJN          INTEGER NOT NULL DEFAULT 0,
  AHKJN               INTEGER NOT NULL DEFAULT 0,
  GGVSJN              INTEGER NOT NULL DEFAULT 0,
  GPSJN               INTEGER NOT NULL DEFAULT 0,
  FernverkehrsFzJN    INTEGER NOT NULL DEFAULT 0,
  TUEV                TEXT,
  SICHTPRUEFUNG       TEXT,
  Aupruefung          TEXT,
  TuevMaengel         TEXT,
  FahrzeugSchaeden    TEXT,
  DatumAnlage         TEXT,
  DatumAenderung      TEXT,
  Anwender            TEXT
);

INSERT INTO Adressen (AdressenID, Name, Strasse, plz, Ort) VALUES (1, 'Spedition Alt', 'Hafenstraße 1', '33602', 'Bielefeld');
INSERT INTO Kunden (KundenNr, Name, Vorname, EMail) VALUES (1, 'Müller', 'Hans', 'mueller@example.com');
INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr, AdressenID, KundenNr, Monat, MwStJN, Verarbeitungsstatus, DatumAnlage) VALUES
  (1, 2006, 1, 1, 12, 1, 50, '2006-12-20'),
  (2, 2007, 1, 1, 1, 1, 20, '2007-01-02'),
  (3, 2020, 1, 1, 9, 1, 20, '2020-09-15'),
  (4, 2021, 1, 1, 1, 0, 10, '2021-01-04'),
  (5, 2005, 1, 1, 6, 1, 20, NULL);
INSERT INTO RechnungsPositionen (RechnungsNr, RechnungsJahr, Position, AnzahlStunden, Stundenlohn, Taetigkeit) VALUES
  (1, 2006, 1, 2500, 4500, 'Nahverkehr Bielefeld'),
  (3, 2020, 1, 1000, 12000, 'Komplettladung');
INSERT INTO Fahrzeug (KfzKennzeichen, FahrzeugID, Ladevolumen) VALUES ('BI-AB 12', 'LKW 1', 12.5), ('BI-CD 34', 'LKW 2', NULL);
