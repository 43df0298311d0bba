#include "clock.h"
#include "dataexercise.h"
#include "exercise.h"
#include "inifile.h"
#include "installsettings.h"
#include "language.h"
#include "mainwindow.h"
#include "programfiles.h"
#include "registry.h"
#include "textcodec.h"
#include "textkeys.h"
#include "trainerprobe.h"
#include "widgets.h"
#include "windowfixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

// A program folder of its own for each test: language files beside "mox", the
// player file beside it too.
class TestLanguages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void storedCodeWithoutFileFallsBackToTheFirst();
    void noStoredCodeWantsEnglish();
    void noLanguageFileAtAll();
    void candidatesMatchTheProgramNameInAnyCase();
    void captionsFollowTheirKind();
    void switchingKeepsCaptionsTheNewFileDoesNotName();
    void switchingEndsOnRankingOrLogin();
    void idDifferentFromTheFileName();
    void utf8FileWithByteOrderMark();
    void unwritablePlayerFileStillSwitches();
    void otherLanguageObjectsLeaveTheChessWords();
    void shippedLanguagesAreComplete_data();
    void shippedLanguagesAreComplete();
    void shippedEnglishNamesEveryCaption();
    void switchingFromFrenchBackToEnglish();
    void titleSubtitleFollowsTheLanguage();
    void bestMoveDescriptionShowsPromotion_data();
    void bestMoveDescriptionShowsPromotion();
    void startupErrorOpensOverTheShownWindow();
    void statusBarFollowsTheLanguage();
    void exerciseTextsFitTheirLabels_data();
    void exerciseTextsFitTheirLabels();
    void shippedMenusHaveUniqueAccessKeys_data();
    void shippedMenusHaveUniqueAccessKeys();
    void loadFromFileSpeaksTheLanguage_data();
    void loadFromFileSpeaksTheLanguage();
    void numbersFollowTheLanguage_data();
    void numbersFollowTheLanguage();

