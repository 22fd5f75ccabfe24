-- Business tables of a server database file.
--
-- Storage conventions: dates are ISO text 'YYYY-MM-DD', date-times
-- 'YYYY-MM-DD HH:MM:SS', times of day 'HH:MM'; yes/no flags are 0/1 integers;
-- amounts, quantities and percentages are exact INTEGER units: amounts in
-- cents (Betrag), quantities in thousandths (Menge), percentages in hundredths
-- of a percent (Prozent), so 12,50 EUR is 1250, 1,5 hours 1500, 16 % 1600.
-- Their CHECK (typeof(...) IN ('integer', 'null')) refuses a REAL or a text
-- another program writes there (SQLite only; a server engine's INTEGER type
-- does the same). Files made before it get the same rule as triggers
-- (Schemaanpassung).
-- Keys drawn from NummernKreise are supplied by the program and never assigned here.
-- Inserts name only the columns they set, so the defaults below apply.

-- Error log; rows are only ever added.
CREATE TABLE Logbuch (
  LogbuchID     INTEGER PRIMARY KEY,
  FehlerNr      INTEGER,
  Beschreibung  TEXT,
  Description   TEXT,
  Funktionsname TEXT,
  Datum         TEXT,
  Anwender      TEXT
);

-- Users and their rights. Passwort holds a password hash, never plain text.
CREATE TABLE Anwender (
  Anwender                      TEXT NOT NULL PRIMARY KEY,
  Passwort                      TEXT,
  AdminRechte                   INTEGER NOT NULL DEFAULT 0,
  ErstellenRechnungen           INTEGER NOT NULL DEFAULT 0,
  ErstellenRechnungBuchen       INTEGER NOT NULL DEFAULT 0,
  ErstellenMahnungen            INTEGER NOT NULL DEFAULT 0,
  ErstellenEingangsrechnungen   INTEGER NOT NULL DEFAULT 0,
  ErstellenTermine              INTEGER NOT NULL DEFAULT 0,
  ErstellenNummernkreise        INTEGER NOT NULL DEFAULT 0,
  StammdatenFirmenstamm         INTEGER NOT NULL DEFAULT 0,
  StammdatenKunden              INTEGER NOT NULL DEFAULT 0,
  StammdatenKopfFusstexte       INTEGER NOT NULL DEFAULT 0,
  StammdatenMahntexte           INTEGER NOT NULL DEFAULT 0,
  StammdatenZahlungskonditionen INTEGER NOT NULL DEFAULT 0,
  StammdatenErloeskonten        INTEGER NOT NULL DEFAULT 0,
  StammdatenBanken              INTEGER NOT NULL DEFAULT 0,
  StammdatenPostleitzahlen      INTEGER NOT NULL DEFAULT 0,
  StatistikRechnungen           INTEGER NOT NULL DEFAULT 0,
  NachdruckRechnungen           INTEGER NOT NULL DEFAULT 0,
  DatumAnlage                   TEXT,
  DatumAenderung                TEXT,
  Aenderungsanwender            TEXT
);

-- One row per login; the logout time stays empty until a normal end.
CREATE TABLE AnwenderLogin (
  AnwenderLoginID   INTEGER PRIMARY KEY,
  Anwender          TEXT,
  Datum             TEXT,
  UhrzeitEingeloggt TEXT,
  Uhrzeitausgeloggt TEXT
);

-- Master lists ----------------------------------------------------------

-- Salutation texts are not unique: the same text may be entered twice.
CREATE TABLE Anreden (
  AnredeID           INTEGER NOT NULL PRIMARY KEY,
  Anrede             TEXT,
  DatumAnlage        TEXT,
  Anwender           TEXT,
  DatumAenderung     TEXT,
  Aenderungsanwender TEXT
);

CREATE TABLE Branchen (
  BranchenID     INTEGER NOT NULL PRIMARY KEY,
  Bezeichnung    TEXT UNIQUE,
  DatumAnlage    TEXT,
  DatumAenderung TEXT,
  Anwender       TEXT
);

-- Keys are one more than the last row's key, not from a number range.
CREATE TABLE Erloeskonten (
  ErloeskontoID  INTEGER NOT NULL PRIMARY KEY,
  Erloeskonto    INTEGER,
  Bemerkung      TEXT,
  DatumAnlage    TEXT,
  Anwender       TEXT,
  DatumAenderung TEXT
);

