/*
 * Builds and runs the program's main frame, whose child windows open in its client area. The
 * constructor wires the menu, tool bar, status bar and timers, then registers the frame as the
 * global main-window service and child-window area; the destructor takes those registrations back.
 * Every menu entry and its tool bar button run through verbinden, which checks at click time that
 * the entry and all menus above it are enabled. The start-up calls MaskierungAufheben and
 * EinstellungenLaden, and closing saves the window settings and logs the user out, but only once
 * leaving has been allowed.
 */
#include "frmMDI.h"
#include "ui_frmMDI.h"

#include "Anmeldung.h"
#include "Berichtsdruck.h"
#include "Einstellungen.h"
#include "Fensterlage.h"
#include "Twips.h"
#include "Laufzeit.h"
#include "Meldung.h"
#include "Programmordner.h"
#include "Statuszeile.h"
#include "Listeneditoren.h"
#include "frmAbout.h"
#include "frmBLZ.h"
#include "frmBenachrichtigung.h"
#include "frmBuchungsjournal.h"
#include "frmTermine.h"
#include "Hinweise.h"
#include "Pruefungsfristen.h"
#include "Terminpruefung.h"
#include "frmFirmenInfo.h"
#include "frmPLZ.h"
#include "frmKopfFusstexte.h"
#include "frmKunden.h"
#include "frmMahnstufen.h"
#include "frmMahnungErstellen.h"
#include "frmRechnung.h"
#include "frmRechnungBuchen.h"
#include "frmDatevExport.h"
#include "frmKontoauszug.h"
#include "frmOffenePosten.h"
#include "frmLastschriften.h"
#include "frmRechnungGesamt.h"
#include "frmRechnungsStorno.h"
#include "frmRechnungsberichtNachdruck.h"
#include "frmLeistungen.h"
#include "frmFuhrpark.h"
#include "frmAnwender.h"
#include "frmDatensicherung.h"
#include "frmNummerkreise.h"
#include "frmPruefprotokoll.h"
#include "frmBeenden.h"
#include "frmProgrammSperren.h"

#include <Varnik.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QTime>
#include <QTimer>
#include <QUrl>

namespace {

// Interval of the appointment check, in milliseconds (10 s).
constexpr int kTerminpruefungMs = 10000;
constexpr int kUhrMs = 1000;
// Default left and top of the frame, in twips, used when a stored value is missing or unreadable.
constexpr double kVorgabeLage = 0.0;
// Default width and height, in twips, used when a stored size is missing, unreadable, zero or
// negative.
constexpr double kVorgabeGroesse = 65000.0;

// The desktop theme's icon by name, or the style's standard icon when the theme has none.
QIcon Symbol(const QString& thema, QStyle::StandardPixmap ersatz)
{
    return QIcon::fromTheme(thema, QApplication::style()->standardIcon(ersatz));
}

// One tool bar button: image, tool tip, and the menu entry whose action it runs.
struct Knopf {
    const char* schluessel;
    const char* thema;
    QStyle::StandardPixmap ersatz;
    QString tooltip;
    // Pointer to a member of Ui::frmMDI, so the table can be written before ui exists and is
    // resolved against the live ui later; a null schluessel marks a separator.
    QAction* Ui::frmMDI::*eintrag;
};

// Missing or unparseable text gives the default. With nurPositiv a stored "0" or "-5" also gives
// the default, so a stored width of 0 becomes 65000 twips.
double ZahlEinstellung(const QString& schluessel, double vorgabe, bool nurPositiv)
{
    const std::optional<double> wert = ZahlAusText(Einstellungen::lesen(schluessel));
    if (!wert || (nurPositiv && *wert <= 0.0))
        return vorgabe;
    return *wert;
}

// Falls back to the default when the stored text is not a recognised yes/no value.
bool JaNeinEinstellung(const QString& schluessel, bool vorgabe)
{
    return JaNeinAusText(Einstellungen::lesen(schluessel)).value_or(vorgabe);
}

// The primary screen's free area comes first, followed by each other screen's area, so no screen
// is listed twice.
QList<QRect> Bildschirmflaechen()
{
    QList<QRect> flaechen;
    if (const QScreen* primaer = QGuiApplication::primaryScreen())
        flaechen << primaer->availableGeometry();
    const QList<QScreen*> bildschirme = QGuiApplication::screens();
    for (const QScreen* bildschirm : bildschirme) {
        if (bildschirm != QGuiApplication::primaryScreen())
            flaechen << bildschirm->availableGeometry();
    }
    return flaechen;
}

// An entry can be used while it and every menu above it are enabled: a user
// without the right of a menu reaches none of its entries, not even by shortcut.
bool Erreichbar(const QAction* eintrag)
{
    // Walks upward: each menu holding the entry is checked through its own menu action, and that
    // action through the menus above it. For example, an enabled entry in a disabled "Rechnung"
    // submenu counts as unreachable.
    if (!eintrag->isEnabled())
        return false;
    const QList<QObject*> orte = eintrag->associatedObjects();
    for (const QObject* ort : orte) {
        if (const auto* menue = qobject_cast<const QMenu*>(ort); menue != nullptr && !Erreichbar(menue->menuAction()))
            return false;
    }
    return true;
}

} // namespace

