-- Saved queries. Those without parameters are views; those with parameters
-- are rows of MSysAbfragen with :prm placeholders. Basistabelle names the table
-- an updatable query writes through (its key columns are selected under their
-- own names); read-only queries have none.
--
-- A placeholder may occur more than once in a statement; it is bound once by
-- name. Position value: quantity x unit price (the day rate when the
-- invoice is charged by day) less the discount in percent. Travel-cost amount:
-- trips x kilometres x amount per kilometre. VAT is each invoice's stored rate.

-- Views ------------------------------------------------------------------

-- One row per postcode row; the first row of a postcode or place is the one
-- lookups take.
CREATE VIEW qryPLZOrt AS
SELECT PLZ, Ort, Vorwahl
FROM PLZ
ORDER BY PLZ, Ort COLLATE DEUTSCH;

-- Customers that may be chosen (locked customers are left out), with the
-- texts of their salutation, country, payment term and payment type.
CREATE VIEW qryKundenAnzeigen AS
SELECT k.KundenNr, k.AnredeID, a.Anrede, k.Name, k.Vorname, k.Strasse, k.plz, k.Ort,
       k.LaenderID, l.Laendercode, k.Telefon, k.Telefax, k.Telefon2, k.Mobil, k.EMail, k.Internet,
       k.ZahlungsbedingungID, zb.Zahlungsbedingung, k.ZahlungsartID, za.Zahlungsart,
       k.KategorieID, k.SperreJN
FROM Kunden k
LEFT JOIN Anreden a ON a.AnredeID = k.AnredeID
LEFT JOIN Laender l ON l.LaenderID = k.LaenderID
LEFT JOIN Zahlungsbedingungen zb ON zb.ZahlungsbedingungID = k.ZahlungsbedingungID
LEFT JOIN Zahlungsarten za ON za.ZahlungsartID = k.ZahlungsartID
WHERE k.SperreJN = 0
ORDER BY k.KundenNr;

-- The firm's records with salutation, industry and bank name (a bank code
-- may occur twice; its first row names the bank).
CREATE VIEW qryAdressenAnzeigen AS
SELECT a.AdressenID, a.AnredeID, an.Anrede, a.BranchenID, b.Bezeichnung, a.Name, a.Strasse, a.Region,
       a.plz, a.Ort, a.Ortsteil, a.Postfach, a.Telefon, a.Telefax, a.EMail, a.Internet, a.BLZ,
       (SELECT z.Name FROM BLZ z WHERE z.BLZ = a.BLZ ORDER BY z.BLZID LIMIT 1) AS Bank,
       a.Konto, a.UStNr, a.Bemerkungen, a.logo
FROM Adressen a
LEFT JOIN Anreden an ON an.AnredeID = a.AnredeID
LEFT JOIN Branchen b ON b.BranchenID = a.BranchenID
ORDER BY a.AdressenID;

-- Invoice headers with customer and travel costs. Monat and Tag are those of
-- the travel-cost row; the header's own month is RechnungsMonat.
CREATE VIEW qryRechnungsKopf AS
SELECT r.RechnungsNr, r.RechnungsJahr, r.AdressenID, r.KundenNr, an.Anrede, k.Name, k.Vorname,
       k.Strasse, k.plz, k.Ort, COALESCE(k.SperreJN, 0) AS SperreJN,
       r.ZahlungsbedingungID, r.ZahlungsartID, r.FahrtkostenJN, r.TagespauschaleJN, r.GutschriftJN,
       r.MwStJN, r.MwStSatz, r.Bemerkung, r.Kopftext, r.Fusstext, r.Verarbeitungsstatus, r.GedrucktJN, r.GebuchtJN,
       r.Buchungsdatum, r.DatumAnlage, r.DatumAenderung, r.Anwender, r.Monat AS RechnungsMonat,
       f.AnzahlFahrten, f.Kilometerbetrag, f.GefahreneKilometer, f.Tag, f.Monat, f.Positionstext
FROM RechnungsKopf r
LEFT JOIN Kunden k ON k.KundenNr = r.KundenNr
LEFT JOIN Anreden an ON an.AnredeID = k.AnredeID
LEFT JOIN Fahrkosten f ON f.RechnungsNr = r.RechnungsNr AND f.RechnungsJahr = r.RechnungsJahr
ORDER BY r.RechnungsJahr, r.RechnungsNr;