CREATE TABLE KfzHersteller (
  KfzHerstellerID INTEGER NOT NULL PRIMARY KEY,
  Hersteller      TEXT UNIQUE,
  DatumAnlage     TEXT,
  DatumAenderung  TEXT,
  Anwender        TEXT
);

CREATE TABLE Kfztypen (
  KfzTypID       INTEGER NOT NULL PRIMARY KEY,
  Typ            TEXT UNIQUE,
  DatumAnlage    TEXT,
  DatumAenderung TEXT,
  Anwender       TEXT
);

-- Kinds of maintenance.
CREATE TABLE Wartung (
  WartungsID     INTEGER NOT NULL PRIMARY KEY,
  Wartung        TEXT UNIQUE,
  DatumAnlage    TEXT,
  DatumAenderung TEXT,
  Anwender       TEXT
);

CREATE TABLE Zahlungsarten (
  ZahlungsartID  INTEGER NOT NULL PRIMARY KEY,
  Zahlungsart    TEXT UNIQUE,
  -- 0 Überweisung, 1 Lastschrift, 2 Barzahlung, 3 Karte, 4 Sonstige
  Zahlweise      INTEGER NOT NULL DEFAULT 0 CHECK (Zahlweise BETWEEN 0 AND 4),
  DatumAnlage    TEXT,
  DatumAenderung TEXT,
  Anwender       TEXT
);

-- Payment terms; the text is printed on invoices and need not be unique.
CREATE TABLE Zahlungsbedingungen (
  ZahlungsbedingungID INTEGER NOT NULL PRIMARY KEY,
  Zahlungsbedingung   TEXT,
  Skontotage          INTEGER,
  Skonto1             INTEGER DEFAULT 0 CHECK (typeof(Skonto1) IN ('integer', 'null')),
  Skonto2             INTEGER DEFAULT 0 CHECK (typeof(Skonto2) IN ('integer', 'null')),
  Bemerkung           TEXT,
  DatumAnlage         TEXT,
  Anwender            TEXT,
  DatumAenderung      TEXT
);

-- Countries; shipped with the database. The customer screens preselect the
-- third row in key order, so the key order is part of the data.
CREATE TABLE Laender (
  LaenderID   INTEGER NOT NULL PRIMARY KEY,
  Laendercode TEXT
);

-- Bank codes. One code may be entered twice (no duplicate check), so the
-- row needs a key of its own. BIC comes with the shipped list and the
-- Bundesbank's file; the editor leaves it alone.
CREATE TABLE BLZ (
  BLZID              INTEGER PRIMARY KEY,
  BLZ                INTEGER NOT NULL,
  Name               TEXT,
  Kuerzel            TEXT,
  Kuerzel1           TEXT,
  BIC                TEXT,
  DatumAnlage        TEXT,
  Anwender           TEXT,
  DatumAenderung     TEXT,
  Aenderungsanwender TEXT
);

-- Postcodes: one postcode may serve several places, a postcode and place
-- together only once. The key ignores the case of ASCII letters only, so that
-- every SQLite tool can write the table; the program refuses a place that
-- differs from another only in umlauts or their case (DEUTSCH, faltung).
CREATE TABLE PLZ (
  PLZID              INTEGER PRIMARY KEY,
  PLZ                TEXT NOT NULL,
  Ort                TEXT NOT NULL,
  Vorwahl            TEXT,
  DatumAnlage        TEXT,
  Anwender           TEXT,
  DatumAenderung     TEXT,
  Aenderungsanwender TEXT,
  UNIQUE (PLZ, Ort COLLATE NOCASE)
);

-- Places are looked up by name whenever an address is typed.
CREATE INDEX PLZ_Ort ON PLZ (Ort);

-- Number ranges: Wert is the last number given out. Keys are 16-bit in the
-- program, so a range ends at 32767.
CREATE TABLE NummernKreise (
  Schluessel     TEXT NOT NULL PRIMARY KEY,
  Bezeichnung    TEXT,
  Wert           INTEGER NOT NULL DEFAULT 0
                 CHECK (Wert <= CASE WHEN Schluessel = 'ReAus' THEN 2147483647 ELSE 32767 END),
  DatumAenderung TEXT
);

-- The firm's own records (Mandanten). AnredeID is 0 when the chosen text is
-- not a salutation, so it carries no foreign key (see the trigger below).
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
  logo        TEXT,
  IBAN        TEXT,
  BIC         TEXT,
  UStIdNr     TEXT,
  -- SEPA creditor identifier for direct debits.
  GlaeubigerID TEXT
);

