#include "filebytes.h"
#include "editorwindow.h"
#include "questiondialog.h"

#include "inifile.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QAccessible>
#include <QAbstractScrollArea>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Answers the modal window that the next call opens: act runs on it as soon
// as it is the active modal widget.
class ModalAnswer
{
public:
    // Must be constructed before the call that opens the window: that call does not return until
    // the window closes, and the timer started here fires inside the window's own event loop.
    explicit ModalAnswer(std::function<void(QWidget *)> act)
        : Act(std::move(act))
    {
        Poll();
    }
    // The pending timer is not cancelled. It holds its own reference to the flag, sees false when
    // it fires and returns before it touches the destroyed object.
    ~ModalAnswer() { *Alive = false; }
    bool Seen() const { return *SeenFlag; }
    QString Text() const { return *ShownText; }

private:
    // Looks again every 5 ms by arming a new single-shot timer, until a modal window is active or
    // this object is gone. After one window has been answered no further timer is armed, so one
    // object answers at most one window.
    void Poll()
    {
        // The flags, the text and the action are captured as copies because the timer can outlive
        // this object. The raw this is needed only to arm the next timer, and is used only after
        // the Alive check.
        QTimer::singleShot(5, [alive = Alive, seen = SeenFlag, text = ShownText, act = Act, this] {
            if (!*alive || *seen)
                return;
            QWidget *modal = QApplication::activeModalWidget();
            if (modal == nullptr) {
                Poll();
                return;
            }
            *seen = true;
            // Read before the action, which usually closes the box. For a window that is not a
            // message box, such as the question dialog, Text stays empty.
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                *text = box->text();
            act(modal);
        });
    }
    // The members below are initialised before the constructor body runs, so the first Poll
    // already finds valid flags to copy.
    std::function<void(QWidget *)> Act;
    std::shared_ptr<bool> Alive = std::make_shared<bool>(true);
    std::shared_ptr<bool> SeenFlag = std::make_shared<bool>(false);
    std::shared_ptr<QString> ShownText = std::make_shared<QString>();
};

// Makes an action for ModalAnswer that presses one button. The modal window must be a QMessageBox
// that has this button, as neither the cast nor the lookup is checked.
std::function<void(QWidget *)> Click(QMessageBox::StandardButton button)
{
    return [button](QWidget *modal) { qobject_cast<QMessageBox *>(modal)->button(button)->click(); };
}

// The usual starting file: yes/no type, headline "Matt?", three questions and a board on the first
// one only. Several tests compare against these values, so a change here has to be followed there.
const QByteArray ThreeQuestions = "[Main]\nLanguage=de\nHeadline=Matt?\nType=1\nText=Ist das Matt?\nCount=3\n"
                                  "[Q1]\nQ=first\nA=y\nB=wKe1,sKe8\n[Q2]\nQ=second\nA=n\n[Q3]\nQ=third\nA=y\n";

// Searches all descendants for an object with both this name and type T, and gives null when there
// is none. The type matters: "q" is the question list in the window but a line edit in the dialog.
template <typename T> T *Child(QWidget *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

} // namespace

class TestEditorWindows : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void windowSizeAndLabelsClearOfTheirFields();
    void deleteLeavesNoQuestionSelected();
    void languageCodeTypedUpToTwoCharacters();
    void noQuestionWhenNothingChanged();
    void unsavedWork_data();
    void unsavedWork();
    void closingAsksAndCancelKeepsTheWindow();
    void openFillsAndLocksTheType();
    void openRefusesAbsurdCount();
    void commandLineOpensAsFileOpen_data();
    void commandLineOpensAsFileOpen();
    void typeSevenAsksForTypeButSaves();
    void addEditDeleteQuestion();
    void cancelledDialogChangesNothing();
    void fieldsTakeNoMoreThanReadsBack_data();
    void fieldsTakeNoMoreThanReadsBack();
    void dialogReadsAnswersAsTheTrainerJudges_data();
    void dialogReadsAnswersAsTheTrainerJudges();
    void dialogBoardList();
    void dialogFen();
    void dialogFenIsNeverDroppedSilently_data();
    void dialogFenIsNeverDroppedSilently();
    void saveRefusedWithoutDescription();
    void saveAsksBeforeReplacingAFileChangedOnDisk_data();
    void saveAsksBeforeReplacingAFileChangedOnDisk();
    void everyControlHasANameAndTheDiagramItsPosition();

private:
    // Both are owned by the fixture: init creates them, cleanup deletes them. A test that replaces
    // Window must leave the new one here so that it is deleted too.
    QTemporaryDir *Folder = nullptr;
    TForm1 *Window = nullptr;
};

void TestEditorWindows::init()
{
    Folder = new QTemporaryDir;
    Window = new TForm1;
    // An empty path stands for a cancelled file dialog. With both choosers replaced, a test that
    // reaches one unprepared carries on as if the user had cancelled, instead of waiting for a
    // real dialog.
    Window->ChooseOpenFile = [] { return QString(); };
    Window->ChooseSaveFile = [] { return QString(); };
    Window->show();
}

