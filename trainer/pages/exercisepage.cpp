#include "exercisepage.h"

#include "pagecontrols.h"
#include "pagetexts.h"
#include "questiondisplay.h"
#include "widgets.h"

#include <QLineEdit>
#include <QPainter>
#include <QSvgRenderer>

using namespace MainWindowPages;

namespace {

QPixmap RenderPicture(const QString &resource, QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

SpeedButton *MakeAnswerButton(QWidget *parent, const char *name, QRect place, const QString &caption,
                              const QString &picture)
{
    auto *button = new SpeedButton(parent);
    button->setObjectName(QLatin1String(name));
    button->SetTransparent(false);
    button->setGeometry(place);
    button->setFont(ArialPixels(11));
    button->setText(caption);
    if (!picture.isEmpty()) {
        button->setIcon(QIcon(RenderPicture(picture, QSize(18, 18))));
        button->setIconSize(QSize(18, 18));
    }
    return button;
}

} // namespace

ExercisePage::ExercisePage(PictureBook *pictures, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(PageEx);
    PlaceBackground(new Picture(pictures, QStringLiteral(":/images/background.svg"), PictureBook::KeepRendered, this),
                    *this);

    const Qt::Alignment topLeft = Qt::AlignLeft | Qt::AlignTop;
    ename = MakeLabel(this, "ename", QRect(20, 16, 505, 21), ArialPixels(16, true), topLeft);
    qtitle = MakeLabel(this, "qtitle", QRect(20, 36, 509, 85), ArialPixels(29, true), topLeft);
    qdesc = MakeLabel(this, "qdesc", QRect(20, 108, 413, 113), ArialPixels(13), topLeft);
    q = MakeLabel(this, "q", QRect(8, 200, 417, 69), ArialPixels(60, true), Qt::AlignHCenter | Qt::AlignTop);

    auto *stopwatch = new Picture(pictures, QStringLiteral(":/images/stopwatch.svg"), PictureBook::KeepRendered, this);
    stopwatch->setObjectName(QStringLiteral("AnimatedImage1"));
    stopwatch->setGeometry(448, 152, 76, 100);
    time = MakeLabel(this, "time", QRect(456, 228, 57, 21), ArialPixels(12), Qt::AlignCenter);
    time->setWordWrap(false);

    Btn_White = MakeAnswerButton(this, "Btn_White", QRect(436, 276, 91, 30), QStringLiteral("White"),
                                 QStringLiteral(":/images/btn-white.svg"));
    Btn_Black = MakeAnswerButton(this, "Btn_Black", QRect(436, 316, 91, 30), QStringLiteral("Black"),
                                 QStringLiteral(":/images/btn-black.svg"));
    Btn_Yes = MakeAnswerButton(this, "Btn_Yes", QRect(448, 276, 79, 30), QStringLiteral("Yes"),
                               QStringLiteral(":/images/btn-yes.svg"));
    Btn_No = MakeAnswerButton(this, "Btn_No", QRect(448, 316, 79, 30), QStringLiteral("No"),
                              QStringLiteral(":/images/btn-no.svg"));
    Btn_Answer = MakeAnswerButton(this, "Btn_Answer", QRect(448, 292, 79, 30), QStringLiteral("Ok"), QString());

    T_Answer = new QLineEdit(this);
    T_Answer->setObjectName(QStringLiteral("T_Answer"));
    T_Answer->setGeometry(16, 292, 409, 29);
    T_Answer->setFont(ArialPixels(18));
    QPalette answerColours = T_Answer->palette();
    answerColours.setColor(QPalette::Base, Qt::black);
    answerColours.setColor(QPalette::Text, Qt::white);
    T_Answer->setPalette(answerColours);

    // The field before its Ok button.
    setTabOrder(T_Answer, Btn_Answer);

    const struct
    {
        SpeedButton *Button;
        char16_t Letter;
    } letters[] = {{Btn_White, AnswerLetter::White},
                   {Btn_Black, AnswerLetter::Black},
                   {Btn_Yes, AnswerLetter::Yes},
                   {Btn_No, AnswerLetter::No}};
    for (const auto &entry : letters) {
        const QString answer = AnswerLetter::Given(entry.Letter);
        connect(entry.Button, &QToolButton::clicked, this, [this, answer] { emit Answered(answer); });
    }
    connect(Btn_Answer, &QToolButton::clicked, this, [this] { emit Answered(T_Answer->text()); });

    for (QWidget *control :
         {static_cast<QWidget *>(Btn_White), static_cast<QWidget *>(Btn_Black), static_cast<QWidget *>(Btn_Yes),
          static_cast<QWidget *>(Btn_No), static_cast<QWidget *>(Btn_Answer), static_cast<QWidget *>(T_Answer)})
        control->hide();
}

void ExercisePage::ShowExercise(const QString &name, const QString &headline, const QString &description,
                                AnswerKind answerKind)
{
    using namespace QuestionCycle;
    ename->ShowFitted(name, ArialPixels(16, true));
    qtitle->ShowFitted(headline, ArialPixels(HeadlineFontPixels(headline.size()), true));
    qdesc->ShowFitted(description, ArialPixels(DescriptionFontPixels(description.size())));

    for (QWidget *control :
         {static_cast<QWidget *>(T_Answer), static_cast<QWidget *>(Btn_Answer), static_cast<QWidget *>(Btn_Black),
          static_cast<QWidget *>(Btn_White), static_cast<QWidget *>(Btn_Yes), static_cast<QWidget *>(Btn_No)})
        control->hide();
    switch (answerKind) {
    case AnswerColour:
        Btn_White->show();
        Btn_Black->show();
        q->move(q->x(), 276);
        break;
    case AnswerYesNo:
        Btn_Yes->show();
        Btn_No->show();
        q->move(q->x(), 276);
        break;
    case AnswerTyped:
        T_Answer->show();
        Btn_Answer->show();
        q->move(q->x(), 220);
        break;
    default:
        break;
    }
}

void ExercisePage::ShowQuestionText(const QString &text)
{
    using namespace QuestionCycle;
    q->ShowFitted(DisplayText(text), ArialPixels(QuestionFontPixels(text.size()), true));
}

void ExercisePage::ShowSeconds(qint64 seconds)
{
    time->setText(QString::number(seconds));
}

void ExercisePage::ClearAnswer()
{
    T_Answer->clear();
}

QString ExercisePage::TypedAnswer() const
{
    return T_Answer->text();
}

void ExercisePage::DescribeQuestion(const QString &question, const QString &answerName)
{
    T_Answer->setAccessibleName(answerName);
    for (QWidget *control :
         {static_cast<QWidget *>(T_Answer), static_cast<QWidget *>(Btn_Answer), static_cast<QWidget *>(Btn_White),
          static_cast<QWidget *>(Btn_Black), static_cast<QWidget *>(Btn_Yes), static_cast<QWidget *>(Btn_No)})
        control->setAccessibleDescription(question);
}

void ExercisePage::FocusTypedAnswer()
{
    if (T_Answer->isVisible())
        T_Answer->setFocus();
}

QWidget *ExercisePage::QuestionLabel() const
{
    return q;
}

QAbstractButton *ExercisePage::AnswerButton() const
{
    return Btn_Answer;
}

void ExercisePage::ApplyTexts(const Language &language)
{
    MainWindowPages::ApplyCaptions(*this, language);
}
