#pragma once

#include <QFont>
#include <QString>

// What the building of the main window's pages (mainwindowpages.cpp) shares
// with its handlers (mainwindow.cpp).
namespace MainWindowPages {

// The pages' object names, by which ShowPage chooses them.
inline const QString PageEx = QStringLiteral("Ex");
inline const QString PageCorr = QStringLiteral("Corr");
inline const QString PageErr = QStringLiteral("Err");
inline const QString PagePlayer = QStringLiteral("Player");
inline const QString PageStats = QStringLiteral("Stats");
inline const QString PageIm = QStringLiteral("im");

// The window's face at a height in pixels.
QFont ArialPixels(int pixels, bool bold = false);

} // namespace MainWindowPages