// Runs after a failed test as well, so a failure does not carry its window or files into the next
// one. The window goes first, while the folder it worked in still exists.
void TestEditorWindows::cleanup()
{
    delete Window;
    Window = nullptr;
    delete Folder;
    Folder = nullptr;
}

void TestEditorWindows::windowSizeAndLabelsClearOfTheirFields()
{
    QCOMPARE(Window->centralWidget()->size(), QSize(399, 352));
    const auto labels = Window->centralWidget()->findChildren<QLabel *>();
    // Pins the number of labels, so that the loop below cannot pass by finding too few. A label
    // added to the window needs this number raised and a buddy set.
    QCOMPARE(labels.size(), 7);
    for (const QLabel *label : labels) {
        const QWidget *field = label->buddy();
        QVERIFY(field);
        if (field->y() > label->y() + label->sizeHint().height())
            continue; // "Questions:" stands above its list
        // Uses the width the text needs, not the width the label was given, so a text that would
        // be cut off or run under its field is caught. A label at x = 10 that needs 60 pixels
        // requires its field to start at 70 or later.
        QVERIFY2(label->x() + label->sizeHint().width() <= field->x(), qPrintable(label->text()));
    }
}

void TestEditorWindows::deleteLeavesNoQuestionSelected()
{
    // With the next question selected, Del held down emptied the list.
    const QString path = Folder->filePath(QStringLiteral("three.vnx"));
    WriteBytes(path, ThreeQuestions);
    QVERIFY(Window->OpenFile(path));
    auto *q = Child<QListWidget>(Window, "q");
    q->setFocus();
    // Row 1 is the middle question, so there is a next one that could wrongly become selected
    // after the deletion.
    q->setCurrentRow(1);
    QTest::keyClick(q, Qt::Key_Delete);
    QCOMPARE(q->count(), 2);
    QVERIFY(q->selectedItems().isEmpty());
    QVERIFY(!Child<QPushButton>(Window, "qd")->isEnabled());
    QVERIFY(!Child<QPushButton>(Window, "qe")->isEnabled());
    // Stands for the key repeat of a held key. With nothing selected it has nothing to delete, so
    // the count stays at 2.
    QTest::keyClick(q, Qt::Key_Delete);
    QCOMPARE(q->count(), 2);
}

void TestEditorWindows::languageCodeTypedUpToTwoCharacters()
{
    // A longer code read from a file stays whole, but typing never makes the
    // code longer than two characters.
    const QString path = Folder->filePath(QStringLiteral("long code.vnx"));
    WriteBytes(path, QByteArray(ThreeQuestions).replace("Language=de", "Language=deutsch"));
    QVERIFY(Window->OpenFile(path));
    auto *lng = Child<QLineEdit>(Window, "lng");
    QCOMPARE(lng->text(), QStringLiteral("deutsch"));
    lng->setFocus();
    lng->end(false);
    QTest::keyClicks(lng, QStringLiteral("x"));
    QCOMPARE(lng->text(), QStringLiteral("deutsch"));
    // Deleting must still work while the code is too long. Five of the seven letters go, which
    // leaves "de", and the "x" typed next is refused because two characters are already there.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(lng, Qt::Key_Backspace);
    QTest::keyClicks(lng, QStringLiteral("x"));
    QCOMPARE(lng->text(), QStringLiteral("de"));
    lng->selectAll();
    // The first letter replaces the selection, the second fits and the third is dropped, so "fra"
    // ends as "fr".
    QTest::keyClicks(lng, QStringLiteral("fra"));
    QCOMPARE(lng->text(), QStringLiteral("fr"));
    QCOMPARE(Window->CurrentExercise().Language, QStringLiteral("fr"));
}

void TestEditorWindows::noQuestionWhenNothingChanged()
{
    QString path = Folder->filePath(QStringLiteral("three.vnx"));
    WriteBytes(path, ThreeQuestions);
    Window->ChooseOpenFile = [path] { return path; };
    ModalAnswer unexpected(Click(QMessageBox::Cancel));
    Window->New1Click();
    Window->Open1Click();
    QCOMPARE(Window->CurrentExercise().Questions.size(), 3);
    Window->Open1Click();
    // Typing the same text back is no change.
    Child<QLineEdit>(Window, "hl")->setText(QStringLiteral("other"));
    Child<QLineEdit>(Window, "hl")->setText(QStringLiteral("Matt?"));
    Window->New1Click();
    QVERIFY(!unexpected.Seen());
    QVERIFY(!Window->IsModified());
}

void TestEditorWindows::unsavedWork_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("saveTo"); // "" cancels the save dialog; "bad" is a path that fails
    QTest::addColumn<bool>("discarded");
    QTest::addColumn<bool>("written");
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << QString() << false << false;
    QTest::newRow("discard") << int(QMessageBox::Discard) << QString() << true << false;
    // Once the user has chosen to save, a save that does not happen, whether cancelled or failed,
    // must also stop New. Otherwise the work would be lost, hence discarded is false in this row
    // and the next.
    QTest::newRow("save, save dialog cancelled") << int(QMessageBox::Save) << QString() << false << false;
    QTest::newRow("save fails") << int(QMessageBox::Save) << "bad" << false << false;
    QTest::newRow("save") << int(QMessageBox::Save) << "good" << true << true;
}

