#pragma once

#include "Festkomma.h"
#include "Meldung.h"
#include "Stammdatenfenster.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class Listeneditor;
}

// The editor of a master list keyed by a program-assigned number: one row at a
// time in an ID box and value boxes, functions "Hinzufügen", "Bearbeiten" and
// (where the list allows it) "Löschen". The screens of the lists are this
// editor with their own Konfiguration.
class Listeneditor : public Stammdatenfenster
{
    Q_OBJECT

public:
    // Which input a numeric box accepts.
    // Prozent boxes hold a rate like "2,5", stored exactly in hundredths of a percent.
    enum class Zahl { Keine, Ganzzahl, Prozent };

    // One box of the upper frame; element 0 is the ID box.
    struct Feld {
        QString beschriftung{};
        QString spalte{};
        QString tooltip{};
        bool mehrzeilig = false;
        bool rechtsbuendig = false;
        bool pflicht = false;
        Zahl zahl = Zahl::Keine;
        QVariant leerwert{};  // stored for an empty box; null stores the empty text
        QStringList auswahl{};  // a fixed list: a drop-down box storing the number of the entry chosen
    };

    enum class Schluessel { Nummernkreis, LetzteZeilePlusEins };
    enum class Benutzerfeld { Keins, Anwender, Aenderungsanwender };
    enum class Datumsart { Jetzt, Heute };
    enum class Loeschen { Nein, OhneFrage, MitFrage };
    // Which numeric boxes are checked when a box loses the focus: the box
    // itself, or every numeric box whichever box is left.
    enum class Zahlpruefung { EigenesFeld, JedesFeld };

    // Checked with DatensatzVorhanden before a row is added (and, with a
    // message for it, before a row is changed).
    struct Dublettenpruefung {
        QString spalten;
        QString vergleichsspalte;
        QString meldung;
        QString aenderungsmeldung;
    };

    struct Konfiguration {
        QString formular;  // screen name for the error log, "Anreden" for frmAnreden
        QString titel;
        QString tabelle;
        QString praefix;  // object names praefix_0 ..., labels "lbl" + the rest
        QList<Feld> felder;
        bool idAktiv = false;

        Schluessel schluessel = Schluessel::Nummernkreis;
        QString nummernkreis;
        bool schluesselAnzeigen = true;  // the new key is put into the ID box

        std::optional<Dublettenpruefung> dubletten;
        QString erfolgsmeldung;  // after adding; empty: none
        QList<int> nachHinzufuegenLeeren;
        Benutzerfeld benutzerBeimAendern = Benutzerfeld::Anwender;
        Datumsart datumsart = Datumsart::Heute;

        Loeschen loeschen = Loeschen::Nein;
        std::function<QString(const QStringList& feldtexte)> loeschfrage;
        QString loeschmeldung;         // after deleting; empty: none
        QString verwendetMeldung;      // when the row is still referred to (3200)
        bool nachLoeschenLeeren = false;

        bool fehlerStillProtokollieren = false;  // store failures are only logged
        bool ausfuehrenAktiv = true;
        QString leereTabelleMeldung = QStringLiteral("Bitte pflegen Sie Ihre Stammdaten!");
        Zahlpruefung zahlpruefung = Zahlpruefung::EigenesFeld;
        Meldung::Symbol zahlSymbol = Meldung::Symbol::Fehler;
    };

    Listeneditor(Konfiguration konfiguration, QWidget* eltern);
    ~Listeneditor() override;

    void Aufruf(const QString& modus);

    const Konfiguration& konfiguration() const { return m_konfiguration; }

protected:
    void datensatzAnzeigen() override;
    void ausfuehren() override;
    void feldVerlassen(QObject* steuerelement) override;

private:
    void felderAnlegen();
    void laden();
    void ersteZeileAnzeigen();
    void felderLeeren(const QList<int>& nummern);  // an empty list: every box
    QStringList feldtexte() const;
    QString feldtext(int nummer) const;
    bool zahlGueltig(int nummer) const;
    bool zahlenPruefen();
    void zahlZurueckweisen(int nummer);
    QVariant speicherwert(int nummer) const;
    QVariant jetzt() const;
    QList<QWidget*> pflichtfelder() const;
    bool zeileVorhanden();
    bool dubletteGefunden(const QString& meldung);

    void hinzufuegen();
    void bearbeiten();
    void loeschen();
    bool speichern(const std::function<void()>& schreiben, const QString& beschreibung);
    void fehlerBehandeln(const DatenFehler& fehler, const QString& beschreibung);

    std::unique_ptr<Ui::Listeneditor> ui;
    Konfiguration m_konfiguration;
    QList<QWidget*> m_felder;
    bool m_korrektur = false;
};