-- Customers --------------------------------------------------------------

-- AnredeID, ZahlungsbedingungID and ZahlungsartID hold 0 when the chosen
-- text is not found, so none of them carries a foreign key.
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
  Anwender            TEXT,
  Kaeuferreferenz     TEXT,
  UStIdNr             TEXT,
  -- The customer's SEPA direct-debit mandate: reference, day of signature,
  -- scheme ('CORE' or 'B2B'), 0 first / 1 recurring, the debtor's account.
  MandatReferenz      TEXT,
  MandatDatum         TEXT,
  MandatArt           TEXT,
  MandatFolge         INTEGER NOT NULL DEFAULT 0 CHECK (MandatFolge BETWEEN 0 AND 1),
  MandatIBAN          TEXT,
  MandatBIC           TEXT
);

-- Customers are searched by name.
CREATE INDEX Kunden_Name ON Kunden (Name);

-- Delivery addresses and contact persons belong to their customer: they go
-- with it when it is deleted, and none can be added for a missing customer.
CREATE TABLE Lieferadressen (
  LieferadressenID INTEGER NOT NULL PRIMARY KEY,
  KundenNr         INTEGER REFERENCES Kunden (KundenNr) ON DELETE CASCADE,
  Strasse          TEXT,
  plz              TEXT,
  Ort              TEXT,
  LaenderID        INTEGER,
  Telefon          TEXT,
  Mobil            TEXT,
  DatumAnlage      TEXT,
  DatumAenderung   TEXT,
  Anwender         TEXT
);

CREATE TABLE Ansprechpartner (
  AnsprechPartnerID INTEGER NOT NULL PRIMARY KEY,
  KundenNr          INTEGER REFERENCES Kunden (KundenNr) ON DELETE CASCADE,
  AnredeID          INTEGER,
  Name              TEXT,
  Vorname           TEXT,
  Telefon           TEXT,
  Mobil             TEXT,
  DatumAnlage       TEXT,
  DatumAenderung    TEXT,
  Anwender          TEXT
);

-- The customer screen reads both per customer.
CREATE INDEX Lieferadressen_KundenNr ON Lieferadressen (KundenNr);
CREATE INDEX Ansprechpartner_KundenNr ON Ansprechpartner (KundenNr);

-- Services catalogue -----------------------------------------------------

-- VorgangsNr and TeilleistungsID are numbers typed by the user, kept as text.
CREATE TABLE Hauptleistungen (
  VorgangsNr           TEXT NOT NULL PRIMARY KEY,
  Hauptleistung        TEXT,
  HauptleistungsPreis  INTEGER CHECK (typeof(HauptleistungsPreis) IN ('integer', 'null')),
  HauptleistungsRabatt INTEGER DEFAULT 0 CHECK (typeof(HauptleistungsRabatt) IN ('integer', 'null')),
  Menge                INTEGER DEFAULT 1000 CHECK (typeof(Menge) IN ('integer', 'null')),
  Memo                 TEXT,
  SperreJN             INTEGER NOT NULL DEFAULT 0,
  DatumSperre          TEXT,
  DatumAnlage          TEXT,
  DatumAenderung       TEXT,
  Anwender             TEXT
);

-- Sub services go with their main service.
CREATE TABLE Teilleistungen (
  TeilleistungsID     TEXT NOT NULL PRIMARY KEY,
  VorgangsNr          TEXT NOT NULL REFERENCES Hauptleistungen (VorgangsNr) ON DELETE CASCADE,
  Teilleistung        TEXT,
  TeilleistungsPreis  INTEGER CHECK (typeof(TeilleistungsPreis) IN ('integer', 'null')),
  TeilleistungsRabatt INTEGER DEFAULT 0 CHECK (typeof(TeilleistungsRabatt) IN ('integer', 'null')),
  Menge               INTEGER DEFAULT 1000 CHECK (typeof(Menge) IN ('integer', 'null')),
  SperreJN            INTEGER NOT NULL DEFAULT 0,
  DatumSperre         TEXT,
  DatumAnlage         TEXT,
  DatumAenderung      TEXT,
  Anwender            TEXT
);

-- The catalogue and the invoices read the sub services per main service.
CREATE INDEX Teilleistungen_VorgangsNr ON Teilleistungen (VorgangsNr);

