#include "questiondialog.h"

#include "diagram.h"
#include "fieldlimit.h"
#include "placedlabel.h"
#include "positiontext.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

using EditorCore::BoardLine;

namespace {

constexpr int ItemRole = Qt::UserRole;

QComboBox *PlacedCombo(QWidget *parent, const char *name, const QStringList &items, QRect place)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->addItems(items);
    combo->setGeometry(place);
    return combo;
}

QPushButton *PlacedButton(QWidget *parent, const char *name, const QString &text, QRect place)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    // Buttons in a dialog are auto-default, and a focused one would take Enter from Ok.
    button->setAutoDefault(false);
    return button;
}

} // namespace

Tqedit::Tqedit(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("qedit"));
    setWindowTitle(QStringLiteral("Add/Edit Question"));
    setFixedSize(596, 321);

    q = new QLineEdit(this);
    q->setObjectName(QStringLiteral("q"));
    q->setGeometry(72, 8, 233, 21);
    at = new QLineEdit(this);
    at->setObjectName(QStringLiteral("at"));
    at->setGeometry(72, 40, 233, 21);
    FieldLimit::LimitToValue(q);
    FieldLimit::LimitToValue(at);
    ayn = PlacedCombo(this, "ayn", {QStringLiteral("Yes"), QStringLiteral("No")}, {72, 40, 81, 21});
    abw = PlacedCombo(this, "abw", {QStringLiteral("Black"), QStringLiteral("White")}, {72, 40, 81, 21});
    b = new QListWidget(this);
    b->setObjectName(QStringLiteral("b"));
    b->setGeometry(72, 72, 137, 169);
    b->installEventFilter(this);
    bat = PlacedCombo(this, "bat", EditorCore::PieceNames(), {216, 72, 97, 21});
    QStringList files;
    QStringList ranks;
    for (int i = 0; i < 8; ++i) {
        files.append(QChar(u'A' + i));
        ranks.append(QString::number(i + 1));
    }
    bax = PlacedCombo(this, "bax", files, {216, 96, 45, 21});
    bay = PlacedCombo(this, "bay", ranks, {268, 96, 45, 21});
    // The first use starts with nothing chosen, so Add waits for all three.
    for (QComboBox *combo : {bat, bax, bay})
        combo->setCurrentIndex(-1);
    ba = PlacedButton(this, "ba", QStringLiteral("&Add"), {216, 124, 75, 25});
    bd = PlacedButton(this, "bd", QStringLiteral("&Delete"), {216, 216, 75, 25});
    fen = new QLineEdit(this);
    fen->setObjectName(QStringLiteral("fen"));
    fen->setGeometry(72, 252, 153, 21);
    fen->setToolTip(QStringLiteral("The position as a FEN piece placement. Paste or type one and "
                                   "press Enter or Use FEN to replace the board."));
    fen->installEventFilter(this);
    bf = PlacedButton(this, "bf", QStringLiteral("&Use FEN"), {232, 250, 81, 25});
    auto *ok = PlacedButton(this, "Button1", QStringLiteral("&Ok"), {72, 288, 75, 25});
    ok->setDefault(true);
    auto *cancel = PlacedButton(this, "Button2", QStringLiteral("&Cancel"), {200, 288, 75, 25});
    ci = new QLabel(this);
    ci->setObjectName(QStringLiteral("ci"));
    ci->setGeometry(320, 8, 265, 273);

    // The piece, file and rank choices stand without labels of their own;
    // the diagram tells its position in words.
    bat->setAccessibleName(QStringLiteral("Piece"));
    bax->setAccessibleName(QStringLiteral("File"));
    bay->setAccessibleName(QStringLiteral("Rank"));
    ci->setAccessibleName(QStringLiteral("Position"));
    // A list takes no name from its label.
    b->setAccessibleName(QStringLiteral("Board"));

    PlacedLabel(this, QStringLiteral("&Question:"), 8, 11, q);
    auto *answerLabel = PlacedLabel(this, QStringLiteral("A&nswer:"), 8, 43, at);
    answerLabel->setObjectName(QStringLiteral("Label2"));
    PlacedLabel(this, QStringLiteral("&Board:"), 8, 72, b);
    PlacedLabel(this, QStringLiteral("&FEN:"), 8, 255, fen);

    setTabOrder(q, at);
    setTabOrder(at, ayn);
    setTabOrder(ayn, abw);
    setTabOrder(abw, b);
    setTabOrder(b, bat);
    setTabOrder(bat, bax);
    setTabOrder(bax, bay);
    setTabOrder(bay, ba);
    setTabOrder(ba, bd);
    setTabOrder(bd, fen);
    setTabOrder(fen, bf);
    setTabOrder(bf, ok);
    setTabOrder(ok, cancel);

    for (QComboBox *combo : {bat, bax, bay})
        connect(combo, &QComboBox::currentIndexChanged, this, &Tqedit::bayChange);
    connect(b, &QListWidget::itemSelectionChanged, this, &Tqedit::bClick);
    connect(ba, &QPushButton::clicked, this, &Tqedit::baClick);
    connect(bd, &QPushButton::clicked, this, &Tqedit::bdClick);
    connect(bf, &QPushButton::clicked, this, [this] { UseFen(fen->text()); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    bayChange();
    bClick();
    BoardChanged();
}

void Tqedit::Prepare(AnswerKind kind, const EditorCore::TQO &question)
{
    Kind = kind;
    q->setText(question.Q);
    at->setText(question.A);
    PreparedAnswer = question.A;
    ayn->setCurrentIndex(EditorCore::AnswerChoice(AnswerYesNo, question.A));
    abw->setCurrentIndex(EditorCore::AnswerChoice(AnswerColour, question.A));
    at->setVisible(kind == AnswerTyped);
    ayn->setVisible(kind == AnswerYesNo);
    abw->setVisible(kind == AnswerColour);
    QWidget *answer = kind == AnswerTyped ? static_cast<QWidget *>(at) : kind == AnswerYesNo ? ayn : abw;
    findChild<QLabel *>(QStringLiteral("Label2"))->setBuddy(answer);
    FillBoard(question.B);
    q->setFocus();
}

EditorCore::TQO Tqedit::Result() const
{
    QString answer;
    // An answer the author wrote his own way ("Y", "white") stays as written
    // while its choice is left as it was.
    if (Kind == AnswerTyped) {
        answer = at->text();
    } else {
        // With "Y" prepared the choice is 0 (Yes): left there, "Y" comes back; moved to No, the
        // answer becomes "n". An answer that no choice stands for, such as "maybe", gives -1 and
        // also stays until a choice is made.
        const QComboBox *choice = Kind == AnswerYesNo ? ayn : abw;
        answer = choice->currentIndex() == EditorCore::AnswerChoice(Kind, PreparedAnswer)
            ? PreparedAnswer
            : EditorCore::ChoiceAnswer(Kind, choice->currentIndex());
    }
    return {q->text(), answer, BoardString()};
}

QString Tqedit::BoardString() const
{
    return EditorCore::BoardStringOf(Lines());
}

void Tqedit::FillBoard(const QString &board)
{
    SetLines(EditorCore::LinesOf(board));
}

// The list is replaced as a whole or, when the FEN cannot be read, left alone with a message.
// Stars in the list are lost, as a FEN has no form for them.
bool Tqedit::UseFen(const QString &text)
{
    const EditorCore::FenReading reading = EditorCore::ReadFen(text);
    if (!reading.Error.isEmpty()) {
        QMessageBox::warning(this, QStringLiteral("FEN"), reading.Error);
        return false;
    }
    SetLines(reading.Lines);
    return true;
}

void Tqedit::baClick()
{
    if (bat->currentIndex() < 0 || bax->currentIndex() < 0 || bay->currentIndex() < 0)
        return;
    const BoardLine line = EditorCore::AddedLine(bat->currentIndex(), bax->currentIndex(), bay->currentIndex());
    // Given b as parent, the item is appended at once and belongs to the list; the piece and
    // square stay chosen for the next Add.
    auto *item = new QListWidgetItem(line.Text, b);
    item->setData(ItemRole, line.Item);
    BoardChanged();
}

void Tqedit::bdClick()
{
    const int row = b->currentRow();
    if (row < 0)
        return;
    delete b->takeItem(row);
    // Nothing stays current, so pressing Delete twice removes one line, not its neighbour too.
    b->setCurrentRow(-1);
    BoardChanged();
}

void Tqedit::accept()
{
    const QString typed = fen->text();
    const QString shown = EditorCore::FenOf(Lines());
    // A placement followed by " w - - 0 1" differs from shown as text but reads to the same
    // placement, so it passes without replacing anything.
    if (typed != shown) {
        const EditorCore::FenReading reading = EditorCore::ReadFen(typed);
        if (reading.Error.isEmpty()) {
            // The same placement written another way keeps the list, stars and all.
            if (EditorCore::FenOf(reading.Lines) != shown)
                SetLines(reading.Lines);
        } else {
            const auto answer = QMessageBox::question(
                this, QStringLiteral("FEN"),
                reading.Error + QStringLiteral("\n\nSave the question with the board of the list, without this FEN?"),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
            if (answer != QMessageBox::Yes) {
                // Returning without QDialog::accept() keeps the dialog open; Yes falls through and
                // accepts with the list's board.
                fen->setFocus();
                return;
            }
        }
    }
    QDialog::accept();
}

void Tqedit::showEvent(QShowEvent *event)
{
    bayChange();
    BoardChanged();
    QDialog::showEvent(event);
}

bool Tqedit::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the FEN field means this FEN, not Ok with the old board.
    if (watched == fen && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Unchanged text is not read again, since that would drop the stars from the list.
            // Enter is consumed either way, so it does not press Ok.
            if (fen->text() != EditorCore::FenOf(Lines()))
                UseFen(fen->text());
            return true;
        }
    }
    if (watched == b && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Delete) {
            bdClick();
            return true;
        }
        // A paste into the list takes the clipboard as a FEN, with a message when it is none.
        if (key->matches(QKeySequence::Paste)) {
            UseFen(QApplication::clipboard()->text());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Tqedit::bayChange()
{
    ba->setEnabled(bat->currentIndex() >= 0 && bax->currentIndex() >= 0 && bay->currentIndex() >= 0);
}

void Tqedit::bClick()
{
    bd->setEnabled(b->currentRow() >= 0 && b->currentItem() != nullptr && b->currentItem()->isSelected());
}

// BoardChanged() runs once at the end, so the picture is drawn once however long the list is.
void Tqedit::SetLines(const QList<BoardLine> &lines)
{
    b->clear();
    for (const BoardLine &line : lines) {
        auto *item = new QListWidgetItem(line.Text, b);
        item->setData(ItemRole, line.Item);
    }
    b->setCurrentRow(-1);
    BoardChanged();
}

// The order of the rows is kept, as a later item hides an earlier one on the same square.
QList<BoardLine> Tqedit::Lines() const
{
    QList<BoardLine> lines;
    for (int row = 0; row < b->count(); ++row)
        lines.append({b->item(row)->text(), b->item(row)->data(ItemRole).toString()});
    return lines;
}

void Tqedit::BoardChanged()
{
    bClick();
    // A faulty item ends the drawing; what came before it stays, as in the trainer.
    ci->setPixmap(DiagramPicture(BoardString(), ci->size()));
    ci->setAccessibleDescription(PositionText::Describe(BoardString(), PositionText::EnglishWords()));
    fen->setText(EditorCore::FenOf(Lines()));
}
