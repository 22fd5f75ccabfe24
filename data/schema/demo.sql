-- Demo data for a first look: a small haulage firm in Bielefeld, late 2026.
-- Runs after grunddaten.sql; keys drawn from number ranges are written here
-- directly and the ranges are moved on at the end. Users are not created
-- here: every row names the user "Administrator" that the database tool adds.

-- Master lists -------------------------------------------------------------

INSERT INTO Anreden (AnredeID, Anrede, DatumAnlage, Anwender, DatumAenderung, Aenderungsanwender) VALUES
  (1, 'Herr',         '2026-01-05 09:12:04', 'Administrator', NULL, NULL),
  (2, 'Frau',         '2026-01-05 09:12:19', 'Administrator', NULL, NULL),
  (3, 'Eheleute',     '2026-01-05 09:12:31', 'Administrator', NULL, NULL),
  (4, 'Gesellschaft', '2026-01-05 09:12:47', 'Administrator', NULL, NULL),
  (5, 'Firma',        '2026-01-05 09:13:02', 'Administrator', NULL, NULL);

INSERT INTO Branchen (BranchenID, Bezeichnung, DatumAnlage, DatumAenderung, Anwender) VALUES
  (1, 'Spedition und Logistik',    '2026-01-05', NULL, 'Administrator'),
  (2, 'Lebensmittel und Getränke', '2026-01-05', NULL, 'Administrator'),
  (3, 'Maschinenbau',              '2026-01-05', NULL, 'Administrator'),
  (4, 'Baustoffhandel',            '2026-01-05', NULL, 'Administrator'),
  (5, 'Möbelindustrie',            '2026-01-05', NULL, 'Administrator'),
  (6, 'Landwirtschaft',            '2026-01-05', NULL, 'Administrator'),
  (7, 'Einzelhandel',              '2026-01-05', NULL, 'Administrator'),
  (8, 'Papier und Verpackung',     '2026-01-05', NULL, 'Administrator');

INSERT INTO Erloeskonten (ErloeskontoID, Erloeskonto, Bemerkung, DatumAnlage, Anwender, DatumAenderung) VALUES
  (1, 8400, 'Erlöse 16 % USt (Frachterlöse Inland)',                 '2026-01-05', 'Administrator', NULL),
  (2, 8300, 'Erlöse 7 % USt',                                         '2026-01-05', 'Administrator', NULL),
  (3, 8125, 'Steuerfreie innergemeinschaftliche Leistungen',          '2026-01-05', 'Administrator', NULL),
  (4, 4530, 'Laufende Kfz-Betriebskosten (Diesel, AdBlue)',           '2026-01-05', 'Administrator', NULL),
  (5, 4540, 'Kfz-Reparaturen und Wartung',                            '2026-01-05', 'Administrator', NULL),
  (6, 4520, 'Kfz-Versicherungen',                                     '2026-01-05', 'Administrator', NULL),
  (7, 4510, 'Kfz-Steuer',                                             '2026-01-05', 'Administrator', NULL),
  (8, 4580, 'Sonstige Kfz-Kosten (Maut)',                             '2026-01-05', 'Administrator', NULL);

INSERT INTO KfzHersteller (KfzHerstellerID, Hersteller, DatumAnlage, DatumAenderung, Anwender) VALUES
  (1, 'Mercedes-Benz', '2026-01-05', NULL, 'Administrator'),
  (2, 'MAN',           '2026-01-05', NULL, 'Administrator'),
  (3, 'DAF',           '2026-01-05', NULL, 'Administrator'),
  (4, 'Iveco',         '2026-01-05', NULL, 'Administrator'),
  (5, 'Volkswagen',    '2026-01-05', NULL, 'Administrator'),
  (6, 'Scania',        '2026-01-05', NULL, 'Administrator');

INSERT INTO Kfztypen (KfzTypID, Typ, DatumAnlage, DatumAenderung, Anwender) VALUES
  (1, 'Sattelzugmaschine',        '2026-01-05', NULL, 'Administrator'),
  (2, 'Pritschenwagen mit Plane', '2026-01-05', NULL, 'Administrator'),
  (3, 'Kofferaufbau',             '2026-01-05', NULL, 'Administrator'),
  (4, 'Kühlkoffer',               '2026-01-05', NULL, 'Administrator'),
  (5, 'Kastenwagen',              '2026-01-05', NULL, 'Administrator'),
  (6, 'Wechselbrückenfahrzeug',   '2026-01-05', NULL, 'Administrator');

INSERT INTO Wartung (WartungsID, Wartung, DatumAnlage, DatumAenderung, Anwender) VALUES
  (1, 'Ölwechsel',             '2026-01-05', NULL, 'Administrator'),
  (2, 'Inspektion',            '2026-01-05', NULL, 'Administrator'),
  (3, 'Reifenwechsel',         '2026-01-05', NULL, 'Administrator'),
  (4, 'Bremsenwartung',        '2026-01-05', NULL, 'Administrator'),
  (5, 'Tachographenprüfung',   '2026-01-05', NULL, 'Administrator'),
  (6, 'Klimaservice',          '2026-01-05', NULL, 'Administrator');

INSERT INTO Zahlungsarten (ZahlungsartID, Zahlungsart, Zahlweise, DatumAnlage, DatumAenderung, Anwender) VALUES
  (1, 'Überweisung', 0, '2026-01-05', NULL, 'Administrator'),
  (2, 'Lastschrift', 1, '2026-01-05', NULL, 'Administrator'),
  (3, 'Barzahlung',  2, '2026-01-05', NULL, 'Administrator'),
  (4, 'Scheck',      4, '2026-01-05', NULL, 'Administrator');

INSERT INTO Zahlungsbedingungen (ZahlungsbedingungID, Zahlungsbedingung, Skontotage, Skonto1, Skonto2, Bemerkung, DatumAnlage, Anwender, DatumAenderung) VALUES
  (1, 'Zahlbar sofort ohne Abzug',                                    0, 0, 0, '',                                   '2026-01-05', 'Administrator', NULL),
  (2, 'Zahlbar innerhalb 14 Tagen mit 2 % Skonto, 30 Tage netto',    14, 200, 0, 'Standard für Stammkunden',           '2026-01-05', 'Administrator', NULL),
  (3, 'Zahlbar innerhalb 30 Tagen ohne Abzug',                       30, 0, 0, '',                                   '2026-01-05', 'Administrator', NULL),
  (4, 'Zahlbar innerhalb 10 Tagen mit 3 % Skonto, 20 Tagen mit 2 % Skonto, 45 Tage netto',
                                                                      10, 300, 200, 'Nur für Großkunden mit Rahmenvertrag', '2026-01-05', 'Administrator', NULL);

-- VAT rates of the demo journal entries besides the shipped ones.
INSERT INTO MwSt (MwSt) VALUES
  (0);

-- Bank codes and postcodes ----------------------------------------------------