-- Invoices and credit notes ------------------------------------------------

-- Status 10 entered, 20 printed, 50 booked, 200 cancelled; anything below 20
-- counts as not printed, so a fresh row starts at 10. A customer with
-- invoices cannot be deleted. Payment term and type may be 0 (none found).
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
  MwStSatz            INTEGER NOT NULL DEFAULT 0 CHECK (typeof(MwStSatz) IN ('integer', 'null')),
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
  StornoAnwender      TEXT,
  StornoDatum         TEXT,
  -- How the invoice is taxed (0 taxable, 1 reverse charge, 2 export / third
  -- country, 3 not taxable, 4 tax-free with the reason Befreiungsgrund);
  -- MwStJN is set exactly for the taxable one.
  Steuerbehandlung    INTEGER NOT NULL DEFAULT 0 CHECK (Steuerbehandlung BETWEEN 0 AND 4),
  Befreiungsgrund     INTEGER,
  -- The date of the service, or the first and last day of the service period.
  Leistungsbeginn     TEXT,
  Leistungsende       TEXT,
  -- The invoice a credit note credits.
  BezugRechnungsNr    INTEGER,
  BezugRechnungsJahr  INTEGER,
  -- The day a direct debit of the invoice was sent to the bank.
  EingezogenAm        TEXT,
  PRIMARY KEY (RechnungsNr, RechnungsJahr)
);

-- The statistics and the reprint list select a year and month; the booking
-- statistics a range of booking dates; the reminder list
-- the invoices of one status, by year and number, from the index alone.
CREATE INDEX RechnungsKopf_Jahr ON RechnungsKopf (RechnungsJahr, Monat);
CREATE INDEX RechnungsKopf_Buchungsdatum ON RechnungsKopf (Buchungsdatum);
CREATE INDEX RechnungsKopf_Status ON RechnungsKopf (Verarbeitungsstatus, GutschriftJN, RechnungsJahr, RechnungsNr);

-- The header owns its positions.
CREATE TABLE RechnungsPositionen (
  RechnungsNr    INTEGER NOT NULL,
  RechnungsJahr  INTEGER NOT NULL,
  Position       INTEGER NOT NULL,
  AnzahlStunden  INTEGER DEFAULT 0 CHECK (typeof(AnzahlStunden) IN ('integer', 'null')),
  Stundenlohn    INTEGER DEFAULT 0 CHECK (typeof(Stundenlohn) IN ('integer', 'null')),
  Tagespauschale INTEGER DEFAULT 0 CHECK (typeof(Tagespauschale) IN ('integer', 'null')),
  Rabatt         INTEGER DEFAULT 0 CHECK (typeof(Rabatt) IN ('integer', 'null')),
  Waehrung       TEXT DEFAULT '€',
  Taetigkeit     TEXT,
  PRIMARY KEY (RechnungsNr, RechnungsJahr, Position),
  FOREIGN KEY (RechnungsNr, RechnungsJahr) REFERENCES RechnungsKopf (RechnungsNr, RechnungsJahr) ON DELETE CASCADE
);

-- The statistics sum the positions of a year's invoices from the index alone,
-- the year's entries lying together.
CREATE INDEX RechnungsPositionen_Werte
  ON RechnungsPositionen (RechnungsJahr, RechnungsNr, Position, AnzahlStunden, Stundenlohn, Tagespauschale, Rabatt);

-- At most one travel-cost row per invoice, owned by the header. Tag and Monat
-- are the names of a weekday and a month. AnzahlFahrten is a plain count.
CREATE TABLE Fahrkosten (
  RechnungsNr        INTEGER NOT NULL,
  RechnungsJahr      INTEGER NOT NULL,
  AnzahlFahrten      INTEGER DEFAULT 1,
  Kilometerbetrag    INTEGER DEFAULT 0 CHECK (typeof(Kilometerbetrag) IN ('integer', 'null')),
  GefahreneKilometer INTEGER DEFAULT 0 CHECK (typeof(GefahreneKilometer) IN ('integer', 'null')),
  Positionstext      TEXT,
  Tag                TEXT,
  Monat              TEXT,
  PRIMARY KEY (RechnungsNr, RechnungsJahr),
  FOREIGN KEY (RechnungsNr, RechnungsJahr) REFERENCES RechnungsKopf (RechnungsNr, RechnungsJahr) ON DELETE CASCADE
);

