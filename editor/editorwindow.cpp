#include "editorwindow.h"

#include "fieldlimit.h"
#include "importcommand.h"
#include "importdialog.h"
#include "inifile.h"
#include "installsettings.h"
#include "placedlabel.h"
#include "questiondialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QThread>
#include <QTimer>

#include <algorithm>

using EditorCore::TQO;

// The question list's rows, all of one size: as high as a line, as wide as
// the widest text the list was given, so that the list lays out any number of
// rows without measuring each, and every text can still be scrolled to. A
// text's width is taken as the sum of its characters' widths (kerning aside,
// which moves it by a few pixels), as shaping every text would cost seconds.
class QuestionRows : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void Reset(const QList<TQO> &questions, const QFontMetrics &metrics)
    {
        Widest = 0;
        Widths.clear();
        for (const TQO &question : questions)
            Include(question.Q, metrics);
    }
    void Include(const QString &text, const QFontMetrics &metrics)
    {
        int width = 0;
        for (const QChar c : text) {
            auto known = Widths.constFind(c.unicode());
            if (known == Widths.cend())
                known = Widths.insert(c.unicode(), metrics.horizontalAdvance(c));
            width += *known;
        }
        Widest = std::max(Widest, width);
    }

    // With uniform sizes the list takes one row's hint for all rows, so any row must answer for
    // the widest. With Widest at 200, a row whose text takes 40 and whose own hint is 46 answers
    // 46 + 160 = 206. The max() keeps a row from shrinking when its shaped text is wider than the
    // summed widths.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const int textWidth = option.fontMetrics.horizontalAdvance(index.data().toString());
        // The hint holds this row's text with the margins around it.
        size.setWidth(size.width() + std::max(0, Widest - textWidth));
        return size;
    }

private:
    int Widest = 0;
    QHash<char16_t, int> Widths;
};