void TestEditorWindows::unsavedWork()
{
    QFETCH(int, answer);
    QFETCH(QString, saveTo);
    QFETCH(bool, discarded);
    QFETCH(bool, written);
    const QString path = Folder->filePath(QStringLiteral("three.vnx"));
    WriteBytes(path, ThreeQuestions);
    QVERIFY(Window->OpenFile(path));
    Child<QLineEdit>(Window, "hl")->setText(QStringLiteral("Changed"));
    QString target = saveTo == u"bad" ? Folder->filePath(QStringLiteral("gone/x.vnx"))
        : saveTo == u"good"           ? Folder->filePath(QStringLiteral("saved.vnx"))
                                      : QString();
    Window->ChooseSaveFile = [target] { return target; };

    // A failed save reports after the question box has closed.
    std::unique_ptr<ModalAnswer> error;
    ModalAnswer question([&](QWidget *box) {
        Click(QMessageBox::StandardButton(answer))(box);
        if (saveTo == u"bad")
            error = std::make_unique<ModalAnswer>(Click(QMessageBox::Ok));
    });
    Window->New1Click();
    QVERIFY(question.Seen());
    QCOMPARE(question.Text(), QStringLiteral("Save changes to the exercise?"));
    if (saveTo == u"bad") {
        QVERIFY(error && error->Seen());
        QVERIFY2(error->Text().contains(QStringLiteral("x.vnx")), qPrintable(error->Text()));
    }
    QCOMPARE(Child<QLineEdit>(Window, "hl")->text().isEmpty(), discarded);
    QCOMPARE(Window->CurrentExercise().Questions.isEmpty(), discarded);
    QCOMPARE(QFile::exists(Folder->filePath(QStringLiteral("saved.vnx"))), written);
    if (written)
        QCOMPARE(IniFile(target).ReadString(QStringLiteral("Main"), QStringLiteral("Headline"), QString()),
                 QStringLiteral("Changed"));
}

void TestEditorWindows::closingAsksAndCancelKeepsTheWindow()
{
    Window->New1Click();
    // One changed field is enough to make the exercise count as unsaved.
    Child<QLineEdit>(Window, "lng")->setText(QStringLiteral("en"));
    {
        ModalAnswer question(Click(QMessageBox::Cancel));
        QVERIFY(!Window->close());
        QVERIFY(question.Seen());
        QVERIFY(Window->isVisible());
    }
    // The cancelled close kept the change, so closing again has to ask again. This time Discard
    // lets the window go.
    ModalAnswer question(Click(QMessageBox::Discard));
    QVERIFY(Window->close());
    QVERIFY(question.Seen());
}

void TestEditorWindows::openFillsAndLocksTheType()
{
    const QString path = Folder->filePath(QStringLiteral("three.vnx"));
    WriteBytes(path, ThreeQuestions);
    QVERIFY(Window->OpenFile(path));
    auto *typ = Child<QComboBox>(Window, "typ");
    auto *q = Child<QListWidget>(Window, "q");
    QCOMPARE(typ->currentIndex(), 1);
    // The type stays locked for as long as the list holds a question.
    QVERIFY(!typ->isEnabled());
    QCOMPARE(q->count(), 3);
    QCOMPARE(q->item(2)->text(), QStringLiteral("third"));
    QCOMPARE(Child<QLineEdit>(Window, "lng")->text(), QStringLiteral("de"));
    QVERIFY(!Child<QPushButton>(Window, "qd")->isEnabled());

    // Deleting a question other than the last leaves the type locked; the Delete key works on the list.
    q->setCurrentRow(1);
    QVERIFY(Child<QPushButton>(Window, "qd")->isEnabled());
    QTest::keyClick(q, Qt::Key_Delete);
    QCOMPARE(q->count(), 2);
    QVERIFY(!typ->isEnabled());
    // A deletion leaves nothing selected, so a row has to be chosen again before each further
    // delete. The two rounds take the list from 2 to 0, and only then is the type unlocked.
    q->setCurrentRow(0);
    Window->qdClick();
    q->setCurrentRow(0);
    Window->qdClick();
    QCOMPARE(q->count(), 0);
    QVERIFY(typ->isEnabled());
}

