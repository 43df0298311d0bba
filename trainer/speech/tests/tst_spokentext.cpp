/*
 * Compares the sentences SpokenText builds from question, answer and verdict texts with fixed
 * expected ones, and checks the shipped language files they draw on. The table rows pin exact
 * wording for each language, while the sweep over banks and generated questions only asks that
 * every spoken word belongs to the language's vocabulary. That vocabulary comes from the same
 * speech entries whose presence in each language file is tested separately. The sweep walks the
 * exercise registry, which has to be filled before the first test runs.
 */
#include "clock.h"
#include "dataexercise.h"
#include "inifile.h"
#include "language.h"
#include "questionbanks.h"
#include "registry.h"
#include "speechwords.h"
#include "spokentext.h"
#include "textkeys.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

// Question, answer and verdict texts as they are spoken, in the four shipped
// languages.
class TestSpokenText : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test calls a slot ending in _data before the test of the same name, then runs that test
    // once for each row added.
    void shippedLanguagesHaveEveryWord_data();
    void shippedLanguagesHaveEveryWord();
    void question_data();
    void question();
    void verdict_data();
    void verdict();
    void everyQuestionConvertsCompletely_data();
    void everyQuestionConvertsCompletely();
    void withoutLanguageFileEnglishWords();
    void freeTextStaysAsItIs();

private:
    // For "de" this gives mox.lng.de in the folder that the build passes in SHIPPED_LANGUAGES,
    // which has to be a string literal for QStringLiteral to accept it.
    static QString ShippedPath(const QString &code)
    {
        return QDir(QStringLiteral(SHIPPED_LANGUAGES)).filePath(QStringLiteral("mox.lng.") + code);
    }
    // The words that language speaks with: every word of every entry of
    // section "Speech".
    static QSet<QString> Vocabulary(const Language &language)
    {
        QSet<QString> words;
        for (const SpeechWords::Entry &entry : SpeechWords::Entries()) {
            QString value = SpeechWords::Lookup(language, entry.Key);
            // The places for inserted values go first, because Words() does not split at a percent
            // sign and would take "%1" for a word of the language.
            value.remove(QStringLiteral("%1")).remove(QStringLiteral("%2"));
            for (const QString &word : Words(value))
                words.insert(word);
        }
        return words;
    }
    static QStringList Words(const QString &text)
    {
        // The hyphen separates too, so "rook A-seven" gives rook, A and seven. The characters %,
        // #, + and = are not in the set and stay inside their word, where LeftOver can find them.
        static const QRegularExpression separators(QStringLiteral("[\\s,.:;?!\\-]+"));
        return text.split(separators, Qt::SkipEmptyParts);
    }
    // The words of spoken that the language does not speak with.
    static QStringList LeftOver(const QString &spoken, const QSet<QString> &vocabulary)
    {
        QStringList left;
        for (const QString &word : Words(spoken)) {
            // The comparison is case-sensitive, so a word in the wrong case is left over as well.
            if (!vocabulary.contains(word))
                left << word;
        }
        // Looks at the whole text again, because a symbol that stood in a language entry would be
        // part of the vocabulary and pass the word test above.
        if (spoken.contains(u'%') || spoken.contains(u'#') || spoken.contains(u'+') || spoken.contains(u'='))
            left << QStringLiteral("<symbol>");
        return left;
    }
};

void TestSpokenText::initTestCase()
{
    // everyQuestionConvertsCompletely reads its generated exercises from the registry, and
    // initTestCase runs before the first test.
    RegisterBuiltInExercises();
}

static void AddLanguageRows()
{
    // The code serves as the row's name as well, so a failure shows which language it belongs to.
    QTest::addColumn<QString>("code");
    for (const char *code : {"en", "de", "fr", "es"})
        QTest::newRow(code) << QString::fromLatin1(code);
}

void TestSpokenText::shippedLanguagesHaveEveryWord_data()
{
    AddLanguageRows();
}