-- Libraries of header and footer texts; the text is the second column.
CREATE TABLE Kopftexte (
  KopftextID     INTEGER PRIMARY KEY,
  Kopftext       TEXT,
  DatumAnlage    TEXT,
  DatumAenderung TEXT,
  Anwender       TEXT
);

CREATE TABLE Fusstexte (
  FusstextID     INTEGER PRIMARY KEY,
  Fusstext       TEXT,
  DatumAnlage    TEXT,
  DatumAenderung TEXT,
  Anwender       TEXT
);

-- Dunning ----------------------------------------------------------------

-- Levels 1 to 3 (a level stored before one is chosen becomes 0).
-- Mahntage is kept as typed; nothing computes with it.
CREATE TABLE Mahnstufen (
  MahnstufenID   INTEGER NOT NULL PRIMARY KEY,
  Bezeichnung    TEXT,
  Mahntage       TEXT,
  Mahngebuehr    INTEGER CHECK (typeof(Mahngebuehr) IN ('integer', 'null')),
  Nachfrist      INTEGER,
  Kopftext       TEXT,
  Fusstext       TEXT,
  DatumAnlage    TEXT,
  DatumAenderung TEXT,
  Anwender       TEXT
);

-- At most one reminder per invoice and level.
CREATE TABLE Mahnvorschlag (
  RechnungsNr   INTEGER NOT NULL,
  RechnungsJahr INTEGER NOT NULL,
  MahnstufenID  INTEGER NOT NULL,
  KundenNr      INTEGER,
  DatumFK       TEXT,
  DatumBU       TEXT,
  DatumAnlage   TEXT,
  Anwender      TEXT,
  GedrucktJN    INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (RechnungsNr, RechnungsJahr, MahnstufenID),
  FOREIGN KEY (RechnungsNr, RechnungsJahr) REFERENCES RechnungsKopf (RechnungsNr, RechnungsJahr)
);

-- Fleet ------------------------------------------------------------------

-- FahrzeugBereitJN is set while the vehicle is NOT ready for use.
-- Erfassungsfolge numbers the vehicles in the order they were entered; lists
-- show them in that order. Ladevolumen holds thousandths of a cubic metre.
-- Each inspection falls due after its own interval in months.
-- Maker and type are 0 when the chosen text is not found.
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
  Ladevolumen         INTEGER CHECK (typeof(Ladevolumen) IN ('integer', 'null')),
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
  TuevIntervall       INTEGER NOT NULL DEFAULT 24 CHECK (TuevIntervall BETWEEN 1 AND 120),
  SichtIntervall      INTEGER NOT NULL DEFAULT 24 CHECK (SichtIntervall BETWEEN 1 AND 120),
  AuIntervall         INTEGER NOT NULL DEFAULT 24 CHECK (AuIntervall BETWEEN 1 AND 120),
  Erfassungsfolge     INTEGER NOT NULL UNIQUE,
  DatumAnlage         TEXT,
  DatumAenderung      TEXT,
  Anwender            TEXT
);

-- A vehicle's maintenance positions and registration document go with it,
-- and follow it when its registration number is changed.
CREATE TABLE Wartungspositionen (
  WNum           INTEGER NOT NULL PRIMARY KEY,
  KfzKennzeichen TEXT NOT NULL REFERENCES Fahrzeug (KfzKennzeichen) ON DELETE CASCADE ON UPDATE CASCADE,
  WartungsID     INTEGER,
  Kilometerstand INTEGER,
  WDatum         TEXT,
  Memo           TEXT,
  DatumAnlage    TEXT,
  DatumAenderung TEXT,
  Anwender       TEXT
);