void TestEditorWindows::openRefusesAbsurdCount()
{
    const QString good = Folder->filePath(QStringLiteral("three.vnx"));
    WriteBytes(good, ThreeQuestions);
    QVERIFY(Window->OpenFile(good));
    const QString bad = Folder->filePath(QStringLiteral("absurd.vnx"));
    // Two thousand million still fits a 32-bit int, so the number itself can be read and the
    // refusal has to come from a limit on the count.
    WriteBytes(bad, "[Main]\nHeadline=Absurd\nCount=2000000000\n");
    ModalAnswer message(Click(QMessageBox::Ok));
    QVERIFY(!Window->OpenFile(bad));
    QVERIFY(message.Text().contains(QStringLiteral("absurd.vnx")));
    // A refused file must leave the exercise that was open before it whole, not half replaced.
    QCOMPARE(Window->CurrentExercise().Headline, QStringLiteral("Matt?"));
    QCOMPARE(Window->CurrentExercise().Questions.size(), 3);
}

void TestEditorWindows::commandLineOpensAsFileOpen_data()
{
    // Empty bytes mean that the file is not written at all, and an empty headline means that
    // nothing is expected to open. The last row does write a file but does not name it on the
    // command line.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("named");
    QTest::addColumn<QString>("headline");
    QTest::newRow("good file") << ThreeQuestions << true << "Matt?";
    QTest::newRow("refused file") << QByteArray("[Main]\nHeadline=Absurd\nCount=2000000000\n") << true << "";
    QTest::newRow("missing file") << QByteArray() << true << "";
    QTest::newRow("no file named") << ThreeQuestions << false << "";
}

// A file named on the command line meets File > Open's checks and messages.
void TestEditorWindows::commandLineOpensAsFileOpen()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, named);
    QFETCH(QString, headline);
    QString path = Folder->filePath(QStringLiteral("named.vnx"));
    if (!bytes.isEmpty())
        WriteBytes(path, bytes);

    const bool opens = !headline.isEmpty();
    ModalAnswer viaMenu(Click(QMessageBox::Ok));
    Window->ChooseOpenFile = [path] { return path; };
    if (named)
        Window->Open1Click();
    const QString menuMessage = viaMenu.Text();
    const QString menuTitle = Window->windowTitle();

    delete Window;
    Window = new TForm1;
    Window->show();
    ModalAnswer viaCommandLine(Click(QMessageBox::Ok));
    const QStringList arguments = named ? QStringList{QStringLiteral("drillsmith"), path} : QStringList{"drillsmith"};
    Window->OpenFromCommandLine(arguments);
    QCOMPARE(viaCommandLine.Seen(), named && !opens);
    QCOMPARE(viaCommandLine.Text(), menuMessage);
    QCOMPARE(Window->CurrentExercise().Headline, headline);
    QCOMPARE(Window->windowTitle(), menuTitle);
    if (opens)
        QCOMPARE(Window->windowTitle(), QStringLiteral("named.vnx - Varnel Exercise Editor"));
    QVERIFY(!Window->IsModified());
}

void TestEditorWindows::typeSevenAsksForTypeButSaves()
{
    QString path = Folder->filePath(QStringLiteral("seven.vnx"));
    WriteBytes(path, "[Main]\nLanguage=en\nHeadline=H\nType=7\nText=T\nCount=1\n[Q1]\nQ=x\nA=y\n");
    QVERIFY(Window->OpenFile(path));
    QCOMPARE(Child<QComboBox>(Window, "typ")->currentIndex(), -1);
    {
        ModalAnswer message(Click(QMessageBox::Ok));
        Window->qaClick();
        QCOMPARE(message.Text(), QStringLiteral("Select type first!"));
    }
    Child<QListWidget>(Window, "q")->setCurrentRow(0);
    {
        ModalAnswer message(Click(QMessageBox::Ok));
        Window->qeClick();
        QCOMPARE(message.Text(), QStringLiteral("Select type first!"));
    }
    Window->ChooseSaveFile = [path] { return path; };
    QVERIFY(Window->Save1Click());
    QCOMPARE(IniFile(path).ReadInteger(QStringLiteral("Main"), QStringLiteral("Type"), 0), -1);
}