// A word missing from a translation would be spoken in English in the middle
// of a sentence in another language.
void TestSpokenText::shippedLanguagesHaveEveryWord()
{
    QFETCH(QString, code);
    // Reads the ini file directly and not through Language, since a lookup there falls back to
    // English words and would hide a missing entry.
    const IniFile file(ShippedPath(code));
    for (const SpeechWords::Entry &entry : SpeechWords::Entries()) {
        const QString value = file.ReadString(SpeechWords::Section, entry.Key, QStringLiteral("???"));
        QVERIFY2(value != QLatin1String("???") && !value.isEmpty(), qPrintable(code + QLatin1Char('/') + entry.Key));
    }
    const QStringList entries = file.ReadSection(SpeechWords::Section);
    // With every known entry found above, an equal count means that the section holds no
    // additional key, such as a misspelt one.
    QCOMPARE(entries.size(), SpeechWords::Entries().size());
    // The repeat letter answers nothing.
    auto letter = [&](const QString &key) { return file.ReadString(TextKeys::Key, key, key).left(1).toUpper(); };
    // Only the first character counts, in upper case, so "r" and "R" would clash. A key missing
    // from the file falls back to its own name.
    const QString repeat = letter(SpeechWords::RepeatKey);
    QVERIFY(!repeat.isEmpty());
    for (const QString &answer : TextKeys::AnswerKeys())
        QVERIFY2(letter(answer) != repeat, qPrintable(code + QLatin1Char(' ') + answer));
}

void TestSpokenText::question_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("spoken");
    const QString position = QStringLiteral("%White%: %K%e1, %R%a7");
    // The line break between the two sides has to come out as a full stop, and the space before
    // the question mark has to go: "%P%a7 ?" ends as "pawn A-seven?".
    const QString twoLines = QStringLiteral("%White%: %K%d8, %Q%d7\n\r%Black%: %K%f8, %P%a7 ?");
    const QString knight = QStringLiteral("d2 -> g1");
    const QString squares = QStringLiteral("b4, e7, h1");
    // One text for several notations: a piece placeholder with check, a pawn capture, a plain
    // piece letter with a file to tell two knights apart, a promotion with check, and long
    // castling with mate.
    const QString moves = QStringLiteral("%N%f3+ exd5 Nbd2 e8=Q+ O-O-O#");

    QTest::newRow("en position") << "en" << position << "White: king E-one, rook A-seven";
    QTest::newRow("en two lines") << "en" << twoLines
                                  << "White: king D-eight, queen D-seven. Black: king F-eight, pawn A-seven?";
    QTest::newRow("en knight") << "en" << knight << "D-two to G-one";
    // Without a line break the second colour still begins a new sentence, so a full stop appears
    // before "Black".
    QTest::newRow("en sides on one line") << "en"
                                          << "%White%: %K%c3, %Q%b3 %Black%: %K%a1"
                                          << "White: king C-three, queen B-three. Black: king A-one";
    QTest::newRow("en squares") << "en" << squares << "B-four, E-seven, H-one";
    QTest::newRow("en moves") << "en" << moves
                              << "knight F-three check E takes D-five knight B D-two E-eight promotes to queen check "
                                 "castles long mate";

    // From here on squares are expected with a space, "E eins", where English has a hyphen,
    // "E-one".
    QTest::newRow("de position") << "de" << position << "Weiß: König E eins, Turm A sieben";
    QTest::newRow("de two lines") << "de" << twoLines
                                  << "Weiß: König D acht, Dame D sieben. Schwarz: König F acht, Bauer A sieben?";
    QTest::newRow("de knight") << "de" << knight << "D zwei nach G eins";
    QTest::newRow("de sides on one line") << "de"
                                          << "%White%: %K%c3, %Q%b3 %Black%: %K%a1"
                                          << "Weiß: König C drei, Dame B drei. Schwarz: König A eins";
    QTest::newRow("de moves") << "de" << moves
                              << "Springer F drei Schach E schlägt D fünf Springer B D zwei E acht wandelt um in Dame "
                                 "Schach lange Rochade matt";

    QTest::newRow("fr position") << "fr" << position << "Blancs: roi E un, tour A sept";
    QTest::newRow("fr two lines") << "fr" << twoLines
                                  << "Blancs: roi D huit, dame D sept. Noirs: roi F huit, pion A sept?";
    QTest::newRow("fr knight") << "fr" << knight << "D deux vers G un";
    QTest::newRow("fr moves") << "fr" << moves
                              << "cavalier F trois échec E prend D cinq cavalier B D deux E huit promu en dame échec "
                                 "grand roque mat";

    QTest::newRow("es position") << "es" << position << "Blancas: rey E uno, torre A siete";
    QTest::newRow("es two lines") << "es" << twoLines
                                  << "Blancas: rey D ocho, dama D siete. Negras: rey F ocho, peón A siete?";
    QTest::newRow("es knight") << "es" << knight << "D dos a G uno";
    QTest::newRow("es moves") << "es" << moves
                              << "caballo F tres jaque E captura D cinco caballo B D dos E ocho corona dama jaque "
                                 "enroque largo mate";
}

