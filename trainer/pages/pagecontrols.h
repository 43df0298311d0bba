#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;
class Picture;
class RxLabel;
class SpeedButton;

// The main window's pages: their names and sizes, and the making of the
// controls that several pages share.
namespace MainWindowPages {

// The pages' object names, by which the window chooses the one to show, and
// from which each page names its background ("bg_" and the name in lower case).
inline const QString PageEx = QStringLiteral("Ex");
inline const QString PageCorr = QStringLiteral("Corr");
inline const QString PageErr = QStringLiteral("Err");
inline const QString PagePlayer = QStringLiteral("Player");
inline const QString PageStats = QStringLiteral("Stats");
inline const QString PageIm = QStringLiteral("im");

// The window's client area, the pages above the status bar.
constexpr int ClientWidth = 539;
constexpr int ClientHeight = 376;
constexpr int PageHeight = 358;
constexpr int StatusBarHeight = 18;

// A page label of the design: at place, in font, aligned, with caption.
RxLabel *MakeLabel(QWidget *parent, const char *name, QRect place, const QFont &font, Qt::Alignment alignment,
                   const QString &caption = QString());
// A label whose design gives only its left and top: it takes the width its
// text needs, and again when a language file gives it a caption.
RxLabel *MakeAutoLabel(QWidget *parent, const char *name, QPoint place, const QFont &font, const QString &caption);
// A transparent speed button with a white caption.
SpeedButton *MakeSpeedButton(QWidget *parent, const char *name, QRect place, const QString &caption, const QFont &font);
// Lays background over the whole page, below its controls, named after the page.
void PlaceBackground(Picture *background, const QWidget &page);

} // namespace MainWindowPages