private:
    // Replaced by init() for each test; giving up the old QTemporaryDir removes its folder and
    // files from the disk. It has to outlive Window, so cleanup() deletes the window first.
    std::unique_ptr<QTemporaryDir> Folder;
    // Owned by hand and null until Start(). Probe() dereferences it, so Probe(), Caption() and
    // MenuItems() may be called only after Start().
    TForm1 *Window = nullptr;
    TrainerProbe Probe() const { return TrainerProbe(*Window); }

    QString Path(const QString &name) const { return Folder->filePath(name); }
    void Write(const QString &name, const QByteArray &bytes)
    {
        QFile file(Path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void Start()
    {
        Window = new TForm1(Path(QStringLiteral("mox")));
        Window->show();
    }
    QString Caption(const char *name) const
    {
        QObject *component = Probe().Component(QLatin1String(name));
        if (auto *menu = qobject_cast<QMenu *>(component))
            return menu->title();
        if (auto *action = qobject_cast<QAction *>(component))
            return action->text();
        if (auto *panel = qobject_cast<Panel *>(component))
            return panel->Caption();
        if (auto *label = qobject_cast<QLabel *>(component))
            return label->text();
        if (auto *button = qobject_cast<QAbstractButton *>(component))
            return button->text();
        return QStringLiteral("<none>");
    }
    QString StoredCode() const
    {
        return IniFile(Path(QStringLiteral("mox.plr"))).ReadString("Language", "InstallLanguage", "<none>");
    }
    QStringList MenuItems() const
    {
        QStringList items;
        for (QAction *action : Probe().LanguageMenu()->actions())
            items << action->text() + (action->isChecked() ? QStringLiteral("*") : QString());
        return items;
    }
    static QString ShippedFolder() { return QStringLiteral(SHIPPED_LANGUAGES); }
    void CopyShipped(const char *code)
    {
        const QString name = QStringLiteral("mox.lng.") + QLatin1String(code);
        QVERIFY(QFile::copy(QDir(ShippedFolder()).filePath(name), Path(name)));
    }
    void ChooseLanguage(const QString &code)
    {
        for (QAction *item : Probe().LanguageMenu()->actions()) {
            if (item->data().toString() == code)
                return Probe().LanguageItemClick(item);
        }
        QFAIL(qPrintable(QStringLiteral("no language ") + code));
    }
    // Everything the window shows that a language file can set.
    QStringList ShownTexts() const
    {
        QStringList texts;
        for (const TextKeys::Component &component : TextKeys::Components())
            texts << component.Name + QLatin1Char('=') + Caption(component.Name.toLatin1().constData());
        texts << Probe().L_cPlayer()->text() << Probe().L_cPoints()->text();
        for (QAction *item : Probe().ExercisesMenu()->actions())
            texts << item->text();
        for (QTableView *grid : {Probe().stats_player(), static_cast<QTableView *>(Probe().stats_details())}) {
            for (int column = 0; grid && column < grid->model()->columnCount(); ++column)
                texts << grid->model()->headerData(column, Qt::Horizontal).toString();
        }
        return texts;
    }
};

void TestLanguages::initTestCase()
{
    // Fills the process-wide registry once, before the first window is made; ExerciseAt() and the
    // Exercises menu depend on it.
    RegisterBuiltInExercises();
}

void TestLanguages::init()
{
    Folder = std::make_unique<QTemporaryDir>();
    // No shared data folder: the player file is the one beside the program.
    Write(QStringLiteral("varnel.ini"), "[Folders]\r\nDataFolder=\r\n");
    // Set again for each test, since the temporary folder has a new name each time.
    InstallSettings::SetFilePath(Path(QStringLiteral("varnel.ini")));
}

void TestLanguages::cleanup()
{
    // Qt Test runs this after a failed test too. Deleting null does nothing, so tests that make no
    // window pass through here as well; the reset keeps such a test from deleting the previous
    // window a second time.
    delete Window;
    Window = nullptr;
}

void TestLanguages::storedCodeWithoutFileFallsBackToTheFirst()
{
    // The stored de has no mox.lng.de beside it. The window takes the first language it offers,
    // English, and writes en over the stored code.
    Write("mox.plr", "[Language]\r\nInstallLanguage=de\r\n");
    Write("mox.lng.en", "[Lang]\r\nName=English\r\nID=en\r\n");
    // The literal is split after \xE7 because a hex escape takes in as many hex digits as follow,
    // and the a of "ais" is one: unsplit, it would be read as \xE7a. The byte is ç in
    // Windows-1252.
    Write("mox.lng.fr",
          "[Lang]\r\nName=Fran\xE7"
          "ais\r\nID=fr\r\n"); // Windows-1252 bytes
    Start();
    QCOMPARE(MenuItems(), QStringList({"English*", "Français"}));
    QCOMPARE(Probe().LanguageCode(), QStringLiteral("en"));
    QCOMPARE(StoredCode(), QStringLiteral("en"));
    QCOMPARE(Probe().VisiblePage(), QStringLiteral("Player"));
}

void TestLanguages::noStoredCodeWantsEnglish()
{
    // The file ending in .a puts German first in the menu, and no code is stored. English is
    // chosen all the same, so it is wanted for its ID and not for its place.
    Write("mox.lng.a", "[Lang]\r\nName=Deutsch\r\nID=de\r\n");
    Write("mox.lng.en", "[Lang]\r\nName=English\r\nID=en\r\n");
    Write("mox.lng.x", "[Lang]\r\nID=xx\r\n"); // no Name: not offered
    Start();
    QCOMPARE(MenuItems(), QStringList({"Deutsch", "English*"}));
    // The test wrote no mox.plr, so the code read here was stored by the start itself.
    QCOMPARE(StoredCode(), QStringLiteral("en"));
}

void TestLanguages::noLanguageFileAtAll()
{
    Start();
    // With no file to choose from, texts fall back to what is built in: Lookup() hands back the
    // key, the menu takes GetMenuCaption(), and the button keeps its own caption.
    QVERIFY(Probe().LanguageMenu()->actions().isEmpty());
    QCOMPARE(Probe().Lookup(QStringLiteral("Ok"), TextKeys::Core), QStringLiteral("Ok"));
    QCOMPARE(Probe().ExercisesMenu()->actions().first()->text(), ExerciseAt(0)->GetMenuCaption());
    QCOMPARE(Caption("B_Start"), QStringLiteral("Start"));
}

void TestLanguages::candidatesMatchTheProgramNameInAnyCase()
{
    // The ending may be empty, but the dot after lng must be there, and the name in front must be
    // the program's apart from case: mox.lngx, moxy.lng.en and xmox.lng.en drop out. So does the
    // folder made below, as it is no file. The expected order ignores case too; by character code
    // MOX.LNG.de would come first.
    for (const char *name :
         {"mox.lng.fr", "MOX.LNG.de", "mox.lng.", "mox.lngx", "moxy.lng.en", "xmox.lng.en", "mox.plr"})
        Write(QLatin1String(name), "");
    QVERIFY(QDir(Folder->path()).mkdir(QStringLiteral("mox.lng.dir")));
    QCOMPARE(ProgramFiles::LanguageFiles(Path(QStringLiteral("mox"))),
             QStringList({"mox.lng.", "MOX.LNG.de", "mox.lng.fr"}));
}

void TestLanguages::captionsFollowTheirKind()
{
    Write("mox.lng.en",
          "[Lang]\r\nName=Test\r\nID=en\r\n[Core]\r\n"
          "L_WrongAnswer=Not_correct\r\n"
          "m_quit=Good_bye\r\n"
          "P_cPoints=Po_ints\r\n"
          "B_Continue1=Go_on\r\n"
          "Cancel=???\r\n"
          "B_Start=???\r\n"
          "L_cPlayer=never\r\n"
          "[Exercise#1]\r\nMenu=First &one\r\n");
    Start();
    // An underscore becomes a line break on the label and on the panel, while the menu action and
    // the button keep it. The next line also shows that control names match in any case: the file
    // says m_quit.
    QCOMPARE(Caption("L_WrongAnswer"), QStringLiteral("Not\ncorrect"));
    QCOMPARE(Caption("M_Quit"), QStringLiteral("Good_bye"));
    QCOMPARE(Caption("P_cPoints"), QStringLiteral("Po\nints"));
    QCOMPARE(Caption("B_Continue1"), QStringLiteral("Go_on"));
    // "???" goes onto a control as it stands, while the lookup gives the key.
    QCOMPARE(Caption("B_Start"), QStringLiteral("???"));
    QCOMPARE(Probe().Lookup(QStringLiteral("Cancel"), TextKeys::Core), QStringLiteral("Cancel"));
    // Plain labels take no caption from the language file.
    QVERIFY(Caption("L_cPlayer") != QLatin1String("never"));
    QCOMPARE(Probe().ExercisesMenu()->actions().first()->text(), QStringLiteral("First &one"));
}

void TestLanguages::switchingKeepsCaptionsTheNewFileDoesNotName()
{
    // The literal is split because the b of "bung" would otherwise be read as part of the hex
    // escape \xDC.
    Write("mox.lng.de",
          "[Lang]\r\nName=Deutsch\r\nID=de\r\n[Core]\r\nB_Start=Los\r\n[Exercise#1]\r\nMenu=\xDC"
          "bung 1\r\n");
    Write("mox.lng.en", "[Lang]\r\nName=English\r\nID=en\r\n");
    Write("mox.plr", "[Language]\r\nInstallLanguage=de\r\n");
    Start();
    QCOMPARE(Caption("B_Start"), QStringLiteral("Los"));
    QCOMPARE(Probe().ExercisesMenu()->actions().first()->text(), QStringLiteral("Übung 1"));
    Probe().LanguageItemClick(Probe().LanguageMenu()->actions().at(1));
    // The English file names neither of the two texts. The button keeps the German caption, as
    // captions missing from the new file are left alone, whereas the exercise menu goes back to
    // GetMenuCaption().
    QCOMPARE(Caption("B_Start"), QStringLiteral("Los"));
    QCOMPARE(Probe().ExercisesMenu()->actions().first()->text(), ExerciseAt(0)->GetMenuCaption());
    QCOMPARE(MenuItems(), QStringList({"Deutsch", "English*"}));
    QCOMPARE(StoredCode(), QStringLiteral("en"));
}

void TestLanguages::switchingEndsOnRankingOrLogin()
{
    Write("mox.lng.de", "[Lang]\r\nName=Deutsch\r\nID=de\r\n[Core]\r\nPlayer=Spieler\r\nScore=Wertung\r\n");
    Write("mox.lng.en", "[Lang]\r\nName=English\r\nID=en\r\n");
    Write("mox.plr", "[Player]\r\nAnna=1\r\n");
    Start();
    Probe().LanguageItemClick(Probe().LanguageMenu()->actions().at(0));
    QCOMPARE(Probe().VisiblePage(), QStringLiteral("Player"));

    Probe().B_Continue2Click();
    QCOMPARE(Probe().Session().Player(), QStringLiteral("Anna"));
    Probe().ExerciseItemClick(0);
    QCOMPARE(Probe().VisiblePage(), QStringLiteral("Ex"));
    Probe().LanguageItemClick(Probe().LanguageMenu()->actions().at(0));
    QCOMPARE(Probe().VisiblePage(), QStringLiteral("Stats"));
    QCOMPARE(Probe().stats_player()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Spieler"));
    QCOMPARE(Probe().stats_player()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Wertung"));
}

void TestLanguages::idDifferentFromTheFileName()
{
    Write("mox.lng.de", "[Lang]\r\nName=Deutsch\r\nID=ger\r\n[Core]\r\nB_Start=Los\r\n");
    Write("mox.plr", "[Language]\r\nInstallLanguage=ger\r\n");
    Start();
    // Offered under its Name; choosing it opens mox.lng.ger, which is missing.
    QCOMPARE(MenuItems(), QStringList({"Deutsch*"}));
    // The built-in caption stands although mox.lng.de has another. The stored code remains ger: it
    // matches an ID on offer, so there is no falling back as for a code that no file has.
    QCOMPARE(Caption("B_Start"), QStringLiteral("Start"));
    QCOMPARE(Probe().Lookup(QStringLiteral("Ok"), TextKeys::Core), QStringLiteral("Ok"));
    QCOMPARE(StoredCode(), QStringLiteral("ger"));
}

void TestLanguages::utf8FileWithByteOrderMark()
{
    // The first three bytes are the UTF-8 byte order mark, which decides how the rest is read; the
    // files above have none and are read as Windows-1252. Russian is the only language on offer,
    // so it is chosen without a stored code.
    Write("mox.lng.ru",
          "\xEF\xBB\xBF[Lang]\r\nName=\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9\r\nID=ru\r\n"
          "[Core]\r\nB_Start=\xD0\xA1\xD1\x82\xD0\xB0\xD1\x80\xD1\x82\r\n");
    Start();
    QCOMPARE(MenuItems(), QStringList({QStringLiteral("Русский*")}));
    QCOMPARE(Caption("B_Start"), QStringLiteral("Старт"));
}

void TestLanguages::unwritablePlayerFileStillSwitches()
{
    Write("mox.lng.de", "[Lang]\r\nName=Deutsch\r\nID=de\r\n[Core]\r\nB_Start=Los\r\n");
    // A folder where the player file should be: it cannot be read or written,
    // which the start reports in the platform's error box.
    QVERIFY(QDir().mkdir(Path(QStringLiteral("mox.plr"))));
    // The timer's lambda writes to this local by reference, while the timer belongs to the test
    // object, which lives longer. The timer must therefore be deleted before the function ends,
    // whether or not a box has come.
    QString shown;
    auto *poll = new QTimer(this);
    // A modal box runs its own event loop and holds up the test, so a timer has to close it.
    // qobject_cast gives null both for no modal widget and for one of another kind; the next tick
    // then tries again.
    connect(poll, &QTimer::timeout, this, [poll, &shown] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll->stop();
        shown = box->text();
        box->close();
    });
    poll->start(5);
    Start();
    // The box waits until the window is shown.
    QCoreApplication::processEvents();
    delete poll;
    // The choice holds for this run although it could not be stored.
    QCOMPARE(Probe().LanguageCode(), QStringLiteral("de"));
    QCOMPARE(Caption("B_Start"), QStringLiteral("Los"));
    QVERIFY2(shown.contains(QStringLiteral("mox.plr")), qPrintable(shown));
}

void TestLanguages::otherLanguageObjectsLeaveTheChessWords()
{
    // R=T makes T the rook's letter. The letter between percent signs in an answer gives way to
    // the language's own, so %R%a8+ is typed as Ta8+.
    Write("mox.lng.de", "[Lang]\r\nName=Deutsch\r\nID=de\r\n[Chess]\r\nR=T\r\n");
    Start();
    TMOXQuestion question;
    question.Answer = QStringLiteral("%R%a8+");
    QVERIFY(CheckTypedAnswer(question, QStringLiteral("Ta8+")));
    {
        // A printout or a dialog makes one of its own.
        Language other;
        // Opening a file must not make the object the source of chess words, nor may its
        // destruction at the brace take away the words the window installed.
        other.Open(Path(QStringLiteral("mox.lng.de")));
    }
    QVERIFY(CheckTypedAnswer(question, QStringLiteral("Ta8+")));

    // An object that made itself the source takes its words with it.
    {
        Language other;
        // This object has opened no file, so its words are the built-in ones and the rook is R.
        other.InstallAsChessWordSource();
        QVERIFY(CheckTypedAnswer(question, QStringLiteral("Ra8+")));
    }
    // The built-in words stay in force after the object is gone; the window's German ones do not
    // come back, so Ta8+ is now wrong.
    QVERIFY(CheckTypedAnswer(question, QStringLiteral("Ra8+")));
    QVERIFY(!CheckTypedAnswer(question, QStringLiteral("Ta8+")));
}

void TestLanguages::shippedLanguagesAreComplete_data()
{
    // English has no row here because its file leaves out the exercise texts;
    // shippedEnglishNamesEveryCaption() applies other rules to it.
    QTest::addColumn<QString>("code");
    for (const char *code : {"de", "fr", "es"})
        QTest::newRow(code) << QString::fromLatin1(code);
}

void TestLanguages::shippedLanguagesAreComplete()
{
    QFETCH(QString, code);
    const QString path = QDir(ShippedFolder()).filePath(QStringLiteral("mox.lng.") + code);
    QVERIFY2(QFile::exists(path), qPrintable(path));
    const IniFile file(path);
    auto check = [&](const QString &section, const QString &key) {
        const QString value = file.ReadString(section, key, QStringLiteral("???"));
        QVERIFY2(value != QLatin1String("???") && !value.isEmpty(), qPrintable(section + QLatin1Char('/') + key));
    };
    check(TextKeys::Lang, QStringLiteral("Name"));
    check(TextKeys::Lang, QStringLiteral("Translator"));
    QCOMPARE(file.ReadString(TextKeys::Lang, QStringLiteral("ID"), QString()), code);
    for (const QString &key : TextKeys::CoreTexts())
        check(TextKeys::Core, key);
    for (const TextKeys::Component &component : TextKeys::Components())
        check(TextKeys::Core, component.Name);
    for (const QString &word : TextKeys::ChessWords())
        check(TextKeys::Chess, word);
    for (const QString &answer : TextKeys::CommonAnswers())
        check(TextKeys::Common, answer);
    for (const QString &key : TextKeys::AnswerKeys())
        check(TextKeys::Key, key);
    for (int i = 0; i < ExerciseCount(); ++i) {
        // An exercise with an empty name has no section to look for.
        if (ExerciseAt(i)->GetName().isEmpty())
            continue;
        for (const QString &key : TextKeys::ExerciseKeys())
            check(ExerciseAt(i)->GetName(), key);
    }
    // Guillemets hold their words with no-break spaces, so that no line ends on "«" or starts with "»".
    QFile raw(path);
    // Searched as raw bytes: in Windows-1252 the guillemets are 0xAB and 0xBB and the no-break
    // space is 0xA0, so just a plain space beside a guillemet is found.
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    QVERIFY(!bytes.contains("\xAB ") && !bytes.contains(" \xBB"));
    // No two answers of one kind on one key.
    auto letter = [&](const char *key) {
        // Just the first character counts, in upper case. The two pairs are compared separately,
        // so the letter for w may be the same as the one for y.
        return file.ReadString(TextKeys::Key, QLatin1String(key), QString()).left(1).toUpper();
    };
    QVERIFY(letter("w") != letter("b"));
    QVERIFY(letter("y") != letter("n"));

    // Every component key names a real control of the window.
    Start();
    // No language file was copied into the folder, so the window runs on its built-in texts; here
    // only the names of its controls matter.
    for (const TextKeys::Component &component : TextKeys::Components())
        QVERIFY2(Probe().Component(component.Name), qPrintable(component.Name));
    // The other way round: a key in [Core] has to be a known text or a component, so a misspelt
    // one fails. This comparison minds case, although the window accepts m_quit for M_Quit.
    const QStringList keys = file.ReadSection(TextKeys::Core);
    for (const QString &key : keys) {
        bool known = TextKeys::CoreTexts().contains(key);
        for (const TextKeys::Component &component : TextKeys::Components())
            known = known || component.Name == key;
        QVERIFY2(known, qPrintable(QStringLiteral("unknown Core key ") + key));
    }
}

void TestLanguages::shippedEnglishNamesEveryCaption()
{
    const IniFile english(QDir(ShippedFolder()).filePath(QStringLiteral("mox.lng.en")));
    QCOMPARE(english.ReadString(TextKeys::Lang, QStringLiteral("ID"), QString()), QStringLiteral("en"));
    QVERIFY(!english.ReadString(TextKeys::Lang, QStringLiteral("Name"), QString()).isEmpty());
    // The window without any language file and the window in English look the same.
    for (const TextKeys::Component &component : TextKeys::Components())
        QCOMPARE(english.ReadString(TextKeys::Core, component.Name, QStringLiteral("<none>")),
                 component.DefaultCaption);
    for (const QString &key : english.ReadSection(TextKeys::Core)) {
        bool known = TextKeys::CoreTexts().contains(key);
        for (const TextKeys::Component &component : TextKeys::Components())
            known = known || component.Name == key;
        QVERIFY2(known, qPrintable(QStringLiteral("unknown Core key ") + key));
    }
    // The exercises' English texts are their built-in ones, kept in one place.
    QVERIFY(english.ReadSection(QStringLiteral("Exercise#1")).isEmpty());
}

void TestLanguages::switchingFromFrenchBackToEnglish()
{
    CopyShipped("en");
    CopyShipped("fr");
    // At the login, and with a player logged in and the ranking shown: a
    // window switched to English shows what a window started in English shows.
    for (const bool loggedIn : {false, true}) {
        // Filled in the pass for en and compared in the pass for fr, so the order of the codes
        // matters. It starts empty for each login state, as the two do not show the same texts.
        QStringList english;
        for (const char *code : {"en", "fr"}) {
            // Written anew for each start, because switching stores the new code in this file.
            Write("mox.plr", QByteArray("[Language]\r\nInstallLanguage=") + code + "\r\n[Player]\r\nAnna=1\r\n");
            Start();
            if (loggedIn)
                Probe().B_Continue2Click();
            // ShownTexts() adds at least the player and points labels, so an empty list can only
            // mean the first pass.
            if (english.isEmpty()) {
                english = ShownTexts();
            } else {
                // Proves that French was in force; otherwise the comparison after switching would
                // pass without testing anything.
                QCOMPARE(Caption("B_Start"), QStringLiteral("Commencer"));
                ChooseLanguage(QStringLiteral("en"));
                QCOMPARE(ShownTexts(), english);
                QCOMPARE(Probe().Lookup(TextKeys::Text::BtnYes, TextKeys::Core), QStringLiteral("Yes"));
            }
            // The next Start() overwrites the pointer, so the old window has to go first. After
            // the last pass cleanup() must find null here.
            delete Window;
            Window = nullptr;
        }
    }
}

void TestLanguages::titleSubtitleFollowsTheLanguage()
{
    Write("mox.lng.de", "[Lang]\r\nName=Deutsch\r\nID=de\r\n[Core]\r\nBlindfold chess trainer=Blindschach\r\n");
    Write("mox.lng.en", "[Lang]\r\nName=English\r\nID=en\r\n");
    Start();
    auto *title = qobject_cast<QWidget *>(Probe().Component(QStringLiteral("bg_player")));
    QVERIFY(title);
    // The subtitle is compared as painted pixels. No code is stored, so the start is in English,
    // whose file does not name the subtitle: switching back must restore the built-in text to the
    // last pixel.
    const QImage english = title->grab().toImage();
    ChooseLanguage(QStringLiteral("de"));
    QVERIFY(title->grab().toImage() != english);
    ChooseLanguage(QStringLiteral("en"));
    QCOMPARE(title->grab().toImage(), english);
}

void TestLanguages::bestMoveDescriptionShowsPromotion_data()
{
    QTest::addColumn<QString>("code");
    for (const char *code : {"en", "de", "fr", "es"})
        QTest::newRow(code) << QString::fromLatin1(code);
}

// Promotions are accepted only as "gxh8=Q" (with the language's piece letter),
// so the description must show that form.
void TestLanguages::bestMoveDescriptionShowsPromotion()
{
    QFETCH(QString, code);
    TExercise *bestMove = nullptr;
    // Found by name, so the exercise's position in the registry does not matter.
    for (int i = 0; i < ExerciseCount(); ++i) {
        if (ExerciseAt(i)->GetName() == QLatin1String("Exercise#11"))
            bestMove = ExerciseAt(i);
    }
    QVERIFY(bestMove);
    Language language;
    language.Open(QDir(ShippedFolder()).filePath(QStringLiteral("mox.lng.") + code));
    // CheckTypedAnswer() takes its piece letters from the installed source, so this call makes it
    // use the same language as the description. The object is local and its words go with it at
    // the end of the test.
    language.InstallAsChessWordSource();
    const QString description = language.Exercise(*bestMove, ExerciseText::Description);

    TMOXQuestion question;
    question.Answer = QStringLiteral("gxh8=%Q%");
    // One string serves both checks. With Q=D in the language file it would be gxh8=D: first it
    // must be accepted as an answer, then the description must contain it letter for letter.
    const QString example = language.Expand(question.Answer);
    QVERIFY(CheckTypedAnswer(question, example));
    QVERIFY2(description.contains(example), qPrintable(example + QStringLiteral(" in ") + description));
}

// The data folder named in the settings is missing: the language cannot be
// stored at start-up. The error opens once the window is on screen, over it.
void TestLanguages::startupErrorOpensOverTheShownWindow()
{
    // Takes the place of the file written by init(); the path set there still holds. The folder is
    // not created, and the expected message shows that its relative name is taken as lying in the
    // test's folder.
    Write("varnel.ini", "[Folders]\r\nDataFolder=gone\r\n");
    Write("mox.lng.en", "[Lang]\r\nName=English\r\nID=en\r\n");
    QString shown;
    bool windowVisible = false;
    auto *poll = new QTimer(this);
    // Waits for a dialog with a label named msg, not for a QMessageBox as the unwritable player
    // file brings up; other modal widgets are passed over.
    connect(poll, &QTimer::timeout, this, [poll, &shown, &windowVisible] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box || !box->findChild<QLabel *>(QStringLiteral("msg")))
            return;
        poll->stop();
        shown = box->findChild<QLabel *>(QStringLiteral("msg"))->text();
        // Noted while the box is still open, before the click on ok closes it.
        windowVisible = box->parentWidget() && box->parentWidget()->isVisible();
        box->findChild<QPushButton *>(QStringLiteral("ok"))->click();
    });
    poll->start(5);
    // Start() is not used, as the test needs a look between construction and show(). A box opened
    // by the constructor would have been closed by the timer and left its text in shown, so the
    // copy must be empty.
    Window = new TForm1(Path(QStringLiteral("mox")));
    const QString duringConstruction = shown;
    Window->show();
    QCoreApplication::processEvents();
    delete poll;
    QCOMPARE(duringConstruction, QString());
    QVERIFY2(shown.contains(Path(QStringLiteral("gone"))), qPrintable(shown));
    QVERIFY(windowVisible);
}