void TestSpokenText::question()
{
    QFETCH(QString, code);
    QFETCH(QString, question);
    QFETCH(QString, spoken);
    // A new Language for each row, so that no words of the previous row's language remain.
    Language language;
    language.Open(ShippedPath(code));
    QCOMPARE(SpokenText::Question(language, question), spoken);
}

void TestSpokenText::verdict_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("correct");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("spoken");
    // A correct answer is not repeated, only the points are spoken. For a wrong one it is the
    // reverse: the answer is named and the points are left out.
    QTest::newRow("en ten points") << "en" << true << 10 << "White"
                                   << "correct, 10 points";
    // One point needs the singular, "1 point" against "10 points".
    QTest::newRow("en one point") << "en" << true << 1 << "Yes"
                                  << "correct, 1 point";
    // Inside the sentence the colour is in lower case, while at the start of a question it is
    // "Black".
    QTest::newRow("en wrong colour") << "en" << false << 0 << "Black"
                                     << "wrong: the answer was black";
    QTest::newRow("en wrong move") << "en" << false << 0 << "%R%a8+"
                                   << "wrong: the answer was rook A-eight check";
    QTest::newRow("de five points") << "de" << true << 5 << "No"
                                    << "richtig, 5 Punkte";
    QTest::newRow("de one point") << "de" << true << 1 << "No"
                                  << "richtig, 1 Punkt";
    QTest::newRow("de wrong yes") << "de" << false << 0 << "Yes"
                                  << "falsch: die Antwort war ja";
    // A bare square without a piece is a pawn move and is spoken as the square alone, with no word
    // for the pawn.
    QTest::newRow("de wrong pawn move") << "de" << false << 0 << "g7"
                                        << "falsch: die Antwort war G sieben";
    // The French wording equals the English here; the rows for wrong answers tell the two
    // languages apart.
    QTest::newRow("fr three points") << "fr" << true << 3 << "White"
                                     << "correct, 3 points";
    QTest::newRow("fr wrong white") << "fr" << false << 0 << "White"
                                    << "faux : la réponse était blanc";
    QTest::newRow("fr wrong mate") << "fr" << false << 0 << "%Q%e7#"
                                   << "faux : la réponse était dame E sept mat";
    QTest::newRow("es two points") << "es" << true << 2 << "White"
                                   << "correcto, 2 puntos";
    QTest::newRow("es wrong yes") << "es" << false << 0 << "Yes"
                                  << "incorrecto: la respuesta era sí";
    QTest::newRow("es wrong move") << "es" << false << 0 << "%R%e8#"
                                   << "incorrecto: la respuesta era torre E ocho mate";
}

void TestSpokenText::verdict()
{
    QFETCH(QString, code);
    QFETCH(bool, correct);
    QFETCH(int, points);
    QFETCH(QString, answer);
    QFETCH(QString, spoken);
    Language language;
    language.Open(ShippedPath(code));
    QCOMPARE(SpokenText::Verdict(language, correct, points, answer), spoken);
}

void TestSpokenText::everyQuestionConvertsCompletely_data()
{
    AddLanguageRows();
}

