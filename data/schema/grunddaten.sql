-- Rows every new database carries. The user "Administrator" is added by the
-- database tool together with its password.

-- Number ranges: one row per key the program draws from. Wert is the last
-- number given out, so each range starts at 1.
INSERT INTO NummernKreise (Schluessel, Bezeichnung, Wert, DatumAenderung) VALUES
  ('Anrede',            'Anreden',                            0, NULL),
  ('Branche',           'Branchen',                           0, NULL),
  ('KfzHersteller',     'Kfz-Hersteller',                     0, NULL),
  ('KfzTyp',            'Kfz-Typen',                          0, NULL),
  ('Wartung',           'Wartungsarten',                      0, NULL),
  ('ZahlArt',           'Zahlungsarten',                      0, NULL),
  ('Zahlungsbedingung', 'Zahlungsbedingungen',                0, NULL),
  ('Mandant',           'Mandanten (Firmenstamm)',            0, NULL),
  ('Kunde',             'Kundennummern',                      0, NULL),
  ('Lieferadresse',     'Lieferadressen',                     0, NULL),
  ('Ansprechpartner',   'Ansprechpartner',                    0, NULL),
  ('ReAus',             'Ausgangsrechnungen und Gutschriften', 0, NULL),
  ('ReEin',             'Eingangsrechnungen (Buchungsjournal)', 0, NULL),
  ('Wartungsposition',  'Wartungspositionen der Fahrzeuge',   0, NULL),
  ('term',              'Termine',                            0, NULL);

-- Countries in key order. The customer screens preselect the third row for
-- new entries, so Deutschland must stay the third.
INSERT INTO Laender (LaenderID, Laendercode) VALUES
  (1,  'A'),    -- Österreich
  (2,  'CH'),   -- Schweiz
  (3,  'D'),    -- Deutschland
  (4,  'B'),    -- Belgien
  (5,  'CZ'),   -- Tschechien
  (6,  'DK'),   -- Dänemark
  (7,  'F'),    -- Frankreich
  (8,  'FL'),   -- Liechtenstein
  (9,  'I'),    -- Italien
  (10, 'L'),    -- Luxemburg
  (11, 'NL'),   -- Niederlande
  (12, 'PL');   -- Polen

-- VAT rates offered in the booking journal (19 is its default; 16 stays for older entries).
INSERT INTO MwSt (MwSt) VALUES
  (700),
  (1600),
  (1900);

-- The standard VAT rate by date.
INSERT INTO MwStSaetze (GueltigAb, Satz) VALUES
  ('1998-04-01', 1600),
  ('2007-01-01', 1900),
  ('2020-07-01', 1600),
  ('2021-01-01', 1900);