// The status bar's texts change with the language at once, and a long name
// is cut anew to the width the new caption leaves (more, in German).
void TestLanguages::statusBarFollowsTheLanguage()
{
    Write("mox.lng.de",
          "[Lang]\r\nName=Deutsch\r\nID=de\r\n"
          "[Core]\r\nno player=kein Spieler\r\ntotal=ges.\r\nP_cPlayer=\" Spieler:\"\r\n");
    Write("mox.lng.en", "[Lang]\r\nName=English\r\nID=en\r\n");
    // The second player's name has 30 characters, too many for the status bar, so the label shows
    // it cut.
    Write("mox.plr",
          "[Language]\r\nInstallLanguage=en\r\n"
          "[Player]\r\nAnna=1\r\nAbcdefghijklmnopqrstuvwxyz0123=1\r\n");
    Start();
    QCOMPARE(Probe().L_cPlayer()->text(), QStringLiteral("no player"));
    Probe().CB_Player()->setCurrentIndex(1);
    Probe().B_Continue2Click();
    QCOMPARE(Probe().L_cPoints()->text(), QStringLiteral("0 total"));
    const ClickLabel *label = Probe().L_cPlayer();
    // Width of the cut name beside the English caption, kept for comparison with the German one.
    const int englishWidth = label->fontMetrics().horizontalAdvance(label->text());

    Probe().LanguageItemClick(Probe().LanguageMenu()->actions().at(0));
    QCOMPARE(Probe().L_cPoints()->text(), QStringLiteral("0 ges."));
    const Panel *panel = Probe().P_cPlayer();
    // The text is taken to end at the label's right edge. QRect::right() is the last pixel inside,
    // hence the 1: with x 50, right() 99 and a text 60 wide, the text begins at 50 + 99 + 1 - 60 =
    // 90.
    const int textLeft
        = label->x() + label->contentsRect().right() + 1 - label->fontMetrics().horizontalAdvance(label->text());
    // The caption is taken to start one pixel inside the panel. label->x() counts from the label's
    // parent, so the comparison relies on the label lying directly in the panel.
    const int captionRight
        = panel->contentsRect().left() + 1 + panel->fontMetrics().horizontalAdvance(panel->Caption());
    QVERIFY2(textLeft > captionRight, qPrintable(label->text()));
    // A name that had not been cut would be equally wide in both languages and fail here.
    QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) > englishWidth);

    // Logging out must bring up the German text for nobody, and switching back must replace that
    // text too, although no player name is shown.
    Window->findChild<QAction *>(QStringLiteral("M_switchPlayer"))->trigger();
    QCOMPARE(label->text(), QStringLiteral("kein Spieler"));
    Probe().LanguageItemClick(Probe().LanguageMenu()->actions().at(1));
    QCOMPARE(label->text(), QStringLiteral("no player"));
}

