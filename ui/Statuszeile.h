#pragma once

#include <QString>

#include <functional>

// Panel 2 of the main window's status bar. The main window installs the
// function that shows a text there; until then (and in tests without a main
// window) the last text is only kept.
void StatuszeileSetzen(const QString& text);
QString Statuszeilentext();
void StatuszeileAnzeigerSetzen(std::function<void(const QString&)> anzeiger);