// Null when no service is registered or when the registered one is not a frmMDI.
frmMDI* Hauptfenster()
{
    return dynamic_cast<frmMDI*>(AktuelleHauptfensterdienste());
}

frmMDI::frmMDI(QWidget* eltern)
    : QMainWindow(eltern)
    , ui(std::make_unique<Ui::frmMDI>())
{
    // setupUi must run first, because the tool bar table and every connection below dereference
    // members of ui.
    ui->setupUi(this);
    setWindowIcon(Symbol(QStringLiteral("x-office-document"), QStyle::SP_ComputerIcon));
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    connect(m_timer1, &QTimer::timeout, this, &frmMDI::Timer1_Timer);
    m_terminpruefung = std::make_unique<Terminpruefung>(TerminerinnerungAlsMeldung(this));
    // The hints after login and on "&Hinweise": overdue vehicle inspections.
    HinweisquelleSetzen([] { return PruefeTuevAU(); });
    // The buttons must exist before MenueVerbinden, because verbinden looks each entry up in
    // m_knopfFuer to connect its button; a button added later would stay without an action.
    SymbolleisteEinrichten();
    StatusleisteEinrichten();
    MenueVerbinden();
    KindfensterBereichSetzen(ui->mdiBereich);
    // From here on, other code reaches this frame through the global service pointer until the
    // destructor resets it.
    HauptfensterdiensteSetzen(this);
    // Reports 0 while the tool bar is hidden, so notifications do not leave room for it.
    frmBenachrichtigung::SymbolleistenhoeheSetzen([this] { return ui->ToolBar->isVisible() ? ui->ToolBar->height() : 0; });
}

frmMDI::~frmMDI()
{
    // Clears every global callback that captured this, so none is called on a destroyed frame.
    StatuszeileAnzeigerSetzen({});
    HinweisquelleSetzen({});
    frmBenachrichtigung::SymbolleistenhoeheSetzen({});
    // The area and the service are only reset while they still point at this frame, so a
    // registration made by another frame is left alone.
    if (KindfensterBereich() == ui->mdiBereich)
        KindfensterBereichSetzen(nullptr);
    if (AktuelleHauptfensterdienste() == this)
        HauptfensterdiensteSetzen(nullptr);
}

QMdiArea* frmMDI::Arbeitsbereich() const
{
    return ui->mdiBereich;
}

QSize frmMDI::Innengroesse() const
{
    // The viewport's size, so scroll bars and the area's frame are not counted.
    return ui->mdiBereich->viewport()->size();
}

