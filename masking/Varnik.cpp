/*
 * Masks a database file by overwriting the 15 signature bytes at its start with a text of the same
 * length, and unmasks it by writing the signature back. Both directions go through schreibeKopf,
 * which opens only an existing file for in-place writing and reports a missing file through the
 * message callback or std::cerr. The component entry points sit beside it: DllGetClassObject looks
 * a class name up in a static table of factory records, and DllCanUnloadNow answers from a
 * process-wide counter that each Lebendzaehler constructor raises and its destructor lowers.
 */
#include "Varnik.h"

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string_view>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

// The header is 16 bytes; its last byte (a zero) is never touched.
constexpr std::string_view Signatur = "SQLite format 3";
// The mask must differ from the signature but keep its length, so Kodieren and Dekodieren swap the
// same 15 bytes and every later byte of the file keeps its offset; the asserts below enforce both.
constexpr std::string_view Maskentext = "Varnik maskiert";
static_assert(Signatur.size() == 15);
static_assert(Maskentext.size() == Signatur.size());
static_assert(Maskentext != Signatur);

// Atomic so that objects counted and the DllCanUnloadNow read on different threads do not race.
std::atomic<int> lebendeObjekte{0};

Varnik::MeldungsRueckruf& meldungsRueckruf()
{
    // A function-local static exists from its first use on, even if setzeMeldungsRueckruf runs
    // during another object's static initialisation; it starts empty.
    static Varnik::MeldungsRueckruf rueckruf;
    return rueckruf;
}

void zeigeMeldung(const std::string& titel, const std::string& text)
{
    // An empty std::function tests false, so messages go to std::cerr until a callback is set.
    if (const auto& rueckruf = meldungsRueckruf()) {
        rueckruf(titel, text);
    } else {
        std::cerr << titel << ": " << text << '\n';
    }
}

fs::path alsPfad(const std::string& utf8)
{
    // Going through std::u8string makes std::filesystem read the bytes as UTF-8 rather than in the
    // narrow locale encoding, which matters for non-ASCII paths.
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

// The file itself is missing while its folder exists. A missing folder is an
// ordinary failure and stays silent.
bool dateiFehlt(const fs::path& pfad)
{
    std::error_code fehler;
    // An error while checking counts as not missing, so a path that cannot be inspected gives no
    // message.
    if (fs::exists(pfad, fehler) || fehler) {
        return false;
    }
    const fs::path ordner = pfad.parent_path();
    // A bare file name has an empty parent, meaning the current folder, which is taken as present.
    return ordner.empty() || fs::is_directory(ordner, fehler);
}

// Overwrites the first 15 bytes in place. in|out never creates or truncates.
void schreibeKopf(const std::string& strDateiname, std::string_view text,
                  const std::string& MSGTitel, const std::string& meldungFehlend)
{
    const fs::path pfad = alsPfad(strDateiname);
    // Opening with both in and out requires the file to exist, so a missing file fails here
    // instead of being created empty.
    std::fstream datei(pfad, std::ios::in | std::ios::out | std::ios::binary);
    if (!datei.is_open()) {
        if (dateiFehlt(pfad)) {
            zeigeMeldung(MSGTitel, meldungFehlend);
        }
        return;
    }
    // Both texts are 15 bytes long, so exactly the first 15 bytes change and the sixteenth stays.
    datei.seekp(0);
    datei.write(text.data(), static_cast<std::streamsize>(text.size()));
    // A failed write ends silently; the stream closes the file either way.
}

struct Klassenfabrik {
    const char* klassenName;
};

// Only these two names resolve in DllGetClassObject; each record carries nothing but its name.
constexpr Klassenfabrik Klassenfabriken[] = {
    {"Varnik.clsCodieren"},
    {"Varnik.clsMD5"},
};

} // namespace

namespace Varnik {

void setzeMeldungsRueckruf(MeldungsRueckruf rueckruf)
{
    // Passing an empty function restores the std::cerr fallback.
    meldungsRueckruf() = std::move(rueckruf);
}

namespace detail {
Lebendzaehler::Lebendzaehler() noexcept { ++lebendeObjekte; }
// A copy is another live object and counts too; the defaulted assignment keeps the count, since no
// object is created or destroyed.
Lebendzaehler::Lebendzaehler(const Lebendzaehler&) noexcept { ++lebendeObjekte; }
Lebendzaehler::~Lebendzaehler() { --lebendeObjekte; }
} // namespace detail

void clsCodieren::Dekodieren(const std::string& strDateiname, const std::string& MSGTitel)
{
    schreibeKopf(strDateiname, Signatur, MSGTitel, "Die zu dekodierende Datei ist nicht vorhanden!");
}

void clsCodieren::Kodieren(const std::string& strDateiname, const std::string& MSGTitel)
{
    schreibeKopf(strDateiname, Maskentext, MSGTitel, "Die zu kodierende Datei ist nicht vorhanden!");
}

void clsMD5::PruefeDateienNachMD5(const std::vector<std::string>& strDatei)
{
    for ([[maybe_unused]] const auto& name : strDatei) {
    }
}

} // namespace Varnik

Varnik::Ergebnis DllRegisterServer() noexcept
{
    return Varnik::ErgebnisOk;
}

Varnik::Ergebnis DllUnregisterServer() noexcept
{
    return Varnik::ErgebnisOk;
}

Varnik::Ergebnis DllGetClassObject(const char* klassenName, void** objekt) noexcept
{
    if (objekt == nullptr) {
        return Varnik::ErgebnisUngueltigerZeiger;
    }
    *objekt = nullptr;
    if (klassenName == nullptr) {
        return Varnik::ErgebnisKlasseNichtVerfuegbar;
    }
    for (const auto& fabrik : Klassenfabriken) {
        if (std::strcmp(fabrik.klassenName, klassenName) == 0) {
            // Read-only record that lives as long as the library; callers only read it.
            *objekt = const_cast<Klassenfabrik*>(&fabrik);
            return Varnik::ErgebnisOk;
        }
    }
    return Varnik::ErgebnisKlasseNichtVerfuegbar;
}

Varnik::Ergebnis DllCanUnloadNow() noexcept
{
    // Unloading is allowed only while no Lebendzaehler, and so no clsCodieren or clsMD5, is alive.
    return lebendeObjekte.load() == 0 ? Varnik::ErgebnisOk : Varnik::ErgebnisNein;
}
