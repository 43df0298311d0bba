#include "aboutdialog.h"
#include "installsettings.h"
#include "language.h"
#include "namedchild.h"
#include "mainwindow.h"
#include "registry.h"
#include "trainerprobe.h"
#include "version.h"
#include "widgets.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

// The About box, alone and as Help > About opens it. The window runs as a copy
// of the built trainer in a folder of its own: the copy carries the program's
// version stamp, and the language file beside it is the test's.
class TestAboutBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void layoutOfTheDesign();
    void enterAndEscapeClose_data();
    void enterAndEscapeClose();
    void translatorCreditFollowsTheLanguage_data();
    void translatorCreditFollowsTheLanguage();

private:
    // Replaced for each test function and each data row. Path() dereferences it, so it may be
    // called only between init() and cleanup().
    std::unique_ptr<QTemporaryDir> Folder;
    QString Path(const QString &name) const { return Folder->filePath(name); }
};

namespace {

// Runs action on the About box as soon as it is shown modally.
void WhenAboutShows(QObject *context, std::function<void(TAboutDlg *)> action)
{
    // Call this before opening the box, since the opening call does not return until the box has
    // closed. The context owns the timer and also ends the connection if it goes first.
    auto *poll = new QTimer(context);
    QObject::connect(poll, &QTimer::timeout, context, [poll, action] {
        // The cast gives null both when nothing is modal and when some other dialog is, so the
        // timer simply tries again at the next tick.
        auto *about = qobject_cast<TAboutDlg *>(QApplication::activeModalWidget());
        if (!about)
            return;
        // Stopped before the action runs, because the action may run events itself and a further
        // tick would call it twice. The timer is still emitting its signal here, hence
        // deleteLater() and not delete.
        poll->stop();
        poll->deleteLater();
        action(about);
    });
    poll->start(5);
}

} // namespace

void TestAboutBox::initTestCase()
{
    RegisterBuiltInExercises();
}

void TestAboutBox::init()
{
    Folder = std::make_unique<QTemporaryDir>();
    // The file is complete and closed before its path is handed over, so no reader can meet a
    // half-written one.
    QFile settings(Path(QStringLiteral("varnel.ini")));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[Folders]\r\nDataFolder=\r\n");
    settings.close();
    InstallSettings::SetFilePath(settings.fileName());
}

void TestAboutBox::cleanup()
{
    // The path is taken back first, so the settings do not point into a folder that is being
    // deleted.
    InstallSettings::SetFilePath(QString());
    Folder.reset();
}

void TestAboutBox::layoutOfTheDesign()
{
    const Language none;
    TAboutDlg about(none, QLatin1String(Version::Text));
    QCOMPARE(about.size(), QSize(543, 365));
    QVERIFY(about.windowFlags().testFlag(Qt::FramelessWindowHint));
    auto *panel = NamedChild<Panel>(&about, "Panel1");
    auto *image = NamedChild<Picture>(&about, "Image1");
    auto *version = NamedChild<RxLabel>(&about, "VersionLabel");
    auto *staffHead = NamedChild<RxLabel>(&about, "RxLabel4");
    auto *staff = NamedChild<RxLabel>(&about, "RxLabel2");
    auto *madeWith = NamedChild<RxLabel>(&about, "RxLabel3");
    auto *langHead = NamedChild<RxLabel>(&about, "lang_head");
    auto *langName = NamedChild<RxLabel>(&about, "lang_name");
    auto *ok = NamedChild<QPushButton>(&about, "BitBtn1");
    QCOMPARE(panel->geometry(), QRect(0, 0, 543, 365));
    QCOMPARE(panel->frameShadow(), QFrame::Sunken);
    QCOMPARE(panel->frameWidth(), 2);
    QCOMPARE(image->geometry(), QRect(4, 4, 535, 357));

    struct Expected
    {
        RxLabel *Label;
        QPoint Place;
        int Pixels;
        bool Bold;
    };
    for (const Expected &expected :
         {Expected{version, {128, 56}, 11, false}, Expected{staffHead, {12, 268}, 13, true},
          Expected{staff, {12, 288}, 13, false}, Expected{madeWith, {13, 340}, 9, false},
          Expected{langHead, {180, 268}, 13, true}, Expected{langName, {180, 288}, 13, false}}) {
        const char *name = qPrintable(expected.Label->objectName());
        QVERIFY2(expected.Label->parentWidget() == panel, name);
        QCOMPARE(expected.Label->pos(), expected.Place);
        QCOMPARE(expected.Label->font().family(), QStringLiteral("Arial"));
        QCOMPARE(expected.Label->font().pixelSize(), expected.Pixels);
        QCOMPARE(expected.Label->font().bold(), expected.Bold);
        QCOMPARE(expected.Label->palette().color(QPalette::WindowText), QColor(Qt::white));
        QVERIFY2(!expected.Label->autoFillBackground(), name);
        // Every text stands whole on the picture.
        QVERIFY2(image->geometry().contains(expected.Label->geometry()) || expected.Label->text().isEmpty(), name);
    }
    QCOMPARE(version->text(), QStringLiteral("Version ") + QLatin1String(Version::Text));
    QCOMPARE(staffHead->text(), QStringLiteral("Creative Staff"));
    QVERIFY(!staff->text().isEmpty());
    QVERIFY(!madeWith->text().isEmpty());
    // The credits must not run into the translation credit beside them.
    QVERIFY(staff->geometry().right() < 180);
    QVERIFY(staffHead->geometry().right() < 180);

    QCOMPARE(ok->geometry(), QRect(452, 320, 75, 25));
    QCOMPARE(ok->text(), QStringLiteral("Ok"));
    QVERIFY(ok->isDefault());

    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(about.frameGeometry().center(), about.screen()->availableGeometry().center());
}

