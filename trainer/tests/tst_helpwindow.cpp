#include "helpwindow.h"
#include "installsettings.h"
#include "mainwindow.h"
#include "registry.h"
#include "trainerprobe.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHelpEngine>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <memory>

// Collects the addresses handed to the desktop.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // In order of arrival, with repeats kept, so a test can compare the whole list.
    QList<QUrl> Opened;
public slots:
    // QDesktopServices finds this by the name "Open" passed to setUrlHandler, so it has to stay a
    // slot taking one QUrl. A rename would show only at run time.
    void Open(const QUrl &url) { Opened << url; }
};

// The trainer as installed: a program folder of its own with the shipped
// language files and the help file as built beside "mox".
class TestHelpWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void startTopicOfEachLanguage_data();
    void startTopicOfEachLanguage();
    void languageWithoutStartTopicShowsEnglish();
    void linkThenBackAndForward();
    void webLinksOpenOnTheDesktop();
    void unusableHelpFileIsReported_data();
    void unusableHelpFileIsReported();
    void closingTheTrainerTakesTheHelpWindowAlong();

private:
    std::unique_ptr<QTemporaryDir> Folder;
    TForm1 *Window = nullptr;
    QString LastMessage;
    // Help windows (with their help engines) that stood while the last message showed.
    int HelpWindowsDuringMessage = -1;

    // Dereferences Window, so it may be called only between Start and the deletion of the window.
    TrainerProbe Probe() const { return TrainerProbe(*Window); }
    QString Path(const QString &name) const { return Folder->filePath(name); }
    // A failing QVERIFY leaves only this helper, not the test that called it. The file is closed
    // on return, so its bytes are on disk before the trainer looks for them.
    void Write(const QString &name, const QByteArray &bytes)
    {
        QFile file(Path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // init creates no file called "mox"; the path only has to lie beside the language files and
    // mox.qch. Tests that change those files do so before calling this.
    void Start()
    {
        Window = new TForm1(Path(QStringLiteral("mox")));
        Window->show();
    }
    // Compares the item's data with the code, not its caption. An unknown code marks the test as
    // failed, but QFAIL returns only from here and the caller's next lines still run.
    void ChooseLanguage(const QString &code)
    {
        for (QAction *item : Probe().LanguageMenu()->actions()) {
            if (item->data().toString() == code)
                return Probe().LanguageItemClick(item);
        }
        QFAIL(qPrintable(QStringLiteral("no language ") + code));
    }
    // Answers the next message box with its only button, noting its text.
    void AnswerNextMessage();
    static QStringList TreeTopics(const HelpWindow &help);
    static QString SourceTitle(const QString &topic);
    // Clicks the first link of the topic shown that leads to href.
    static void ClickLink(QTextBrowser &browser, const QString &href);
};

void TestHelpWindow::initTestCase()
{
    RegisterBuiltInExercises();
}

// Qt Test calls this before each test function and again before each data row, so a row may remove
// or overwrite files without a trace in the next one.
void TestHelpWindow::init()
{
    Folder = std::make_unique<QTemporaryDir>();
    QVERIFY(Folder->isValid());
    Write(QStringLiteral("varnel.ini"), "[Folders]\r\nDataFolder=\r\n");
    InstallSettings::SetFilePath(Path(QStringLiteral("varnel.ini")));
    for (const char *code : {"en", "de", "fr", "es"}) {
        const QString name = QStringLiteral("mox.lng.") + QLatin1String(code);
        // QFile::copy refuses to overwrite and then returns false, which a new folder rules out.
        QVERIFY(QFile::copy(QDir(QStringLiteral(SHIPPED_LANGUAGES)).filePath(name), Path(name)));
    }
    QVERIFY(QFile::copy(QStringLiteral(HELP_FILE), Path(QStringLiteral("mox.qch"))));
    LastMessage.clear();
}

// Runs after a failed test too, so a check that returned early does not hand its window on.
// Deleting null does nothing, which covers the test that deletes the window itself.
void TestHelpWindow::cleanup()
{
    delete Window;
    Window = nullptr;
}

void TestHelpWindow::AnswerNextMessage()
{
    auto *poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [this, poll] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->findChild<QLabel *>(QStringLiteral("msg")))
            return;
        poll->stop();
        poll->deleteLater();
        LastMessage = dialog->findChild<QLabel *>(QStringLiteral("msg"))->text();
        HelpWindowsDuringMessage = int(Window->findChildren<QHelpEngine *>().size());
        for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
            if (button->isVisible())
                return button->click();
        }
    });
    poll->start(5);
}