-- Each invoice header with each of its positions, one row per position and a
-- row without position for a header that has none, and the net value of the
-- position in cents: quantity (thousandths) × rate (cents) × (100 % − discount
-- in hundredths of a percent), rounded half away from zero once. Integer
-- division truncates towards zero here and on a server engine alike. Every
-- query that shows or sums a position's value reads it here.
CREATE VIEW qryRechnungszeilen AS
SELECT x.RechnungsNr, x.RechnungsJahr, x.Monat, x.AdressenID, x.Verarbeitungsstatus, x.Buchungsdatum,
       x.MwStJN, x.MwStSatz, x.GutschriftJN, x.FahrtkostenJN, x.Position, x.AnzahlStunden,
       CASE WHEN x.Roh < 0 THEN -((5000000 - x.Roh) / 10000000) ELSE (x.Roh + 5000000) / 10000000 END AS Gesamt
FROM (
  SELECT r.RechnungsNr, r.RechnungsJahr, r.Monat, r.AdressenID, r.Verarbeitungsstatus, r.Buchungsdatum,
         r.MwStJN, r.MwStSatz, r.GutschriftJN, r.FahrtkostenJN, p.Position, p.AnzahlStunden,
         COALESCE(p.AnzahlStunden, 0)
           * (CASE WHEN r.TagespauschaleJN <> 0 THEN COALESCE(p.Tagespauschale, 0) ELSE COALESCE(p.Stundenlohn, 0) END)
           * (10000 - COALESCE(p.Rabatt, 0)) AS Roh
  FROM RechnungsKopf r
  LEFT JOIN RechnungsPositionen p ON p.RechnungsNr = r.RechnungsNr AND p.RechnungsJahr = r.RechnungsJahr
) x;

-- The net value of each position in cents.
CREATE VIEW qryPositionswerte AS
SELECT z.RechnungsNr, z.RechnungsJahr, z.Position, z.Gesamt
FROM qryRechnungszeilen z
WHERE z.Position IS NOT NULL;

-- The travel costs of each invoice in cents: trips × kilometres (thousandths)
-- × amount per kilometre (cents), rounded half away from zero once.
CREATE VIEW qryFahrpreise AS
SELECT x.RechnungsNr, x.RechnungsJahr,
       CASE WHEN x.Roh < 0 THEN -((500 - x.Roh) / 1000) ELSE (x.Roh + 500) / 1000 END AS FahrPreis
FROM (
  SELECT f.RechnungsNr, f.RechnungsJahr,
         COALESCE(f.AnzahlFahrten, 0) * COALESCE(f.GefahreneKilometer, 0) * COALESCE(f.Kilometerbetrag, 0) AS Roh
  FROM Fahrkosten f
) x;

-- The figures of each invoice in cents, as printed: the net value of its
-- positions plus its travel costs, and its VAT at its own stored rate, rounded
-- once. A credit note counts negative. One grouped pass over the invoice's
-- rows; every header column is a grouping column, so that a filter on them
-- reaches the table's indexes before any position is read.
CREATE VIEW qryRechnungsbetraege AS
SELECT y.RechnungsNr, y.RechnungsJahr, y.Monat, y.AdressenID, y.Verarbeitungsstatus, y.Buchungsdatum,
       y.Menge, y.Netto,
       CASE WHEN y.MwStJN = 0 THEN 0
            WHEN y.Netto < 0 THEN -((5000 - y.Netto * y.MwStSatz) / 10000)
            ELSE (y.Netto * y.MwStSatz + 5000) / 10000 END AS MwSt
FROM (
  SELECT z.RechnungsNr, z.RechnungsJahr, z.Monat, z.AdressenID, z.Verarbeitungsstatus, z.Buchungsdatum,
         z.MwStJN, z.MwStSatz,
         COALESCE(SUM(z.AnzahlStunden), 0) AS Menge,
         (CASE WHEN z.GutschriftJN <> 0 THEN -1 ELSE 1 END)
         * (COALESCE(SUM(z.Gesamt), 0)
            + CASE WHEN z.FahrtkostenJN <> 0
                   THEN COALESCE((SELECT f.FahrPreis FROM qryFahrpreise f
                                  WHERE f.RechnungsNr = z.RechnungsNr AND f.RechnungsJahr = z.RechnungsJahr), 0)
                   ELSE 0 END) AS Netto
  FROM qryRechnungszeilen z
  GROUP BY z.RechnungsNr, z.RechnungsJahr, z.Monat, z.AdressenID, z.Verarbeitungsstatus, z.Buchungsdatum,
           z.MwStJN, z.MwStSatz, z.GutschriftJN, z.FahrtkostenJN
) y;