INSERT INTO BLZ (BLZ, Name, Kuerzel, Kuerzel1, DatumAnlage, Anwender, DatumAenderung, Aenderungsanwender) VALUES
  (48050161, 'Sparkasse Bielefeld',                      'Spk Bielefeld',   'SPK', '2026-01-05 09:20:11', 'Administrator', NULL, NULL),
  (47860125, 'Volksbank Bielefeld-Gütersloh',            'Volksbank',       'VB',  '2026-01-05 09:20:48', 'Administrator', NULL, NULL),
  (48040035, 'Commerzbank Bielefeld',                    'Commerzbank',     'CBK', '2026-01-05 09:21:20', 'Administrator', NULL, NULL),
  (48070020, 'Deutsche Bank Bielefeld',                  'Deutsche Bank',   'DB',  '2026-01-05 09:21:52', 'Administrator', NULL, NULL),
  (47850065, 'Sparkasse Gütersloh-Rietberg-Versmold',    'Spk Gütersloh',   'SPK', '2026-01-05 09:22:30', 'Administrator', NULL, NULL),
  (25010030, 'Postbank Hannover',                        'Postbank',        'PB',  '2026-01-05 09:23:05', 'Administrator', NULL, NULL);

INSERT INTO PLZ (PLZ, Ort, Vorwahl, DatumAnlage, Anwender, DatumAenderung, Aenderungsanwender) VALUES
  ('33602', 'Bielefeld',         '0521',  '2026-01-05 09:30:00', 'Administrator', NULL, NULL),
  ('33609', 'Bielefeld',         '0521',  '2026-01-05 09:30:10', 'Administrator', NULL, NULL),
  ('33330', 'Gütersloh',         '05241', '2026-01-05 09:30:20', 'Administrator', NULL, NULL),
  ('33378', 'Rheda-Wiedenbrück', '05242', '2026-01-05 09:30:30', 'Administrator', NULL, NULL),
  ('33415', 'Verl',              '05246', '2026-01-05 09:30:40', 'Administrator', NULL, NULL),
  ('33428', 'Harsewinkel',       '05247', '2026-01-05 09:30:50', 'Administrator', NULL, NULL),
  ('33428', 'Marienfeld',        '05247', '2026-01-05 09:31:00', 'Administrator', NULL, NULL),
  ('33790', 'Halle (Westf.)',    '05201', '2026-01-05 09:31:10', 'Administrator', NULL, NULL),
  ('32052', 'Herford',           '05221', '2026-01-05 09:31:20', 'Administrator', NULL, NULL),
  ('32257', 'Bünde',             '05223', '2026-01-05 09:31:30', 'Administrator', NULL, NULL),
  ('32423', 'Minden',            '0571',  '2026-01-05 09:31:40', 'Administrator', NULL, NULL),
  ('32657', 'Lemgo',             '05261', '2026-01-05 09:31:50', 'Administrator', NULL, NULL),
  ('32756', 'Detmold',           '05231', '2026-01-05 09:32:00', 'Administrator', NULL, NULL),
  ('33098', 'Paderborn',         '05251', '2026-01-05 09:32:10', 'Administrator', NULL, NULL),
  ('48143', 'Münster',           '0251',  '2026-01-05 09:32:20', 'Administrator', NULL, NULL),
  ('48155', 'Münster',           '0251',  '2026-01-05 09:32:30', 'Administrator', NULL, NULL),
  ('49074', 'Osnabrück',         '0541',  '2026-01-05 09:32:40', 'Administrator', NULL, NULL),
  ('59065', 'Hamm',              '02381', '2026-01-05 09:32:50', 'Administrator', NULL, NULL),
  ('44135', 'Dortmund',          '0231',  '2026-01-05 09:33:00', 'Administrator', NULL, NULL),
  ('30159', 'Hannover',          '0511',  '2026-01-05 09:33:10', 'Administrator', NULL, NULL);

-- The firm (Mandant 1) ------------------------------------------------------

INSERT INTO Adressen (AdressenID, AnredeID, BranchenID, Name, Strasse, Region, plz, Ort, Ortsteil, Postfach,
                      Telefon, Telefax, EMail, Internet, BLZ, Konto, UStNr, Bemerkungen, logo) VALUES
  (1, 5, 1, 'Brandt Transporte GmbH', 'Eckendorfer Straße 91', 'NRW', '33609', 'Bielefeld', 'Sieker', 'Postfach 10 24 33',
   '0521/38 44 70', '0521/38 44 799', 'info@brandt-transporte.example', 'http://www.brandt-transporte.example',
   48050161, '72 004 518', 'DE 812 447 290',
   'Geschäftsführer: Heinrich Brandt, Amtsgericht Bielefeld HRB 31744. Güterkraftverkehrserlaubnis und EU-Lizenz vorhanden.', '');

-- Bank account, VAT ID and buyer references that e-invoices need; the
-- creditor identifier for direct debits is the well-known test ID.
UPDATE Adressen SET IBAN = 'DE61480501610072004518', BIC = 'SPBIDE3BXXX', UStIdNr = 'DE812447290',
                    GlaeubigerID = 'DE98ZZZ09999999999' WHERE AdressenID = 1;

-- The firm's DATEV settings: SKR03, four-digit accounts, fiscal year = calendar year.
INSERT INTO DatevEinstellungen (AdressenID, Beraternummer, Mandantennummer, WJBeginnMonat, Kontenlaenge, Kontenrahmen,
                                Konto19, Konto16, Konto7, KontoReverseCharge, KontoAusfuhr, KontoNichtSteuerbar,
                                KontoSteuerfrei, DebitorenOffset, Bankkonto) VALUES
  (1, 1234567, 10001, 1, 4, 'SKR03', 8400, 8340, 8300, 8338, 8120, 8100, 8120, 10000, 1200);

-- Customers ---------------------------------------------------------------