void frmMDI::SymbolleisteEinrichten()
{
    const QList<Knopf> knoepfe = {
        {"KundenAnlegen", "system-users", QStyle::SP_DirHomeIcon, QStringLiteral(" Kunden Bearbeiten / Anlegen ... "), &Ui::frmMDI::mnuKunden},
        {"KopfFusstexte", "format-justify-left", QStyle::SP_FileDialogDetailedView,
         QStringLiteral(" Kopf,- und Fusstexte bearbeiten / ändern ... "), &Ui::frmMDI::mnuKopfFussZeileBearbeiten},
        {nullptr, nullptr, QStyle::SP_CustomBase, {}, nullptr},
        {"RechnungErstellen", "document-new", QStyle::SP_FileIcon, QStringLiteral(" Rechnung erstellen ... "), &Ui::frmMDI::mnuRechnungErstellen},
        {"RechnungBearbeiten", "document-open", QStyle::SP_DialogOpenButton, QStringLiteral(" Rechnung bearbeiten ... "),
         &Ui::frmMDI::mnuRechnungBearbeiten},
        {nullptr, nullptr, QStyle::SP_CustomBase, {}, nullptr},
        {"Mahnung", "dialog-warning", QStyle::SP_MessageBoxWarning, QStringLiteral(" Mahnstufen bearbeiten ... "), &Ui::frmMDI::mnuMahnstufen},
        {"Termine", "x-office-calendar", QStyle::SP_FileDialogContentsView, QStringLiteral(" Termine erstellen ... "),
         &Ui::frmMDI::mnuTermineErstellen},
        {nullptr, nullptr, QStyle::SP_CustomBase, {}, nullptr},
        {"Statistik", "x-office-spreadsheet", QStyle::SP_FileDialogListView, QStringLiteral(" Rechnung-Statistik ... "),
         &Ui::frmMDI::mnuGesamtumsatz},
        {nullptr, nullptr, QStyle::SP_CustomBase, {}, nullptr},
        {"Backup", "document-save", QStyle::SP_DriveHDIcon, QStringLiteral(" Datensicherung durchführen ..."), &Ui::frmMDI::mnuDatensicherung},
        {nullptr, nullptr, QStyle::SP_CustomBase, {}, nullptr},
        {"Hilfe", "help-contents", QStyle::SP_DialogHelpButton, {}, &Ui::frmMDI::mnuHilfe},
    };
    // A leading separator sets the buttons apart from whatever the tool bar already holds.
    ui->ToolBar->addSeparator();
    for (const Knopf& knopf : knoepfe) {
        if (knopf.schluessel == nullptr) {
            ui->ToolBar->addSeparator();
            continue;
        }
        // The button text has the padding spaces trimmed, while the tool tip keeps the text as
        // written; "Hilfe" has an empty tool tip.
        QAction* aktion = ui->ToolBar->addAction(Symbol(QString::fromLatin1(knopf.thema), knopf.ersatz), knopf.tooltip.trimmed());
        aktion->setObjectName(QString::fromLatin1(knopf.schluessel));
        aktion->setToolTip(knopf.tooltip);
        // Maps the menu entry to its button; verbinden and KnoepfeAbgleichen read this map.
        m_knopfFuer.insert((*ui).*knopf.eintrag, aktion);
    }
}

void frmMDI::StatusleisteEinrichten()
{
    ui->StatusBar->setFont(QFont(QStringLiteral("Trebuchet MS")));
    // Each panel is a sunken label added as a permanent widget; only Panel2 gets stretch 1 and
    // takes the remaining width.
    auto panel = [this](const QString& name, const QString& text, int dehnung) {
        auto* label = new QLabel(text, ui->StatusBar);
        label->setObjectName(name);
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        ui->StatusBar->addPermanentWidget(label, dehnung);
        return label;
    };
    panel(QStringLiteral("Panel1"), QStringLiteral("Status:"), 0);
    m_panelText = panel(QStringLiteral("Panel2"), Statuszeilentext(), 1);
    m_panelZeit = panel(QStringLiteral("Panel3"), {}, 0);
    m_panelDatum = panel(QStringLiteral("Panel4"), {}, 0);
    // Status text set anywhere in the program is routed to Panel2 through this callback.
    StatuszeileAnzeigerSetzen([this](const QString& text) { m_panelText->setText(text); });

    m_uhr = new QTimer(this);
    m_uhr->setInterval(kUhrMs);
    connect(m_uhr, &QTimer::timeout, this, &frmMDI::UhrAktualisieren);
    m_uhr->start();
    // Fills time and date at once, so the panels are not empty during the first second.
    UhrAktualisieren();
}