void TestLanguages::exerciseTextsFitTheirLabels_data()
{
    QTest::addColumn<QString>("code");
    for (const char *code : {"en", "de", "fr", "es"})
        QTest::newRow(code) << QString::fromLatin1(code);
}

// Every text of the exercise page fits its label in every shipped language:
// each exercise's name, headline and description, every question of the banks
// and a run of generated ones, looked up and expanded by the window itself.
void TestLanguages::exerciseTextsFitTheirLabels()
{
    QFETCH(QString, code);
    const QString file = QStringLiteral("mox.lng.") + code;
    QVERIFY(QFile::copy(QDir(ShippedFolder()).filePath(file), Path(file)));
    Write("mox.plr", "[Language]\r\nInstallLanguage=" + code.toLatin1() + "\r\n");
    Start();
    // Guards the rest: were the file not in use, the wrong texts would be measured.
    QCOMPARE(Probe().LanguageCode(), code);

    QStringList clipped;
    // Collects instead of failing at once, so that one run lists the texts that do not fit
    // together.
    auto check = [&clipped](const RxLabel *label) {
        const QRect room = label->contentsRect();
        // Word wrap is asked for just when the label itself wraps. boundingRect() may return a
        // rectangle larger than room, placed by the alignment; the text fits when room contains it
        // whole, in width and height.
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect needed = QFontMetrics(label->font()).boundingRect(room, flags, label->text());
        if (!room.contains(needed)) {
            clipped << QStringLiteral("%1 at %2 px needs %3x%4: %5")
                           .arg(label->objectName())
                           .arg(label->font().pixelSize())
                           .arg(needed.width())
                           .arg(needed.height())
                           .arg(label->text());
        }
    };
    // A fixed seed, so the generated questions are the same on each run.
    Clock::SeedRandom(8);
    // The exercise loaded from a file keeps what is shown when its dialog is
    // cancelled; its texts come from the file, not the language.
    Probe().SetExerciseFileChooser([](const QString &) { return QString(); });
    for (int i = 0; i < ExerciseCount(); ++i) {
        Probe().ExerciseItemClick(i);
        for (const RxLabel *label : {Probe().ename(), Probe().qtitle(), Probe().qdesc(), Probe().q()})
            check(label);
        // An exercise with a question table is checked in full. The others make up their
        // questions, so 64 of them are taken as a sample; a null table goes that way too.
        const auto *bank = dynamic_cast<const TExerciseD *>(ExerciseAt(i));
        if (bank && bank->Data.Questions) {
            for (int k = 0; k < bank->Data.QuestionCount; ++k) {
                TMOXQuestion question;
                // Just the question text is set, as no answer is checked here. The table holds
                // Windows-1252 bytes, which have to be decoded first.
                question.Question = TextCodec::DecodeCp1252(QByteArray(bank->Data.Questions[k].Question));
                Probe().ShowQuestion(question);
                check(Probe().q());
            }
        } else {
            for (int k = 0; k < 64; ++k) {
                TMOXQuestion question;
                ExerciseAt(i)->NewQuestion(question);
                Probe().ShowQuestion(question);
                check(Probe().q());
            }
        }
    }
    QVERIFY2(
        clipped.isEmpty(),
        qPrintable(QString::number(clipped.size()) + QStringLiteral(" clipped:\n") + clipped.join(QLatin1Char('\n'))));
}