void TestEditorWindows::addEditDeleteQuestion()
{
    Window->New1Click();
    auto *typ = Child<QComboBox>(Window, "typ");
    // Index 2 is the typed-answer type, for which the dialog shows the text field "at" and hides
    // the yes/no choice "ayn".
    typ->setCurrentIndex(2);
    // What the dialog showed; checked after it has closed, so that a failed
    // check cannot leave it open.
    QStringList shown;
    ModalAnswer add([&shown](QWidget *dialog) {
        shown << QString::number(Child<QLineEdit>(dialog, "at")->isVisible())
              << QString::number(Child<QComboBox>(dialog, "ayn")->isVisible())
              << Child<QLineEdit>(dialog, "at")->text();
        Child<QLineEdit>(dialog, "q")->setText(QStringLiteral("Best move?"));
        Child<QLineEdit>(dialog, "at")->setText(QStringLiteral("%N%f7+"));
        // A board string lists colour, piece and square: "wKe1" is the white king on e1 and "sSc7"
        // the black knight on c7, as the texts read from the list further down show.
        qobject_cast<Tqedit *>(dialog)->FillBoard(QStringLiteral("wKe1,sSc7"));
        Child<QPushButton>(dialog, "Button1")->click();
    });
    Window->qaClick();
    QVERIFY(add.Seen());
    // The text field visible, the yes/no choice hidden and the answer empty, since the dialog was
    // opened for a new question.
    QCOMPARE(shown, (QStringList{"1", "0", ""}));
    QVERIFY(!typ->isEnabled());
    QCOMPARE(Window->CurrentExercise().Questions, (QList<EditorCore::TQO>{{"Best move?", "%N%f7+", "wKe1,sSc7"}}));

    auto *q = Child<QListWidget>(Window, "q");
    q->setCurrentRow(0);
    shown.clear();
    ModalAnswer edit([&shown](QWidget *dialog) {
        auto *b = Child<QListWidget>(dialog, "b");
        shown << Child<QLineEdit>(dialog, "at")->text();
        for (int row = 0; row < b->count(); ++row)
            shown << b->item(row)->text();
        // Removes the white king, so the stored board shrinks from "wKe1,sSc7" to "sSc7", while
        // the untouched answer stays as it was.
        b->setCurrentRow(0);
        Child<QPushButton>(dialog, "bd")->click();
        Child<QLineEdit>(dialog, "q")->setText(QStringLiteral("Edited"));
        Child<QPushButton>(dialog, "Button1")->click();
    });
    Window->qeClick();
    QVERIFY(edit.Seen());
    QCOMPARE(shown, (QStringList{"%N%f7+", "white King@e1", "black Knight@c7"}));
    QCOMPARE(q->item(0)->text(), QStringLiteral("Edited"));
    QCOMPARE(Window->CurrentExercise().Questions, (QList<EditorCore::TQO>{{"Edited", "%N%f7+", "sSc7"}}));
    QVERIFY(!typ->isEnabled());
}

void TestEditorWindows::cancelledDialogChangesNothing()
{
    const QString path = Folder->filePath(QStringLiteral("three.vnx"));
    WriteBytes(path, ThreeQuestions);
    QVERIFY(Window->OpenFile(path));
    const EditorCore::Exercise before = Window->CurrentExercise();
    Child<QListWidget>(Window, "q")->setCurrentRow(1);
    // Runs once for adding and once for editing. Both use the same dialog, and Button2 must throw
    // away the text, answer and board that were changed in it.
    for (bool adding : {true, false}) {
        ModalAnswer answer([](QWidget *dialog) {
            Child<QLineEdit>(dialog, "q")->setText(QStringLiteral("Changed"));
            Child<QComboBox>(dialog, "ayn")->setCurrentIndex(0);
            qobject_cast<Tqedit *>(dialog)->FillBoard(QStringLiteral("wKa1"));
            Child<QPushButton>(dialog, "Button2")->click();
        });
        if (adding)
            Window->qaClick();
        else
            Window->qeClick();
        QVERIFY(answer.Seen());
        QCOMPARE(Window->CurrentExercise(), before);
    }
    QVERIFY(!Window->IsModified());
}

void TestEditorWindows::fieldsTakeNoMoreThanReadsBack_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    const QString x3000(3000, u'x');
    // 2047 is the limit in bytes. A plain letter takes one byte, so 3000 are cut to 2047 and the
    // "yz" typed afterwards finds no room.
    const QString x2047(2047, u'x');
    for (const char *field : {"hl", "des", "auth", "url", "q", "at"})
        QTest::newRow(field) << field << x3000 << x2047;
    // This letter takes two bytes in UTF-8, so 1023 of them fill 2046. The one byte left takes the
    // typed "y", and the "z" is refused.
    QTest::newRow("hl, Cyrillic: one byte left")
        << "hl" << QString(1500, QChar(0x416)) << QString(1023, QChar(0x416)) + u'y';
    // Letters that Windows-1252 has count as one byte each, so all 2047 are kept. Counted as UTF-8
    // they would be 4094 bytes and about half would be cut.
    QTest::newRow("des, Windows-1252 letters") << "des" << QString(2047, u'é') << QString(2047, u'é');
}

void TestEditorWindows::fieldsTakeNoMoreThanReadsBack()
{
    // Both programs read back at most 2047 bytes of a value: what the fields
    // took beyond that was lost at the next open.
    QFETCH(QString, field);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    Window->New1Click();
    Tqedit *dialog = Window->QuestionDialog();
    // Prepares the dialog for a typed answer, the type that uses the field "at". It is not shown,
    // as the test works on its fields directly.
    dialog->Prepare(AnswerTyped, {});
    QWidget *parent = field == u"q" || field == u"at" ? static_cast<QWidget *>(dialog) : Window;
    // The description "des" is a multi-line edit, so this typed search gives null for it and the
    // else branch handles it.
    if (auto *edit = parent->findChild<QLineEdit *>(field)) {
        edit->setFocus();
        QApplication::clipboard()->setText(pasted);
        edit->paste();
        // Pasting and typing reach the field by different routes, so the limit is tried with both.
        QTest::keyClicks(edit, QStringLiteral("yz"));
        QCOMPARE(edit->text(), kept);
    } else {
        auto *des = Child<QPlainTextEdit>(Window, "des");
        des->insertPlainText(pasted);
        QTest::keyClicks(des, QStringLiteral("yz"));
        QCOMPARE(des->toPlainText(), kept);
    }
}

