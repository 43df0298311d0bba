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

QTEST_MAIN(TestImportWindow)
#include "tst_importwindow.moc"
