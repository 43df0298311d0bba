#include "verdictpage.h"

#include "diagram.h"
#include "pagecontrols.h"
#include "pagetexts.h"
#include "widgets.h"

#include <QPushButton>

using namespace MainWindowPages;

namespace {

// The component names and places that tell the two pages apart.
struct VerdictDesign
{
    const char *PageName;
    const char *Heading;
    QRect HeadingPlace;
    const char *HeadingCaption;
    const char *Panel;
    QPoint PanelPlace;
    const char *Image;
    const char *Stopwatch;
    const char *Seconds;
    const char *Continue;
};

const VerdictDesign &DesignOf(VerdictPage::Kind kind)
{
    static const VerdictDesign correct{"Corr",
                                       "L_corrAnswer",
                                       QRect(8, 12, 521, 41),
                                       "Your answer was correct",
                                       "Panel4",
                                       QPoint(8, 68),
                                       "cb2",
                                       "AnimatedImage2",
                                       "time2",
                                       "B_Continue1"};
    static const VerdictDesign wrong{"Err",
                                     "L_WrongAnswer",
                                     QRect(8, 16, 521, 41),
                                     "Sorry, your answer was not correct.",
                                     "Panel2",
                                     QPoint(8, 72),
                                     "cb1",
                                     "AnimatedImage3",
                                     "time3",
                                     "B_Continue2"};
    return kind == VerdictPage::Correct ? correct : wrong;
}

} // namespace

VerdictPage::VerdictPage(Kind kind, PictureBook *pictures, QWidget *parent)
    : QWidget(parent)
{
    const VerdictDesign &design = DesignOf(kind);
    setObjectName(QLatin1String(design.PageName));
    PlaceBackground(new Picture(pictures, QStringLiteral(":/images/background.svg"), PictureBook::KeepRendered, this),
                    *this);

    const QFont normal = ArialPixels(13);
    const QFont bold = ArialPixels(13, true);
    VerdictSentences.append({MakeLabel(this, design.Heading, design.HeadingPlace, ArialPixels(29, true),
                                       Qt::AlignHCenter | Qt::AlignTop, QLatin1String(design.HeadingCaption))});

    // The board frame: a black panel holding the diagram image.
    BoardPanel = new QFrame(this);
    BoardPanel->setObjectName(QLatin1String(design.Panel));
    BoardPanel->setGeometry(QRect(design.PanelPlace, QSize(280, 280)));
    BoardPanel->setAutoFillBackground(true);
    QPalette black = BoardPanel->palette();
    black.setColor(QPalette::Window, Qt::black);
    BoardPanel->setPalette(black);
    BoardImage = new QLabel(BoardPanel);
    BoardImage->setObjectName(QLatin1String(design.Image));
    BoardImage->setGeometry(5, 5, Diagram::Extent, Diagram::Extent);

    auto *watch = new Picture(pictures, QStringLiteral(":/images/stopwatch.svg"), PictureBook::KeepRendered, this);
    watch->setObjectName(QLatin1String(design.Stopwatch));
    watch->setGeometry(324, 72, 77, 95);
    // On the stopwatch's display plate, as on the exercise page.
    Seconds = MakeLabel(this, design.Seconds, QRect(332, 144, 59, 20), ArialPixels(12), Qt::AlignCenter);
    Seconds->setWordWrap(false);

    if (kind == Correct) {
        QLabel *elapsed = MakeAutoLabel(this, "L_elTime", QPoint(300, 180), normal, QStringLiteral("Elapsed time:"));
        L_time = MakeLabel(this, "L_time", QRect(388, 180, 41, 16), bold, Qt::AlignHCenter | Qt::AlignTop);
        QLabel *unit = MakeAutoLabel(this, "L_sec", QPoint(432, 180), normal, QStringLiteral("seconds"));
        QLabel *earned = MakeAutoLabel(this, "L_erPoints", QPoint(300, 204), normal, QStringLiteral("Points earned:"));
        L_points = MakeLabel(this, "L_points", QRect(388, 204, 41, 16), bold, Qt::AlignHCenter | Qt::AlignTop);
        VerdictSentences.append({earned, L_points});
        VerdictSentences.append({elapsed, L_time, unit});
    } else {
        QLabel *shown
            = MakeAutoLabel(this, "L_showCorrect", QPoint(304, 180), normal, QStringLiteral("The correct answer was:"));
        L_cAnswer = MakeLabel(this, "L_cAnswer", QRect(304, 200, 137, 29), ArialPixels(24, true),
                              Qt::AlignHCenter | Qt::AlignTop);
        L_cAnswer->setWordWrap(false);
        QLabel *lost = MakeAutoLabel(this, "L_lost", QPoint(304, 240), normal, QStringLiteral("You lost 5 points."));
        L_rightMove = MakeLabel(this, "L_rightMove", QRect(304, 264, 225, 44), normal, Qt::AlignLeft | Qt::AlignTop);
        L_rightMove->setWordWrap(true);
        L_rightMove->hide();
        VerdictSentences.append({shown, L_cAnswer});
        VerdictSentences.append({lost});
        VerdictSentences.append({L_rightMove});
    }

    Continue = new QPushButton(QStringLiteral("Continue"), this);
    Continue->setObjectName(QLatin1String(design.Continue));
    Continue->setGeometry(448, 316, 79, 30);
    Continue->setFont(ArialPixels(11, true));
    // The page's one control: it takes the focus when the page shows, and a
    // screen reader reads its name, the verdict. Any key continues.
    Continue->setFocusPolicy(Qt::TabFocus);
    connect(Continue, &QPushButton::clicked, this, &VerdictPage::ContinueClicked);
}

void VerdictPage::ShowSeconds(qint64 seconds)
{
    Seconds->setText(QString::number(seconds));
}

void VerdictPage::ShowVerdict(const QString &board, qint64 seconds, int points)
{
    DrawDiagram(board);
    L_points->setText(QString::number(points));
    L_time->setText(QString::number(seconds));
}

void VerdictPage::ShowVerdict(const QString &board, const QString &correctAnswer)
{
    DrawDiagram(board);
    L_cAnswer->setText(correctAnswer);
}

void VerdictPage::ShowRightMove(const QString &line)
{
    L_rightMove->setText(line);
    L_rightMove->setVisible(!line.isEmpty());
}

void VerdictPage::DescribeVerdict(const QString &diagramName, const QString &position)
{
    BoardImage->setAccessibleName(diagramName);
    BoardImage->setAccessibleDescription(position);
    // "Your answer was correct. Points earned: 10. Elapsed time: 4 seconds. Continue"
    QString verdict;
    for (const QList<QLabel *> &sentence : std::as_const(VerdictSentences)) {
        QStringList words;
        for (const QLabel *label : sentence)
            words << label->text().simplified();
        QString said = words.join(QLatin1Char(' ')).trimmed();
        if (said.isEmpty())
            continue;
        if (!QStringLiteral(".!?").contains(said.back()))
            said += QLatin1Char('.');
        verdict += said + QLatin1Char(' ');
    }
    Continue->setAccessibleName(verdict + QString(Continue->text()).remove(u'&'));
    Continue->setAccessibleDescription(position);
}

void VerdictPage::SetBoardShown(bool shown)
{
    BoardPanel->setVisible(shown);
}

void VerdictPage::DrawDiagram(const QString &board)
{
    // A failed conversion leaves the partial diagram; the verdict is shown all the same.
    BoardImage->setPixmap(DiagramPicture(board));
}

void VerdictPage::ApplyTexts(const Language &language)
{
    MainWindowPages::ApplyCaptions(*this, language);
}
