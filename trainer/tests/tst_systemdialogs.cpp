// The standard dialogs (here the file dialog of "Load from File...") speak
// the trainer's language, from Qt's own translations: at start-up and after
// each choice in the Language menu, in English where Qt has no translation.

#include "filebytes.h"
#include "installsettings.h"
#include "mainwindow.h"
#include "qttranslations.h"
#include "registry.h"
#include "trainerprobe.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class TestSystemDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void fileDialogSpeaksTheLanguage_data();
    void fileDialogSpeaksTheLanguage();

private:
    QTemporaryDir Folder;
    TForm1 *Window = nullptr;
    TrainerProbe Probe() const { return TrainerProbe(*Window); }
    QString Path(const QString &name) const { return Folder.filePath(name); }
    // The texts of the accept and cancel buttons of the file dialog that
    // "Load from File..." opens; the dialog is cancelled.
    QStringList FileDialogButtons();
};

void TestSystemDialogs::initTestCase()
{
    QVERIFY(Folder.isValid());
    RegisterBuiltInExercises();
    WriteBytes(Path("varnel.ini"), "[Folders]\r\nDataFolder=" + QFile::encodeName(Folder.path()) + "\r\n");
    InstallSettings::SetFilePath(Path("varnel.ini"));
    const QDir shipped(QStringLiteral(SHIPPED_LANGUAGES));
    for (const char *code : {"de", "en", "es"})
        QVERIFY(
            QFile::copy(shipped.filePath(QStringLiteral("mox.lng.") + code), Path(QStringLiteral("mox.lng.") + code)));
    // A language of our own that Qt has no translation for.
    WriteBytes(Path("mox.lng.xq"), "[Lang]\r\nName=Xq\r\nID=xq\r\n");
}

void TestSystemDialogs::cleanup()
{
    delete Window;
    Window = nullptr;
    QtTranslations::Use(QString());
}

QStringList TestSystemDialogs::FileDialogButtons()
{
    QStringList texts;
    QTimer::singleShot(0, this, [this, &texts] {
        auto *poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [poll, &texts] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            poll->deleteLater();
            poll->stop();
            auto *buttons = dialog->findChild<QDialogButtonBox *>();
            // Whether the access key's "&" is shown varies within Qt.
            for (auto which : {QDialogButtonBox::Open, QDialogButtonBox::Cancel})
                texts << buttons->button(which)->text().remove(u'&');
            dialog->reject();
        });
        poll->start(5);
    });
    Probe().ExerciseItemClick(ExerciseCount() - 1);
    return texts;
}

void TestSystemDialogs::fileDialogSpeaksTheLanguage_data()
{
    QTest::addColumn<QString>("stored"); // the language code the player file holds at start-up
    QTest::addColumn<QStringList>("chosen"); // then chosen in the Language menu, in order
    QTest::addColumn<QStringList>("buttons");
    const QStringList german{QString::fromUtf8("Öffnen"), QStringLiteral("Abbrechen")};
    const QStringList english{QStringLiteral("Open"), QStringLiteral("Cancel")};
    QTest::newRow("German at start-up") << "de" << QStringList() << german;
    QTest::newRow("Spanish at start-up") << "es" << QStringList() << QStringList{"Abrir", "Cancelar"};
    QTest::newRow("German chosen") << "en" << QStringList{"de"} << german;
    QTest::newRow("back to English") << "de" << QStringList{"en"} << english;
    QTest::newRow("a language Qt lacks speaks English") << "de" << QStringList{"xq"} << english;
    QTest::newRow("started in a language Qt lacks") << "xq" << QStringList() << english;
}

void TestSystemDialogs::fileDialogSpeaksTheLanguage()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, chosen);
    QFETCH(QStringList, buttons);
    WriteBytes(Path("mox.plr"), "[Language]\r\nInstallLanguage=" + stored.toLatin1() + "\r\n");
    Window = new TForm1(Path("mox"));
    Window->show();
    QCOMPARE(Probe().LanguageCode(), stored);
    for (const QString &code : chosen) {
        for (QAction *item : Probe().LanguageMenu()->actions()) {
            if (item->data().toString() == code)
                Probe().LanguageItemClick(item);
        }
        QCOMPARE(Probe().LanguageCode(), code);
    }
    QCOMPARE(FileDialogButtons(), buttons);
}

QTEST_MAIN(TestSystemDialogs)
#include "tst_systemdialogs.moc"