void TestLanguages::shippedMenusHaveUniqueAccessKeys_data()
{
    QTest::addColumn<QString>("code");
    for (const char *code : {"en", "de", "fr", "es"})
        QTest::newRow(code) << QString::fromLatin1(code);
}

// Alt and a letter reach one item of a menu, and one menu of the menu bar,
// in every shipped language. The Exercises menu numbers its items, and its
// numbers repeat ("1", "10", "11") by design.
void TestLanguages::shippedMenusHaveUniqueAccessKeys()
{
    QFETCH(QString, code);
    for (const char *shipped : {"en", "de", "fr", "es"})
        CopyShipped(shipped);
    Write("mox.plr", "[Language]\r\nInstallLanguage=" + code.toLatin1() + "\r\n");
    Start();
    QCOMPARE(Probe().LanguageCode(), code);
    auto accessKey = [](const QString &caption) {
        for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
            if (caption.at(i) != u'&')
                continue;
            if (caption.at(i + 1) != u'&')
                return caption.at(i + 1).toLower();
            ++i;
        }
        return QChar();
    };
    auto check = [&](const QString &where, const QList<QAction *> &items) {
        QHash<QChar, QString> seen;
        for (const QAction *item : items) {
            const QChar key = item->isSeparator() ? QChar() : accessKey(item->text());
            if (key.isNull())
                continue;
            QVERIFY2(
                !seen.contains(key),
                qPrintable(
                    QStringLiteral("%1: \"%2\" and \"%3\" share %4").arg(where, seen.value(key), item->text(), key)));
            seen.insert(key, item->text());
        }
    };
    const QList<QAction *> bar = Window->menuBar()->actions();
    check(QStringLiteral("menu bar"), bar);
    for (const QAction *title : bar) {
        if (title->menu() && title->menu() != Probe().ExercisesMenu())
            check(title->text(), title->menu()->actions());
    }
}