-- Positions with their net value and the header's VAT flag.
CREATE VIEW qryRechnungsPositionenAnzeigen AS
SELECT p.RechnungsNr, p.RechnungsJahr, p.Position, p.AnzahlStunden, p.Stundenlohn, p.Tagespauschale,
       p.Rabatt, p.Waehrung, p.Taetigkeit, w.Gesamt,
       r.MwStJN, r.MwStSatz, r.TagespauschaleJN
FROM RechnungsPositionen p
JOIN RechnungsKopf r ON r.RechnungsNr = p.RechnungsNr AND r.RechnungsJahr = p.RechnungsJahr
JOIN qryPositionswerte w ON w.RechnungsNr = p.RechnungsNr AND w.RechnungsJahr = p.RechnungsJahr AND w.Position = p.Position
ORDER BY p.RechnungsJahr, p.RechnungsNr, p.Position;

-- Queries with parameters ------------------------------------------------

-- Countries.
INSERT INTO MSysAbfragen (Name, Sql, Basistabelle) VALUES ('qryprmLand',
'SELECT LaenderID, Laendercode FROM Laender WHERE LaenderID = :prmLaenderID',
NULL);

INSERT INTO MSysAbfragen (Name, Sql, Basistabelle) VALUES ('qryprmLaenderCode',
'SELECT LaenderID, Laendercode FROM Laender WHERE Laendercode = :prmLaenderCode ORDER BY LaenderID',
NULL);

INSERT INTO MSysAbfragen (Name, Sql, Basistabelle) VALUES ('qryPrmLaenderLieferadressen',
'SELECT LaenderID, Laendercode FROM Laender WHERE LaenderID = :prmLaenderID',
NULL);

-- A customer's delivery addresses and contact persons, edited through the query.
INSERT INTO MSysAbfragen (Name, Sql, Basistabelle) VALUES ('qryprmLieferadresse',
'SELECT LieferadressenID, KundenNr, Strasse, plz, Ort, LaenderID, Telefon, Mobil,
       DatumAnlage, DatumAenderung, Anwender
FROM Lieferadressen
WHERE KundenNr = :prmKundenNr
ORDER BY LieferadressenID',
'Lieferadressen');

INSERT INTO MSysAbfragen (Name, Sql, Basistabelle) VALUES ('qryprmAnsprechPartner',
'SELECT AnsprechPartnerID, KundenNr, AnredeID, Name, Vorname, Telefon, Mobil,
       DatumAnlage, DatumAenderung, Anwender
FROM Ansprechpartner
WHERE KundenNr = :prmKundenNr
ORDER BY AnsprechPartnerID',
'Ansprechpartner');

-- Sub services of a main service, edited through the query; numbers typed as
-- text sort by their numeric value.
INSERT INTO MSysAbfragen (Name, Sql, Basistabelle) VALUES ('qryprmLeistungen',
'SELECT TeilleistungsID, VorgangsNr, Teilleistung, TeilleistungsPreis, TeilleistungsRabatt, Menge,
       SperreJN, DatumSperre, DatumAnlage, DatumAenderung, Anwender
FROM Teilleistungen
WHERE VorgangsNr = :prmVorgangsNr
ORDER BY length(TeilleistungsID), TeilleistungsID',
'Teilleistungen');

-- Catalogue entries offered on invoices: locked services are left out.
INSERT INTO MSysAbfragen (Name, Sql, Basistabelle) VALUES ('qryprmHauptleistungenStr',
'SELECT VorgangsNr, Hauptleistung, HauptleistungsPreis, HauptleistungsRabatt, Menge, SperreJN
FROM Hauptleistungen
WHERE Hauptleistung = :prmHauptleistung AND SperreJN = 0
ORDER BY length(VorgangsNr), VorgangsNr',
NULL);

INSERT INTO MSysAbfragen (Name, Sql, Basistabelle) VALUES ('qryprmHauptleistungenInt',
'SELECT VorgangsNr, Hauptleistung, HauptleistungsPreis, HauptleistungsRabatt, Menge, SperreJN
FROM Hauptleistungen
WHERE VorgangsNr = :prmVorgangsNr AND SperreJN = 0',
NULL);

