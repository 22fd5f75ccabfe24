/*
 * Holds a fixed table of user rights, built once on the first call, plus a check of one right
 * against a user's row. Each entry pairs a column of the user table with a check box name and the
 * menu entries the right belongs to. The check reads that column from the given row. An unreadable
 * or NULL value gives false, so a missing column never grants anything.
 */
#include "Anwenderrechte.h"

#include "DatenFehler.h"
#include "Recordset.h"

const QList<Anwenderrecht>& Anwenderrechte()
{
    // Built once, on the first call, and returned by reference after that; callers get the entries
    // in this order. The AdminRechte entry has an empty check box name, and each other entry names
    // one check box and one or more menu entries.
    static const QList<Anwenderrecht> rechte = {
        {QStringLiteral("AdminRechte"), {}, {QStringLiteral("mOptionen"), QStringLiteral("mExtras")}},
        {QStringLiteral("ErstellenRechnungen"), QStringLiteral("ChkErstellen_1"),
         {QStringLiteral("mnuRechnungErstellen"), QStringLiteral("mnuRechnungBearbeiten")}},
        {QStringLiteral("ErstellenRechnungBuchen"), QStringLiteral("ChkErstellen_3"),
         {QStringLiteral("mnuRechnungBuchen"), QStringLiteral("mnuDatevExport"), QStringLiteral("mnuOffenePosten"),
          QStringLiteral("mnuKontoauszugEinlesen"), QStringLiteral("mnuLastschriften")}},
        {QStringLiteral("ErstellenMahnungen"), QStringLiteral("ChkErstellen_4"), {QStringLiteral("mnuMahnungErstellen")}},
        {QStringLiteral("ErstellenEingangsrechnungen"), QStringLiteral("ChkErstellen_5"),
         {QStringLiteral("mnuBuchungsjournalErstellen"), QStringLiteral("mnuBuchungsjournalBearbeiten")}},
        {QStringLiteral("ErstellenTermine"), QStringLiteral("ChkErstellen_6"),
         {QStringLiteral("mnuTermineErstellen"), QStringLiteral("mnuTermineBearbeiten")}},
        {QStringLiteral("ErstellenNummernkreise"), QStringLiteral("ChkErstellen_9"), {QStringLiteral("mnuNummerkreiseBearbeiten")}},
        {QStringLiteral("StammdatenFirmenstamm"), QStringLiteral("ChkStammdaten_0"),
         {QStringLiteral("mnuFirmenstammErstellen"), QStringLiteral("mnuFirmenstammBearbeiten")}},
        {QStringLiteral("StammdatenKunden"), QStringLiteral("ChkStammdaten_1"), {QStringLiteral("mnuKunden")}},
        {QStringLiteral("StammdatenKopfFusstexte"), QStringLiteral("ChkStammdaten_2"), {QStringLiteral("mnuKopfFussZeileBearbeiten")}},
        {QStringLiteral("StammdatenMahntexte"), QStringLiteral("ChkStammdaten_3"), {QStringLiteral("mnuMahnstufen")}},
        {QStringLiteral("StammdatenZahlungskonditionen"), QStringLiteral("ChkStammdaten_4"),
         {QStringLiteral("mnuZahlungskonditionenAnlegen"), QStringLiteral("mnuZahlungskonditionenBearbeiten")}},
        {QStringLiteral("StammdatenErloeskonten"), QStringLiteral("ChkStammdaten_5"),
         {QStringLiteral("mnuErloeskontenAnlegen"), QStringLiteral("mnuErloeskontenBearbeiten")}},
        {QStringLiteral("StammdatenBanken"), QStringLiteral("ChkStammdaten_6"), {QStringLiteral("mnuBanken")}},
        {QStringLiteral("StammdatenPostleitzahlen"), QStringLiteral("ChkStammdaten_7"), {QStringLiteral("mnuPostleitzahlen")}},
        {QStringLiteral("StatistikRechnungen"), QStringLiteral("ChkStatistiken_1"), {QStringLiteral("mnuGesamtumsatz")}},
        {QStringLiteral("NachdruckRechnungen"), QStringLiteral("ChkNachdruck_1"), {QStringLiteral("mnuRechnungGesamtuebersicht")}},
    };
    return rechte;
}

bool RechtGewaehrt(const Recordset& anwender, const QString& feld)
{
    try {
        // NULL is tested before jn is read, so a NULL column counts as not granted. A DatenFehler
        // thrown while reading, such as a column the row lacks, also gives false instead of
        // passing the error on.
        return !anwender.istNull(feld) && anwender.jn(feld);
    } catch (const DatenFehler&) {
        return false;
    }
}