namespace {

// The item's visible text is the question itself; its answer and board string travel under these
// two roles, so an item carries a whole TQO.
constexpr int AnswerRole = Qt::UserRole;
constexpr int BoardRole = Qt::UserRole + 1;
const QString Title = QStringLiteral("Varnel Exercise Editor");
const QString FileFilter = QStringLiteral("Varnel Files (*.vnx)");

QListWidgetItem *QuestionItem(const TQO &question)
{
    auto *item = new QListWidgetItem(question.Q);
    item->setData(AnswerRole, question.A);
    item->setData(BoardRole, question.B);
    return item;
}

template <typename Widget> Widget *Placed(QWidget *parent, const char *name, QRect place)
{
    auto *widget = new Widget(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(place);
    return widget;
}

QString ChooseFile(QWidget *parent, bool save)
{
    QFileDialog dialog(parent, save ? QStringLiteral("Save file...") : QStringLiteral("Open file..."),
                       DocumentsFolder(), FileFilter);
    dialog.setDefaultSuffix(QStringLiteral("vnx"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Title);
    auto *client = new QWidget(this);
    client->setFixedSize(399, 352);
    setCentralWidget(client);

    // The labels "Language Code:", "Description:" and "Author URL:" are wider
    // in the sans-serif faces at hand than the room before their fields, so
    // the code field and the column of text fields sit 12 and 16 pixels
    // further right, their right edges where they were; all else keeps its place.
    lng = Placed<QLineEdit>(client, "lng", {108, 10, 33, 21});
    // Two characters for typing only: a longer code read from a file stays
    // whole (Show() widens the limit to it), and once edited down to two the
    // limit is two again.
    lng->setMaxLength(2);
    connect(lng, &QLineEdit::textEdited, this, [this](const QString &text) {
        lng->setMaxLength(std::max<int>(2, std::min<int>(int(text.size()), lng->maxLength())));
    });
    lng->setToolTip(QStringLiteral("Enter the ISO Language Code.\nExamples:\nen for english, \nde for german"));
    typ = Placed<QComboBox>(client, "typ", {248, 10, 145, 21});
    typ->addItems(EditorCore::TypeNames());
    typ->setCurrentIndex(-1);
    typ->setToolTip(QStringLiteral("Select the type of question for this exercise.\n"
                                   "You cannot change this after entering any questions."));
    hl = Placed<QLineEdit>(client, "hl", {88, 44, 305, 21});
    des = Placed<QPlainTextEdit>(client, "des", {88, 70, 305, 49});
    des->setTabChangesFocus(true);
    des->installEventFilter(this);
    auth = Placed<QLineEdit>(client, "auth", {88, 124, 305, 21});
    url = Placed<QLineEdit>(client, "url", {88, 148, 305, 21});
    const auto utf8 = [this] { return Utf8; };
    for (QLineEdit *field : {hl, auth, url})
        FieldLimit::LimitToValue(field, utf8);
    FieldLimit::LimitToValue(des, utf8);
    q = Placed<QListWidget>(client, "q", {8, 192, 385, 121});
    Rows = new QuestionRows(q);
    q->setItemDelegate(Rows);
    q->setUniformItemSizes(true);
    q->installEventFilter(this);
    qa = Placed<QPushButton>(client, "qa", {38, 320, 75, 25});
    qa->setText(QStringLiteral("&Add"));
    qe = Placed<QPushButton>(client, "qe", {162, 320, 75, 25});
    qe->setText(QStringLiteral("&Edit"));
    qd = Placed<QPushButton>(client, "qd", {286, 320, 75, 25});
    qd->setText(QStringLiteral("&Delete"));

    PlacedLabel(client, QStringLiteral("&Language Code:"), 8, 14, lng);
    PlacedLabel(client, QStringLiteral("Exercise &Type:"), 160, 14, typ);
    PlacedLabel(client, QStringLiteral("Headli&ne:"), 8, 48, hl);
    PlacedLabel(client, QStringLiteral("De&scription:"), 8, 88, des);
    PlacedLabel(client, QStringLiteral("A&uthor:"), 8, 128, auth);
    PlacedLabel(client, QStringLiteral("Author U&RL:"), 8, 152, url);
    PlacedLabel(client, QStringLiteral("&Questions:"), 8, 176, q);
    // A list takes no name from its label.
    q->setAccessibleName(QStringLiteral("Questions"));

    setTabOrder(lng, typ);
    setTabOrder(typ, hl);
    setTabOrder(hl, des);
    setTabOrder(des, auth);
    setTabOrder(auth, url);
    setTabOrder(url, q);
    setTabOrder(q, qa);
    setTabOrder(qa, qe);
    setTabOrder(qe, qd);

    QMenu *fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    fileMenu->addAction(QStringLiteral("&New"), this, &TForm1::New1Click)->setObjectName(QStringLiteral("New1"));
    fileMenu->addAction(QStringLiteral("&Open..."), this, &TForm1::Open1Click)->setObjectName(QStringLiteral("Open1"));
    fileMenu->addAction(QStringLiteral("&Save..."), this, &TForm1::Save1Click)->setObjectName(QStringLiteral("Save1"));
    fileMenu->addAction(QStringLiteral("&Import..."), this, &TForm1::Import1Click)
        ->setObjectName(QStringLiteral("Import1"));
    fileMenu->addAction(QStringLiteral("&Quit"), this, &TForm1::Quit1Click)->setObjectName(QStringLiteral("Quit1"));
    QMenu *helpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
    helpMenu->addAction(QStringLiteral("&About"), this, &TForm1::About1Click)->setObjectName(QStringLiteral("About1"));

    connect(q, &QListWidget::itemSelectionChanged, this, &TForm1::qClick);
    connect(q, &QListWidget::itemDoubleClicked, this, &TForm1::qeClick);
    connect(qa, &QPushButton::clicked, this, &TForm1::qaClick);
    connect(qe, &QPushButton::clicked, this, &TForm1::qeClick);
    connect(qd, &QPushButton::clicked, this, &TForm1::qdClick);

    ChooseOpenFile = [this] { return ChooseFile(this, false); };
    ChooseSaveFile = [this] { return ChooseFile(this, true); };
    ShowImportReport = [this](const ImportReport &report) {
        QMessageBox box(report.Fatal.isEmpty() && !report.Questions.isEmpty() ? QMessageBox::Information
                                                                              : QMessageBox::Warning,
                        QStringLiteral("Import"), QString(), QMessageBox::Ok, this);
        // The counts in the box, every line that could not be read below them.
        const QString summary = report.Summary();
        const qsizetype rejects = summary.indexOf(QLatin1String("\n  line "));
        box.setText(rejects < 0 ? summary : summary.left(rejects));
        if (rejects >= 0)
            box.setDetailedText(summary.mid(rejects + 1));
        box.exec();
    };
    Dialog = new Tqedit(this);
    qClick();
    MarkUnchanged();
}

TForm1::~TForm1() = default;

void TForm1::New1Click()
{
    if (!MayDiscard())
        return;
    EditorCore::Exercise empty;
    empty.Type = 0;
    Show(empty);
    NoteFile(QString(), DiskFile::Stamp());
    setWindowTitle(Title);
}

void TForm1::Open1Click()
{
    // Answering Discard clears nothing by itself: if the file dialog is then cancelled, the
    // changed work is still in the window and still counts as modified.
    if (!MayDiscard())
        return;
    const QString path = ChooseOpenFile();
    if (!path.isEmpty())
        OpenFile(path);
}

void TForm1::Import1Click()
{
    if (!MayDiscard())
        return;
    ImportDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted || dialog.Path().isEmpty())
        return;
    const ImportReport report = RunImport(dialog);
    if (!report.Cancelled && report.Fatal.isEmpty() && !report.Questions.isEmpty()) {
        Show(ImportCommand::ExerciseOf(report));
        // Nothing of it is saved yet: New, Open and Quit ask first.
        Unchanged = EditorCore::Exercise();
        NoteFile(QString(), DiskFile::Stamp());
        setWindowTitle(QStringLiteral("Imported puzzles - ") + Title);
    }
    ShowImportReport(report);
}

ImportReport TForm1::RunImport(const ImportDialog &dialog)
{
    const QString path = dialog.Path();
    const ImportOptions options = dialog.Options();
    const qint64 total = std::max<qint64>(1, QFileInfo(path).size());
    std::atomic<bool> cancel{false};
    std::atomic<qint64> done{0};
    ImportReport report;
    QProgressDialog progress(QStringLiteral("Importing %1...").arg(QFileInfo(path).fileName()),
                             QStringLiteral("Cancel"), 0, 1000, this);
    progress.setObjectName(QStringLiteral("ImportProgress"));
    progress.setWindowTitle(QStringLiteral("Import"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(0);
    progress.setMinimumWidth(360);
    connect(&progress, &QProgressDialog::canceled, this, [&cancel] { cancel = true; });
    std::unique_ptr<QThread> worker(QThread::create(
        [&] { report = ImportRun(options).RunFile(path, &cancel, [&done](qint64 bytes) { done = bytes; }); }));
    QEventLoop loop;
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QTimer tick;
    connect(&tick, &QTimer::timeout, this, [&] {
        if (!cancel)
            progress.setValue(static_cast<int>(std::min<qint64>(1000, done * 1000 / total)));
    });
    worker->start();
    tick.start(100);
    progress.show();
    loop.exec();
    worker->wait();
    return report;
}

bool TForm1::OpenFile(const QString &path)
{
    // Taken before reading, so that a change made while it is read counts as one.
    const DiskFile::Stamp stamp = DiskFile::StampOf(path);
    const EditorCore::OpenResult opened = EditorCore::Open(path);
    if (!opened.Error.isEmpty()) {
        QMessageBox::warning(this, QStringLiteral("Open"), opened.Error);
        return false;
    }
    // Reached after the error check, so a refused file leaves fields, title and known file as they
    // were.
    Show(opened.Data);
    NoteFile(path, stamp);
    // Has to follow Show(), which goes by the number of questions: a file with a Count of -1 gives
    // none, so Show() frees the type, yet TypeLocked keeps it fixed.
    typ->setEnabled(!opened.TypeLocked);
    if (!opened.Warning.isEmpty())
        QMessageBox::warning(this, QStringLiteral("Open"), opened.Warning);
    setWindowTitle(QFileInfo(path).fileName() + QStringLiteral(" - ") + Title);
    return true;
}

// The first argument is the program itself. OpenFile() does not ask about unsaved work, so this is
// for a window just started.
void TForm1::OpenFromCommandLine(const QStringList &arguments)
{
    if (arguments.size() > 1 && !arguments.at(1).isEmpty())
        OpenFile(arguments.at(1));
}

bool TForm1::Save1Click()
{
    const EditorCore::Exercise exercise = CurrentExercise();
    const QString refusal = EditorCore::SaveRefusal(exercise);
    if (!refusal.isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("Save"), refusal, QMessageBox::Abort);
        return false;
    }
    const QString path = ChooseSaveFile();
    if (path.isEmpty() || KeepChangedFile(path))
        return false;
    try {
        EditorCore::Save(path, exercise);
    } catch (const IniFileError &error) {
        QMessageBox::critical(this, QStringLiteral("Save"),
                              error.Message() + QStringLiteral("\n\nThe file was left as it was."));
        return false;
    }
    MarkUnchanged();
    // Stamped after the write, so that the next save does not take this one for a change by
    // another program.
    NoteFile(path, DiskFile::StampOf(path));
    setWindowTitle(QFileInfo(path).fileName() + QStringLiteral(" - ") + Title);
    return true;
}

void TForm1::Quit1Click()
{
    close();
}

void TForm1::About1Click()
{
    QMessageBox::information(this, QStringLiteral("About"), EditorCore::AboutText());
}

// A file whose Type is outside 0 to 2 leaves the type list without a selection; adding or editing
// then stops here, before the index -1 could be cast to an AnswerKind.
bool TForm1::TypeSelected()
{
    if (typ->currentIndex() >= 0)
        return true;
    QMessageBox::warning(this, Title, QStringLiteral("Select type first!"));
    return false;
}

void TForm1::qaClick()
{
    if (!TypeSelected())
        return;
    const auto kind = static_cast<AnswerKind>(typ->currentIndex());
    // A new question starts at "Yes" or "Black", and with an empty typed answer.
    Dialog->Prepare(kind, {QString(), EditorCore::ChoiceAnswer(kind, 0), QString()});
    if (Dialog->exec() != QDialog::Accepted)
        return;
    Rows->Include(Dialog->Result().Q, q->fontMetrics());
    q->addItem(QuestionItem(Dialog->Result()));
    typ->setEnabled(false);
    qClick();
}

void TForm1::qeClick()
{
    QListWidgetItem *item = q->currentItem();
    if (item == nullptr || !item->isSelected())
        return;
    if (!TypeSelected())
        return;
    Dialog->Prepare(static_cast<AnswerKind>(typ->currentIndex()),
                    {item->text(), item->data(AnswerRole).toString(), item->data(BoardRole).toString()});
    if (Dialog->exec() != QDialog::Accepted)
        return;
    const TQO result = Dialog->Result();
    Rows->Include(result.Q, q->fontMetrics());
    item->setText(result.Q);
    item->setData(AnswerRole, result.A);
    item->setData(BoardRole, result.B);
}

void TForm1::qdClick()
{
    QListWidgetItem *item = q->currentItem();
    if (item == nullptr || !item->isSelected())
        return;
    // takeItem() hands the item over to the caller, who must delete it.
    delete q->takeItem(q->row(item));
    // No question stays selected, so a second Delete removes nothing.
    q->clearSelection();
    q->setCurrentItem(nullptr);
    if (q->count() == 0)
        typ->setEnabled(true);
    qClick();
}

// The rows are read from top to bottom, which gives the order of Questions. The result is both
// what gets saved and the measure of change, so a field missing here would be neither written nor
// noticed as modified.
EditorCore::Exercise TForm1::CurrentExercise() const
{
    EditorCore::Exercise exercise;
    exercise.Language = lng->text();
    exercise.Type = typ->currentIndex();
    exercise.Headline = hl->text();
    exercise.Description = des->toPlainText();
    exercise.Author = auth->text();
    exercise.AuthorURL = url->text();
    exercise.Utf8 = Utf8;
    for (int row = 0; row < q->count(); ++row) {
        const QListWidgetItem *item = q->item(row);
        exercise.Questions.append({item->text(), item->data(AnswerRole).toString(), item->data(BoardRole).toString()});
    }
    return exercise;
}

// Compares contents, so a letter typed and deleted again leaves the exercise unmodified.
bool TForm1::IsModified() const
{
    return CurrentExercise() != Unchanged;
}

void TForm1::closeEvent(QCloseEvent *event)
{
    if (MayDiscard())
        event->accept();
    else
        event->ignore();
}

// Returning true keeps the key from the widget. Delete removes a question only while the list has
// the focus; in the text fields the key edits text as usual.
bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The description is one line in the file: Enter adds no line break.
        if (watched == des && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter))
            return true;
        if (watched == q && key->key() == Qt::Key_Delete) {
            qdClick();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TForm1::MayDiscard()
{
    if (!IsModified())
        return true;
    QMessageBox box(QMessageBox::Question, Title, QStringLiteral("Save changes to the exercise?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save:
        // A save that is refused, cancelled or fails returns false, so the caller stops and the
        // work is kept.
        return Save1Click();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

void TForm1::Show(const EditorCore::Exercise &exercise)
{
    // Set before the texts, since filling the fields runs their limits, which ask for Utf8. With
    // the old value a text could be cut by the wrong count.
    Utf8 = exercise.Utf8;
    // Widened before setText(), which would otherwise cut "en-US" to "en".
    lng->setMaxLength(std::max<int>(2, int(exercise.Language.size())));
    lng->setText(exercise.Language);
    typ->setCurrentIndex(exercise.Type);
    hl->setText(exercise.Headline);
    des->setPlainText(exercise.Description);
    auth->setText(exercise.Author);
    url->setText(exercise.AuthorURL);
    q->clear();
    Rows->Reset(exercise.Questions, q->fontMetrics());
    // One update for a long list rather than one per line.
    q->setUpdatesEnabled(false);
    for (const TQO &question : exercise.Questions)
        q->addItem(QuestionItem(question));
    q->setUpdatesEnabled(true);
    typ->setEnabled(exercise.Questions.isEmpty());
    qClick();
    // Taken from the fields rather than from exercise, so that whatever the fields changed while
    // taking the texts does not count as the user's work.
    MarkUnchanged();
}

void TForm1::MarkUnchanged()
{
    Unchanged = CurrentExercise();
}

void TForm1::NoteFile(const QString &path, const DiskFile::Stamp &stamp)
{
    KnownPath = path;
    KnownStamp = stamp;
}

bool TForm1::KeepChangedFile(const QString &path)
{
    if (KnownPath.isEmpty())
        return false;
    const QFileInfo chosen(path);
    const QFileInfo known(KnownPath);
    // The canonical paths also catch a link or another route to the same file. They are empty for
    // a missing file, so without exists() two missing files would count as the same.
    const bool same = chosen.absoluteFilePath() == known.absoluteFilePath()
        || (chosen.exists() && chosen.canonicalFilePath() == known.canonicalFilePath());
    const DiskFile::Stamp now = DiskFile::StampOf(path);
    // Another editor may have saved questions into it that this one would hide.
    if (!same || !now.Exists || now == KnownStamp)
        return false;
    QMessageBox box(QMessageBox::Warning, Title,
                    QStringLiteral("%1 has changed on disk since it was opened or last saved here, perhaps "
                                   "by another editor.\n\nReplace it with this exercise?")
                        .arg(QDir::toNativeSeparators(path)),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() != QMessageBox::Yes;
}

void TForm1::qClick()
{
    QListWidgetItem *item = q->currentItem();
    const bool selected = item != nullptr && item->isSelected();
    qe->setEnabled(selected);
    qd->setEnabled(selected);
}