-- The 52 entries of the registration document, addressed by position:
-- column KfzNN holds input box NN of the document screen.
CREATE TABLE Kfzschein (
  KfzKennzeichen TEXT NOT NULL PRIMARY KEY REFERENCES Fahrzeug (KfzKennzeichen) ON DELETE CASCADE ON UPDATE CASCADE,
  Kfz00 TEXT DEFAULT '', Kfz01 TEXT DEFAULT '', Kfz02 TEXT DEFAULT '', Kfz03 TEXT DEFAULT '',
  Kfz04 TEXT DEFAULT '', Kfz05 TEXT DEFAULT '', Kfz06 TEXT DEFAULT '', Kfz07 TEXT DEFAULT '',
  Kfz08 TEXT DEFAULT '', Kfz09 TEXT DEFAULT '', Kfz10 TEXT DEFAULT '', Kfz11 TEXT DEFAULT '',
  Kfz12 TEXT DEFAULT '', Kfz13 TEXT DEFAULT '', Kfz14 TEXT DEFAULT '', Kfz15 TEXT DEFAULT '',
  Kfz16 TEXT DEFAULT '', Kfz17 TEXT DEFAULT '', Kfz18 TEXT DEFAULT '', Kfz19 TEXT DEFAULT '',
  Kfz20 TEXT DEFAULT '', Kfz21 TEXT DEFAULT '', Kfz22 TEXT DEFAULT '', Kfz23 TEXT DEFAULT '',
  Kfz24 TEXT DEFAULT '', Kfz25 TEXT DEFAULT '', Kfz26 TEXT DEFAULT '', Kfz27 TEXT DEFAULT '',
  Kfz28 TEXT DEFAULT '', Kfz29 TEXT DEFAULT '', Kfz30 TEXT DEFAULT '', Kfz31 TEXT DEFAULT '',
  Kfz32 TEXT DEFAULT '', Kfz33 TEXT DEFAULT '', Kfz34 TEXT DEFAULT '', Kfz35 TEXT DEFAULT '',
  Kfz36 TEXT DEFAULT '', Kfz37 TEXT DEFAULT '', Kfz38 TEXT DEFAULT '', Kfz39 TEXT DEFAULT '',
  Kfz40 TEXT DEFAULT '', Kfz41 TEXT DEFAULT '', Kfz42 TEXT DEFAULT '', Kfz43 TEXT DEFAULT '',
  Kfz44 TEXT DEFAULT '', Kfz45 TEXT DEFAULT '', Kfz46 TEXT DEFAULT '', Kfz47 TEXT DEFAULT '',
  Kfz48 TEXT DEFAULT '', Kfz49 TEXT DEFAULT '', Kfz50 TEXT DEFAULT '', Kfz51 TEXT DEFAULT ''
);

-- Appointments -----------------------------------------------------------

-- KundenNr is 0 when no customer was chosen, so it carries no foreign key.
CREATE TABLE Termine (
  TerminID             INTEGER NOT NULL PRIMARY KEY,
  Terminjahr           INTEGER,
  Monat                INTEGER,
  Anwender             TEXT,
  KundenNr             INTEGER DEFAULT 0,
  Grund                TEXT,
  Ort                  TEXT,
  DatumBeginn          TEXT,
  DatumEnde            TEXT,
  ZeitBeginn           TEXT,
  ZeitEnde             TEXT,
  ErinnerungJN         INTEGER NOT NULL DEFAULT 0,
  Erinnerungsintervall INTEGER,
  Ansprechpartner      TEXT,
  TelefonVorOrt        TEXT,
  TelefaxVorOrt        TEXT,
  Memo                 TEXT,
  DatumAnlage          TEXT,
  DatumAenderung       TEXT
);

-- The reminder check asks for the user's appointments of a day every ten seconds.
CREATE INDEX Termine_Anwender ON Termine (Anwender, DatumBeginn);

-- Payments ------------------------------------------------------------------

-- Each payment received against an invoice, in cents; a returned direct debit
-- is a negative payment. Herkunft: 0 entered by hand (booking), 1 bank
-- statement, 2 direct debit. An invoice is paid when its payments reach its
-- gross total plus the fees of its printed reminders.
CREATE TABLE Zahlungen (
  ZahlungID     INTEGER NOT NULL PRIMARY KEY,
  RechnungsNr   INTEGER NOT NULL,
  RechnungsJahr INTEGER NOT NULL,
  Datum         TEXT NOT NULL,
  Betrag        INTEGER NOT NULL CHECK (typeof(Betrag) IN ('integer', 'null')),
  Herkunft      INTEGER NOT NULL DEFAULT 0 CHECK (Herkunft BETWEEN 0 AND 2),
  Referenz      TEXT,
  GegenIBAN     TEXT,
  DatumAnlage   TEXT,
  Anwender      TEXT,
  FOREIGN KEY (RechnungsNr, RechnungsJahr) REFERENCES RechnungsKopf (RechnungsNr, RechnungsJahr)
);

CREATE INDEX Zahlungen_Rechnung ON Zahlungen (RechnungsJahr, RechnungsNr);