INSERT INTO Kunden (KundenNr, AnredeID, Name, Vorname, Strasse, plz, Ort, LaenderID, Telefon, Telefax, Telefon2, Mobil,
                    EMail, Internet, ZahlungsbedingungID, ZahlungsartID, KategorieID, SperreJN, DatumSperre, Bemerkung,
                    DatumAnlage, DatumAenderung, Anwender) VALUES
  (1, 5, 'Holzwerk Lippe GmbH', '', 'Ohmstraße 12', '32756', 'Detmold', 3,
   '05231/90 71-0', '05231/90 71-99', '', '0171/4 58 22 10', 'dispo@holzwerk-lippe.example', 'http://www.holzwerk-lippe.example',
   2, 1, 1, 0, NULL, 'Rundholz und Schnittholz; Beladung an Rampe 2.', '2026-01-12', '2026-01-12', 'Administrator'),
  (2, 5, 'Getränke Meier KG', '', 'Carl-Bertelsmann-Straße 148', '33330', 'Gütersloh', 3,
   '05241/2 31 45', '05241/2 31 46', '', '', 'bestellung@getraenke-meier.example', '',
   3, 2, 1, 0, NULL, 'Leergutrücknahme bei jeder Tour mitnehmen.', '2026-01-14', '2026-03-02', 'Administrator'),
  (3, 1, 'Sandmann', 'Jürgen', 'Sender Straße 40', '33415', 'Verl', 3,
   '05246/78 12', '', '', '0160/92 33 871', '', '',
   1, 3, 3, 0, NULL, 'Landwirt, zahlt bar bei Abholung der Rechnung.', '2026-02-03', '2026-02-03', 'Administrator'),
  (4, 5, 'Baustoffe Kröger GmbH & Co. KG', '', 'Engerstraße 201', '32052', 'Herford', 3,
   '05221/5 90 30', '05221/5 90 33', '05221/5 90 35', '', 'info@kroeger-baustoffe.example', 'http://www.kroeger-baustoffe.example',
   2, 1, 1, 0, NULL, '', '2026-02-10', '2026-02-10', 'Administrator'),
  (5, 5, 'Möbelfabrik Wiedenbrück AG', '', 'Rietberger Straße 77', '33378', 'Rheda-Wiedenbrück', 3,
   '05242/93 44-0', '05242/93 44-100', '', '', 'logistik@moebel-wiedenbrueck.example', 'http://www.moebel-wiedenbrueck.example',
   4, 2, 1, 0, NULL, 'Rahmenvertrag Lagerlogistik bis 31.12.2026.', '2026-02-18', '2026-06-01', 'Administrator'),
  (6, 2, 'Özdemir', 'Selin', 'Obernstraße 24', '33602', 'Bielefeld', 3,
   '0521/17 60 44', '', '', '0157/33 81 20 94', 'selin.oezdemir@mail.example', '',
   1, 1, 2, 0, NULL, 'Einzelhandel Wohnaccessoires; Zustellung nur vormittags.', '2026-03-09', '2026-03-09', 'Administrator'),
  (7, 5, 'Maschinenbau Schäfer GmbH', '', 'Pontanusstraße 55', '33098', 'Paderborn', 3,
   '05251/1 88 20-0', '05251/1 88 20-29', '', '', 'versand@schaefer-maschinenbau.example', 'http://www.schaefer-maschinenbau.example',
   3, 1, 1, 0, NULL, 'Anlieferung über Tor ''Süd'', Warenannahme Mo–Fr 7–15 Uhr.', '2026-03-16', '2026-11-12', 'Administrator'),
  (8, 5, 'Frischdienst Westfalen GmbH', '', 'Albersloher Weg 80', '48155', 'Münster', 3,
   '0251/6 09 12-0', '0251/6 09 12-19', '', '', 'dispo@frischdienst-westfalen.example', '',
   2, 1, 1, 0, NULL, 'Kühlware +2 bis +7 °C, Temperaturprotokoll beilegen.', '2026-04-07', '2026-04-07', 'Administrator'),
  (9, 5, 'Papier & Pappe Hoffmann OHG', '', 'Ringstraße 60', '32423', 'Minden', 3,
   '0571/38 51 70', '0571/38 51 71', '', '', 'info@hoffmann-papier.example', '',
   3, 2, 2, 0, NULL, '', '2026-05-11', '2026-05-11', 'Administrator'),
  (10, 3, 'Wagner', 'Klaus und Renate', 'Am Sportplatz 7', '33790', 'Halle (Westf.)', 3,
   '05201/66 23 18', '', '', '0172/8 14 55 90', '', '',
   1, 1, 3, 0, NULL, 'Privatumzug Januar 2027 angefragt.', '2026-06-22', '2026-06-22', 'Administrator'),
  (11, 5, 'Chemiehandel Hamm GmbH', '', 'Oststraße 42', '59065', 'Hamm', 3,
   '02381/9 72 40', '02381/9 72 41', '', '', 'einkauf@chemiehandel-hamm.example', '',
   3, 1, 3, 1, '2026-09-14', 'Gesperrt wegen offener Posten aus 2025 – Aufträge nur gegen Vorkasse!', '2026-04-20', '2026-09-14', 'Administrator'),
  (12, 5, 'Spedition Huber GmbH', '', 'Industriezeile 47', '4020', 'Linz', 1,
   '+43 732 77 12 40', '+43 732 77 12 49', '', '+43 664 31 88 207', 'office@huber-spedition.example', 'http://www.huber-spedition.example',
   3, 1, 2, 0, NULL, 'Rückladungen ab Linz; UID ATU 58123407, Rechnungen ohne deutsche USt.', '2026-07-01', '2026-07-01', 'Administrator'),
  (13, 5, 'Rheinhafen Logistik AG', '', 'Hafenstrasse 25', '4057', 'Basel', 2,
   '+41 61 639 95 00', '', '', '', 'kreditoren@rheinhafen-logistik.example', '',
   3, 1, 2, 0, NULL, 'Zollabfertigung Weil am Rhein; Rechnungen ohne deutsche USt. (Drittland).', '2026-08-17', '2026-08-17', 'Administrator');

-- The Austrian forwarder's VAT ID; the Swiss customer's UID.
UPDATE Kunden SET UStIdNr = 'ATU58123407' WHERE KundenNr = 12;
UPDATE Kunden SET UStIdNr = 'CHE123456788MWST' WHERE KundenNr = 13;

INSERT INTO Lieferadressen (LieferadressenID, KundenNr, Strasse, plz, Ort, LaenderID, Telefon, Mobil, DatumAnlage, DatumAenderung, Anwender) VALUES
  (1, 1, 'Industriestraße 3',                    '32657', 'Lemgo',             3, '05261/66 71 20',   '',                '2026-01-12', '2026-01-12', 'Administrator'),
  (2, 2, 'Zum Lager 12',                         '33428', 'Harsewinkel',       3, '05247/40 88',      '0172/5 66 10 02', '2026-01-14', '2026-01-14', 'Administrator'),
  (3, 5, 'Am Ölbach 9 (Hauptlager)',             '33378', 'Rheda-Wiedenbrück', 3, '05242/93 44-300',  '',                '2026-02-18', '2026-02-18', 'Administrator'),
  (4, 8, 'Großmarkt Halle 4, Am Mittelhafen 14', '48155', 'Münster',           3, '0251/6 09 12-40',  '0151/22 47 19 63', '2026-04-07', '2026-04-07', 'Administrator');

INSERT INTO Ansprechpartner (AnsprechPartnerID, KundenNr, AnredeID, Name, Vorname, Telefon, Mobil, DatumAnlage, DatumAenderung, Anwender) VALUES
  (1, 1, 1, 'Kleinschmidt', 'Thomas',     '05231/90 71-14',   '0171/4 58 22 10',  '2026-01-12', '2026-01-12', 'Administrator'),
  (2, 2, 2, 'Meier',        'Andrea',     '05241/2 31 45-12', '',                 '2026-01-14', '2026-01-14', 'Administrator'),
  (3, 4, 1, 'Kröger',       'Hans-Peter', '05221/5 90 30',    '0151/12 40 77 31', '2026-02-10', '2026-02-10', 'Administrator'),
  (4, 5, 2, 'Düsterhus',    'Birgit',     '05242/93 44-210',  '',                 '2026-02-18', '2026-02-18', 'Administrator'),
  (5, 7, 1, 'Schäfer',      'Markus',     '05251/1 88 20-0',  '0170/3 20 45 18',  '2026-03-16', '2026-03-16', 'Administrator'),
  (6, 8, 2, 'Lohmann',      'Katrin',     '0251/6 09 12-30',  '',                 '2026-04-07', '2026-04-07', 'Administrator');

-- Services catalogue --------------------------------------------------------