void frmMDI::UhrAktualisieren()
{
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    m_panelZeit->setText(deutsch.toString(QTime::currentTime(), QStringLiteral("HH:mm")));
    m_panelDatum->setText(deutsch.toString(QDate::currentDate(), QStringLiteral("dd.MM.yyyy")));
}

// Menu entry, shortcut and tool bar button run the action only while the entry
// can be used, so the rights set on the menus hold on every route.
void frmMDI::verbinden(QAction* eintrag, const std::function<void()>& aktion)
{
    // The action is captured as a copy, so it outlives the caller's std::function.
    const auto pruefen = [eintrag, aktion] {
        if (Erreichbar(eintrag))
            aktion();
    };
    // The check runs when the click happens, so a right withdrawn after connecting still blocks
    // the action.
    connect(eintrag, &QAction::triggered, this, pruefen);
    // The button's click is checked against the menu entry, not against the button itself.
    if (QAction* knopf = m_knopfFuer.value(eintrag))
        connect(knopf, &QAction::triggered, this, pruefen);
}

void frmMDI::KnoepfeAbgleichen()
{
    // Called after each change of rights, so a disabled menu greys out the buttons of all its
    // entries.
    for (auto it = m_knopfFuer.cbegin(); it != m_knopfFuer.cend(); ++it)
        it.value()->setEnabled(Erreichbar(it.key()));
}

