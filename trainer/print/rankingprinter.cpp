#include "rankingprinter.h"

#include "diskfile.h"
#include "inifile.h"
#include "language.h"
#include "messagedialog.h"
#include "textkeys.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace RankingPrinter {

using PrintedRanking::FontStyle;

QFont ArialFont(const FontStyle &style, QPaintDevice *device)
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(style.Points);
    font.setBold(style.Bold);
    return QFont(font, device);
}

const QFont &DeviceTextMeasure::FontFor(const FontStyle &style) const
{
    const int key = style.Points * 2 + (style.Bold ? 1 : 0);
    auto found = Fonts.constFind(key);
    if (found == Fonts.constEnd())
        found = Fonts.insert(key, ArialFont(style, Device));
    return *found;
}

int DeviceTextMeasure::Width(const QString &text, const FontStyle &font) const
{
    return QFontMetrics(FontFor(font), Device).horizontalAdvance(text);
}

int DeviceTextMeasure::Height(const QString &, const FontStyle &font) const
{
    return QFontMetrics(FontFor(font), Device).height();
}

bool Paint(QPagedPaintDevice &device, const PrintedRanking::Layout &layout)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    int page = 0;
    auto nextPage = [&] {
        ++page;
        return device.newPage();
    };
    FontStyle current{0, false};
    int ascent = 0;
    for (const PrintedRanking::PlacedText &text : layout.Texts) {
        while (page < text.Page) {
            if (!nextPage()) {
                painter.end();
                return false;
            }
        }
        if (!(text.Font == current)) {
            current = text.Font;
            const QFont font = ArialFont(current, &device);
            painter.setFont(font);
            ascent = QFontMetrics(font, &device).ascent();
        }
        // The layout places the top of a line; QPainter writes on the baseline.
        painter.drawText(text.X, text.Top + ascent, text.Text);
    }
    while (page < layout.PageCount - 1) {
        if (!nextPage()) {
            painter.end();
            return false;
        }
    }
    return painter.end();
}

bool PrintRanking(QPagedPaintDevice &device, const IniFile &file, const QStringList &playerList,
                  const Language &language, const QDate &date)
{
    const DeviceTextMeasure measure(&device);
    const PrintedRanking::Layout layout
        = PrintedRanking::ComputeLayout(file, playerList, language, date, measure, device.height(), device.width());
    return Paint(device, layout);
}

QString ProposedFileName(const Language &language)
{
    QString name = language.Core(TextKeys::Text::OfflineRankingTitle).trimmed();
    for (QChar &c : name) {
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('-');
    }
    if (name.isEmpty())
        name = QStringLiteral("Varnel");
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A file in a missing folder cannot be written; many a home has no documents folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QDir(folder).filePath(name + QLatin1String(".pdf"));
}

void PreparePrinter(QPrinter &printer, const Language &language)
{
    printer.setDocName(QStringLiteral("Varnel"));
    // A file name ending in ".pdf" switches the printer to PDF output; choosing
    // the default printer afterwards keeps the name for the dialog's file field.
    printer.setOutputFileName(ProposedFileName(language));
    const QString defaultPrinter = QPrinterInfo::defaultPrinterName();
    if (!defaultPrinter.isEmpty())
        printer.setPrinterName(defaultPrinter);
}

namespace {

bool ChooseInDialog(QPrinter &printer, QWidget *parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted;
}

// A PDF is made in memory and then replaces the file the way the player file
// is replaced: a link in the chosen place is followed only where no other
// user can have put it, and a job that fails leaves the old file as it was.
bool PrintPdf(const QPrinter &printer, const IniFile &players, const QStringList &playerList, const Language &language)
{
    QBuffer bytes;
    if (!bytes.open(QIODevice::WriteOnly))
        return false;
    {
        QPdfWriter pdf(&bytes);
        pdf.setPdfVersion(printer.pdfVersion());
        pdf.setResolution(printer.resolution());
        pdf.setPageLayout(printer.pageLayout());
        pdf.setTitle(printer.docName());
        pdf.setCreator(printer.creator());
        if (!PrintRanking(pdf, players, playerList, language))
            return false;
    }
    return DiskFile::Replace(printer.outputFileName(), bytes.data()).isEmpty();
}

QString Target(const QPrinter &printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return QDir::toNativeSeparators(printer.outputFileName());
    return printer.printerName();
}

} // namespace

bool PrintOfflineRanking(QWidget *parent, const IniFile &players, const QStringList &playerList,
                         const Language &language, const std::function<void()> &saveResults,
                         const Interaction &interaction)
{
    QPrinter printer(QPrinter::HighResolution);
    PreparePrinter(printer, language);
    const bool chosen
        = interaction.ChoosePrinter ? interaction.ChoosePrinter(printer) : ChooseInDialog(printer, parent);
    if (!chosen)
        return false;

    try {
        if (saveResults)
            saveResults();
    } catch (const IniFileError &error) {
        if (interaction.ShowSaveError)
            interaction.ShowSaveError(error.Message());
        else
            QMessageBox::critical(parent, QApplication::applicationDisplayName(), error.Message());
        return false;
    }

    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    const bool printed = toFile ? PrintPdf(printer, players, playerList, language)
                                : printer.isValid() && PrintRanking(printer, players, playerList, language)
            && printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
    if (!printed) {
        const QString message = language.Core(TextKeys::Text::RankingNotPrinted) + QLatin1Char('\r') + Target(printer);
        if (interaction.ShowPrintError)
            interaction.ShowPrintError(message);
        else
            ShowMessageDialog(parent, language, message, MessageError);
    }
    return printed;
}

} // namespace RankingPrinter
