#include "Listenfueller.h"

#include "DatenFehler.h"
#include "Logbuch.h"
#include "Nachschlagen.h"
#include "Steuerelemente.h"

#include <QComboBox>
#include <QDateTime>
#include <QSignalBlocker>
#include <QStringListModel>

#include <initializer_list>

namespace {

// Adds entries without choosing one: the chosen entry and an edited text stay,
// and no selection signal fires.
void anhaengen(QComboBox* liste, const QStringList& eintraege)
{
    const QSignalBlocker stumm(liste);
    const int gewaehlt = liste->currentIndex();
    const QString text = liste->currentText();
    liste->addItems(eintraege);
    if (gewaehlt >= 0)
        return;
    liste->setCurrentIndex(-1);
    if (liste->isEditable())
        liste->setEditText(text);
}

// For lists of thousands of entries: the box gets a plain list model of its
// own, which keeps the read texts as they are instead of an item object per
// entry; texts the two boxes of a block share are stored once until one is
// edited. Entries the user adds go into the box's own model as before.
void listeSetzen(QComboBox* liste, const QStringList& eintraege)
{
    const QSignalBlocker stumm(liste);
    const QString text = liste->currentText();
    auto* modell = qobject_cast<QStringListModel*>(liste->model());
    if (!modell || modell->parent() != liste) {
        modell = new QStringListModel(liste);
        liste->setModel(modell);
    }
    modell->setStringList(eintraege);
    liste->setCurrentIndex(-1);
    if (liste->isEditable())
        liste->setEditText(text);
}

void leeren(QComboBox* liste)
{
    const QSignalBlocker stumm(liste);
    liste->clear();
    if (liste->isEditable())
        liste->clearEditText();
}

// Emptied before the entries are read, so a failed read leaves an empty list.
void neuFuellen(QComboBox* liste, QStringList (*eintraege)())
{
    leeren(liste);
    anhaengen(liste, eintraege());
}

// While the postcode lists fill: emptied, disabled and not redrawn. Drawing
// and input come back however the filling ends.
class ListenFuellen
{
public:
    explicit ListenFuellen(std::initializer_list<QComboBox*> listen)
        : m_listen(listen)
    {
        for (QComboBox* liste : m_listen) {
            leeren(liste);
            liste->setEnabled(false);
            liste->setUpdatesEnabled(false);
        }
    }
    ~ListenFuellen()
    {
        for (QComboBox* liste : m_listen) {
            liste->setUpdatesEnabled(true);
            liste->setEnabled(true);
        }
    }
    ListenFuellen(const ListenFuellen&) = delete;
    ListenFuellen& operator=(const ListenFuellen&) = delete;

private:
    QList<QComboBox*> m_listen;
};

} // namespace

void AnredenAnzeigen(QComboBox* liste)
{
    neuFuellen(liste, AnredenListe);
}

void KfzHerstellerAnzeigen(QComboBox* liste)
{
    neuFuellen(liste, KfzHerstellerListe);
}

void KfzTypenAnzeigen(QComboBox* liste)
{
    neuFuellen(liste, KfzTypenListe);
}

void ZahlungsartenAnzeigen(QComboBox* liste)
{
    neuFuellen(liste, ZahlungsartenListe);
}

void ZahlungsbedingungenAnzeigen(QComboBox* liste)
{
    neuFuellen(liste, ZahlungsbedingungenListe);
}

void WartungenAnzeigen(QComboBox* liste)
{
    neuFuellen(liste, WartungenListe);
}

void MandantenAnzeigen(QComboBox* liste)
{
    neuFuellen(liste, MandantenListe);
}

void MandantenNamenAnzeigen(QComboBox* liste)
{
    leeren(liste);
    const QList<Mandantenname> mandanten = MandantenNamenListe();
    const QSignalBlocker stumm(liste);
    for (const Mandantenname& mandant : mandanten)
        liste->addItem(mandant.name, mandant.adressenID);
    liste->setCurrentIndex(-1);
}

qint16 GewaehlterMandant(const QComboBox* liste)
{
    return liste->currentIndex() < 0 ? 0 : static_cast<qint16>(liste->currentData().toInt());
}

void KundenAnzeigen(QComboBox* liste)
{
    neuFuellen(liste, KundenListe);
}

void AnwenderLesen(QComboBox* liste)
{
    liste->clear();
    try {
        liste->addItems(AnwenderListe());
    } catch (const DatenFehler& fehler) {
        LogbuchSchreiben(fehler.nummer(), fehler.beschreibung(), QStringLiteral("Anwender konnte nicht ermittelt werden"),
                         QStringLiteral("AnwenderLesen"), QDateTime::currentDateTime(), QStringLiteral("Kein Anwender"));
    }
}

void LaenderAnzeigen(QComboBox* liste)
{
    anhaengen(liste, LaenderListe());
}

void ErloeskontenAnzeigen(QComboBox* liste)
{
    anhaengen(liste, ErloeskontenListe());
}

void MwStAnzeigen(QComboBox* liste)
{
    anhaengen(liste, MwStListe());
}

void BLZAnzeigen(QComboBox* liste)
{
    anhaengen(liste, BLZListe());
}

void PLZAnzeigen(QComboBox* liste)
{
    const Sanduhr sanduhr;
    anhaengen(liste, PLZListe());
}

QString FindeBankname(const QComboBox* liste)
{
    return FindeBankname(liste->currentText());
}

void FindeMandantName(qint16 adressenID, QWidget* steuerelement)
{
    if (const std::optional<QString> name = FindeMandantName(adressenID))
        TextSetzen(steuerelement, *name);
}

void PLZOrteEinlesen(QComboBox* plz1, QComboBox* ort1, QComboBox* plz2, QComboBox* ort2)
{
    const ListenFuellen fuellen{plz1, ort1, plz2, ort2};
    const PostleitzahlenUndOrte listen = PLZOrteListe();
    listeSetzen(plz1, listen.postleitzahlen);
    listeSetzen(plz2, listen.postleitzahlen);
    listeSetzen(ort1, listen.orte);
    listeSetzen(ort2, listen.orte);
}