// Each menu entry with its action; a tool bar button follows the state of its
// entry. Entries not listed do nothing yet.
void frmMDI::MenueVerbinden()
{
    verbinden(ui->mnuPrinterSetup, [this] { DruckerEinrichten(); });
    verbinden(ui->mnuProgrammSperren, [this] { ProgrammSperren(); });
    verbinden(ui->mnuBeenden, [this] { close(); });
    verbinden(ui->mnuTaschenrechnerStarten, [this] { TaschenrechnerStarten(); });
    verbinden(ui->mnuSymbolleiste, [this] { SymbolleisteUmschalten(); });
    verbinden(ui->mnuStatuszeile, [this] { StatuszeileUmschalten(); });
    verbinden(ui->mnuHilfe, [this] { HilfeAnzeigen(); });
    verbinden(ui->mnuInfo, [this] { Kindfenster<frmAbout>(); });
    verbinden(ui->mnuKunden, [this] { Kindfenster<frmKunden>(); });
    verbinden(ui->mLeistungen, [this] { Kindfenster<frmLeistungen>(); });
    verbinden(ui->mFahrzeuge, [this] { Kindfenster<frmFuhrpark>(); });
    verbindenMitModus<frmAnreden>(ui->mnuAnredeErstellen, ui->mnuAnredeBearbeiten);
    verbindenMitModus<frmBLZ>(ui->mnuBankErstellen, ui->mnuBankenBearbeiten);
    verbindenMitModus<frmBranchen>(ui->mnuBranchenAnlegen, ui->mnuBranchenBearbeiten);
    verbindenMitModus<frmFirmenInfo>(ui->mnuFirmenstammErstellen, ui->mnuFirmenstammBearbeiten);
    verbindenMitModus<frmKfzhersteller>(ui->mnuKfzHerstellerErstellen, ui->mnuKfzHerstellerBearbeiten);
    verbindenMitModus<frmKfztypen>(ui->mnuKfzTypErstellen, ui->mnuKfzTypBearbeiten);
    verbindenMitModus<frmWartungen>(ui->mnuWartungErstellen, ui->mnuWartungBearbeiten);
    verbindenMitModus<frmPLZ>(ui->mnuPlzErstellen, ui->mnuPlzBearbeiten);
    verbindenMitModus<frmZahlungsarten>(ui->mnuZahlungsartenAnlegen, ui->mnuZahlungsartenBearbeiten);
    verbindenMitModus<frmZahlungsbedingungen>(ui->mnuZahlungskonditionenAnlegen, ui->mnuZahlungskonditionenBearbeiten);
    verbindenMitModus<frmErloeskonten>(ui->mnuErloeskontenAnlegen, ui->mnuErloeskontenBearbeiten);
    verbindenMitModus<frmBuchungsjournal>(ui->mnuBuchungsjournalErstellen, ui->mnuBuchungsjournalBearbeiten);
    verbindenMitModus<frmRechnung>(ui->mnuRechnungErstellen, ui->mnuRechnungBearbeiten);
    verbinden(ui->mnuRechnungStornieren, [this] { Kindfenster<frmRechnungsStorno>()->Aufruf(); });
    verbinden(ui->mnuRechnungGesamtuebersicht, [this] { Kindfenster<frmRechnungsberichtNachdruck>()->Aufruf(); });
    verbinden(ui->mnuRechnungBuchen, [this] { Kindfenster<frmRechnungBuchen>()->Aufruf(); });
    verbinden(ui->mnuDatevExport, [this] { Kindfenster<frmDatevExport>()->Aufruf(); });
    verbinden(ui->mnuOffenePosten, [this] { Kindfenster<frmOffenePosten>()->Aufruf(); });
    verbinden(ui->mnuKontoauszugEinlesen, [this] { Kindfenster<frmKontoauszug>()->Aufruf(); });
    verbinden(ui->mnuLastschriften, [this] { Kindfenster<frmLastschriften>()->Aufruf(); });
    verbinden(ui->mnuGesamtumsatz, [this] { Kindfenster<frmRechnungGesamt>()->Aufruf(); });
    verbinden(ui->mnuMahnstufen, [this] { Kindfenster<frmMahnstufen>(); });
    verbinden(ui->mnuMahnungErstellen, [this] { Kindfenster<frmMahnungErstellen>(); });
    verbinden(ui->mnuKopfFussZeileBearbeiten, [this] { Kindfenster<frmKopfFusstexte>()->Aufruf(QStringLiteral("Bearbeiten")); });
    verbindenMitModus<frmTermine>(ui->mnuTermineErstellen, ui->mnuTermineBearbeiten);
    verbinden(ui->mHinweiseAnzeigen, [] { HinweiseAnzeigen(); });
    verbinden(ui->mnuNummerkreiseBearbeiten, [this] { Kindfenster<frmNummerkreise>()->Aufruf(QStringLiteral("Bearbeiten")); });
    verbinden(ui->mnuAnwender, [this] { Kindfenster<frmAnwender>(); });
    verbinden(ui->mnuPruefprotokoll, [this] { Kindfenster<frmPruefprotokoll>()->Aufruf(); });
    verbinden(ui->mnuDatensicherung, [this] { Kindfenster<frmDatensicherung>()->Aufruf(0); });
    // The window list is rebuilt each time the menu opens, so it always matches the open child
    // windows.
    connect(ui->mFenster, &QMenu::aboutToShow, this, &frmMDI::FensterlisteAufbauen);
}

QAction* frmMDI::Menueeintrag(const QString& name) const
{
    // A submenu is checked first, so its name yields its menu action, which Erreichbar can follow
    // up the menu tree.
    if (auto* menue = findChild<QMenu*>(name))
        return menue->menuAction();
    return findChild<QAction*>(name);
}

void frmMDI::EintragFreigeben(const QString& name, bool frei)
{
    // An unknown name changes nothing, but the buttons are still brought back in line.
    if (auto* menue = findChild<QMenu*>(name))
        menue->setEnabled(frei);
    else if (auto* eintrag = findChild<QAction*>(name))
        eintrag->setEnabled(frei);
    KnoepfeAbgleichen();
}

bool frmMDI::EintragFreigegeben(const QString& name) const
{
    const QAction* eintrag = Menueeintrag(name);
    // An unknown name counts as not released.
    return eintrag != nullptr && Erreichbar(eintrag);
}