// The iterator visits items at every depth, and each item carries its topic's URL under
// Qt::UserRole. Sorting makes the result independent of the order in the tree.
QStringList TestHelpWindow::TreeTopics(const HelpWindow &help)
{
    QStringList topics;
    for (QTreeWidgetItemIterator it(help.Contents()); *it; ++it)
        topics << (*it)->data(0, Qt::UserRole).toUrl().fileName();
    topics.sort();
    return topics;
}

// Takes the title from the help source, so the tests need no copy of it. The dot does not match a
// line break, so the title must stand on one line; without a match or a readable file the result
// is empty.
QString TestHelpWindow::SourceTitle(const QString &topic)
{
    QFile file(QDir(QStringLiteral(HELP_SOURCES)).filePath(topic));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    static const QRegularExpression title(QStringLiteral("<title>(.*)</title>"));
    return title.match(QString::fromUtf8(file.readAll())).captured(1);
}

// Uses a real mouse click rather than setSource, so the browser has to find the link under the
// pointer by itself. href is compared as written in the page, not as a resolved URL.
void TestHelpWindow::ClickLink(QTextBrowser &browser, const QString &href)
{
    QTextDocument *document = browser.document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().anchorHref() != href)
                continue;
            QTextCursor cursor(document);
            // The middle of the link text, clear of its edges: a fragment at 120 with length 10
            // gives position 125.
            cursor.setPosition(fragment.position() + fragment.length() / 2);
            browser.setTextCursor(cursor);
            browser.ensureCursorVisible();
            // cursorRect is in viewport coordinates and changes with scrolling, so it is asked for
            // only after ensureCursorVisible, and the click goes to the viewport.
            const QPoint point = browser.cursorRect(cursor).center();
            QTest::mouseClick(browser.viewport(), Qt::LeftButton, Qt::NoModifier, point);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no link to ") + href));
}

void TestHelpWindow::startTopicOfEachLanguage_data()
{
    QTest::addColumn<QString>("code");
    for (const char *code : {"en", "de", "fr", "es"})
        QTest::newRow(code) << QString::fromLatin1(code);
}

// The start topic of the language in use, in full (its style sheet comes from
// the help file too), beside the contents of that language alone.
void TestHelpWindow::startTopicOfEachLanguage()
{
    QFETCH(QString, code);
    Start();
    ChooseLanguage(code);
    Probe().M_Help1Click();
    HelpWindow *help = Probe().Help();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    const QString start = code + QStringLiteral("_start.html");
    QCOMPARE(help->CurrentTopic(), start);
    QCOMPARE(help->Browser()->documentTitle(), SourceTitle(start));

    // The heading's colour is set only by help.css.
    const QTextCursor heading = help->Browser()->document()->find(QStringLiteral("Varnel"));
    // find returns a null cursor when the text is absent. Otherwise the cursor stands at the end
    // of the match, and charFormat gives the format of the last letter found.
    QVERIFY(!heading.isNull());
    QCOMPARE(heading.charFormat().foreground().color(), QColor(0x1f, 0x4d, 0x2b));

    // Expected topics come from the source folder, so a new source file is expected in the tree
    // without a change here. For "de" the pattern is "de_*.html".
    QStringList expected = QDir(QStringLiteral(HELP_SOURCES)).entryList({code + QStringLiteral("_*.html")});
    expected.sort();
    QCOMPARE(TreeTopics(*help), expected);
    QCOMPARE(help->Contents()->currentItem()->data(0, Qt::UserRole).toUrl().fileName(), start);

    // Every title of the tree shows in full.
    QTreeWidget *tree = help->Contents();
    // Widens the column to its longest title; if that exceeds the viewport, a title would be cut
    // off or need scrolling.
    tree->resizeColumnToContents(0);
    QVERIFY2(tree->columnWidth(0) <= tree->viewport()->width(),
             qPrintable(QStringLiteral("%1 > %2").arg(tree->columnWidth(0)).arg(tree->viewport()->width())));
}