-- Menge is the sub service's quantity; the main service's is HauptleistungsMenge.
INSERT INTO MSysAbfragen (Name, Sql, Basistabelle) VALUES ('qryprmTeilleistungFindenStr',
'SELECT h.VorgangsNr, h.Hauptleistung, h.HauptleistungsPreis, h.HauptleistungsRabatt,
       h.Menge AS HauptleistungsMenge, t.TeilleistungsID, t.Teilleistung, t.TeilleistungsPreis,
       t.TeilleistungsRabatt, t.Menge
FROM Teilleistungen t
JOIN Hauptleistungen h ON h.VorgangsNr = t.VorgangsNr
WHERE h.Hauptleistung = :prmHauptleistung AND h.SperreJN = 0 AND t.SperreJN = 0
ORDER BY length(h.VorgangsNr), h.VorgangsNr, length(t.TeilleistungsID), t.TeilleistungsID',
NULL);

INSERT INTO MSysAbfragen (Name, Sql, Basistabelle) VALUES ('qryprmTeilleistungFindenInt',
'SELECT h.VorgangsNr, h.Hauptleistung, h.HauptleistungsPreis, h.HauptleistungsRabatt,
       h.Menge AS HauptleistungsMenge, t.TeilleistungsID, t.Teilleistung, t.TeilleistungsPreis,
       t.TeilleistungsRabatt, t.Menge
FROM Teilleistungen t
JOIN Hauptleistungen h ON h.VorgangsNr = t.VorgangsNr
WHERE h.VorgangsNr = :prmVorgangsNr AND h.SperreJN = 0 AND t.SperreJN = 0
ORDER BY length(t.TeilleistungsID), t.TeilleistungsID',
NULL);

-- Invoice headers of a year and month for the reprint list; Mandant 0 means all.
INSERT INTO MSysAbfragen (Name, Sql, Basistabelle) VALUES ('qryprmRechnungsUebersicht',
'SELECT r.RechnungsNr, r.RechnungsJahr, r.Monat, r.AdressenID, r.KundenNr, k.Name, k.Vorname,
       r.DatumAnlage, r.GedrucktJN, r.GebuchtJN, r.Buchungsdatum, r.GutschriftJN, r.Verarbeitungsstatus,
       r.BezugRechnungsNr, r.BezugRechnungsJahr
FROM RechnungsKopf r
LEFT JOIN Kunden k ON k.KundenNr = r.KundenNr
WHERE r.RechnungsJahr = :prmJahr
  AND r.Monat = :prmMonat
  AND r.AdressenID = COALESCE(NULLIF(CAST(:prmMandant AS INTEGER), 0), r.AdressenID)
ORDER BY r.RechnungsNr',
NULL);

-- Monthly invoice figures of a year by month of creation and status, added up
-- from each invoice's own figures (qryRechnungsbetraege). Mandant 0 means all.
-- The year is compared as a value, not through an index on it: the engine then
-- reads the headers in key order and adds up each invoice's rows as they come,
-- instead of sorting all position rows of the year first (half the time).
INSERT INTO MSysAbfragen (Name, Sql, Basistabelle) VALUES ('qryrptMonatsStatistikRechnungen',
'SELECT x.RechnungsJahr, x.Monat, x.Verarbeitungsstatus,
       SUM(x.Menge) AS AnzahlStunden,
       SUM(x.Netto) AS VorSteuer,
       SUM(x.Netto + x.MwSt) AS GesamtUmsatz,
       SUM(x.MwSt) AS MwSt
FROM qryRechnungsbetraege x
WHERE CAST(x.RechnungsJahr AS INTEGER) = CAST(:prmJahr AS INTEGER)
  AND x.AdressenID = COALESCE(NULLIF(CAST(:prmMandant AS INTEGER), 0), x.AdressenID)
GROUP BY x.RechnungsJahr, x.Monat, x.Verarbeitungsstatus
ORDER BY x.Monat, x.Verarbeitungsstatus',
NULL);