INSERT INTO Hauptleistungen (VorgangsNr, Hauptleistung, HauptleistungsPreis, HauptleistungsRabatt, Menge, Memo, SperreJN, DatumSperre, DatumAnlage, DatumAenderung, Anwender) VALUES
  ('100', 'Komplettladung Nahverkehr (bis 150 km)', 52000, 0, 1000, 'Sattelzug 40 t, Be- und Entladung durch den Kunden.', 0, NULL, '2026-01-08', '2026-01-08', 'Administrator'),
  ('200', 'Teilladung / Stückgut Region OWL',       18500, 0, 1000, '',                                                    0, NULL, '2026-01-08', '2026-01-08', 'Administrator'),
  ('300', 'Fernverkehr Komplettladung',             69000, 0, 1000, 'Abrechnung nach gefahrenen Kilometern.',              0, NULL, '2026-01-08', '2026-01-08', 'Administrator'),
  ('400', 'Lagerlogistik',                          31000, 500, 1000, 'Preise je Europalette.',                              0, NULL, '2026-01-08', '2026-02-18', 'Administrator'),
  ('500', 'Kühltransport (+2 bis +7 °C)',            64000, 0, 1000, 'Kühlkoffer mit Temperaturschreiber.',                 0, NULL, '2026-01-08', '2026-01-08', 'Administrator'),
  ('600', 'Gefahrgutzuschlag (ADR)',                 7500, 0, 1000, 'Zurzeit kein Fahrer mit ADR-Schein verfügbar.',        1, '2026-06-30', '2026-01-08', '2026-06-30', 'Administrator');

INSERT INTO Teilleistungen (TeilleistungsID, VorgangsNr, Teilleistung, TeilleistungsPreis, TeilleistungsRabatt, Menge, SperreJN, DatumSperre, DatumAnlage, DatumAenderung, Anwender) VALUES
  ('1001', '100', 'Sattelzug 40 t inkl. Fahrer, Pauschale bis 150 km',   48000,  0,   1000, 0, NULL,         '2026-01-08', '2026-01-08', 'Administrator'),
  ('1002', '100', 'Wartezeit je angefangene Stunde (ab der 2. Stunde)',   4500,  0,   1000, 0, NULL,         '2026-01-08', '2026-01-08', 'Administrator'),
  ('1003', '100', 'Tausch Europaletten je Stück',                          150,  0,  33000, 0, NULL,         '2026-01-08', '2026-01-08', 'Administrator'),
  ('2001', '200', 'Palettenstellplatz Nahzone',                           3800,  0,   4000, 0, NULL,         '2026-01-08', '2026-01-08', 'Administrator'),
  ('2002', '200', 'Avisierung / Terminzustellung',                         850,  0,   1000, 0, NULL,         '2026-01-08', '2026-01-08', 'Administrator'),
  ('2003', '200', 'Zustellung mit Hebebühne',                             2500, 1000,   1000, 0, NULL,         '2026-01-08', '2026-01-08', 'Administrator'),
  ('3001', '300', 'Fernverkehr Sattelzug 40 t je km',                      135,  0, 450000, 0, NULL,         '2026-01-08', '2026-01-08', 'Administrator'),
  ('3002', '300', 'Mautanteil je km (Autobahn Deutschland)',               19,  0, 450000, 0, NULL,         '2026-01-08', '2026-01-08', 'Administrator'),
  ('3003', '300', 'Zuschlag Wochenendfahrt',                             15000,  0,   1000, 1, '2026-03-01', '2026-01-08', '2026-03-01', 'Administrator'),
  ('4001', '400', 'Einlagerung je Europalette',                            450,  0,  33000, 0, NULL,         '2026-02-18', '2026-02-18', 'Administrator'),
  ('4002', '400', 'Lagergeld je Europalette und Woche',                    220,  0,  33000, 0, NULL,         '2026-02-18', '2026-02-18', 'Administrator'),
  ('4003', '400', 'Kommissionierung je Auftragsposition',                  85,  0, 120000, 0, NULL,         '2026-02-18', '2026-02-18', 'Administrator'),
  ('4004', '400', 'Auslagerung je Europalette',                            450,  0,  33000, 0, NULL,         '2026-02-18', '2026-02-18', 'Administrator');

-- Header and footer texts ------------------------------------------------------

INSERT INTO Kopftexte (KopftextID, Kopftext, DatumAnlage, DatumAenderung, Anwender) VALUES
  (1, 'Für die Durchführung der nachstehend aufgeführten Transporte erlauben wir uns, Ihnen folgende Leistungen in Rechnung zu stellen:', '2026-01-08', '2026-01-08', 'Administrator'),
  (2, 'Wir bedanken uns für Ihren Auftrag und berechnen wie vereinbart:', '2026-01-08', '2026-01-08', 'Administrator'),
  (3, 'Aufgrund Ihrer Reklamation schreiben wir Ihnen folgende Beträge gut:', '2026-01-08', '2026-01-08', 'Administrator');

INSERT INTO Fusstexte (FusstextID, Fusstext, DatumAnlage, DatumAenderung, Anwender) VALUES
  (1, 'Es gelten die Allgemeinen Deutschen Spediteurbedingungen (ADSp) in der jeweils neuesten Fassung.', '2026-01-08', '2026-01-08', 'Administrator'),
  (2, 'Bitte geben Sie bei Zahlung stets die Rechnungsnummer an. Vielen Dank für Ihr Vertrauen!', '2026-01-08', '2026-01-08', 'Administrator'),
  (3, 'Innergemeinschaftliche Güterbeförderung: Steuerschuldnerschaft des Leistungsempfängers (Reverse Charge).', '2026-01-08', '2026-01-08', 'Administrator');

-- Invoices and credit notes (ReAus 1 to 14) ----------------------------------------

