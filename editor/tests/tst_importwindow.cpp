// File > Import in the editor's window: the dialog filled and accepted as a
// user does, the import run behind its progress dialog, and its exercise
// shown as unsaved work of the imported type.

#include "editorwindow.h"
#include "importdialog.h"
#include "samplepuzzles.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QProgressDialog>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs act on the import dialog once it is shown modally.
void OnImportDialog(std::function<void(ImportDialog *)> act)
{
    QTimer::singleShot(5, [act] {
        auto *dialog = qobject_cast<ImportDialog *>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            OnImportDialog(act);
            return;
        }
        act(dialog);
    });
}

} // namespace

class TestImportWindow : public QObject
{
    Q_OBJECT

private slots:
    void importOpensUnsavedExercise();
    void cancelledDialogChangesNothing();
    void cancelledImportChangesNothing();
};

void TestImportWindow::importOpensUnsavedExercise()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("lichess_db_puzzle.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(SamplePuzzles());
    file.close();

    TForm1 window;
    QString shown;
    window.ShowImportReport = [&shown](const ImportReport &report) { shown = report.Summary(); };
    OnImportDialog([&path](ImportDialog *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("File"))->setText(path);
        dialog->findChild<QSpinBox *>(QStringLiteral("MaxPieces"))->setValue(6);
        dialog->findChild<QPushButton *>(QStringLiteral("ImportButton"))->click();
    });
    window.Import1Click();

    QVERIFY2(shown.contains(QStringLiteral("line 6: fewer than 8 fields")), qPrintable(shown));
    const EditorCore::Exercise exercise = window.CurrentExercise();
    QCOMPARE(exercise.Type, int(AnswerTyped));
    QCOMPARE(exercise.Headline, DefaultHeadline(AnswerTyped));
    QCOMPARE(exercise.Author, QStringLiteral("Imported from lichess_db_puzzle.csv"));
    // Six pieces at most: the castling mate (5), the promotion (3), the queen's capture (4) and en passant (6).
    QStringList answers;
    for (const EditorCore::TQO &question : exercise.Questions)
        answers << question.A;
    QCOMPARE(answers, (QStringList{"e8=%Q%", "O-O#", "exd6", "%Q%xa8+"}));
    QVERIFY(window.IsModified());
    QVERIFY(!window.findChild<QComboBox *>(QStringLiteral("typ"))->isEnabled());
}

void TestImportWindow::cancelledDialogChangesNothing()
{
    TForm1 window;
    bool reported = false;
    window.ShowImportReport = [&reported](const ImportReport &) { reported = true; };
    OnImportDialog([](ImportDialog *dialog) { dialog->reject(); });
    window.Import1Click();
    QVERIFY(!reported);
    QVERIFY(!window.IsModified());
}

// Cancel in the progress dialog stops the import and leaves the window as it
// was, with no question made of what was read before. The puzzles come
// through a pipe that holds back the rest of the file until Cancel has been
// clicked, so the import is surely still running then.
void TestImportWindow::cancelledImportChangesNothing()
{
    QTemporaryDir folder;
    const QByteArray pipe = folder.filePath(QStringLiteral("puzzles.csv")).toLocal8Bit();
    QCOMPARE(mkfifo(pipe.constData(), 0600), 0);
    std::atomic<bool> cancelled{false};
    std::thread writer([&] {
        const int fd = open(pipe.constData(), O_WRONLY);
        const QByteArray puzzles = SamplePuzzles();
        const qsizetype half = puzzles.indexOf("00a05");
        (void)!write(fd, puzzles.constData(), static_cast<size_t>(half));
        while (!cancelled)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        (void)!write(fd, puzzles.constData() + half, static_cast<size_t>(puzzles.size() - half));
        close(fd);
    });

    TForm1 window;
    ImportReport shown;
    window.ShowImportReport = [&shown](const ImportReport &report) { shown = report; };
    OnImportDialog([&pipe](ImportDialog *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("File"))->setText(QString::fromLocal8Bit(pipe));
        dialog->findChild<QPushButton *>(QStringLiteral("ImportButton"))->click();
    });
    std::function<void()> cancelWhenShown = [&] {
        auto *progress = window.findChild<QProgressDialog *>(QStringLiteral("ImportProgress"));
        if (progress == nullptr || !progress->isVisible()) {
            QTimer::singleShot(5, cancelWhenShown);
            return;
        }
        progress->findChild<QPushButton *>()->click();
        cancelled = true;
    };
    QTimer::singleShot(5, cancelWhenShown);
    window.Import1Click();
    writer.join();

    QVERIFY(shown.Cancelled);
    QVERIFY(shown.Questions.isEmpty());
    QVERIFY(shown.Summary().contains(QStringLiteral("cancelled")));
    QVERIFY(window.CurrentExercise().Questions.isEmpty());
    QVERIFY(!window.IsModified());
}

QTEST_MAIN(TestImportWindow)
#include "tst_importwindow.moc"