void TestLanguages::loadFromFileSpeaksTheLanguage_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("filter");
    QTest::newRow("en") << "en"
                        << "Load from File..."
                        << "Varnel Exercises (*.vnx)";
    QTest::newRow("de") << "de"
                        << "Aus Datei laden..." << QStringLiteral("Varnel-Übungen (*.vnx)");
    QTest::newRow("fr") << "fr"
                        << "Charger depuis un fichier..."
                        << "Exercices Varnel (*.vnx)";
    QTest::newRow("es") << "es"
                        << "Cargar desde archivo..."
                        << "Ejercicios de Varnel (*.vnx)";
}

// The exercise file's menu item, and the dialog it opens, in the trainer's language.
void TestLanguages::loadFromFileSpeaksTheLanguage()
{
    QFETCH(QString, code);
    QFETCH(QString, caption);
    QFETCH(QString, filter);
    CopyShipped(code.toLatin1().constData());
    Write("mox.plr", "[Language]\r\nInstallLanguage=" + code.toLatin1() + "\r\n[Player]\r\nAnna=1\r\n");
    Start();
    Probe().B_Continue2Click();
    QCOMPARE(Probe().ExercisesMenu()->actions().last()->text(), caption);
    QString title;
    QStringList filters;
    WhenModalWith(this, QStringLiteral("sidebar"), [&](QWidget *widget) {
        auto *dialog = qobject_cast<QFileDialog *>(widget);
        QVERIFY(dialog);
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        dialog->reject();
    });
    Probe().ExerciseItemClick(ExerciseCount() - 1);
    QCOMPARE(title, caption);
    QCOMPARE(filters, QStringList{filter});
}

