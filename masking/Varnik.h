#pragma once

// Masking library: masks and unmasks the database file by overwriting the
// engine's file signature in its header. Plain C++, no Qt.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#if defined(_WIN32)
#  if defined(VARNIK_BAUEN)
#    define VARNIK_EXPORT __declspec(dllexport)
#  else
#    define VARNIK_EXPORT __declspec(dllimport)
#  endif
#else
#  define VARNIK_EXPORT __attribute__((visibility("default")))
#endif

namespace Varnik {

// The library's message boxes go through this callback so that the program can
// show them in its own way (and tests can catch them). Without one, the message
// goes to std::cerr.
using MeldungsRueckruf = std::function<void(const std::string& titel, const std::string& text)>;
VARNIK_EXPORT void setzeMeldungsRueckruf(MeldungsRueckruf rueckruf);

namespace detail {
// Counts the library's live objects for DllCanUnloadNow.
class VARNIK_EXPORT Lebendzaehler {
public:
    Lebendzaehler() noexcept;
    Lebendzaehler(const Lebendzaehler&) noexcept;
    Lebendzaehler& operator=(const Lebendzaehler&) noexcept = default;
    ~Lebendzaehler();
};
} // namespace detail

class VARNIK_EXPORT clsCodieren {
public:
    // Paths and titles are UTF-8.
    void Dekodieren(const std::string& strDateiname, const std::string& MSGTitel);
    void Kodieren(const std::string& strDateiname, const std::string& MSGTitel);

    // Belongs to the class's interface; the library never raises it.
    std::function<void()> Ereignis;

private:
    detail::Lebendzaehler m_Zaehler;
};

class VARNIK_EXPORT clsMD5 {
public:
    // Visits each name and does nothing with it.
    void PruefeDateienNachMD5(const std::vector<std::string>& strDatei);

    // Belongs to the class's interface; the library never raises it.
    std::function<void()> DateiEreignis;

private:
    detail::Lebendzaehler m_Zaehler;
};

using Ergebnis = std::int32_t;
inline constexpr Ergebnis ErgebnisOk = 0;
inline constexpr Ergebnis ErgebnisNein = 1;
inline constexpr Ergebnis ErgebnisUngueltigerZeiger = static_cast<Ergebnis>(0x80004003u);
inline constexpr Ergebnis ErgebnisKlasseNichtVerfuegbar = static_cast<Ergebnis>(0x80040111u);

} // namespace Varnik

// Component entry points, looked up by name. There is no registry on this
// platform, so registering is a no-op.
extern "C" {
VARNIK_EXPORT Varnik::Ergebnis DllRegisterServer() noexcept;
VARNIK_EXPORT Varnik::Ergebnis DllUnregisterServer() noexcept;
// Hands out a pointer to the static, read-only class-factory record of
// "Varnik.clsCodieren" or "Varnik.clsMD5"; any other name gives nullptr and
// ErgebnisKlasseNichtVerfuegbar.
VARNIK_EXPORT Varnik::Ergebnis DllGetClassObject(const char* klassenName, void** objekt) noexcept;
// ErgebnisOk when no object of the library is alive, ErgebnisNein otherwise.
VARNIK_EXPORT Varnik::Ergebnis DllCanUnloadNow() noexcept;
}