INSERT INTO RechnungsKopf (RechnungsNr, RechnungsJahr, AdressenID, KundenNr, Monat, ZahlungsbedingungID, ZahlungsartID, Bemerkung,
                           FahrtkostenJN, TagespauschaleJN, MwStJN, GutschriftJN, Verarbeitungsstatus, GedrucktJN, GebuchtJN,
                           Buchungsdatum, Kopftext, Fusstext, DatumAnlage, DatumAenderung, Anwender) VALUES
  -- booked
  (1, 2026, 1, 1, 10, 2, 1, '', 0, 0, 1, 0, 50, 1, 1, '2026-10-21',
   'Für die Durchführung der nachstehend aufgeführten Transporte erlauben wir uns, Ihnen folgende Leistungen in Rechnung zu stellen:',
   'Es gelten die Allgemeinen Deutschen Spediteurbedingungen (ADSp) in der jeweils neuesten Fassung.',
   '2026-10-02', NULL, 'Administrator'),
  (2, 2026, 1, 4, 10, 2, 1, '', 0, 0, 1, 0, 50, 1, 1, '2026-11-18',
   'Wir bedanken uns für Ihren Auftrag und berechnen wie vereinbart:', ' ',
   '2026-10-28', NULL, 'Administrator'),
  -- printed, with travel costs and a reminder; paid by transfer
  (3, 2026, 1, 2, 11, 3, 1, '', 1, 0, 1, 0, 20, 1, 0, NULL,
   'Wir bedanken uns für Ihren Auftrag und berechnen wie vereinbart:',
   'Bitte geben Sie bei Zahlung stets die Rechnungsnummer an. Vielen Dank für Ihr Vertrauen!',
   '2026-11-05', '2026-11-06', 'Administrator'),
  -- cancelled
  (4, 2026, 1, 7, 11, 3, 1, 'Auftrag vom Kunden zurückgezogen, Ladung wurde nicht bereitgestellt.', 0, 0, 1, 0, 200, 1, 0, NULL,
   'Für die Durchführung der nachstehend aufgeführten Transporte erlauben wir uns, Ihnen folgende Leistungen in Rechnung zu stellen:',
   ' ', '2026-11-12', NULL, 'Administrator'),
  -- printed credit note
  (5, 2026, 1, 5, 11, 4, 2, '', 0, 0, 1, 1, 20, 1, 0, NULL,
   'Aufgrund Ihrer Reklamation schreiben wir Ihnen folgende Beträge gut:', ' ',
   '2026-11-20', NULL, 'Administrator'),
  -- printed, charged by day rate
  (6, 2026, 1, 8, 12, 2, 1, '', 0, 1, 1, 0, 20, 1, 0, NULL,
   'Wir bedanken uns für Ihren Auftrag und berechnen wie vereinbart:',
   'Es gelten die Allgemeinen Deutschen Spediteurbedingungen (ADSp) in der jeweils neuesten Fassung.',
   '2026-12-01', NULL, 'Administrator'),
  -- entered, not yet printed
  (7, 2026, 1, 3, 12, 1, 3, 'Barzahlung bei Abholung der Rechnung', 0, 0, 1, 0, 10, 0, 0, NULL, ' ', ' ',
   '2026-12-08', NULL, 'Administrator'),
  (8, 2026, 1, 12, 12, 3, 1, '', 0, 0, 0, 0, 10, 0, 0, NULL,
   'Für die Durchführung der nachstehend aufgeführten Transporte erlauben wir uns, Ihnen folgende Leistungen in Rechnung zu stellen:',
   'Innergemeinschaftliche Güterbeförderung: Steuerschuldnerschaft des Leistungsempfängers (Reverse Charge).',
   '2026-12-10', NULL, 'Administrator'),
  -- printed: reverse charge to the Austrian forwarder
  (9, 2026, 1, 12, 12, 3, 1, '', 0, 0, 0, 0, 20, 1, 0, NULL,
   'Für die Durchführung der nachstehend aufgeführten Transporte erlauben wir uns, Ihnen folgende Leistungen in Rechnung zu stellen:',
   'Es gelten die Allgemeinen Deutschen Spediteurbedingungen (ADSp) in der jeweils neuesten Fassung.',
   '2026-12-11', NULL, 'Administrator'),
  -- printed: export to the Swiss customer
  (10, 2026, 1, 13, 12, 3, 1, '', 0, 0, 0, 0, 20, 1, 0, NULL,
   'Für die Durchführung der nachstehend aufgeführten Transporte erlauben wir uns, Ihnen folgende Leistungen in Rechnung zu stellen:',
   'Es gelten die Allgemeinen Deutschen Spediteurbedingungen (ADSp) in der jeweils neuesten Fassung.',
   '2026-12-11', NULL, 'Administrator'),
  -- printed: warehousing for a service period
  (11, 2026, 1, 5, 12, 2, 1, '', 0, 0, 1, 0, 20, 1, 0, NULL,
   'Wir bedanken uns für Ihren Auftrag und berechnen wie vereinbart:',
   'Bitte geben Sie bei Zahlung stets die Rechnungsnummer an. Vielen Dank für Ihr Vertrauen!',
   '2026-12-12', NULL, 'Administrator'),
  -- printed credit note for invoice 2026-2
  (12, 2026, 1, 4, 12, 4, 1, '', 0, 0, 1, 1, 20, 1, 0, NULL,
   'Aufgrund Ihrer Reklamation schreiben wir Ihnen folgende Beträge gut:', ' ',
   '2026-12-12', NULL, 'Administrator'),
  -- printed, open, paid by direct debit (customer 9: first debit; customer 5: recurring, B2B)
  (13, 2026, 1, 9, 12, 3, 2, '', 0, 0, 1, 0, 20, 1, 0, NULL,
   'Wir bedanken uns für Ihren Auftrag und berechnen wie vereinbart:',
   'Es gelten die Allgemeinen Deutschen Spediteurbedingungen (ADSp) in der jeweils neuesten Fassung.',
   '2026-12-12', NULL, 'Administrator'),
  (14, 2026, 1, 5, 12, 3, 2, '', 0, 0, 1, 0, 20, 1, 0, NULL,
   'Wir bedanken uns für Ihren Auftrag und berechnen wie vereinbart:',
   'Bitte geben Sie bei Zahlung stets die Rechnungsnummer an. Vielen Dank für Ihr Vertrauen!',
   '2026-12-12', NULL, 'Administrator');

-- Tax treatments (1 reverse charge, 2 export / third country), the service
-- period of the warehousing invoice and the invoice the credit note credits.
UPDATE RechnungsKopf SET Steuerbehandlung = 1 WHERE RechnungsNr IN (8, 9);
UPDATE RechnungsKopf SET Steuerbehandlung = 2 WHERE RechnungsNr = 10;
UPDATE RechnungsKopf SET Leistungsbeginn = '2026-12-09' WHERE RechnungsNr = 9;
UPDATE RechnungsKopf SET Leistungsbeginn = '2026-11-01', Leistungsende = '2026-11-30' WHERE RechnungsNr = 11;
UPDATE RechnungsKopf SET BezugRechnungsNr = 2, BezugRechnungsJahr = 2026 WHERE RechnungsNr = 12;