void TestLanguages::numbersFollowTheLanguage_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("score");
    QTest::addColumn<QString>("average");
    QTest::newRow("en") << "en"
                        << "2.82"
                        << "2.5";
    QTest::newRow("de") << "de"
                        << "2,82"
                        << "2,5";
    QTest::newRow("fr") << "fr"
                        << "2,82"
                        << "2,5";
}

// The status bar and the ranking write a score the way the trainer's
// language does, whatever the system's separator (a point here).
void TestLanguages::numbersFollowTheLanguage()
{
    QFETCH(QString, code);
    QFETCH(QString, score);
    QFETCH(QString, average);
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral("."));
    CopyShipped(code.toLatin1().constData());
    Write("mox.plr", "[Language]\r\nInstallLanguage=" + code.toLatin1() + "\r\n[Player]\r\nAnna=1\r\n");
    Start();
    Probe().B_Continue2Click();
    // One right and one wrong answer in exercise #1: 5 points, 2.5 on average, 2.82 as score.
    Probe().ExerciseItemClick(0);
    const QString right = Probe().Session().Question().Answer.left(1);
    Probe().Answer(right);
    Probe().B_Continue1Click();
    const QString wrong = Probe().Session().Question().Answer.left(1) == QLatin1String("W") ? "B" : "W";
    Probe().Answer(wrong);
    QVERIFY2(Probe().L_cPoints()->text().startsWith(QStringLiteral("5 (") + score + u' '),
             qPrintable(Probe().L_cPoints()->text()));
    Probe().M_showStatsClick();
    QCOMPARE(Probe().stats_player()->model()->index(0, 1).data().toString(), score);
    QCOMPARE(Probe().stats_details()->item(0, 3)->text(), average);
    QCOMPARE(Probe().stats_details()->item(0, 6)->text(), score);
}

QTEST_MAIN(TestLanguages)
#include "tst_languages.moc"