-- The same figures by month of booking: booked invoices count in the year and
-- month of their booking date, unbooked ones of the invoice year in month 0.
-- One pass: a header is either booked (a date) or not.
INSERT INTO MSysAbfragen (Name, Sql, Basistabelle) VALUES ('qryrptMonatsStatistikRechnungenBuchung',
'SELECT :prmJahr AS RechnungsJahr, x.Monat, x.Verarbeitungsstatus,
       SUM(x.Menge) AS AnzahlStunden,
       SUM(x.Netto) AS VorSteuer,
       SUM(x.Netto + x.MwSt) AS GesamtUmsatz,
       SUM(x.MwSt) AS MwSt
FROM (
  SELECT CASE WHEN COALESCE(b.Buchungsdatum, '''') = '''' THEN 0
              ELSE CAST(substr(b.Buchungsdatum, 6, 2) AS INTEGER) END AS Monat,
         b.Verarbeitungsstatus, b.Menge, b.Netto, b.MwSt
  FROM qryRechnungsbetraege b
  WHERE (b.Buchungsdatum BETWEEN CAST(:prmJahr AS TEXT) || ''-01-01'' AND CAST(:prmJahr AS TEXT) || ''-12-31''
         OR (b.RechnungsJahr = :prmJahr AND COALESCE(b.Buchungsdatum, '''') = ''''))
    AND b.AdressenID = COALESCE(NULLIF(CAST(:prmMandant AS INTEGER), 0), b.AdressenID)
) x
GROUP BY x.Monat, x.Verarbeitungsstatus
ORDER BY x.Monat, x.Verarbeitungsstatus',
NULL);

-- The statistics report: one group per year and month of creation, with the
-- month's sums (the year compared as above).
INSERT INTO MSysAbfragen (Name, Sql, Basistabelle) VALUES ('qryRechungStatistikBuchung_Gruppierung',
'SELECT x.RechnungsJahr, x.Monat,
       SUM(x.Menge) AS AnzahlStunden,
       SUM(x.Netto) AS VorSteuer,
       SUM(x.Netto + x.MwSt) AS GesamtUmsatz,
       SUM(x.MwSt) AS MwSt
FROM qryRechnungsbetraege x
WHERE CAST(x.RechnungsJahr AS INTEGER) = CAST(:prmJahr AS INTEGER)
  AND x.AdressenID = COALESCE(NULLIF(CAST(:prmMandant AS INTEGER), 0), x.AdressenID)
GROUP BY x.RechnungsJahr, x.Monat
ORDER BY x.RechnungsJahr, x.Monat',
NULL);

-- The printed invoice or credit note: its positions, each joined with header,
-- customer, payment term and type, and travel costs. Without positions there
-- is no row and nothing is printed. Gesamt1 (invoice) and PositionsWert
-- (credit note) are the same net value.
INSERT INTO MSysAbfragen (Name, Sql, Basistabelle) VALUES ('qryrptRechnungAnzeigen',
'SELECT r.RechnungsNr, r.RechnungsJahr, r.AdressenID, r.KundenNr, r.DatumAnlage, r.Monat AS RechnungsMonat,
       r.Verarbeitungsstatus, r.GutschriftJN, r.MwStJN, r.MwStSatz, r.FahrtkostenJN, r.TagespauschaleJN,
       r.GedrucktJN, r.GebuchtJN, r.Buchungsdatum, r.Bemerkung, r.Kopftext, r.Fusstext,
       r.ZahlungsbedingungID, zb.Zahlungsbedingung, r.ZahlungsartID, za.Zahlungsart,
       an.Anrede, k.Name, k.Vorname, k.Strasse, k.plz, k.Ort,
       p.Position, p.AnzahlStunden, p.Stundenlohn, p.Tagespauschale, p.Rabatt, p.Waehrung, p.Taetigkeit,
       w.Gesamt AS Gesamt1, w.Gesamt AS PositionsWert,
       f.AnzahlFahrten, f.Kilometerbetrag AS KilometerBetrag, f.GefahreneKilometer, fp.FahrPreis,
       f.Positionstext, f.Tag, f.Monat
FROM RechnungsKopf r
JOIN RechnungsPositionen p ON p.RechnungsNr = r.RechnungsNr AND p.RechnungsJahr = r.RechnungsJahr
JOIN qryPositionswerte w ON w.RechnungsNr = p.RechnungsNr AND w.RechnungsJahr = p.RechnungsJahr AND w.Position = p.Position
LEFT JOIN Kunden k ON k.KundenNr = r.KundenNr
LEFT JOIN Anreden an ON an.AnredeID = k.AnredeID
LEFT JOIN Zahlungsbedingungen zb ON zb.ZahlungsbedingungID = r.ZahlungsbedingungID
LEFT JOIN Zahlungsarten za ON za.ZahlungsartID = r.ZahlungsartID
LEFT JOIN Fahrkosten f ON f.RechnungsNr = r.RechnungsNr AND f.RechnungsJahr = r.RechnungsJahr
LEFT JOIN qryFahrpreise fp ON fp.RechnungsNr = r.RechnungsNr AND fp.RechnungsJahr = r.RechnungsJahr
WHERE r.RechnungsNr = :prmRechnungsNr AND r.RechnungsJahr = :prmRechnungsJahr
ORDER BY p.Position',
NULL);

-- Its groups: one per travel-cost line of the invoice.
INSERT INTO MSysAbfragen (Name, Sql, Basistabelle) VALUES ('qryrptRechnungAnzeigen_Gruppierung',
'SELECT r.RechnungsNr, r.RechnungsJahr, f.AnzahlFahrten, f.Kilometerbetrag AS KilometerBetrag,
       f.GefahreneKilometer, fp.FahrPreis,
       f.Positionstext, COUNT(*) AS AnzahlPositionen
FROM RechnungsKopf r
JOIN RechnungsPositionen p ON p.RechnungsNr = r.RechnungsNr AND p.RechnungsJahr = r.RechnungsJahr
LEFT JOIN Fahrkosten f ON f.RechnungsNr = r.RechnungsNr AND f.RechnungsJahr = r.RechnungsJahr
LEFT JOIN qryFahrpreise fp ON fp.RechnungsNr = r.RechnungsNr AND fp.RechnungsJahr = r.RechnungsJahr
WHERE r.RechnungsNr = :prmRechnungsNr AND r.RechnungsJahr = :prmRechnungsJahr
GROUP BY r.RechnungsNr, r.RechnungsJahr, f.AnzahlFahrten, f.Kilometerbetrag, f.GefahreneKilometer, fp.FahrPreis, f.Positionstext',
NULL);

-- The reminder of one invoice at one level, with the invoice's customer and
-- the level's title, texts, fee and period of grace. DatumAnlage is the
-- reminder's date; AdressenID names the invoice's Mandant.
INSERT INTO MSysAbfragen (Name, Sql, Basistabelle) VALUES ('qryrptMahnungen',
'SELECT m.RechnungsNr, m.RechnungsJahr, m.MahnstufenID, r.KundenNr, m.DatumFK, m.DatumBU,
       m.DatumAnlage, m.Anwender, m.GedrucktJN, r.AdressenID, r.DatumAnlage AS Rechnungsdatum,
       r.GutschriftJN, an.Anrede, k.Name, k.Vorname, k.Strasse, k.plz, k.Ort,
       s.Bezeichnung, s.Mahntage, s.Mahngebuehr, s.Nachfrist, s.Kopftext, s.Fusstext
FROM Mahnvorschlag m
JOIN RechnungsKopf r ON r.RechnungsNr = m.RechnungsNr AND r.RechnungsJahr = m.RechnungsJahr
JOIN Mahnstufen s ON s.MahnstufenID = m.MahnstufenID
LEFT JOIN Kunden k ON k.KundenNr = r.KundenNr
LEFT JOIN Anreden an ON an.AnredeID = k.AnredeID
WHERE m.RechnungsNr = :prmRechnungsNr
  AND m.RechnungsJahr = :prmRechnungsJahr
  AND m.MahnstufenID = :prmMahnstufeID',
NULL);

-- Journal entries of one booking month in the year of their booking date (not
-- the year they were typed in); the first row carries the month's opening balance.
INSERT INTO MSysAbfragen (Name, Sql, Basistabelle) VALUES ('qryrptBuchungsjournal',
'SELECT b.RechnungsNr, b.RechnungsJahr, b.ErloeskontoID, e.Erloeskonto, b.Monat, b.Monatsanfangsbestand,
       b.BelegNr, b.BelegDatum, b.WertZustelldatum, b.Verwendungszweck1, b.Verwendungszweck2,
       b.Bemerkungen, b.Betrag, b.MwSt, b.SollHaben, b.TanNr, b.DatumAnlage, b.DatumAenderung, b.Anwender
FROM Buchungsjournal b
LEFT JOIN Erloeskonten e ON e.ErloeskontoID = b.ErloeskontoID
WHERE b.Monat = :prmMonat AND CAST(SUBSTR(b.BelegDatum, 1, 4) AS INTEGER) = :prmJahr
ORDER BY b.BelegDatum, b.RechnungsNr',
NULL);

-- A user's appointments whose first day lies in the given year and month.
INSERT INTO MSysAbfragen (Name, Sql, Basistabelle) VALUES ('qryprmTermine',
'SELECT TerminID, Terminjahr, Monat, Anwender, KundenNr, Grund, Memo, Ort, DatumBeginn, DatumEnde,
       ZeitBeginn, ZeitEnde, ErinnerungJN, Erinnerungsintervall, Ansprechpartner, TelefonVorOrt, TelefaxVorOrt
FROM Termine
WHERE Anwender = :prmAnwender
  AND CAST(substr(DatumBeginn, 1, 4) AS INTEGER) = :prmJahr
  AND CAST(substr(DatumBeginn, 6, 2) AS INTEGER) = :prmMonat
ORDER BY DatumBeginn, ZeitBeginn, TerminID',
NULL);

-- Reminder candidates of the user: appointments with a reminder interval that
-- start from the given day (prmDatum) up to the given date and time
-- (prmUhrZeit, "YYYY-MM-DD HH:MM:SS": now plus 15 minutes). Which of them is
-- due now (start not yet passed, not postponed) the program decides on the
-- time line, so that the night of a clock change is handled once.
INSERT INTO MSysAbfragen (Name, Sql, Basistabelle) VALUES ('qryprmTermineIntervall',
'SELECT TerminID, DatumBeginn, ZeitBeginn, ZeitEnde, Erinnerungsintervall, Grund, Ort
FROM Termine
WHERE Anwender = :prmAnwender
  AND DatumBeginn >= :prmDatum
  AND DatumBeginn <= substr(:prmUhrZeit, 1, 10)
  AND ErinnerungJN <> 0
  AND Erinnerungsintervall IS NOT NULL
  AND ZeitBeginn IS NOT NULL
  AND DatumBeginn || '' '' || ZeitBeginn <= :prmUhrZeit
ORDER BY DatumBeginn, ZeitBeginn, TerminID',
NULL);

-- The appointment list of a user and month, sorted by customer for its groups.
-- Ort is the appointment's place, KundeOrt the customer's; appointments
-- without a customer have empty customer texts.
INSERT INTO MSysAbfragen (Name, Sql, Basistabelle) VALUES ('qryrptTermineAnzeigen',
'SELECT t.Anwender, t.KundenNr, COALESCE(k.Name, '''') AS Name, COALESCE(k.Vorname, '''') AS Vorname,
       COALESCE(k.Strasse, '''') AS Strasse, COALESCE(k.plz, '''') AS plz, COALESCE(k.Ort, '''') AS KundeOrt,
       t.TerminID, t.Terminjahr, CAST(substr(t.DatumBeginn, 6, 2) AS INTEGER) AS Monat,
       t.DatumBeginn, t.DatumEnde, t.ZeitBeginn, t.ZeitEnde, t.Grund, t.Ort, t.Memo,
       t.Ansprechpartner, t.TelefonVorOrt, t.TelefaxVorOrt
FROM Termine t
LEFT JOIN Kunden k ON k.KundenNr = t.KundenNr
WHERE t.Anwender = :prmAnwender
  AND CAST(substr(t.DatumBeginn, 1, 4) AS INTEGER) = :prmTerminJahr
  AND CAST(substr(t.DatumBeginn, 6, 2) AS INTEGER) = :prmMonat
ORDER BY t.Anwender, t.KundenNr, t.DatumBeginn, t.ZeitBeginn, t.TerminID',
NULL);

-- Its groups: one per user and customer.
INSERT INTO MSysAbfragen (Name, Sql, Basistabelle) VALUES ('qryrptTermineAnzeigen_Gruppierung',
'SELECT t.Anwender, t.KundenNr, COALESCE(k.Name, '''') AS Name, COALESCE(k.Strasse, '''') AS Strasse,
       COALESCE(k.Ort, '''') AS KundeOrt, COUNT(*) AS AnzahlTermine
FROM Termine t
LEFT JOIN Kunden k ON k.KundenNr = t.KundenNr
WHERE t.Anwender = :prmAnwender
  AND CAST(substr(t.DatumBeginn, 1, 4) AS INTEGER) = :prmTerminJahr
  AND CAST(substr(t.DatumBeginn, 6, 2) AS INTEGER) = :prmMonat
GROUP BY t.Anwender, t.KundenNr, k.Name, k.Strasse, k.Ort
ORDER BY t.Anwender, t.KundenNr',
NULL);
