#include "exercise.h"
#include "language.h"
#include "registry.h"
#include "testexercises.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// An exercise whose built-in texts tell which one was used.
class TextsExercise : public TExercise
{
public:
    AnswerKind GetAnswerKind() const override { return AnswerColour; }
    QString GetHeadline() const override { return QStringLiteral("built-in headline"); }
    QString GetDescription() const override { return QStringLiteral("built-in description"); }
    QString GetName() const override { return QString::fromUtf8("Übung#4"); }
    QString GetMenuCaption() const override { return QStringLiteral("&built-in menu"); }
    double GetFactor() const override { return 1.0; }
    void NewQuestion(TMOXQuestion &question) override { question = {}; }
    bool CheckAnswer(const TMOXQuestion &, const QString &) const override { return false; }
};

class TestLanguage : public QObject
{
    Q_OBJECT
private slots:
    void exerciseTextsFallBackToTheBuiltIn_data();
    void exerciseTextsFallBackToTheBuiltIn();
    void loadedExerciseNeverTakesAnotherSection_data();
    void loadedExerciseNeverTakesAnotherSection();
    void offeredLanguagesAndTheChoice_data();
    void offeredLanguagesAndTheChoice();

private:
    QTemporaryDir Folder;
    void Write(const QString &name, const QByteArray &bytes)
    {
        QFile file(Folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
};

void TestLanguage::exerciseTextsFallBackToTheBuiltIn_data()
{
    QTest::addColumn<QByteArray>("file"); // empty: no language file open
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("text");
    const int name = int(ExerciseText::Name);
    const int headline = int(ExerciseText::Headline);
    const int description = int(ExerciseText::Description);
    const int menu = int(ExerciseText::MenuCaption);
    const QByteArray section = "[\xDC"
                               "bung#4]\r\n"; // Windows-1252
    // Only ASCII letters are put in capitals, as the file's keys are compared.
    QTest::newRow("no file: name in capitals") << QByteArray() << name << QString::fromUtf8("ÜBUNG#4");
    QTest::newRow("no file: headline") << QByteArray() << headline << "built-in headline";
    QTest::newRow("no file: description") << QByteArray() << description << "built-in description";
    QTest::newRow("no file: menu") << QByteArray() << menu << "&built-in menu";
    const QByteArray all = section + "Name=Vier\r\nHeadline=Kopf\r\nDescription=Text\r\nMenu=&Vier\r\n";
    QTest::newRow("entry: name") << all << name << "Vier";
    QTest::newRow("entry: headline") << all << headline << "Kopf";
    QTest::newRow("entry: description") << all << description << "Text";
    QTest::newRow("entry: menu") << all << menu << "&Vier";
    QTest::newRow("no section") << QByteArray("[Exercise#4]\r\nMenu=other\r\n") << menu << "&built-in menu";
    QTest::newRow("entry missing") << section + "Name=Vier\r\n" << headline << "built-in headline";
    QTest::newRow("entry ???") << section + "Description=???\r\n" << description << "built-in description";
    QTest::newRow("entry is its own key") << section + "Menu=Menu\r\n" << menu << "&built-in menu";
    QTest::newRow("entry empty") << section + "Headline=\r\n" << headline << "";
}

void TestLanguage::exerciseTextsFallBackToTheBuiltIn()
{
    QFETCH(QByteArray, file);
    QFETCH(int, which);
    QFETCH(QString, text);
    Language language;
    if (!file.isEmpty()) {
        Write(QStringLiteral("texts.lng"), file);
        language.Open(Folder.filePath(QStringLiteral("texts.lng")));
    }
    const TextsExercise exercise;
    QCOMPARE(language.Exercise(exercise, ExerciseText(which)), text);
}

void TestLanguage::loadedExerciseNeverTakesAnotherSection_data()
{
    QTest::addColumn<QString>("author"); // of the loaded file; empty: ask the registered Exercise#4
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("text");
    const int name = int(ExerciseText::Name);
    const int headline = int(ExerciseText::Headline);
    const int menu = int(ExerciseText::MenuCaption);
    QTest::newRow("the registered exercise has its texts") << "" << headline << "Kopf";
    QTest::newRow("registered name: headline") << "Exercise#4" << headline << "";
    QTest::newRow("registered name: name") << "Exercise#4" << name << "EXERCISE#4";
    QTest::newRow("registered name, other case: menu") << "exercise#11" << menu << "exercise#11";
    QTest::newRow("fixed section Lang: name") << "lang" << name << "LANG";
    QTest::newRow("fixed section Core: headline") << "CORE" << headline << "";
    QTest::newRow("an author's own section") << "Anna" << headline << "Annas Kopf";
}

void TestLanguage::loadedExerciseNeverTakesAnotherSection()
{
    // A file's Author may name any section; the loaded exercise's texts never
    // come from a registered exercise's section or a fixed one.
    QFETCH(QString, author);
    QFETCH(int, which);
    QFETCH(QString, text);
    FakeExercise *loaded = RegisterTestExercises();
    Write(QStringLiteral("sections.lng"),
          "[Lang]\r\nName=Deutsch\r\n[Core]\r\nHeadline=Kopfzeile\r\n[Exercise#4]\r\nName=Vier\r\nHeadline=Kopf\r\n"
          "[Exercise#11]\r\nMenu=Elf\r\n[Anna]\r\nHeadline=Annas Kopf\r\n");
    Language language;
    language.Open(Folder.filePath(QStringLiteral("sections.lng")));
    loaded->SetName(author);
    const TExercise &asked = author.isEmpty() ? *ExerciseAt(3) : *loaded;
    QCOMPARE(language.Exercise(asked, ExerciseText(which)), text);
    loaded->SetName(QString());
}

void TestLanguage::offeredLanguagesAndTheChoice_data()
{
    // Files beside the program "mox", as name=contents; section Lang of each
    // is written from "Name,ID".
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QStringList>("offered"); // "Name,Code" in menu order
    QTest::addColumn<int>("chosen");
    QTest::newRow("by file name, letter case ignored")
        << QStringList{"mox.lng.fr=Français,fr", "MOX.LNG.de=Deutsch,de", "mox.lng.EN=English,en"} << "en"
        << QStringList{"Deutsch,de", "English,en", "Français,fr"} << 1;
    QTest::newRow("other names are no candidates")
        << QStringList{"mox.lng.de=Deutsch,de", "moxa.lng.en=English,en", "other.lng.fr=Français,fr", "mox.lng=Bare,xx"}
        << "de" << QStringList{"Deutsch,de"} << 0;
    QTest::newRow("no or empty name: not offered")
        << QStringList{"mox.lng.a=,aa", "mox.lng.b=Bravo,bb", "mox.lng.c=!noname,cc"} << "cc" << QStringList{"Bravo,bb"}
        << 0;
    QTest::newRow("the code, not the file name, counts")
        << QStringList{"mox.lng.de=English,en", "mox.lng.en=Deutsch,de"} << "de"
        << QStringList{"English,en", "Deutsch,de"} << 1;
    QTest::newRow("two files with the wanted code: the last")
        << QStringList{"mox.lng.de=Deutsch,de", "mox.lng.de2=Deutsch 2,de", "mox.lng.en=English,en"} << "de"
        << QStringList{"Deutsch,de", "Deutsch 2,de", "English,en"} << 1;
    QTest::newRow("code not offered: the first") << QStringList{"mox.lng.fr=Français,fr", "mox.lng.es=Español,es"}
                                                 << "de" << QStringList{"Español,es", "Français,fr"} << 0;
    QTest::newRow("no code wanted matches a file without ID")
        << QStringList{"mox.lng.a=Alpha,aa", "mox.lng.b=Bravo,"} << "" << QStringList{"Alpha,aa", "Bravo,"} << 1;
    QTest::newRow("none offered") << QStringList{"mox.lng.x=,xx"} << "en" << QStringList{} << -1;
}

void TestLanguage::offeredLanguagesAndTheChoice()
{
    QFETCH(QStringList, files);
    QFETCH(QString, wanted);
    QFETCH(QStringList, offered);
    QFETCH(int, chosen);
    QTemporaryDir folder;
    for (const QString &file : std::as_const(files)) {
        const QString name = file.section(u'=', 0, 0);
        const QString lang = file.section(u'=', 1);
        QByteArray bytes = "[Lang]\r\n";
        if (!lang.startsWith(u'!'))
            bytes += "Name=" + lang.section(u',', 0, 0).toUtf8() + "\r\n";
        bytes += "ID=" + lang.section(u',', 1).toUtf8() + "\r\n";
        QFile out(folder.filePath(name));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("\xEF\xBB\xBF" + bytes); // UTF-8, with its byte-order mark
    }
    const QString program = folder.filePath(QStringLiteral("mox"));
    const QList<LanguageEntry> languages = Languages::Offered(program);
    QStringList shown;
    for (const LanguageEntry &language : languages)
        shown << language.Name + u',' + language.Code;
    QCOMPARE(shown, offered);
    QCOMPARE(Languages::Choose(languages, wanted), qsizetype(chosen));
    QCOMPARE(Languages::FilePath(program, QStringLiteral("de")), folder.filePath(QStringLiteral("mox.lng.de")));
}

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