INSERT INTO RechnungsPositionen (RechnungsNr, RechnungsJahr, Position, AnzahlStunden, Stundenlohn, Tagespauschale, Rabatt, Waehrung, Taetigkeit) VALUES
  (1, 2026, 1,   1000, 48000,   0, 0, '€', 'Komplettladung Rundholz Detmold – Lemgo, Sattelzug 40 t inkl. Fahrer'),
  (1, 2026, 2,   2000,  4500,   0, 0, '€', 'Wartezeit bei der Beladung (2 Stunden)'),
  (1, 2026, 3,  33000,   150,   0, 0, '€', 'Tausch Europaletten'),
  (2, 2026, 1,   3000, 52000,   0, 500, '€', 'Komplettladung Baustoffe Herford – Bünde, 3 Touren'),
  (2, 2026, 2,   1000, 18500,   0, 0, '€', 'Teilladung Dämmstoffe Herford – Minden'),
  (3, 2026, 1,  12000,  3800,   0, 0, '€', 'Palettenstellplatz Nahzone, Getränke und Leergut'),
  (3, 2026, 2,   1000,   850,   0, 0, '€', 'Avisierung / Terminzustellung'),
  (3, 2026, 3,   4000,  2500,   0, 1000, '€', 'Zustellung mit Hebebühne, Gastronomiekunden Gütersloh'),
  (4, 2026, 1, 620000,   135,   0, 0, '€', 'Fernverkehr Paderborn – München, Maschinenteile, je km'),
  (4, 2026, 2, 620000,   19,   0, 0, '€', 'Mautanteil je km'),
  (5, 2026, 1,   1000, 24000,   0, 0, '€', 'Transportschaden vom 09.11.2026 (zwei Sofaelemente), lt. Schadensprotokoll'),
  (5, 2026, 2,   1000,  8500,   0, 0, '€', 'Erstattung Standgeld Rampe Am Ölbach'),
  (6, 2026, 1,   3000,   0,    64000, 0, '€', 'Kühltransporte Münster – Osnabrück, Kühlkoffer inkl. Fahrer, Tagespauschale'),
  (6, 2026, 2,   1000,   0,    59000, 0, '€', 'Kühltransport Samstag, Tagespauschale'),
  (7, 2026, 1,   1000, 52000,   0, 0, '€', 'Transport Strohballen Verl – Harsewinkel'),
  (7, 2026, 2, 1500,  4500,   0, 0, '€', 'Wartezeit beim Abladen'),
  (8, 2026, 1, 780000,   135,   0, 0, '€', 'Fernverkehr Bielefeld – Linz, Sattelzug 40 t, je km'),
  (8, 2026, 2, 520000,   19,   0, 0, '€', 'Mautanteil Deutschland je km'),
  (9, 2026, 1, 1000, 118000,   0, 0, '€', 'Komplettladung Linz – Bielefeld, Sattelzug 40 t inkl. Fahrer'),
  (9, 2026, 2, 3000,  4500,   0, 0, '€', 'Wartezeit an der Entladestelle (3 Stunden)'),
  (10, 2026, 1, 1000, 96000,   0, 0, '€', 'Komplettladung Bielefeld – Basel, Maschinenteile, Sattelzug 40 t'),
  (10, 2026, 2, 1000, 12500,   0, 0, '€', 'Zollabfertigung Ausfuhr Weil am Rhein'),
  (11, 2026, 1, 30000, 1850,   0, 0, '€', 'Lagerung Palettenstellplätze November 2026, je Stück'),
  (11, 2026, 2, 1000, 42000,   0, 0, '€', 'Kommissionierung und Versandbereitstellung November 2026'),
  (12, 2026, 1, 1000, 9250,   0, 0, '€', 'Preisnachlass verspätete Zustellung Teilladung Dämmstoffe (Rechnung 2026-2)'),
  (13, 2026, 1, 4000, 9500,   0, 0, '€', 'Papiertransporte Minden – Bielefeld, 4 Touren Dezember 2026'),
  (13, 2026, 2, 1000, 4500,   0, 0, '€', 'Rückführung Leerpaletten Sammeltour'),
  (14, 2026, 1, 1000, 125000, 0, 0, '€', 'Lagerlogistik Dezember 2026, 40 Palettenstellplätze, Pauschale');

-- Signed SEPA mandates: a first debit under the core scheme, a recurring one
-- under the business scheme.
UPDATE Kunden SET MandatReferenz = 'HOFF-2026-001', MandatDatum = '2026-05-11', MandatArt = 'CORE', MandatFolge = 0,
                  MandatIBAN = 'DE02120300000000202051' WHERE KundenNr = 9;
UPDATE Kunden SET MandatReferenz = 'MWAG-B2B-2026-01', MandatDatum = '2026-06-01', MandatArt = 'B2B', MandatFolge = 1,
                  MandatIBAN = 'DE89370400440532013000', MandatBIC = 'COBADEFFXXX' WHERE KundenNr = 5;

-- Buyer references: the customer number the buyer asked for; a public buyer would give its Leitweg-ID.
UPDATE Kunden SET Kaeuferreferenz = 'KD-' || KundenNr;

INSERT INTO Fahrkosten (RechnungsNr, RechnungsJahr, AnzahlFahrten, Kilometerbetrag, GefahreneKilometer, Positionstext, Tag, Monat) VALUES
  (3, 2026, 2, 55, 86000, 'Leerfahrten Bielefeld – Harsewinkel und zurück', 'Dienstag', 'November');

-- Dunning ------------------------------------------------------------------

INSERT INTO Mahnstufen (MahnstufenID, Bezeichnung, Mahntage, Mahngebuehr, Nachfrist, Kopftext, Fusstext, DatumAnlage, DatumAenderung, Anwender) VALUES
  (1, 'Zahlungserinnerung', '14', 0, 7,
   'Sehr geehrte Damen und Herren, sicher ist Ihnen im Tagesgeschäft entgangen, dass die unten genannte Rechnung noch offen ist. Wir bitten Sie, den Betrag innerhalb der angegebenen Nachfrist zu überweisen.',
   'Sollten Sie die Zahlung inzwischen geleistet haben, betrachten Sie dieses Schreiben bitte als gegenstandslos. Mit freundlichen Grüßen',
   '2026-01-08', NULL, 'Administrator'),
  (2, '1. Mahnung', '14', 500, 10,
   'Sehr geehrte Damen und Herren, leider konnten wir bis heute keinen Zahlungseingang zu der unten genannten Rechnung feststellen. Wir bitten Sie, den offenen Betrag zuzüglich Mahngebühr umgehend zu begleichen.',
   'Mit freundlichen Grüßen',
   '2026-01-08', NULL, 'Administrator'),
  (3, 'Letzte Mahnung', '10', 1000, 7,
   'Sehr geehrte Damen und Herren, trotz Erinnerung und Mahnung ist die unten genannte Rechnung weiterhin unbezahlt. Wir fordern Sie letztmalig auf, den Betrag innerhalb der Nachfrist zu zahlen; danach übergeben wir die Forderung ohne weitere Ankündigung unserem Inkassobüro.',
   'Mit freundlichen Grüßen',
   '2026-01-08', NULL, 'Administrator');

INSERT INTO Mahnvorschlag (RechnungsNr, RechnungsJahr, MahnstufenID, KundenNr, DatumFK, DatumBU, DatumAnlage, Anwender, GedrucktJN) VALUES
  (3, 2026, 1, 2, '2026-12-10', '2026-12-17', '2026-12-10', 'Administrator', 0);

-- Fleet: one main inspection (BI-BT 102) is overdue by December 2026 ---------------

INSERT INTO Fahrzeug (KfzKennzeichen, FahrzeugID, Kilometerstand, KfzHerstellerID, KfzTypID, Motorart, FahrzeugBereitJN, DatumSperre,
                      Baujahr, FsKlasse, Aufbauart, FzHoehe, Nutzlast, Ladevolumen, StellplaetzeEuropal, AnzahlSitzplaetze,
                      FzBeschriftung, Funkrufzeichen, FahrtenschreiberJN, HebebuehneJN, ZollverschlussJN, SchlafkabineJN,
                      StandHzgJN, AHKJN, GGVSJN, GPSJN, FernverkehrsFzJN, TUEV, SICHTPRUEFUNG, Aupruefung, TuevMaengel,
                      FahrzeugSchaeden, Erfassungsfolge, DatumAnlage, DatumAenderung, Anwender) VALUES
  ('BI-BT 101', 'F01', 412380, 1, 1, 'Diesel', 0, NULL,
   '2021-03-15', 'CE', 'Sattelzugmaschine 4x2', 3950, 18000, NULL, '', 2,
   'Brandt Transporte – Bielefeld', 'Brandt 1', 1, 0, 0, 1, 1, 0, 0, 1, 1,
   '2025-06-12', '2025-12-03', '2025-06-12', '', '', 1, '2026-01-05', '2026-10-29', 'Administrator'),
  ('BI-BT 102', 'F02', 287940, 2, 2, 'Diesel', 0, NULL,
   '2018-09-03', 'C', 'Pritsche mit Plane und Spriegel', 3800, 10200, 54500, '18', 3,
   'Brandt Transporte – Bielefeld', 'Brandt 2', 1, 1, 0, 0, 0, 1, 0, 1, 0,
   '2024-09-17', '2025-09-17', '2025-03-20', 'Hauptuntersuchung überfällig – Termin bei der Prüfstelle vereinbaren! Plane am Heck eingerissen.',
   'Kratzer Bordwand links.', 2, '2026-01-05', '2026-04-14', 'Administrator'),
  ('BI-BT 203', 'F03', 98450, 3, 4, 'Diesel', 0, NULL,
   '2023-05-11', 'C', 'Kühlkoffer mit Kühlaggregat', 3950, 8200, 44000, '15', 2,
   'Brandt Frischelogistik', 'Brandt 3', 1, 1, 0, 0, 1, 0, 0, 1, 0,
   '2026-02-05', '2026-02-05', '2026-02-05', '', '', 3, '2026-01-05', '2026-11-09', 'Administrator'),
  ('GT-BT 44', 'F04', 164220, 5, 5, 'Diesel', 1, '2026-12-03',
   '2020-11-02', 'B', 'Kastenwagen Hochdach', 2590, 1050, 10700, '3', 3,
   'Brandt Kurierdienst', 'Brandt 4', 0, 0, 0, 0, 0, 1, 0, 1, 0,
   '2025-11-28', NULL, '2025-11-28', '',
   'Kupplung defekt, Fahrzeug steht bis voraussichtlich 11.12.2026 in der Werkstatt.', 4, '2026-01-05', '2026-12-03', 'Administrator');