void frmMDI::FenstertitelSetzen(const QString& titel)
{
    setWindowTitle(titel);
}

void frmMDI::FensterlisteAufbauen()
{
    // Drops the entries of the last opening before listing the current windows.
    ui->mFenster->clear();
    const QList<QMdiSubWindow*> fenster = ui->mdiBereich->subWindowList();
    for (int i = 0; i < fenster.size(); ++i) {
        QMdiSubWindow* kind = fenster.at(i);
        // Numbered from 1 with an & accelerator, e.g. "&1 Kunden" for the first window.
        QAction* eintrag = ui->mFenster->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(kind->windowTitle()));
        eintrag->setCheckable(true);
        eintrag->setChecked(kind == ui->mdiBereich->activeSubWindow());
        // A QPointer, so clicking an entry whose window was closed after the list was built does
        // nothing.
        connect(eintrag, &QAction::triggered, this, [this, ziel = QPointer<QMdiSubWindow>(kind)] {
            if (ziel)
                ui->mdiBereich->setActiveSubWindow(ziel);
        });
    }
}

void frmMDI::TerminpruefungStarten()
{
    // The checker is started before the timer, so the first tick 10 s later finds it ready.
    m_terminpruefung->starten();
    m_timer1->setInterval(kTerminpruefungMs);
    m_timer1->start();
}

void frmMDI::HinweiseNachAnmeldungZeigen()
{
    HinweiseNachAnmeldung();
}

void frmMDI::Timer1_Timer()
{
    // Each tick checks the appointments of the user currently logged in.
    m_terminpruefung->pruefen(Laufzeit::AktuellerAnwender);
}

void frmMDI::MaskierungAufheben()
{
    // The message callback is set before decoding, so any error raised while decoding is shown as
    // an error box.
    Varnik::setzeMeldungsRueckruf([](const std::string& titel, const std::string& text) {
        Meldung::zeigen(QString::fromStdString(text), Meldung::Symbol::Fehler, QString::fromStdString(titel));
    });
    // Kept as a member, so the decoder lives as long as the frame.
    m_codieren = std::make_unique<Varnik::clsCodieren>();
    m_codieren->Dekodieren(Datenbankpfad().toStdString(), Meldung::Programmtitel.toStdString());
}

void frmMDI::EinstellungenLaden()
{
    // Stored values are twips and become pixels; e.g. an empty MainWidth gives 65000 twips before
    // conversion.
    const QRect gewuenscht(Twips::zuPixel(ZahlEinstellung(QStringLiteral("MainLeft"), kVorgabeLage, false)),
                           Twips::zuPixel(ZahlEinstellung(QStringLiteral("MainTop"), kVorgabeLage, false)),
                           Twips::zuPixel(ZahlEinstellung(QStringLiteral("MainWidth"), kVorgabeGroesse, true)),
                           Twips::zuPixel(ZahlEinstellung(QStringLiteral("MainHeight"), kVorgabeGroesse, true)));
    // The requested rectangle is adjusted against the free areas of all screens before it is
    // applied.
    const QRect lage = FensterlageKorrigieren(gewuenscht, Bildschirmflaechen());
    move(lage.topLeft());
    resize(lage.size());

    const bool symbolleiste = JaNeinEinstellung(QStringLiteral("Toolbar"), true);
    const bool statuszeile = JaNeinEinstellung(QStringLiteral("Statusbar"), true);
    ui->ToolBar->setVisible(symbolleiste);
    // The menu check marks are set to match the bars' real visibility.
    ui->mnuSymbolleiste->setChecked(symbolleiste);
    ui->StatusBar->setVisible(statuszeile);
    ui->mnuStatuszeile->setChecked(statuszeile);
}