void TestEditorWindows::dialogReadsAnswersAsTheTrainerJudges_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("stored");
    // The index counts in the choice that fits the type: 1 is No for yes/no questions but White
    // for colours.
    QTest::addColumn<int>("choose"); // the choice the user makes; -1: none
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("result");
    QTest::newRow("y") << 1 << "y" << -1 << "Yes"
                       << "y";
    QTest::newRow("Y") << 1 << "Y" << -1 << "Yes"
                       << "Y";
    QTest::newRow("yes") << 1 << "yes" << -1 << "Yes"
                         << "yes";
    QTest::newRow("No") << 1 << "No" << -1 << "No"
                        << "No";
    // Only a choice that the user really changes is written in the short lower-case form. An
    // untouched "Y" or "yes" comes back as it was stored.
    QTest::newRow("Y changed to No") << 1 << "Y" << 1 << "No"
                                     << "n";
    // An answer that matches neither choice shows as blank and must survive Ok unchanged, not be
    // turned into the first entry.
    QTest::newRow("W: no button answers it") << 1 << "W" << -1 << ""
                                             << "W";
    QTest::newRow("empty: no button answers it") << 1 << "" << -1 << ""
                                                 << "";
    QTest::newRow("W as colour") << 0 << "W" << -1 << "White"
                                 << "W";
    QTest::newRow("white") << 0 << "white" << -1 << "White"
                           << "white";
    QTest::newRow("B") << 0 << "B" << -1 << "Black"
                       << "B";
    QTest::newRow("w") << 0 << "w" << -1 << "White"
                       << "w";
    QTest::newRow("B changed to White") << 0 << "B" << 1 << "White"
                                        << "w";
    QTest::newRow("yes as colour") << 0 << "yes" << -1 << ""
                                   << "yes";
}

void TestEditorWindows::dialogReadsAnswersAsTheTrainerJudges()
{
    // The trainer judges a yes/no or colour answer by its first letter, either
    // case: the dialog shows that choice, and a plain Ok keeps what was written.
    QFETCH(int, type);
    QFETCH(QString, stored);
    QFETCH(int, choose);
    QFETCH(QString, shown);
    QFETCH(QString, result);
    Tqedit *dialog = Window->QuestionDialog();
    dialog->Prepare(static_cast<AnswerKind>(type), {QStringLiteral("Mate?"), stored, QStringLiteral("wKe1")});
    // Yes/no and colour answers have separate lists, and only the one for the prepared type is
    // looked at.
    auto *choice = Child<QComboBox>(dialog, type == 1 ? "ayn" : "abw");
    if (choose >= 0)
        choice->setCurrentIndex(choose);
    QCOMPARE(choice->currentText(), shown);
    QCOMPARE(dialog->Result(), (EditorCore::TQO{QStringLiteral("Mate?"), result, QStringLiteral("wKe1")}));
}

void TestEditorWindows::dialogBoardList()
{
    Tqedit *dialog = Window->QuestionDialog();
    dialog->Prepare(AnswerColour, {QString(), QStringLiteral("b"), QStringLiteral("wKe1")});
    auto *ba = Child<QPushButton>(dialog, "ba");
    auto *bd = Child<QPushButton>(dialog, "bd");
    auto *b = Child<QListWidget>(dialog, "b");
    dialog->show();
    // Adding needs a piece, a file and a rank. The button stays off until the third of them is
    // chosen, and removing needs a selected line.
    QVERIFY(!ba->isEnabled());
    QVERIFY(!bd->isEnabled());
    // The lists count from 0: entry 9 is the black knight, file 2 is C and rank 6 is 7, which
    // together give C7.
    Child<QComboBox>(dialog, "bat")->setCurrentIndex(9);
    Child<QComboBox>(dialog, "bax")->setCurrentIndex(2);
    QVERIFY(!ba->isEnabled());
    Child<QComboBox>(dialog, "bay")->setCurrentIndex(6);
    QVERIFY(ba->isEnabled());
    QTest::mouseClick(ba, Qt::LeftButton);
    QCOMPARE(b->item(1)->text(), QStringLiteral("black Knight@C7"));
    // The list line has the file in upper case as chosen, but the board string stores the square
    // in lower case.
    QCOMPARE(dialog->BoardString(), QStringLiteral("wKe1,sSc7"));
    // The FEN field follows the list. In "2n5" two squares are empty, the black knight stands on
    // c7 and five more are empty, eight in all.
    QCOMPARE(Child<QLineEdit>(dialog, "fen")->text(), QStringLiteral("8/2n5/8/8/8/8/8/4K3"));
    dialog->hide();

    // The choices carry over to the next use; Delete on the list removes the selected line.
    dialog->Prepare(AnswerColour, {QString(), QStringLiteral("w"), QStringLiteral("wKe1")});
    dialog->show();
    QVERIFY(ba->isEnabled());
    b->setCurrentRow(0);
    QVERIFY(bd->isEnabled());
    QTest::keyClick(b, Qt::Key_Delete);
    QCOMPARE(b->count(), 0);
    QVERIFY(!bd->isEnabled());
    QCOMPARE(dialog->Result(), (EditorCore::TQO{QString(), QStringLiteral("w"), QString()}));
    dialog->hide();
}