INSERT INTO Wartungspositionen (WNum, KfzKennzeichen, WartungsID, Kilometerstand, WDatum, Memo, DatumAnlage, DatumAenderung, Anwender) VALUES
  (1, 'BI-BT 101', 2, 356200, '2025-06-10', 'Inspektion mit Vorbereitung zur Hauptuntersuchung',   '2025-06-10', '2025-06-10', 'Administrator'),
  (2, 'BI-BT 101', 1, 398700, '2026-05-22', 'Motoröl 10W-40 und Filter gewechselt',                '2026-05-22', '2026-05-22', 'Administrator'),
  (3, 'BI-BT 101', 3, 405100, '2026-10-29', 'Winterreifen Antriebsachse montiert',                 '2026-10-29', '2026-10-29', 'Administrator'),
  (4, 'BI-BT 102', 4, 271300, '2025-11-04', 'Bremsbeläge Vorderachse erneuert',                    '2025-11-04', '2025-11-04', 'Administrator'),
  (5, 'BI-BT 102', 5, 280900, '2026-04-14', 'Prüfung des Fahrtenschreibers ohne Beanstandung',     '2026-04-14', '2026-04-14', 'Administrator'),
  (6, 'BI-BT 203', 6,  91200, '2026-06-18', 'Kühlaggregat gewartet, Kältemittel geprüft',          '2026-06-18', '2026-06-18', 'Administrator'),
  (7, 'BI-BT 203', 2,  96800, '2026-11-09', '',                                                    '2026-11-09', '2026-11-09', 'Administrator'),
  (8, 'GT-BT 44',  1, 160050, '2026-08-27', '',                                                    '2026-08-27', '2026-08-27', 'Administrator');

-- Registration documents: every vehicle has its row; texts are kept in upper case.
INSERT INTO Kfzschein (KfzKennzeichen, Kfz00, Kfz01, Kfz02, Kfz03, Kfz04, Kfz05, Kfz06, Kfz07, Kfz08, Kfz09,
                       Kfz12, Kfz13, Kfz14, Kfz15, Kfz16, Kfz18, Kfz19, Kfz20, Kfz21, Kfz22, Kfz23,
                       Kfz25, Kfz27, Kfz28, Kfz29, Kfz30, Kfz31, Kfz32, Kfz35, Kfz36, Kfz42, Kfz43, Kfz44, Kfz45) VALUES
  ('BI-BT 101', '1313', 'AAC', '000', '5', 'SATTELZUGMASCHINE', 'N3', 'MERCEDES-BENZ', 'ACTROS 1845 LS', 'WDB9634031L123456', '7',
   '90', '330/1800', '12809', '18000', '0,60', '2', '6105', '2500', '3950', '18000', '7830',
   '7500', '11500', '4', '2', '1', '315/70 R 22,5', '315/70 R 22,5', '', '8,5', '81', '80', '15.03.2021', 'SATTELKUPPLUNG JOST JSK 37'),
  ('BI-BT 102', '0765', 'ABK', '000', '2', 'LKW GESCHLOSSEN', 'N3', 'MAN', 'TGM 18.290 4X2 BL', 'WMAN18ZZ6JY204518', '3',
   '90', '213/2300', '6871', '10200', '0,30', '3', '9750', '2550', '3800', '18000', '7800',
   '7100', '11500', '4', '2', '1', '295/80 R 22,5', '295/80 R 22,5', '6,5', '8,5', '82', '79', '03.09.2018', 'PRITSCHE MIT PLANE, LADEBORDWAND'),
  ('BI-BT 203', '2300', 'ACN', '000', '1', 'LKW KÜHLKOFFER', 'N3', 'DAF', 'LF 260 FA', 'XLRAE45CC0L488211', '9',
   '90', '191/2300', '6700', '8200', '0,25', '2', '8950', '2550', '3950', '16000', '7800',
   '6300', '10500', '4', '2', '1', '265/70 R 19,5', '265/70 R 19,5', '', '8,5', '80', '78', '11.05.2023', 'KÜHLAGGREGAT MIT TEMPERATURSCHREIBER');

INSERT INTO Kfzschein (KfzKennzeichen, Kfz00, Kfz01, Kfz04, Kfz06, Kfz07, Kfz44) VALUES
  ('GT-BT 44', '0603', 'BMN', 'KASTENWAGEN', 'VOLKSWAGEN', 'CRAFTER 35 KASTEN HOCHDACH', '02.11.2020');

-- Appointments of the Administrator, December 2026 and January 2027 --------------