void frmMDI::EinstellungenSpeichern()
{
    // Pixels go back to twips, written as float text.
    const auto zahl = [](int pixel) { return QString::number(static_cast<float>(Twips::ausPixel(pixel))); };
    Einstellungen::schreiben(QStringLiteral("Mainleft"), zahl(pos().x()));
    Einstellungen::schreiben(QStringLiteral("MainTop"), zahl(pos().y()));
    Einstellungen::schreiben(QStringLiteral("MainWidth"), zahl(width()));
    Einstellungen::schreiben(QStringLiteral("MainHeight"), zahl(height()));
    Einstellungen::schreiben(QStringLiteral("Toolbar"), JaNeinText(ui->mnuSymbolleiste->isChecked()));
    Einstellungen::schreiben(QStringLiteral("Statusbar"), JaNeinText(ui->mnuStatuszeile->isChecked()));
    Einstellungen::schreiben(QStringLiteral("Splash"), JaNeinText(ui->mStartbildAnzeigen->isChecked()));
}

void frmMDI::closeEvent(QCloseEvent* ereignis)
{
    // Unless leaving has been allowed, the close is refused and the exit screen opens instead;
    // that screen decides whether to close.
    if (Laufzeit::BeendenFreigegeben != 1) {
        ereignis->ignore();
        Kindfenster<frmBeenden>();
        return;
    }
    // Settings are saved and the user logged out before the child windows close and the frame goes
    // away.
    EinstellungenSpeichern();
    KestoAnwenderLogout(Laufzeit::AktuellerAnwender);
    m_timer1->stop();
    ui->mdiBereich->closeAllSubWindows();
    ereignis->accept();
}

frmProgrammSperren* frmMDI::ProgrammSperren()
{
    auto* sperre = new frmProgrammSperren(this);
    // The lock deletes itself on close, so the returned pointer is only valid while the lock is
    // shown.
    sperre->setAttribute(Qt::WA_DeleteOnClose);
    sperre->setWindowModality(Qt::ApplicationModal);
    sperre->show();
    return sperre;
}

void frmMDI::DruckerEinrichten()
{
    const QString gewaehlt = Meldung::druckerEinrichten(this);
    // An empty result means the dialog was cancelled, so the previous printer and report printer
    // stay.
    if (!gewaehlt.isEmpty()) {
        m_drucker = gewaehlt;
        BerichtsdruckerWaehlen(gewaehlt);
    }
}

void frmMDI::SymbolleisteUmschalten()
{
    // Hidden state is read before switching, so the new visibility is its opposite; the check mark
    // follows it.
    const bool sichtbar = ui->ToolBar->isHidden();
    ui->ToolBar->setVisible(sichtbar);
    ui->mnuSymbolleiste->setChecked(sichtbar);
}

void frmMDI::StatuszeileUmschalten()
{
    const bool sichtbar = ui->StatusBar->isHidden();
    ui->StatusBar->setVisible(sichtbar);
    ui->mnuStatuszeile->setChecked(sichtbar);
}

// The calculator of this desktop, started without a shell; nothing happens without one.
void frmMDI::TaschenrechnerStarten()
{
    static const QStringList rechner = {
        QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),     QStringLiteral("mate-calc"),
        QStringLiteral("galculator"),       QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc"),
        QStringLiteral("calc.exe"),
    };
    // The first name found on the search path, in list order, is started detached and not waited
    // for.
    for (const QString& name : rechner) {
        const QString programm = QStandardPaths::findExecutable(name);
        if (!programm.isEmpty()) {
            QProcess::startDetached(programm, {});
            return;
        }
    }
}

// The help file opens with the program this desktop associates with it.
void frmMDI::HilfeAnzeigen()
{
    const QString hilfedatei = Programmordner::datei(QStringLiteral("\\Hilfe\\Hilfe.html"));
    // A missing file gives an error naming the program's help folder; nothing is opened.
    if (!QFileInfo::exists(hilfedatei)) {
        Meldung::zeigen(QStringLiteral("Die Hilfe wurde nicht im Verzeichnis ") + QDir::toNativeSeparators(Programmordner::pfad())
                            + QDir::separator() + QStringLiteral("Hilfe gefunden!"),
                        Meldung::Symbol::Fehler);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(hilfedatei));
}