-- Bank statements taken in, so that none is booked twice. A statement is
-- known by its account and the bank's statement id; each transaction taken
-- over by the bank's reference (with its place in a batch), else by a SHA-256
-- of its values.
CREATE TABLE Kontoauszuege (
  AuszugSchluessel TEXT NOT NULL PRIMARY KEY,
  KontoIBAN        TEXT,
  AuszugID         TEXT,
  Datei            TEXT,
  DatumAnlage      TEXT,
  Anwender         TEXT
);

CREATE TABLE KontoauszugUmsaetze (
  UmsatzSchluessel TEXT NOT NULL PRIMARY KEY,
  AuszugSchluessel TEXT NOT NULL REFERENCES Kontoauszuege (AuszugSchluessel),
  Bankreferenz     TEXT,
  Valuta           TEXT,
  Betrag           INTEGER NOT NULL CHECK (typeof(Betrag) IN ('integer', 'null')),
  RechnungsNr      INTEGER,
  RechnungsJahr    INTEGER,
  DatumAnlage      TEXT,
  Anwender         TEXT
);

-- Booking journal ----------------------------------------------------------

-- Received e-invoices as they came, byte for byte (XML or PDF), with the
-- SHA-256 of the bytes (lower-case hex); journal entries taken from one name
-- it in BelegID. AdressenID is the Mandant that took it. Made before the
-- journal, whose rows refer to it.
CREATE TABLE Eingangsbelege (
  BelegID           INTEGER NOT NULL PRIMARY KEY,
  Dateiname         TEXT NOT NULL,
  Inhalt            BLOB NOT NULL,
  Sha256            TEXT NOT NULL UNIQUE,
  VerkaeuferUstIdNr TEXT,
  RechnungsNr       TEXT NOT NULL,
  AdressenID        INTEGER REFERENCES Adressen (AdressenID),
  Zeitpunkt         TEXT NOT NULL,
  Anwender          TEXT NOT NULL
);

-- An entry without a booking or value date cannot be stored.
CREATE TABLE Buchungsjournal (
  RechnungsNr          INTEGER NOT NULL,
  RechnungsJahr        INTEGER NOT NULL,
  ErloeskontoID        INTEGER,
  Monat                INTEGER,
  Monatsanfangsbestand INTEGER CHECK (typeof(Monatsanfangsbestand) IN ('integer', 'null')),
  BelegNr              TEXT,
  BelegDatum           TEXT NOT NULL,
  WertZustelldatum     TEXT NOT NULL,
  Verwendungszweck1    TEXT,
  Verwendungszweck2    TEXT,
  Bemerkungen          TEXT,
  Betrag               INTEGER CHECK (typeof(Betrag) IN ('integer', 'null')),
  MwSt                 INTEGER DEFAULT 1900 CHECK (typeof(MwSt) IN ('integer', 'null')),
  SollHaben            TEXT,
  TanNr                TEXT DEFAULT '0',
  DatumAnlage          TEXT,
  DatumAenderung       TEXT,
  Anwender             TEXT,
  BelegID              INTEGER REFERENCES Eingangsbelege (BelegID),
  PRIMARY KEY (RechnungsNr, RechnungsJahr)
);
-- The monthly journal selects by booking month.
CREATE INDEX Buchungsjournal_Monat ON Buchungsjournal (Monat, BelegDatum);

CREATE INDEX Eingangsbelege_Rechnung ON Eingangsbelege (RechnungsNr, VerkaeuferUstIdNr);
CREATE INDEX Buchungsjournal_Beleg ON Buchungsjournal (BelegID);

-- An archived document never changes, and stays while entries name it.
CREATE TRIGGER Eingangsbelege_unveraenderlich
BEFORE UPDATE ON Eingangsbelege
BEGIN
  SELECT RAISE(ABORT, 'Ein archivierter Beleg kann nicht geändert werden');
END;

CREATE TRIGGER Eingangsbelege_in_Verwendung
BEFORE DELETE ON Eingangsbelege
WHEN EXISTS (SELECT 1 FROM Buchungsjournal WHERE BelegID = OLD.BelegID)
BEGIN
  SELECT RAISE(ABORT, 'Ein archivierter Beleg mit Buchungen kann nicht gelöscht werden');
END;

-- DATEV export ----------------------------------------------------------------