INSERT INTO Termine (TerminID, Terminjahr, Monat, Anwender, KundenNr, Grund, Ort, DatumBeginn, DatumEnde, ZeitBeginn, ZeitEnde,
                     ErinnerungJN, Erinnerungsintervall, Ansprechpartner, TelefonVorOrt, TelefaxVorOrt, Memo, DatumAnlage, DatumAenderung) VALUES
  (1, 2026, 11, 'Administrator', 5, 'Besprechung Rahmenvertrag Lagerlogistik 2027', 'Rheda-Wiedenbrück',
   '2026-12-03', '2026-12-03', '10:00', '11:30', 1, 30, 'Frau Düsterhus', '05242/93 44-210', '05242/93 44-100',
   'Konditionen für Einlagerung und Kommissionierung 2027 verhandeln.', '2026-11-20', NULL),
  (2, 2026, 12, 'Administrator', 0, 'Hauptuntersuchung BI-BT 102', 'Bielefeld, Prüfstelle',
   '2026-12-09', '2026-12-09', '07:30', '09:00', 1, 15, '', '', '',
   'HU ist überfällig! Fahrzeugschein und Bremsenprüfprotokoll mitnehmen.', '2026-12-01', NULL),
  (3, 2026, 12, 'Administrator', 2, 'Tourenplanung Weihnachtsgeschäft', 'Gütersloh',
   '2026-12-14', '2026-12-14', '14:00', '15:00', 0, NULL, 'Frau Meier', '05241/2 31 45-12', '',
   'Zusatztouren vom 18. bis 23.12. abstimmen, Leergut beachten.', '2026-12-01', NULL),
  (4, 2026, 12, 'Administrator', 8, 'Kühltransporte Januar', 'Münster',
   '2026-12-17', '2026-12-17', '09:00', '10:00', 1, 60, 'Frau Lohmann', '0251/6 09 12-30', '',
   'Tagespauschalen für Januar 2027 besprechen.', '2026-12-02', NULL),
  (5, 2026, 12, 'Administrator', 0, 'Betriebsversammlung und Jahresabschluss', 'Bielefeld, Betriebshof',
   '2026-12-22', '2026-12-22', '16:00', '18:00', 0, NULL, '', '', '',
   'Rückblick 2026, Urlaubsplanung, Glühwein im Fahrerraum.', '2026-12-02', NULL),
  (6, 2026, 12, 'Administrator', 12, 'Abstimmung Rückladungen 2027', 'Linz',
   '2027-01-12', '2027-01-13', '08:00', '17:00', 1, 120, 'Herr Huber', '+43 732 77 12 40', '+43 732 77 12 49',
   'Fahrt mit BI-BT 101, Übernachtung in Linz.', '2026-12-04', NULL),
  (7, 2026, 12, 'Administrator', 7, 'Klärung stornierter Auftrag 2026-4', 'Paderborn',
   '2027-01-19', '2027-01-19', '11:00', '12:00', 0, NULL, 'Herr Schäfer', '05251/1 88 20-0', '',
   'Neue Termine für den Transport nach München vereinbaren.', '2026-12-08', NULL);

-- Booking journal, November and December 2026 (debits are negative) --------------

INSERT INTO Buchungsjournal (RechnungsNr, RechnungsJahr, ErloeskontoID, Monat, Monatsanfangsbestand, BelegNr, BelegDatum, WertZustelldatum,
                             Verwendungszweck1, Verwendungszweck2, Bemerkungen, Betrag, MwSt, SollHaben, TanNr, DatumAnlage, DatumAenderung, Anwender) VALUES
  (1, 2026, 4, 11, 1845000, 'TK-2026-10-0412', '2026-11-04', '2026-11-06', 'Tankkarte Oktober 2026',          'Diesel und AdBlue',       '',                              -318455, 1900, 'S', '481223', '2026-11-04', NULL, 'Administrator'),
  (2, 2026, 5, 11, 1845000, 'R-77812',         '2026-11-12', '2026-11-19', 'Werkstatt Nutzfahrzeuge',          'Bremsbeläge BI-BT 102',  'Teilzahlung vereinbart',        -61240,  1900, 'S', '481377', '2026-11-12', NULL, 'Administrator'),
  (3, 2026, 6, 11, 1845000, 'VS-2026-5531',    '2026-11-25', '2026-11-25', 'Erstattung Transportschaden',      'Schaden vom 09.11.2026', 'Regulierung durch Versicherer', 24000,    0, 'H', '0',      '2026-11-25', NULL, 'Administrator'),
  (4, 2026, 7, 12, 2131055, 'KFZST-2026-203',  '2026-12-01', '2026-12-01', 'Kfz-Steuer BI-BT 203',             '',                        '',                              -55600,   0, 'S', '482010', '2026-12-01', NULL, 'Administrator'),
  (5, 2026, 8, 12, 2131055, 'MAUT-2026-11',    '2026-12-05', '2026-12-08', 'Maut November 2026',               'Lkw-Maut Deutschland',    '',                              -128835, 1900, 'S', '482144', '2026-12-05', NULL, 'Administrator'),
  (6, 2026, 6, 12, 2131055, 'VB-2027-001',     '2026-12-15', '2026-12-15', 'Kfz-Versicherung 1. Quartal 2027', 'Flottenvertrag',          '',                              -231000,  0, 'S', '482391', '2026-12-15', NULL, 'Administrator');

-- Number ranges continue after the highest key used above. -------------------------

UPDATE NummernKreise SET Wert = (SELECT COALESCE(MAX(AnredeID), 0) FROM Anreden) WHERE Schluessel = 'Anrede';
UPDATE NummernKreise SET Wert = (SELECT COALESCE(MAX(BranchenID), 0) FROM Branchen) WHERE Schluessel = 'Branche';
UPDATE NummernKreise SET Wert = (SELECT COALESCE(MAX(KfzHerstellerID), 0) FROM KfzHersteller) WHERE Schluessel = 'KfzHersteller';
UPDATE NummernKreise SET Wert = (SELECT COALESCE(MAX(KfzTypID), 0) FROM Kfztypen) WHERE Schluessel = 'KfzTyp';
UPDATE NummernKreise SET Wert = (SELECT COALESCE(MAX(WartungsID), 0) FROM Wartung) WHERE Schluessel = 'Wartung';
UPDATE NummernKreise SET Wert = (SELECT COALESCE(MAX(ZahlungsartID), 0) FROM Zahlungsarten) WHERE Schluessel = 'ZahlArt';
UPDATE NummernKreise SET Wert = (SELECT COALESCE(MAX(ZahlungsbedingungID), 0) FROM Zahlungsbedingungen) WHERE Schluessel = 'Zahlungsbedingung';
UPDATE NummernKreise SET Wert = (SELECT COALESCE(MAX(AdressenID), 0) FROM Adressen) WHERE Schluessel = 'Mandant';
UPDATE NummernKreise SET Wert = (SELECT COALESCE(MAX(KundenNr), 0) FROM Kunden) WHERE Schluessel = 'Kunde';
UPDATE NummernKreise SET Wert = (SELECT COALESCE(MAX(LieferadressenID), 0) FROM Lieferadressen) WHERE Schluessel = 'Lieferadresse';
UPDATE NummernKreise SET Wert = (SELECT COALESCE(MAX(AnsprechPartnerID), 0) FROM Ansprechpartner) WHERE Schluessel = 'Ansprechpartner';
UPDATE NummernKreise SET Wert = (SELECT COALESCE(MAX(RechnungsNr), 0) FROM RechnungsKopf) WHERE Schluessel = 'ReAus';
-- Each demo invoice keeps the VAT rate of its creation day.
UPDATE RechnungsKopf SET MwStSatz = (SELECT s.Satz FROM MwStSaetze s WHERE s.GueltigAb <= RechnungsKopf.DatumAnlage
                                     ORDER BY s.GueltigAb DESC LIMIT 1);
UPDATE RechnungsKopf SET Steuerbehandlung = 4, Befreiungsgrund = 3 WHERE MwStJN = 0 AND Steuerbehandlung = 0;
-- Each demo invoice's service date is its date unless it names a period.
UPDATE RechnungsKopf SET Leistungsbeginn = DatumAnlage WHERE Leistungsbeginn IS NULL;
UPDATE NummernKreise SET Wert = (SELECT COALESCE(MAX(RechnungsNr), 0) FROM Buchungsjournal) WHERE Schluessel = 'ReEin';
UPDATE NummernKreise SET Wert = (SELECT COALESCE(MAX(WNum), 0) FROM Wartungspositionen) WHERE Schluessel = 'Wartungsposition';
UPDATE NummernKreise SET Wert = (SELECT COALESCE(MAX(TerminID), 0) FROM Termine) WHERE Schluessel = 'term';