void TestHelpWindow::languageWithoutStartTopicShowsEnglish()
{
    Write(QStringLiteral("mox.lng.it"), "[Lang]\r\nName=Italiano\r\nID=it\r\n");
    Start();
    ChooseLanguage(QStringLiteral("it"));
    Probe().M_Help1Click();
    HelpWindow *help = Probe().Help();
    QVERIFY(help);
    QCOMPARE(help->CurrentTopic(), QStringLiteral("en_start.html"));
    QCOMPARE(TreeTopics(*help).size(), 9);
    QVERIFY(TreeTopics(*help).contains(QStringLiteral("en_keys.html")));
}

// The window and its history live on while the trainer changes language.
void TestHelpWindow::linkThenBackAndForward()
{
    Start();
    ChooseLanguage(QStringLiteral("de"));
    Probe().M_Help1Click();
    HelpWindow *help = Probe().Help();
    QVERIFY(help);
    // The start topic is the first entry of the history, so there is nothing to go back to yet.
    QVERIFY(!help->BackButton()->isEnabled());

    ClickLink(*help->Browser(), QStringLiteral("de_keys.html"));
    QCOMPARE(help->CurrentTopic(), QStringLiteral("de_keys.html"));
    QCOMPARE(help->Browser()->documentTitle(), SourceTitle(QStringLiteral("de_keys.html")));
    QCOMPARE(help->Contents()->currentItem()->data(0, Qt::UserRole).toUrl().fileName(), QStringLiteral("de_keys.html"));

    // Only the menu language changes here; the open topic stays German until help is asked for
    // again.
    ChooseLanguage(QStringLiteral("fr"));
    QCOMPARE(Probe().Help(), help);
    QCOMPARE(help->CurrentTopic(), QStringLiteral("de_keys.html"));

    QTest::mouseClick(help->BackButton(), Qt::LeftButton);
    QCOMPARE(help->CurrentTopic(), QStringLiteral("de_start.html"));
    QCOMPARE(help->Contents()->currentItem()->data(0, Qt::UserRole).toUrl().fileName(),
             QStringLiteral("de_start.html"));
    QVERIFY(help->ForwardButton()->isEnabled());
    QTest::mouseClick(help->ForwardButton(), Qt::LeftButton);
    QCOMPARE(help->CurrentTopic(), QStringLiteral("de_keys.html"));
    QVERIFY(!help->ForwardButton()->isEnabled());

    // The keys work from the tree too, where the topic view cannot see them.
    // The window system reports the help window active through the event queue.
    QApplication::processEvents();
    // Checked on its own so that a window that never became active is not mistaken for keys that
    // do not work.
    QCOMPARE(QApplication::activeWindow(), help);
    QTest::keyClick(help->Contents(), Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(help->CurrentTopic(), QStringLiteral("de_start.html"));
    QTest::keyClick(help->Contents(), Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(help->CurrentTopic(), QStringLiteral("de_keys.html"));

    // A topic chosen in the tree is shown, and Back returns from it.
    const QList<QTreeWidgetItem *> found
        = help->Contents()->findItems(QStringLiteral("Sprachen"), Qt::MatchExactly | Qt::MatchRecursive);
    // Also guards first() below, which must not be called on an empty list.
    QCOMPARE(found.size(), 1);
    help->Contents()->setCurrentItem(found.first());
    QCOMPARE(help->CurrentTopic(), QStringLiteral("de_languages.html"));
    // The history is now start, keys, languages, so one step back gives the keys topic.
    QTest::mouseClick(help->BackButton(), Qt::LeftButton);
    QCOMPARE(help->CurrentTopic(), QStringLiteral("de_keys.html"));

    // Help > Help again, now in French: the same window, with the French tree.
    Probe().M_Help1Click();
    QCOMPARE(Probe().Help(), help);
    QCOMPARE(help->CurrentTopic(), QStringLiteral("fr_start.html"));
    QVERIFY(TreeTopics(*help).contains(QStringLiteral("fr_keys.html")));
    QVERIFY(!TreeTopics(*help).contains(QStringLiteral("de_keys.html")));
}

void TestHelpWindow::webLinksOpenOnTheDesktop()
{
    UrlCatcher catcher;
    // The handlers hold for the whole process and are set before the window exists, so no link
    // reaches the real desktop.
    for (const char *scheme : {"http", "https", "mailto"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &catcher, "Open");
    Start();
    Probe().M_Help1Click();
    HelpWindow *help = Probe().Help();
    QVERIFY(help);
    const QUrl web(QStringLiteral("https://varnel.example.org/"));
    const QUrl mail(QStringLiteral("mailto:team@varnel.example.org"));
    // setSource takes the place of a click, as no topic needs to contain these two addresses.
    help->Browser()->setSource(web);
    help->Browser()->setSource(mail);
    // Taken off before the comparisons, because a failing QCOMPARE returns at once and would skip
    // this.
    for (const char *scheme : {"http", "https", "mailto"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    QCOMPARE(catcher.Opened, QList<QUrl>({web, mail}));
    // The web addresses neither replaced the topic nor left an entry in the history.
    QCOMPARE(help->CurrentTopic(), QStringLiteral("en_start.html"));
    QVERIFY(!help->BackButton()->isEnabled());
}

// The messages are German because the test chooses "de"; %1 takes the path of the help file.
void TestHelpWindow::unusableHelpFileIsReported_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << false << QStringLiteral("Die Hilfedatei %1 fehlt.");
    QTest::newRow("not a help file") << true << QStringLiteral("Die Hilfedatei %1 lässt sich nicht lesen.");
}

void TestHelpWindow::unusableHelpFileIsReported()
{
    QFETCH(bool, present);
    QFETCH(QString, message);
    QVERIFY(QFile::remove(Path(QStringLiteral("mox.qch"))));
    if (present)
        Write(QStringLiteral("mox.qch"), "<html>not a help file</html>");
    Start();
    ChooseLanguage(QStringLiteral("de"));
    AnswerNextMessage();
    Probe().M_Help1Click();
    QCOMPARE(LastMessage, message.arg(QDir::toNativeSeparators(Path(QStringLiteral("mox.qch")))));
    QVERIFY(!Probe().Help());
    // The engine that could not use the file is gone before the message's
    // event loop runs: given that loop, it starts reading threads of its own,
    // which the help library can crash in.
    QCOMPARE(HelpWindowsDuringMessage, 0);
    // Asked again, the trainer tries again and says it again.
    LastMessage.clear();
    AnswerNextMessage();
    Probe().M_Help1Click();
    QVERIFY(!LastMessage.isEmpty());
    QVERIFY(!Probe().Help());
}

void TestHelpWindow::closingTheTrainerTakesTheHelpWindowAlong()
{
    Start();
    Probe().M_Help1Click();
    // QPointer turns null by itself when the window is destroyed, which is what the test looks for
    // after deleting the trainer.
    QPointer<HelpWindow> help = Probe().Help();
    QVERIFY(help);
    // Kept as a copy, since the help window can no longer be asked once it is gone.
    const QString collection = help->CollectionFolder();
    QVERIFY(QDir(collection).exists());
    // A second trainer has a collection of its own.
    {
        // Destroyed at the end of the block, so the checks after it show that the first trainer's
        // help window outlives the second trainer.
        TForm1 other(Path(QStringLiteral("mox")));
        TrainerProbe otherProbe(other);
        otherProbe.M_Help1Click();
        QVERIFY(otherProbe.Help());
        QVERIFY(otherProbe.Help()->CollectionFolder() != collection);
    }
    QVERIFY(help);
    QCOMPARE(help->CurrentTopic(), QStringLiteral("en_start.html"));

    delete Window;
    Window = nullptr;
    QVERIFY(!help);
    QVERIFY(!QDir(collection).exists());
    // Looks through all top-level windows, so a help window nobody points to any more would be
    // found too.
    for (QWidget *window : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<HelpWindow *>(window));
}

QTEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