-- A Mandant's settings for the tax adviser's booking batch. Accounts are
-- plain numbers; a null is a setting not made, which blocks the export.
CREATE TABLE DatevEinstellungen (
  AdressenID          INTEGER NOT NULL PRIMARY KEY REFERENCES Adressen (AdressenID) ON DELETE CASCADE,
  Beraternummer       INTEGER,
  Mandantennummer     INTEGER,
  WJBeginnMonat       INTEGER NOT NULL DEFAULT 1,
  Kontenlaenge        INTEGER NOT NULL DEFAULT 4,
  Kontenrahmen        TEXT NOT NULL DEFAULT 'SKR03',
  Konto19             INTEGER,
  Konto16             INTEGER,
  Konto7              INTEGER,
  KontoReverseCharge  INTEGER,
  KontoAusfuhr        INTEGER,
  KontoNichtSteuerbar INTEGER,
  KontoSteuerfrei     INTEGER,
  DebitorenOffset     INTEGER,
  Bankkonto           INTEGER
);

-- Every batch written, so exporting a period again can warn (a second import
-- doubles the adviser's bookings). Summe in cents.
CREATE TABLE DatevExporte (
  ExportID   INTEGER NOT NULL PRIMARY KEY,
  AdressenID INTEGER NOT NULL,
  DatumVon   TEXT NOT NULL,
  DatumBis   TEXT NOT NULL,
  Anzahl     INTEGER NOT NULL,
  Summe      INTEGER NOT NULL,
  Zeitpunkt  TEXT NOT NULL,
  Anwender   TEXT,
  Datei      TEXT
);
CREATE INDEX DatevExporte_Zeitraum ON DatevExporte (AdressenID, DatumVon, DatumBis);

-- VAT rates offered in the booking journal.
CREATE TABLE MwSt (
  MwSt INTEGER NOT NULL PRIMARY KEY
);

-- The standard VAT rate (hundredths of a percent) in force from a date on;
-- a new rate is a new row. An invoice keeps the rate of its creation day in
-- RechnungsKopf.MwStSatz.
CREATE TABLE MwStSaetze (
  GueltigAb TEXT NOT NULL PRIMARY KEY,
  Satz      INTEGER NOT NULL CHECK (Satz >= 0 AND Satz <= 10000) CHECK (typeof(Satz) IN ('integer', 'null'))
);

-- A salutation in use cannot be deleted. Its users store 0 for "no
-- salutation", which a foreign key would refuse, so the refusal is a trigger.
-- The message is the engine's own foreign-key text.
CREATE TRIGGER Anreden_in_Verwendung
BEFORE DELETE ON Anreden
WHEN EXISTS (SELECT 1 FROM Kunden WHERE AnredeID = OLD.AnredeID)
  OR EXISTS (SELECT 1 FROM Ansprechpartner WHERE AnredeID = OLD.AnredeID)
  OR EXISTS (SELECT 1 FROM Adressen WHERE AnredeID = OLD.AnredeID)
BEGIN
  SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed');
END;

-- The log of invoice events, each row chained to the one before by its hash
-- (see data/Pruefkette.h). Brutto in cents. Rows are only ever added.
CREATE TABLE Pruefkette (
  Folgenummer   INTEGER NOT NULL PRIMARY KEY,
  Zeitpunkt     TEXT NOT NULL,
  Anwender      TEXT NOT NULL,
  Arbeitsplatz  TEXT NOT NULL,
  Ereignis      TEXT NOT NULL,
  RechnungsNr   INTEGER NOT NULL,
  RechnungsJahr INTEGER NOT NULL,
  Brutto        INTEGER NOT NULL CHECK (typeof(Brutto) IN ('integer', 'null')),
  Inhalt        TEXT NOT NULL,
  VorherHash    TEXT NOT NULL,
  Hash          TEXT NOT NULL
);

CREATE INDEX Pruefkette_Rechnung ON Pruefkette (RechnungsJahr, RechnungsNr, Folgenummer);

-- Nothing changes or deletes a row of the log.
CREATE TRIGGER Pruefkette_unveraenderlich
BEFORE UPDATE ON Pruefkette
BEGIN
  SELECT RAISE(ABORT, 'Die Prüfkette kann nicht geändert werden');
END;

CREATE TRIGGER Pruefkette_unloeschbar
BEFORE DELETE ON Pruefkette
BEGIN
  SELECT RAISE(ABORT, 'Die Prüfkette kann nicht gelöscht werden');
END;
