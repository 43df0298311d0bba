// Screenshots of the editor's File > Import on a made-up Lichess file of a
// million lines: the dialog, its progress, what it did, and the exercise it
// made, each taken of the whole screen with ImageMagick's `import`, named
// PREFIX (import-) and the step; then the exercise is saved as
// FOLDER/PREFIXsaved.vnx for the trainer. FILE in place of the made-up file.
// Run: xvfb-run -a -s "-screen 0 1024x768x24" importshots FOLDER [FILE [PREFIX]]

#include "editorwindow.h"
#include "importdialog.h"
#include "puzzlefile.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

QString Folder;

void Shot(const QString &name)
{
    QApplication::processEvents();
    QProcess::execute(QStringLiteral("import"),
                      {QStringLiteral("-window"), QStringLiteral("root"), QDir(Folder).filePath(name)});
    std::printf("%s\n", qPrintable(QDir(Folder).filePath(name)));
}

// Runs act once ready() holds, looking every 20 ms.
void When(std::function<bool()> ready, std::function<void()> act)
{
    QTimer::singleShot(20, [ready, act] {
        if (ready())
            act();
        else
            When(ready, act);
    });
}

template <typename T> T *Modal()
{
    return qobject_cast<T *>(QApplication::activeModalWidget());
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: importshots FOLDER\n");
        return 2;
    }
    Folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(Folder);
    QTemporaryDir temporary;
    // The file given, or a made-up one of a million lines.
    QString puzzles = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const QString prefix = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("import-");
    if (puzzles.isEmpty()) {
        puzzles = QDir(temporary.path()).filePath(QStringLiteral("lichess_db_puzzle.csv.zst"));
        if (!PuzzleFile::WriteFile(puzzles, 1000000, PuzzleFile::MakePuzzles(20000, 34)))
            return 1;
    }

    TForm1 window;
    window.move(40, 40);
    window.show();
    QString saved = QDir(Folder).filePath(prefix + QStringLiteral("saved.vnx"));
    window.ChooseSaveFile = [saved] { return saved; };

    When([] { return Modal<ImportDialog>() != nullptr; },
         [puzzles, prefix] {
             ImportDialog *dialog = Modal<ImportDialog>();
             dialog->move(120, 60);
             dialog->findChild<QLineEdit *>(QStringLiteral("File"))->setText(puzzles);
             dialog->findChild<QSpinBox *>(QStringLiteral("Limit"))->setValue(200);
             dialog->findChild<QRadioButton *>(QStringLiteral("Sample"))->setChecked(true);
             QTimer::singleShot(300, [dialog, prefix] {
                 Shot(prefix + QStringLiteral("dialog.png"));
                 dialog->findChild<QPushButton *>(QStringLiteral("ImportButton"))->click();
             });
         });
    When(
        [] {
            const QWidgetList windows = QApplication::topLevelWidgets();
            return std::any_of(windows.begin(), windows.end(), [](QWidget *widget) {
                auto *progress = qobject_cast<QProgressDialog *>(widget);
                return progress && progress->isVisible() && progress->value() > 300;
            });
        },
        [prefix] { Shot(prefix + QStringLiteral("progress.png")); });
    When([] { return Modal<QMessageBox>() != nullptr; },
         [prefix] {
             QTimer::singleShot(300, [prefix] {
                 QMessageBox *box = Modal<QMessageBox>();
                 Shot(prefix + QStringLiteral("summary.png"));
                 box->accept();
             });
         });
    QTimer::singleShot(200, [&window, prefix] {
        window.Import1Click();
        QTimer::singleShot(300, [&window, prefix] {
            Shot(prefix + QStringLiteral("result.png"));
            window.Save1Click();
            QApplication::quit();
        });
    });
    return app.exec();
}