void TestAboutBox::enterAndEscapeClose_data()
{
    QTest::addColumn<int>("key");
    // Qt has separate codes for the main and the keypad Enter key, so each needs its own row.
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

void TestAboutBox::enterAndEscapeClose()
{
    QFETCH(int, key);
    const Language none;
    TAboutDlg about(none, QString());
    bool keySent = false;
    WhenAboutShows(this, [&](TAboutDlg *shown) {
        keySent = true;
        // The key goes where real typing would go. Without a focused widget, the box itself gets
        // it.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : shown;
        QTest::keyClick(target, Qt::Key(key));
        // A box that ignores the key is closed here, so that the test ends.
        QTimer::singleShot(0, shown, [shown] {
            // QDialog's own results are 0 and 1, so -1 can only come from this fallback, and the
            // check after exec() can tell it from a close by the key.
            if (shown->isVisible())
                shown->done(-1);
        });
    });
    const int result = about.exec();
    QVERIFY(keySent);
    QVERIFY(result != -1);
}

void TestAboutBox::translatorCreditFollowsTheLanguage_data()
{
    QTest::addColumn<QByteArray>("languageFile"); // empty: none
    QTest::addColumn<QString>("heading"); // empty: no credit shown
    QTest::addColumn<QString>("translator");
    QTest::addColumn<QString>("button");

    QTest::newRow("no language file") << QByteArray() << QString() << QString() << QStringLiteral("Ok");
    // The bytes are Windows-1252: \x96 is the dash, \xDC is Ü and \xFC is ü. The literal is split
    // after \xDC because the following "be" would be read as more hex digits. The heading is the
    // language name, a blank and the translation word.
    QTest::newRow("translator and translation word")
        << QByteArray("[Lang]\r\nName=Deutsch\r\nID=de\r\nTranslator=Anna M\xFCller\r\n"
                      "[Core]\r\ntranslation=\x96 \xDC"
                      "bersetzung\r\nOk=OK\r\n")
        << QString::fromUtf8("Deutsch – Übersetzung") << QString::fromUtf8("Anna Müller") << QStringLiteral("OK");
    QTest::newRow("translator without translation word")
        << QByteArray("[Lang]\r\nName=Deutsch\r\nID=de\r\nTranslator=Anna\r\n") << QStringLiteral("Deutsch translation")
        << QStringLiteral("Anna") << QStringLiteral("Ok");
    // The translation word alone brings up no heading; the credit depends on the Translator entry.
    QTest::newRow("no translator entry") << QByteArray("[Lang]\r\nName=Deutsch\r\nID=de\r\n[Core]\r\ntranslation=\xDC"
                                                       "bersetzung\r\n")
                                         << QString() << QString() << QStringLiteral("Ok");
    QTest::newRow("translator not yet translated")
        << QByteArray("[Lang]\r\nName=Deutsch\r\nID=de\r\nTranslator=???\r\n") << QString() << QString()
        << QStringLiteral("Ok");
}

void TestAboutBox::translatorCreditFollowsTheLanguage()
{
    QFETCH(QByteArray, languageFile);
    QFETCH(QString, heading);
    QFETCH(QString, translator);
    QFETCH(QString, button);

    const QString program = Path(QStringLiteral("mox"));
    QVERIFY(QFile::copy(QStringLiteral(TRAINER_PROGRAM), program));
    if (!languageFile.isEmpty()) {
        QFile file(Path(QStringLiteral("mox.lng.de")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(languageFile);
    }
    TForm1 window(program);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Opened twice: each opening makes a new box, which goes when it closes.
    for (int opening = 0; opening < 2; ++opening) {
        // Read while the box shows and compared once it is closed, so that a
        // failing comparison cannot leave the modal box open.
        struct Shown
        {
            QObject *Owner = nullptr;
            bool Modal = false;
            QString Version;
            bool HeadingVisible = false;
            bool TranslatorVisible = false;
            QString Heading;
            QString Translator;
            QString Button;
        };
        std::optional<Shown> shown;
        WhenAboutShows(this, [&](TAboutDlg *about) {
            shown = Shown{about->parent(),
                          about->isModal(),
                          NamedChild<RxLabel>(about, "VersionLabel")->text(),
                          NamedChild<RxLabel>(about, "lang_head")->isVisible(),
                          NamedChild<RxLabel>(about, "lang_name")->isVisible(),
                          NamedChild<RxLabel>(about, "lang_head")->text(),
                          NamedChild<RxLabel>(about, "lang_name")->text(),
                          NamedChild<QPushButton>(about, "BitBtn1")->text()};
            QTest::mouseClick(NamedChild<QPushButton>(about, "BitBtn1"), Qt::LeftButton);
        });
        TrainerProbe(window).M_AboutClick();
        QVERIFY(shown);
        QCOMPARE(shown->Owner, &window);
        QVERIFY(shown->Modal);
        QCOMPARE(shown->Version, QStringLiteral("Version ") + QLatin1String(Version::Text));
        QCOMPARE(shown->HeadingVisible, !heading.isEmpty());
        QCOMPARE(shown->TranslatorVisible, !heading.isEmpty());
        if (!heading.isEmpty()) {
            QCOMPARE(shown->Heading, heading);
            QCOMPARE(shown->Translator, translator);
        }
        QCOMPARE(shown->Button, button);
        QVERIFY(window.findChildren<TAboutDlg *>().isEmpty());
    }
}

QTEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