void TestEditorWindows::dialogFen()
{
    Tqedit *dialog = Window->QuestionDialog();
    dialog->Prepare(AnswerYesNo, {QStringLiteral("Mate?"), QStringLiteral("y"), QStringLiteral("wKe1")});
    dialog->show();
    auto *b = Child<QListWidget>(dialog, "b");
    // A paste into the board list takes a FEN.
    QApplication::clipboard()->setText(QStringLiteral("1R5k/R7/8/8/8/8/8/4K3 b - - 0 1"));
    b->setFocus();
    QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(dialog->BoardString(), QStringLiteral("wTb8,sKh8,wTa7,wKe1"));
    QCOMPARE(b->item(0)->text(), QStringLiteral("white Rook@b8"));

    // A faulty FEN is reported and changes nothing.
    auto *fen = Child<QLineEdit>(dialog, "fen");
    fen->setText(QStringLiteral("8/8/8/8/8/8/8/4K4"));
    ModalAnswer message(Click(QMessageBox::Ok));
    Child<QPushButton>(dialog, "bf")->click();
    QVERIFY(message.Text().contains(QStringLiteral("Rank 1")));
    QCOMPARE(dialog->BoardString(), QStringLiteral("wTb8,sKh8,wTa7,wKe1"));

    fen->setText(QStringLiteral("8/8/8/8/8/8/8/k6K"));
    Child<QPushButton>(dialog, "bf")->click();
    QCOMPARE(dialog->BoardString(), QStringLiteral("sKa1,wKh1"));
    QCOMPARE(dialog->Result().A, QStringLiteral("y"));
    dialog->hide();
}

void TestEditorWindows::dialogFenIsNeverDroppedSilently_data()
{
    QTest::addColumn<QString>("typed"); // into the FEN field
    QTest::addColumn<bool>("enter"); // Enter in the field; else Ok
    QTest::addColumn<int>("reply"); // to the message that comes; 0: none may come
    QTest::addColumn<QString>("board");
    QTest::addColumn<bool>("closed");
    // A position read from FEN would not contain the entry "STd4", so it shows whether the list
    // was rebuilt or left alone.
    const QString before = QStringLiteral("wKe1,STd4");
    const int none = 0;
    QTest::newRow("Enter applies") << "k7/8/8/8/8/8/8/7K" << true << none << "sKa8,wKh1" << false;
    QTest::newRow("Enter shows the fault") << "k7/8/8/8/8/8/8/7" << true << int(QMessageBox::Ok) << before << false;
    QTest::newRow("Ok applies") << "k7/8/8/8/8/8/8/7K w - - 0 1" << false << none << "sKa8,wKh1" << true;
    // This FEN has only the king on e1 and counts as the position already shown. Rebuilding the
    // list from it would lose "STd4", so the list must stay.
    QTest::newRow("Ok, same position: the list stays")
        << "8/8/8/8/8/8/8/4K3 w - - 0 1" << false << none << before << true;
    // The last rank, "7", covers seven squares only, which is the fault. On Ok the user is asked:
    // No returns to the dialog, Yes closes it with the old list.
    QTest::newRow("Ok, fault, stay") << "k7/8/8/8/8/8/8/7" << false << int(QMessageBox::No) << before << false;
    QTest::newRow("Ok, fault, keep the list") << "k7/8/8/8/8/8/8/7" << false << int(QMessageBox::Yes) << before << true;
}

void TestEditorWindows::dialogFenIsNeverDroppedSilently()
{
    // Ok is the default button: Enter in the FEN field, or Ok after typing a
    // FEN, used to store the old board without a word.
    QFETCH(QString, typed);
    QFETCH(bool, enter);
    QFETCH(int, reply);
    QFETCH(QString, board);
    QFETCH(bool, closed);
    Tqedit *dialog = Window->QuestionDialog();
    dialog->Prepare(AnswerYesNo, {QStringLiteral("Mate?"), QStringLiteral("y"), QStringLiteral("wKe1,STd4")});
    // Starts from a known result, so that Accepted at the end can only come from this run.
    dialog->setResult(QDialog::Rejected);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    auto *fen = Child<QLineEdit>(dialog, "fen");
    fen->setFocus();
    fen->setText(typed);
    ModalAnswer message(reply == 0 ? Click(QMessageBox::Cancel) : Click(QMessageBox::StandardButton(reply)));
    // Enter in the field must apply the FEN without also pressing the default button, so the
    // dialog stays open in both Enter rows.
    if (enter)
        QTest::keyClick(fen, Qt::Key_Return);
    else
        Child<QPushButton>(dialog, "Button1")->click();
    QCOMPARE(message.Seen(), reply != 0);
    QCOMPARE(dialog->BoardString(), board);
    QCOMPARE(!dialog->isVisible(), closed);
    // Closing has to go together with Accepted, the result of Ok. A dialog that merely vanished
    // would not pass.
    QCOMPARE(dialog->result() == QDialog::Accepted, closed);
    dialog->hide();
}

