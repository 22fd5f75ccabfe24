/*
 * Declares the configuration builder of each master list and one screen class per list. Each class
 * is a Listeneditor constructed with the matching builder's result, so the screens differ only by
 * their configuration. Because the builders return by value, every new screen gets its own copy.
 */
#pragma once

#include "Listeneditor.h"

// The master lists with a program-assigned key, each a Listeneditor with its
// own configuration.

Listeneditor::Konfiguration AnredenKonfiguration();
Listeneditor::Konfiguration BranchenKonfiguration();
Listeneditor::Konfiguration KfzherstellerKonfiguration();
Listeneditor::Konfiguration KfztypenKonfiguration();
Listeneditor::Konfiguration WartungenKonfiguration();
Listeneditor::Konfiguration ZahlungsartenKonfiguration();
Listeneditor::Konfiguration ZahlungsbedingungenKonfiguration();
Listeneditor::Konfiguration ErloeskontenKonfiguration();

// With the default null parent, the screen is created as a top-level window. Q_OBJECT gives each
// class its own meta-object, so the screens can be told apart by class name.
class frmAnreden : public Listeneditor
{
    Q_OBJECT
public:
    // The configuration is built anew for every screen and passed by value as a temporary, so no
    // other screen shares it.
    explicit frmAnreden(QWidget* eltern = nullptr)
        : Listeneditor(AnredenKonfiguration(), eltern)
    {
    }
};

class frmBranchen : public Listeneditor
{
    Q_OBJECT
public:
    explicit frmBranchen(QWidget* eltern = nullptr)
        : Listeneditor(BranchenKonfiguration(), eltern)
    {
    }
};

class frmKfzhersteller : public Listeneditor
{
    Q_OBJECT
public:
    explicit frmKfzhersteller(QWidget* eltern = nullptr)
        : Listeneditor(KfzherstellerKonfiguration(), eltern)
    {
    }
};

class frmKfztypen : public Listeneditor
{
    Q_OBJECT
public:
    explicit frmKfztypen(QWidget* eltern = nullptr)
        : Listeneditor(KfztypenKonfiguration(), eltern)
    {
    }
};

class frmWartungen : public Listeneditor
{
    Q_OBJECT
public:
    explicit frmWartungen(QWidget* eltern = nullptr)
        : Listeneditor(WartungenKonfiguration(), eltern)
    {
    }
};

class frmZahlungsarten : public Listeneditor
{
    Q_OBJECT
public:
    explicit frmZahlungsarten(QWidget* eltern = nullptr)
        : Listeneditor(ZahlungsartenKonfiguration(), eltern)
    {
    }
};

class frmZahlungsbedingungen : public Listeneditor
{
    Q_OBJECT
public:
    explicit frmZahlungsbedingungen(QWidget* eltern = nullptr)
        : Listeneditor(ZahlungsbedingungenKonfiguration(), eltern)
    {
    }
};

class frmErloeskonten : public Listeneditor
{
    Q_OBJECT
public:
    explicit frmErloeskonten(QWidget* eltern = nullptr)
        : Listeneditor(ErloeskontenKonfiguration(), eltern)
    {
    }
};
