#pragma once

#include "printedranking.h"

#include <QDate>
#include <QFont>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class IniFile;
class Language;
class QPagedPaintDevice;
class QPaintDevice;
class QPrinter;
class QWidget;

// Printing the offline ranking: the painting of a PrintedRanking layout on a
// printer or a PDF writer, and the whole flow behind the menu item.
namespace RankingPrinter {

// Arial (or the sans-serif face standing in for it) at the style's size in
// points, resolved for device: its pixels per inch are the device's vertical
// resolution, so point sizes come out true on paper.
QFont ArialFont(const PrintedRanking::FontStyle &style, QPaintDevice *device);

// Measures with ArialFont on device, in the device's pixels.
class DeviceTextMeasure : public PrintedRanking::TextMeasure
{
public:
    explicit DeviceTextMeasure(QPaintDevice *device)
        : Device(device)
    {
    }
    int Width(const QString &text, const PrintedRanking::FontStyle &font) const override;
    int Height(const QString &text, const PrintedRanking::FontStyle &font) const override;

private:
    QPaintDevice *Device;
    mutable QHash<int, QFont> Fonts;
    const QFont &FontFor(const PrintedRanking::FontStyle &style) const;
};

// Paints layout on device, which must not be painted on already: each text
// with the top of its line at Top (its baseline one ascent lower), and
// layout.PageCount pages. Returns false when the device refuses to begin, to
// start a page or to finish (a file that cannot be written, a printer that has
// gone); what was painted until then may have reached the device.
bool Paint(QPagedPaintDevice &device, const PrintedRanking::Layout &layout);

// Lays out the ranking of playerList, read from file as it is now, for the
// printable area of device and paints it there. Returns Paint's result.
bool PrintRanking(QPagedPaintDevice &device, const IniFile &file, const QStringList &playerList,
                  const Language &language, const QDate &date = QDate::currentDate());

// The file offered for printing to PDF: the printout's title as language
// translates it, with ".pdf", in the user's documents folder (the home folder
// when there is none). Characters that no file name may hold become '-'.
QString ProposedFileName(const Language &language);

// Readies printer for the ranking: job title "Varnel", ProposedFileName as the
// file for printing to PDF, and the system's default printer when there is one
// (else PDF output). The print dialog starts from these settings.
void PreparePrinter(QPrinter &printer, const Language &language);

// The parts of PrintOfflineRanking that talk to the user, replaceable in tests.
struct Interaction
{
    // Lets the user choose the printer (or a PDF file) and its settings;
    // false when the user cancels. Default: the print dialog, without a page
    // range (the printout is always printed whole).
    std::function<bool(QPrinter &)> ChoosePrinter;
    // Reports that the results could not be saved (the error's message).
    // Default: the platform's error box.
    std::function<void(const QString &)> ShowSaveError;
    // Reports that the job failed (a translated text, a line break, and the
    // printer's name or the file's path). Default: the trainer's message dialog.
    std::function<void(const QString &)> ShowPrintError;
};

// The whole "print offline ranking" of the Game menu: lets the user choose a
// printer; on cancel returns false and neither saves nor prints. Otherwise
// calls saveResults (the logged-in player's results reach the file first), then
// prints the ranking of playerList, in list order, as the file then holds it,
// in a job titled "Varnel". Returns true when the job went through.
//
// Failures are reported and end the operation, and the program goes on:
// saveResults throwing IniFileError prints nothing; a job that cannot start or
// finish names the printer or the file. The player file is never written here
// beyond what saveResults writes.
bool PrintOfflineRanking(QWidget *parent, const IniFile &players, const QStringList &playerList,
                         const Language &language, const std::function<void()> &saveResults,
                         const Interaction &interaction = {});

} // namespace RankingPrinter