void TestEditorWindows::saveRefusedWithoutDescription()
{
    const QString path = Folder->filePath(QStringLiteral("three.vnx"));
    WriteBytes(path, ThreeQuestions);
    QVERIFY(Window->OpenFile(path));
    Child<QPlainTextEdit>(Window, "des")->clear();
    bool asked = false;
    // Records whether a file name was asked for. The missing description has to be found before
    // that, so the user does not pick a name in vain.
    Window->ChooseSaveFile = [&asked] {
        asked = true;
        return QString();
    };
    ModalAnswer message(Click(QMessageBox::Abort));
    QVERIFY(!Window->Save1Click());
    QVERIFY(message.Text().startsWith(QStringLiteral("Language code, headline, description")));
    QVERIFY(!asked);
}

void TestEditorWindows::saveAsksBeforeReplacingAFileChangedOnDisk_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("unchanged: no question") << "" << int(QMessageBox::NoButton) << true;
    QTest::newRow("changed, keep it") << "other editor" << int(QMessageBox::No) << false;
    QTest::newRow("changed, replace it") << "other editor" << int(QMessageBox::Yes) << true;
    // Saving renews the state that the file on disk is compared with, so a change made after the
    // window's own save must be noticed as well.
    QTest::newRow("changed after a save, keep it") << "after save" << int(QMessageBox::No) << false;
}

// Two editors on one exercise file: the second Save must not silently hide
// what the first added since this one opened (or last saved) the file.
void TestEditorWindows::saveAsksBeforeReplacingAFileChangedOnDisk()
{
    QFETCH(QString, change);
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    QString path = Folder->filePath(QStringLiteral("three.vnx"));
    WriteBytes(path, ThreeQuestions);
    QVERIFY(Window->OpenFile(path));
    Child<QLineEdit>(Window, "hl")->setText(QStringLiteral("Mine"));
    Window->ChooseSaveFile = [path] { return path; };
    if (change == "after save")
        QVERIFY(Window->Save1Click());
    if (!change.isEmpty()) {
        // The other editor saves a fourth question.
        IniFile other(path);
        other.Apply({IniChange::WriteValue("Q4", "Q", "theirs"), IniChange::WriteInteger("Main", "Count", 4)});
    }
    const QByteArray before = ReadBytes(path);
    ModalAnswer question(answer == QMessageBox::NoButton ? Click(QMessageBox::No)
                                                         : Click(QMessageBox::StandardButton(answer)));
    QCOMPARE(Window->Save1Click(), replaced);
    QCOMPARE(question.Seen(), answer != QMessageBox::NoButton);
    if (question.Seen())
        QVERIFY2(question.Text().contains(QStringLiteral("three.vnx")), qPrintable(question.Text()));
    if (replaced) {
        QCOMPARE(IniFile(path).ReadString("Main", "Headline", ""), QStringLiteral("Mine"));
    } else {
        QCOMPARE(ReadBytes(path), before);
        QCOMPARE(Window->IsModified(), change != "after save");
    }
}

// A screen reader reads each control by its name: a label tied to it or a
// name of its own; the diagram is read by its description.
void TestEditorWindows::everyControlHasANameAndTheDiagramItsPosition()
{
    Tqedit *dialog = Window->QuestionDialog();
    dialog->Prepare(AnswerColour, {QStringLiteral("e4?"), QStringLiteral("b"), QStringLiteral("wKe1,sSc7,STd4")});
    dialog->show();
    for (QWidget *window : {static_cast<QWidget *>(Window), static_cast<QWidget *>(dialog)}) {
        for (QWidget *control : window->findChildren<QWidget *>()) {
            if (control->focusPolicy() == Qt::NoFocus || !control->isVisibleTo(window)
                || qobject_cast<QAbstractScrollArea *>(control->parentWidget()))
                continue;
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
            QVERIFY(accessible);
            QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(), qPrintable(control->objectName()));
        }
    }
    auto *diagram = Child<QLabel>(dialog, "ci");
    QCOMPARE(diagram->accessibleDescription(), QStringLiteral("White: king e1; Black: knight c7; marked: d4"));
    // The description follows the list.
    dialog->FillBoard(QStringLiteral("sKh8"));
    QCOMPARE(diagram->accessibleDescription(), QStringLiteral("Black: king h8"));
    dialog->hide();
}

// Creates the QApplication that the widgets need and runs the slots. The generated file is
// included after it because the class is declared in this source file and not in a header.
QTEST_MAIN(TestEditorWindows)
#include "tst_editorwindows.moc"