// Every question of every bank, and many of every generated exercise, with
// every stated answer, is spoken in the language's own words only: no code,
// square or symbol is left for the voice to spell out.
void TestSpokenText::everyQuestionConvertsCompletely()
{
    QFETCH(QString, code);
    Language language;
    language.Open(ShippedPath(code));
    const QSet<QString> vocabulary = Vocabulary(language);
    // A failing QVERIFY2 returns from the lambda only, so the loops go on to the next text.
    auto check = [&](const QString &text, const QString &spoken) {
        const QStringList left = LeftOver(spoken, vocabulary);
        // The arg() call with three strings fills all places in one pass, so percent signs within
        // the question text are not taken for places.
        QVERIFY2(left.isEmpty(),
                 qPrintable(QStringLiteral("%1 -> %2: %3").arg(text, spoken, left.join(QLatin1Char(' ')))));
    };
    int banks = 0;
    for (const TExData &data : BuiltInExerciseData()) {
        ++banks;
        for (int i = 0; i < data.QuestionCount; ++i) {
            const TExBankEntry &entry = data.Questions[i];
            const QString question = QString::fromLatin1(entry.Question);
            check(question, SpokenText::Question(language, question));
            // How an answer is stored depends on the bank's AnswerKind, so it is converted before
            // it is spoken. Generated questions below carry their answer ready in Answer.
            const QString answer = AnswerFromStored(data.AnswerKind, QString::fromLatin1(entry.Answer));
            check(answer, SpokenText::Answer(language, answer));
        }
    }
    // Guards against a list that is empty or cut short, with which the loop would pass without
    // checking much. Adding a bank means changing this number.
    QCOMPARE(banks, 6);
    // Seeded anew for each language row with the same value, so that a failure among the generated
    // questions can be repeated.
    Clock::SeedRandom(23);
    int generated = 0;
    for (int position = 0; position < ExerciseCount(); ++position) {
        TExercise *exercise = ExerciseAt(position);
        // Passes over TExerciseD objects and exercises without a name; the count after the loop
        // fixes how many must remain.
        if (dynamic_cast<TExerciseD *>(exercise) || exercise->GetName().isEmpty())
            continue;
        ++generated;
        // With five exercises this makes 1000 questions for each language, each checked together
        // with its answer.
        for (int i = 0; i < 200; ++i) {
            TMOXQuestion question;
            exercise->NewQuestion(question);
            check(question.Question, SpokenText::Question(language, question.Question));
            check(question.Answer, SpokenText::Answer(language, question.Answer));
        }
    }
    QCOMPARE(generated, 5);
}

void TestSpokenText::withoutLanguageFileEnglishWords()
{
    // Never opened, so every lookup has to give the built-in English word.
    const Language none;
    QCOMPARE(SpokenText::Question(none, QStringLiteral("%White%: %K%c6")), QStringLiteral("White: king C-six"));
    QCOMPARE(SpokenText::Verdict(none, false, 0, QStringLiteral("No")), QStringLiteral("wrong: the answer was no"));
}

// An exercise file's own words are spoken as written; only the moves and
// squares in them become words, and a lone or unknown placeholder goes as the
// placeholder expansion has it.
void TestSpokenText::freeTextStaysAsItIs()
{
    const Language none;
    // "Bishop" stays because it is a word and not a move, while "Bb5" becomes "bishop B-five". The
    // single percent sign after 50 disappears.
    QCOMPARE(SpokenText::Question(none, QStringLiteral("Where does the Bishop go after Bb5? 50%")),
             QStringLiteral("Where does the Bishop go after bishop B-five? 50"));
    // The unknown placeholder loses its percent signs and joins the text after it, so "a3" is no
    // longer a square of its own. "e44" is not a square either, but "xa1" is read as a capture.
    QCOMPARE(SpokenText::Question(none, QStringLiteral("%Horse%a3 e44 xa1")),
             QStringLiteral("Horsea3 e44 takes A-one"));
}

// Creates only a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestSpokenText)
#include "tst_spokentext.moc"
