#include "mainwindow.h"

#include "accounts.h"
#include "clock.h"
#include "diagram.h"
#include "inifile.h"
#include "installsettings.h"
#include "messagedialog.h"
#include "playerdialogs.h"
#include "playerfile.h"
#include "programfiles.h"
#include "questioncycle.h"
#include "ranking.h"
#include "registry.h"
#include "resultsstore.h"
#include "textkeys.h"
#include "textcodec.h"
#include "widgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QSvgRenderer>
#include <QTableWidget>
#include <QTimer>

#include <utility>

using namespace QuestionCycle;

namespace {

constexpr int ClientWidth = 539;
constexpr int ClientHeight = 376;
constexpr int PageHeight = 358;
constexpr int StatusBarHeight = 18;

const QString PageEx = QStringLiteral("Ex");
const QString PageCorr = QStringLiteral("Corr");
const QString PageErr = QStringLiteral("Err");
const QString PagePlayer = QStringLiteral("Player");
const QString PageStats = QStringLiteral("Stats");
const QString PageIm = QStringLiteral("im");

QFont ArialPixels(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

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

RxLabel *MakeLabel(QWidget *parent, const char *name, QRect place, const QFont &font, Qt::Alignment alignment,
                   const QString &caption = QString())
{
    auto *label = new RxLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    label->setFont(font);
    label->setAlignment(alignment);
    label->setText(caption);
    return label;
}

// A label whose design gives only its left and top: it takes the width its text needs.
RxLabel *MakeAutoLabel(QWidget *parent, const char *name, QPoint place, const QFont &font, const QString &caption)
{
    RxLabel *label = MakeLabel(parent, name, QRect(place, QSize(1, 1)), font, Qt::AlignLeft | Qt::AlignTop, caption);
    label->setWordWrap(false);
    label->adjustSize();
    label->setProperty("autoSize", true);
    return label;
}

SpeedButton *MakeSpeedButton(QWidget *parent, const char *name, QRect place, const QString &caption,
                             const QFont &font)
{
    auto *button = new SpeedButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    button->setFont(font);
    button->setText(caption);
    QPalette p = button->palette();
    p.setColor(QPalette::ButtonText, Qt::white);
    button->setPalette(p);
    return button;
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

void PlaceBackground(Picture *background, const char *name)
{
    background->setObjectName(QLatin1String(name));
    background->setGeometry(0, 0, ClientWidth, PageHeight);
    background->lower();
}

// The board frame of a verdict page: a black panel holding the diagram image.
QFrame *MakeBoardPanel(QWidget *page, const char *panelName, QPoint place, const char *imageName, QLabel **image)
{
    auto *panel = new QFrame(page);
    panel->setObjectName(QLatin1String(panelName));
    panel->setGeometry(QRect(place, QSize(280, 280)));
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, Qt::black);
    panel->setPalette(p);
    *image = new QLabel(panel);
    (*image)->setObjectName(QLatin1String(imageName));
    (*image)->setGeometry(5, 5, Diagram::Extent, Diagram::Extent);
    return panel;
}

QPushButton *MakeContinueButton(QWidget *page, const char *name)
{
    auto *button = new QPushButton(QStringLiteral("Continue"), page);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(448, 316, 79, 30);
    button->setFont(ArialPixels(11, true));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

void PrepareApplication()
{
    QApplication::setApplicationName(QStringLiteral("Varnel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Varnel"));
    QApplication::setStyle(new TrainerStyle);
    // The window's face everywhere, so that no second default face is loaded
    // for the controls that start out with the application's font.
    QApplication::setFont(ArialPixels(11));
}

TForm1::TForm1(const QString &programPath, QWidget *parent)
    : QMainWindow(parent)
    , ProgramPath(programPath.isEmpty() ? QCoreApplication::applicationFilePath() : programPath)
{
    Q_INIT_RESOURCE(images);
    setWindowTitle(QStringLiteral("Varnel"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(ArialPixels(11));
    BuildMenus();
    BuildPages();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(419, 283);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer1->start();

    qApp->installEventFilter(this);
    CurrentLanguage.InstallAsChessWordSource();
    FormCreate();
}

TForm1::~TForm1()
{
    qApp->removeEventFilter(this);
    Players.reset();
}

void TForm1::FormCreate()
{
    Clock::SeedRandomFromClock();

    DataFolder = DocumentsFolder();
    Players = std::make_unique<IniFile>(ProgramFiles::ChoosePlayerFile(ProgramPath, DataFolder));
    CurrentPlayer.clear();

    BuildLanguageMenu(PlayerFile::LanguageCode(*Players));

    FillPlayerList();
    Guarded([this] { M_switchPlayerClick(); });
    Timer1Timer();
}

void TForm1::BuildMenus()
{
    auto addMenu = [this](QMenu *&menu, const char *name, const QString &caption) {
        menu = menuBar()->addMenu(caption);
        menu->setObjectName(QLatin1String(name));
        menu->menuAction()->setObjectName(QLatin1String(name));
    };
    addMenu(M_Player, "M_Player", QStringLiteral("&Game"));
    M_switchPlayer = AddMenuItem(M_Player, "M_switchPlayer", QStringLiteral("&switch Player"));
    M_Player->addSeparator();
    M_showStats = AddMenuItem(M_Player, "M_showStats", QStringLiteral("offline &ranking"));
    M_Print = AddMenuItem(M_Player, "M_Print", QStringLiteral("&print offline ranking"));
    M_Player->addSeparator();
    M_starteditor = AddMenuItem(M_Player, "M_starteditor", QStringLiteral("exercise &editor"));
    M_Player->addSeparator();
    M_Quit = AddMenuItem(M_Player, "M_Quit", QStringLiteral("&Quit"));

    addMenu(M_Exercises, "M_Exercises", QStringLiteral("&Exercises"));

    addMenu(M_Options, "M_Options", QStringLiteral("O&ptions"));
    M_showChessBoard = AddMenuItem(M_Options, "M_showChessBoard", QStringLiteral("&show Chess Board"));
    M_showChessBoard->setCheckable(true);
    M_showChessBoard->setChecked(true);

    addMenu(M_Language, "M_Language", QStringLiteral("&Language"));

    addMenu(M_Online, "M_Online", QStringLiteral("&Online"));
    M_HomePage = AddMenuItem(M_Online, "M_HomePage", QStringLiteral("MOX &Home Page"));
    M_OnlineRanking = AddMenuItem(M_Online, "M_OnlineRanking", QStringLiteral("&Online Ranking"));
    M_OnlineExercises = AddMenuItem(M_Online, "M_OnlineExercises", QStringLiteral("&Exercise repository"));
    M_Updates = AddMenuItem(M_Online, "M_Updates", QStringLiteral("&Updates"));
    M_Online->addSeparator();
    M_Submit = AddMenuItem(M_Online, "M_Submit", QStringLiteral("&Submit your data"));

    addMenu(M_Help, "M_Help", QStringLiteral("&Help"));
    M_Help1 = AddMenuItem(M_Help, "M_Help1", QStringLiteral("&Help"));
    M_Reference = AddMenuItem(M_Help, "M_Reference", QStringLiteral("&Reference"));
    M_Help->addSeparator();
    M_About = AddMenuItem(M_Help, "M_About", QStringLiteral("About"));

    connect(M_switchPlayer, &QAction::triggered, this, [this] { Guarded([this] { M_switchPlayerClick(); }); });
    connect(M_Quit, &QAction::triggered, this, &TForm1::M_QuitClick);
    connect(M_showStats, &QAction::triggered, this, [this] { Guarded([this] { M_showStatsClick(); }); });
    connect(M_showChessBoard, &QAction::triggered, this, &TForm1::M_showChessBoardClick);
}

QAction *TForm1::AddMenuItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

void TForm1::BuildPages()
{
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(client);

    nb1 = new QStackedWidget(client);
    nb1->setObjectName(QStringLiteral("nb1"));
    nb1->setGeometry(0, 0, ClientWidth, PageHeight);
    QPalette white = nb1->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    nb1->setPalette(white);

    // The pages in their fixed order; the visible one is chosen by name.
    QWidget *pages[6];
    const char *names[6] = {"Ex", "Corr", "Err", "Player", "Stats", "im"};
    for (int i = 0; i < 6; ++i) {
        pages[i] = new QWidget(nb1);
        pages[i]->setObjectName(QLatin1String(names[i]));
        nb1->addWidget(pages[i]);
    }

    Pictures = new PictureBook(this);
    // Five pages share the background and the question cycle shows it over and
    // over, so it is kept rendered once it has been shown. The title picture is
    // seldom seen after the login and is drawn each time instead.
    const char *backgroundNames[6] = {"bg_ex", "bg_corr", "bg_err", "bg_player", "bg_stats", "bg_im"};
    for (int i = 0; i < 6; ++i) {
        if (i == 3) {
            Title = new TitlePicture(Pictures, QStringLiteral(":/images/title.svg"), pages[i]);
            Title->SetSubtitle(Lookup(TextKeys::Text::Subtitle, TextKeys::Core));
            PlaceBackground(Title, backgroundNames[i]);
        } else {
            auto *background = new Picture(Pictures, QStringLiteral(":/images/background.svg"),
                                           PictureBook::KeepRendered, pages[i]);
            PlaceBackground(background, backgroundNames[i]);
        }
    }

    BuildExercisePage(pages[0]);
    BuildVerdictPages(pages[1], pages[2]);
    BuildPlayerPage(pages[3]);
    BuildStatsPage(pages[4]);
    BuildReferencePage(pages[5]);

    auto *bar = new QWidget(client);
    bar->setObjectName(QStringLiteral("Panel1"));
    bar->setGeometry(0, PageHeight, ClientWidth, StatusBarHeight);
    BuildStatusBar(bar);

    nb1->setCurrentIndex(0);
    connect(nb1, &QStackedWidget::currentChanged, this, [this] { nb1PageChanged(); });
}

void TForm1::BuildExercisePage(QWidget *page)
{
    const Qt::Alignment topLeft = Qt::AlignLeft | Qt::AlignTop;
    ename = MakeLabel(page, "ename", QRect(20, 16, 505, 21), ArialPixels(16, true), topLeft);
    qtitle = MakeLabel(page, "qtitle", QRect(20, 36, 509, 85), ArialPixels(29, true), topLeft);
    qdesc = MakeLabel(page, "qdesc", QRect(20, 108, 413, 113), ArialPixels(13), topLeft);
    q = MakeLabel(page, "q", QRect(8, 200, 417, 69), ArialPixels(60, true), Qt::AlignHCenter | Qt::AlignTop);

    auto *stopwatch = new Picture(Pictures, QStringLiteral(":/images/stopwatch.svg"), PictureBook::KeepRendered, page);
    stopwatch->setObjectName(QStringLiteral("AnimatedImage1"));
    stopwatch->setGeometry(448, 152, 76, 100);
    time = MakeLabel(page, "time", QRect(456, 228, 57, 21), ArialPixels(12), Qt::AlignCenter);
    time->setWordWrap(false);

    Btn_White = MakeAnswerButton(page, "Btn_White", QRect(436, 276, 91, 30), QStringLiteral("White"),
                                 QStringLiteral(":/images/btn-white.svg"));
    Btn_Black = MakeAnswerButton(page, "Btn_Black", QRect(436, 316, 91, 30), QStringLiteral("Black"),
                                 QStringLiteral(":/images/btn-black.svg"));
    Btn_Yes = MakeAnswerButton(page, "Btn_Yes", QRect(448, 276, 79, 30), QStringLiteral("Yes"),
                               QStringLiteral(":/images/btn-yes.svg"));
    Btn_No = MakeAnswerButton(page, "Btn_No", QRect(448, 316, 79, 30), QStringLiteral("No"),
                              QStringLiteral(":/images/btn-no.svg"));
    Btn_Answer = MakeAnswerButton(page, "Btn_Answer", QRect(448, 292, 79, 30), QStringLiteral("Ok"), QString());

    T_Answer = new QLineEdit(page);
    T_Answer->setObjectName(QStringLiteral("T_Answer"));
    T_Answer->setGeometry(16, 292, 409, 29);
    T_Answer->setFont(ArialPixels(18));
    QPalette answerColours = T_Answer->palette();
    answerColours.setColor(QPalette::Base, Qt::black);
    answerColours.setColor(QPalette::Text, Qt::white);
    T_Answer->setPalette(answerColours);

    connect(Btn_White, &QToolButton::clicked, this, [this] { EvaluateAnswer(QStringLiteral("W")); });
    connect(Btn_Black, &QToolButton::clicked, this, [this] { EvaluateAnswer(QStringLiteral("B")); });
    connect(Btn_Yes, &QToolButton::clicked, this, [this] { EvaluateAnswer(QStringLiteral("Y")); });
    connect(Btn_No, &QToolButton::clicked, this, [this] { EvaluateAnswer(QStringLiteral("N")); });
    connect(Btn_Answer, &QToolButton::clicked, this, [this] { EvaluateAnswer(T_Answer->text()); });

    for (QWidget *control : {static_cast<QWidget *>(Btn_White), static_cast<QWidget *>(Btn_Black),
                             static_cast<QWidget *>(Btn_Yes), static_cast<QWidget *>(Btn_No),
                             static_cast<QWidget *>(Btn_Answer), static_cast<QWidget *>(T_Answer)})
        control->hide();
}

void TForm1::BuildVerdictPages(QWidget *correct, QWidget *wrong)
{
    const QFont big = ArialPixels(29, true);
    const QFont normal = ArialPixels(13);
    const QFont bold = ArialPixels(13, true);

    MakeLabel(correct, "L_corrAnswer", QRect(8, 12, 521, 41), big, Qt::AlignHCenter | Qt::AlignTop,
              QStringLiteral("Your answer was correct"));
    Panel4 = MakeBoardPanel(correct, "Panel4", QPoint(8, 68), "cb2", &cb2);
    auto *watch2 = new Picture(Pictures, QStringLiteral(":/images/stopwatch.svg"), PictureBook::KeepRendered, correct);
    watch2->setObjectName(QStringLiteral("AnimatedImage2"));
    watch2->setGeometry(324, 72, 77, 95);
    // On the stopwatch's display plate, as on the exercise page.
    time2 = MakeLabel(correct, "time2", QRect(332, 144, 59, 20), ArialPixels(12), Qt::AlignCenter);
    time2->setWordWrap(false);
    MakeAutoLabel(correct, "L_elTime", QPoint(300, 180), normal, QStringLiteral("Elapsed time:"));
    L_time = MakeLabel(correct, "L_time", QRect(388, 180, 41, 16), bold, Qt::AlignHCenter | Qt::AlignTop);
    MakeAutoLabel(correct, "L_sec", QPoint(432, 180), normal, QStringLiteral("seconds"));
    MakeAutoLabel(correct, "L_erPoints", QPoint(300, 204), normal, QStringLiteral("Points earned:"));
    L_points = MakeLabel(correct, "L_points", QRect(388, 204, 41, 16), bold, Qt::AlignHCenter | Qt::AlignTop);
    B_Continue1 = MakeContinueButton(correct, "B_Continue1");

    MakeLabel(wrong, "L_WrongAnswer", QRect(8, 16, 521, 41), big, Qt::AlignHCenter | Qt::AlignTop,
              QStringLiteral("Sorry, your answer was not correct."));
    Panel2 = MakeBoardPanel(wrong, "Panel2", QPoint(8, 72), "cb1", &cb1);
    auto *watch3 = new Picture(Pictures, QStringLiteral(":/images/stopwatch.svg"), PictureBook::KeepRendered, wrong);
    watch3->setObjectName(QStringLiteral("AnimatedImage3"));
    watch3->setGeometry(324, 72, 77, 95);
    time3 = MakeLabel(wrong, "time3", QRect(332, 144, 59, 20), ArialPixels(12), Qt::AlignCenter);
    time3->setWordWrap(false);
    MakeAutoLabel(wrong, "L_showCorrect", QPoint(304, 180), normal, QStringLiteral("The correct answer was:"));
    L_cAnswer = MakeLabel(wrong, "L_cAnswer", QRect(304, 200, 137, 29), ArialPixels(24, true),
                          Qt::AlignHCenter | Qt::AlignTop);
    L_cAnswer->setWordWrap(false);
    MakeAutoLabel(wrong, "L_lost", QPoint(304, 240), normal, QStringLiteral("You lost 5 points."));
    B_Continue2 = MakeContinueButton(wrong, "B_Continue2");

    connect(B_Continue1, &QPushButton::clicked, this, &TForm1::B_Continue1Click);
    connect(B_Continue2, &QPushButton::clicked, this, &TForm1::B_Continue1Click);
}

void TForm1::BuildPlayerPage(QWidget *page)
{
    QFont selectFont = DialogFont();
    selectFont.setPixelSize(24);
    selectFont.setBold(true);
    RxLabel *select = MakeLabel(page, "L_PlayerSelect", QRect(4, 276, 477, 29), selectFont,
                                Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Login: Select Player"));
    select->SetShadow(QColor(192, 192, 192));

    const QFont buttonFont = ArialPixels(11);
    B_addPlayer = MakeSpeedButton(page, "B_addPlayer", QRect(4, 316, 101, 37), QStringLiteral("Add Player"), buttonFont);
    B_removePlayer = MakeSpeedButton(page, "B_removePlayer", QRect(108, 316, 101, 37),
                                     QStringLiteral("Remove Player"), buttonFont);
    B_changePwd = MakeSpeedButton(page, "B_changePwd", QRect(212, 316, 101, 37), QStringLiteral("Change Password"),
                                  buttonFont);
    CB_Player = new QComboBox(page);
    CB_Player->setObjectName(QStringLiteral("CB_Player"));
    CB_Player->setGeometry(316, 316, 113, 32);
    CB_Player->setFont(ArialPixels(21));
    CB_Player->setEditable(false);
    B_Start = MakeSpeedButton(page, "B_Start", QRect(436, 316, 101, 37), QStringLiteral("Start"), ArialPixels(11, true));

    connect(B_addPlayer, &QToolButton::clicked, this, [this] { Guarded([this] { B_addPlayerClick(); }); });
    connect(B_removePlayer, &QToolButton::clicked, this, [this] { Guarded([this] { B_removePlayerClick(); }); });
    connect(B_changePwd, &QToolButton::clicked, this, [this] { Guarded([this] { B_changePwdClick(); }); });
    connect(B_Start, &QToolButton::clicked, this, [this] { Guarded([this] { B_Continue2Click(); }); });
}

void TForm1::BuildStatsPage(QWidget *page)
{
    MakeLabel(page, "L_Stats", QRect(8, 12, 521, 41), ArialPixels(29, true), Qt::AlignHCenter | Qt::AlignTop,
              QStringLiteral("Ranking"));
    StatsPage = page;
}

// The grids are the heaviest controls of the window and only the ranking shows
// them, so they are made when it is first filled.
void TForm1::BuildRankingGrids()
{
    auto makeGrid = [this](const char *name, QRect place, int columns, int columnWidth) {
        auto *grid = new QTableWidget(0, columns, StatsPage);
        grid->setObjectName(QLatin1String(name));
        grid->setGeometry(place);
        grid->setFont(ArialPixels(11));
        grid->verticalHeader()->hide();
        grid->verticalHeader()->setDefaultSectionSize(18);
        grid->verticalHeader()->setMinimumSectionSize(18);
        grid->horizontalHeader()->setFixedHeight(19);
        grid->horizontalHeader()->setDefaultSectionSize(columnWidth);
        grid->horizontalHeader()->setMinimumSectionSize(10);
        grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->show();
        return grid;
    };
    stats_player = makeGrid("stats_player", QRect(16, 52, 173, 289), 2, 100);
    stats_player->setSelectionBehavior(QAbstractItemView::SelectRows);
    stats_player->setSelectionMode(QAbstractItemView::SingleSelection);
    stats_details = makeGrid("stats_details", QRect(200, 52, 325, 289), 7, 64);
    stats_details->setSelectionMode(QAbstractItemView::SingleSelection);
    // The details describe the selected player however the row moves: by
    // click, drag or key.
    connect(stats_player, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow, int) {
                if (row >= 0 && row != previousRow)
                    Guarded([this] { stats_playerClick(); });
            });
    if (nb1->currentWidget() == StatsPage)
        FocusVisiblePage();
}

void TForm1::BuildReferencePage(QWidget *page)
{
    // The texts stand in TextKeys with the other captions; language files may replace them.
    auto caption = [](const char *name) {
        for (const TextKeys::Component &component : TextKeys::Components()) {
            if (component.Name == QLatin1String(name))
                return component.DefaultCaption;
        }
        return QString();
    };
    RxLabel *heading = MakeLabel(page, "L_IM0", QRect(4, 16, 533, 25), ArialPixels(16, true),
                                 Qt::AlignHCenter | Qt::AlignTop, caption("L_IM0"));
    heading->SetShadow(QColor(192, 192, 192));
    MakeLabel(page, "L_IM1", QRect(96, 56, 437, 121), ArialPixels(13), Qt::AlignLeft | Qt::AlignTop, caption("L_IM1"));
    MakeLabel(page, "L_IM2", QRect(12, 180, 517, 177), ArialPixels(13), Qt::AlignLeft | Qt::AlignTop, caption("L_IM2"));
    RxLabel *link = MakeLabel(page, "L_IM", QRect(364, 336, 167, 14), ArialPixels(11), Qt::AlignRight | Qt::AlignTop,
                              caption("L_IM"));
    QFont underlined = link->font();
    underlined.setUnderline(true);
    link->setFont(underlined);
    link->setCursor(Qt::PointingHandCursor);
}

void TForm1::BuildStatusBar(QWidget *bar)
{
    const QFont bold = ArialPixels(11, true);
    P_cPlayer = new Panel(bar);
    P_cPlayer->setObjectName(QStringLiteral("P_cPlayer"));
    P_cPlayer->setGeometry(0, 0, 144, StatusBarHeight);
    P_cPlayer->SetCaption(QStringLiteral(" Current Player: "));
    L_cPlayer = new ClickLabel(P_cPlayer);
    L_cPlayer->setObjectName(QStringLiteral("L_cPlayer"));
    L_cPlayer->setGeometry(P_cPlayer->contentsRect().adjusted(0, 0, -2, 0));
    L_cPlayer->setFont(bold);
    L_cPlayer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    P_cPoints = new Panel(bar);
    P_cPoints->setObjectName(QStringLiteral("P_cPoints"));
    P_cPoints->setGeometry(144, 0, 144, StatusBarHeight);
    P_cPoints->SetCaption(QStringLiteral(" Points:"));
    L_cPoints = new ClickLabel(P_cPoints);
    L_cPoints->setObjectName(QStringLiteral("L_cPoints"));
    L_cPoints->setGeometry(P_cPoints->contentsRect().adjusted(0, 0, -2, 0));
    L_cPoints->setFont(bold);
    L_cPoints->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    connect(P_cPlayer, &Panel::clicked, this, [this] { Guarded([this] { M_switchPlayerClick(); }); });
    connect(L_cPlayer, &ClickLabel::clicked, this, [this] { Guarded([this] { M_switchPlayerClick(); }); });
    connect(P_cPoints, &Panel::clicked, this, [this] { Guarded([this] { M_showStatsClick(); }); });
    connect(L_cPoints, &ClickLabel::clicked, this, [this] { Guarded([this] { M_showStatsClick(); }); });
}

// --- Pages

void TForm1::ShowPage(const QString &name)
{
    auto *page = nb1->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
    if (page && nb1->currentWidget() != page)
        nb1->setCurrentWidget(page);
}

QString TForm1::VisiblePage() const
{
    return nb1->currentWidget() ? nb1->currentWidget()->objectName() : QString();
}

void TForm1::nb1PageChanged()
{
    ++PageChanges;
    UpdateMenuStates();
    FocusVisiblePage();
}

void TForm1::FocusVisiblePage()
{
    QWidget *page = nb1->currentWidget();
    QWidget *focused = focusWidget();
    if (focused && focused->focusPolicy() != Qt::NoFocus && page->isAncestorOf(focused)
        && focused->isVisibleTo(this))
        return;
    // The focus chain runs through the whole window and back to the page.
    for (QWidget *control = page->nextInFocusChain(); control != page;
         control = control->nextInFocusChain()) {
        if ((control->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && page->isAncestorOf(control)
            && control->isEnabled() && control->isVisibleTo(this)) {
            control->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    setFocus(Qt::OtherFocusReason);
}

// --- Text lookup

QString TForm1::Lookup(const QString &key, const QString &section) const
{
    return CurrentLanguage.Lookup(key, section);
}

QString TForm1::Expand(const QString &text) const
{
    return CurrentLanguage.Expand(text);
}

QObject *TForm1::Component(const QString &name) const
{
    const auto children = findChildren<QObject *>();
    for (QObject *child : children) {
        if (!child->objectName().isEmpty() && TextCodec::AsciiEqualsIgnoreCase(child->objectName(), name))
            return child;
    }
    return nullptr;
}

void TForm1::Guarded(const std::function<void()> &operation)
{
    try {
        operation();
    } catch (const IniFileError &error) {
        const QString message = error.Message();
        ShowOverWindow([this, message] {
            QMessageBox::critical(this, QApplication::applicationDisplayName(), message);
        });
    }
}

void TForm1::ShowOverWindow(const std::function<void()> &message)
{
    // A box opened while the window is being built would stand alone on the
    // screen, with nothing to tell what it belongs to.
    if (isVisible())
        message();
    else
        WaitingMessages.append(message);
}

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (WaitingMessages.isEmpty())
        return;
    // Queued, so that the window is on the screen before the first box opens.
    QMetaObject::invokeMethod(
        this,
        [this] {
            const QList<std::function<void()>> messages = std::exchange(WaitingMessages, {});
            for (const auto &message : messages)
                message();
        },
        Qt::QueuedConnection);
}

// --- Question cycle

void TForm1::AskQuestion()
{
    T_Answer->clear();
    TMOXQuestion question;
    CurrentExercise->NewQuestion(question);
    ShowQuestion(question);
    QuestionStart = TenthsOf(Clock::TickCount());
    time->setText(QStringLiteral("0"));
    ShowPage(PageEx);
    nb1->repaint();
    if (T_Answer->isVisible())
        T_Answer->setFocus();
}

void TForm1::ShowQuestion(const TMOXQuestion &question)
{
    CurrentQuestion = question;
    const QString caption = Expand(CurrentQuestion.Question);
    q->ShowFitted(DisplayText(caption), ArialPixels(QuestionFontPixels(caption.size()), true));
}

void TForm1::Timer1Timer()
{
    time->setText(QString::number(ElapsedSeconds(QuestionStart, Clock::TickCount())));
}

void TForm1::DrawDiagram(QLabel *target, const QString &board)
{
    QPixmap picture(Diagram::Extent, Diagram::Extent);
    QPainter painter(&picture);
    // A failed conversion leaves the partial diagram; the verdict is shown all the same.
    DrawBoard(painter, PieceImages::Standard(), QPoint(0, 0), board);
    painter.end();
    target->setPixmap(picture);
}

void TForm1::EvaluateAnswer(const QString &answer)
{
    const qint64 seconds = ElapsedSeconds(QuestionStart, Clock::TickCount());
    time2->setText(QString::number(seconds));
    time3->setText(QString::number(seconds));
    AnswerCount = SaturatingAdd(AnswerCount, 1);
    const bool correct = CurrentExercise->CheckAnswer(CurrentQuestion, answer);
    if (correct) {
        DrawDiagram(cb2, CurrentQuestion.Board);
        const int points = PointsForSeconds(seconds);
        PointTotal = SaturatingAdd(PointTotal, points);
        L_points->setText(QString::number(points));
        L_time->setText(QString::number(seconds));
    } else {
        DrawDiagram(cb1, CurrentQuestion.Board);
        L_cAnswer->setText(DisplayText(Expand(Lookup(CurrentQuestion.Answer, QStringLiteral("Common")))));
        PointTotal = SaturatingAdd(PointTotal, -WrongAnswerPenalty);
    }
    // The answer is on disk before its verdict shows. A file that cannot be
    // written is reported, and the verdict still shows. Nothing slow follows
    // the page change, so the event loop paints it at once without a forced
    // repaint (which would paint the page twice).
    Guarded([this] { SaveResults(); });
    ShowPage(correct ? PageCorr : PageErr);
    ShowPlayerStatus();
}

void TForm1::B_Continue1Click()
{
    AskQuestion();
}

// --- Exercises

void TForm1::BuildExerciseMenu()
{
    M_Exercises->clear(); // deletes the items the menu owns
    for (int i = 0; i < ExerciseCount(); ++i) {
        TExercise *exercise = ExerciseAt(i);
        QString caption = Lookup(QStringLiteral("Menu"), exercise->GetName());
        if (caption == QLatin1String("Menu"))
            caption = exercise->GetMenuCaption();
        QAction *item = M_Exercises->addAction(caption);
        item->setData(i);
        connect(item, &QAction::triggered, this, [this, i] { Guarded([this, i] { ExerciseItemClick(i); }); });
    }
}

void TForm1::ExerciseItemClick(int position)
{
    SaveResults();
    CurrentExercise = ExerciseAt(position);
    const QString name = CurrentExercise->GetName();

    QString title = Lookup(QStringLiteral("Name"), name);
    if (title == QLatin1String("Name"))
        title = TextCodec::AsciiUpper(name);
    ename->ShowFitted(title, ArialPixels(16, true));

    QString headline = Lookup(QStringLiteral("Headline"), name);
    if (headline == QLatin1String("Headline"))
        headline = CurrentExercise->GetHeadline();
    qtitle->ShowFitted(headline, ArialPixels(HeadlineFontPixels(headline.size()), true));

    QString description = Lookup(QStringLiteral("Description"), name);
    if (description == QLatin1String("Description"))
        description = CurrentExercise->GetDescription();
    qdesc->ShowFitted(description, ArialPixels(DescriptionFontPixels(description.size())));

    for (QWidget *control : {static_cast<QWidget *>(T_Answer), static_cast<QWidget *>(Btn_Answer),
                             static_cast<QWidget *>(Btn_Black), static_cast<QWidget *>(Btn_White),
                             static_cast<QWidget *>(Btn_Yes), static_cast<QWidget *>(Btn_No)})
        control->hide();
    switch (CurrentExercise->GetAnswerKind()) {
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
    LoadResults();
    AskQuestion();
}

void TForm1::UpdateMenuStates()
{
    const auto actions = findChildren<QAction *>();
    for (QAction *action : actions)
        action->setEnabled(true);
    for (QMenu *menu : findChildren<QMenu *>())
        menu->menuAction()->setEnabled(true);
    if (CurrentPlayer.isEmpty()) {
        M_Exercises->menuAction()->setEnabled(false);
        M_Submit->setEnabled(false);
    }
    if (VisiblePage() == PagePlayer)
        M_switchPlayer->setEnabled(false);
    if (VisiblePage() == PageStats)
        M_showStats->setEnabled(false);
}

void TForm1::M_showChessBoardClick()
{
    // The action has already turned its check mark over.
    const bool shown = M_showChessBoard->isChecked();
    Panel4->setVisible(shown);
    Panel2->setVisible(shown);
}

// --- Players

void TForm1::M_switchPlayerClick()
{
    if (!CurrentPlayer.isEmpty())
        SaveResults();
    CurrentPlayer.clear();
    PointTotal = 0;
    ShowPlayerStatus();
    ShowPage(PagePlayer);
}

void TForm1::M_QuitClick()
{
    close();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // Closing is never refused; a results file that cannot be written is reported first.
    Guarded([this] { SaveResults(); });
    event->accept();
}

// --- Players and results

int TForm1::ShowMessageDialog(const QString &text, int kind)
{
    return ::ShowMessageDialog(this, CurrentLanguage, text, kind);
}

void TForm1::FillPlayerList()
{
    CB_Player->clear();
    CB_Player->addItems(PlayerFile::Players(*Players));
    CB_Player->setCurrentIndex(CB_Player->count() > 0 ? 0 : -1);
}

void TForm1::B_addPlayerClick()
{
    TAddPlayerDlg dialog(CurrentLanguage, this);
    if (dialog.exec() == QDialog::Accepted) {
        QStringList listed;
        for (int i = 0; i < CB_Player->count(); ++i)
            listed << CB_Player->itemText(i);
        const QString refusal =
            Accounts::ValidateNewPlayer(dialog.UserName(), dialog.NewPassword1(), dialog.NewPassword2(), listed);
        if (!refusal.isEmpty()) {
            ShowMessageDialog(Lookup(refusal, TextKeys::Core), MessageError);
            return;
        }
        const QString password = dialog.NewPassword1();
        PlayerFile::AddPlayer(*Players, dialog.UserName(),
                              password.isEmpty() ? QString() : Accounts::PasswordHash(password));
    }
    FillPlayerList();
    int chosen = -1;
    for (int i = 0; i < CB_Player->count(); ++i) {
        if (TextCodec::AsciiEqualsIgnoreCase(CB_Player->itemText(i), dialog.UserName()))
            chosen = i;
    }
    CB_Player->setCurrentIndex(chosen);
}

bool TForm1::AskPassword(int purpose)
{
    const QString stored = PlayerFile::PasswordHash(*Players, CurrentPlayer);
    if (stored.isEmpty())
        return true;
    TPasswordDlg dialog(CurrentLanguage, TPasswordDlg::Purpose(purpose), this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (Accounts::PasswordAccepted(stored, dialog.Text())) {
        if (Accounts::IsOutdatedHash(stored, dialog.Text())) {
            try {
                PlayerFile::SetPasswordHash(*Players, CurrentPlayer, Accounts::PasswordHash(dialog.Text()));
            } catch (const IniFileError &) {
                // The old hash still opens the account; a later login renews it.
            }
        }
        return true;
    }
    ShowMessageDialog(Lookup(TextKeys::Text::WrongPassword, TextKeys::Core), MessageError);
    return false;
}

void TForm1::B_Continue2Click()
{
    if (CB_Player->currentIndex() < 0)
        return;
    CurrentPlayer = CB_Player->currentText();
    if (!AskPassword(TPasswordDlg::Login)) {
        CurrentPlayer.clear();
        return;
    }
    LoadResults();
    ShowPage(PageStats);
    ShowPlayerStatus();
    FillRanking();
}

void TForm1::B_removePlayerClick()
{
    if (CB_Player->currentIndex() < 0)
        return;
    CurrentPlayer = CB_Player->currentText();
    if (!AskPassword(TPasswordDlg::Remove)) {
        CurrentPlayer.clear();
        return;
    }
    const QString question = Lookup(TextKeys::Text::ReallyDeletePlayer, TextKeys::Core)
                             + QLatin1Char('\r') + CurrentPlayer;
    const QString player = CurrentPlayer;
    CurrentPlayer.clear();
    if (ShowMessageDialog(question, MessageConfirmation) == MessageResultYes)
        PlayerFile::RemovePlayer(*Players, player);
    FillPlayerList();
}

void TForm1::B_changePwdClick()
{
    if (CB_Player->currentIndex() < 0)
        return;
    const QString player = CB_Player->currentText();
    const QString stored = PlayerFile::PasswordHash(*Players, player);
    TPasswordChg dialog(CurrentLanguage, this);
    if (stored.isEmpty())
        dialog.DisableOldPassword();
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString refusal = Accounts::CheckPasswordChange(stored, dialog.OldPassword(), dialog.NewPassword1(),
                                                          dialog.NewPassword2(), Accounts::RecoveryPhraseDigest());
    if (!refusal.isEmpty()) {
        ShowMessageDialog(Lookup(refusal, TextKeys::Core), MessageError);
        return;
    }
    if (!dialog.NewPassword1().isEmpty()) {
        PlayerFile::SetPasswordHash(*Players, player, Accounts::PasswordHash(dialog.NewPassword1()));
        ShowMessageDialog(Lookup(TextKeys::Text::PasswordChanged, TextKeys::Core),
                          MessageInformation);
    } else {
        PlayerFile::SetPasswordHash(*Players, player, QString());
        ShowMessageDialog(Lookup(TextKeys::Text::PasswordRemoved, TextKeys::Core), MessageInformation);
    }
}

void TForm1::SaveResults()
{
    if (CurrentPlayer.isEmpty())
        return;
    // What other trainers stored for this player and exercise since our last
    // look is kept: only our own answers are added.
    const auto saved = ResultsStore::SaveResults(*Players, CurrentPlayer, CurrentExercise,
                                                 {AnswerCount, PointTotal}, LastStored);
    if (!saved)
        return;
    AnswerCount = saved->Stored.AnswerCount;
    PointTotal = saved->Stored.PointTotal;
    LastStored = saved->Stored;
    TotalScore = saved->TotalScore;
}

void TForm1::LoadResults()
{
    if (CurrentPlayer.isEmpty()) {
        AnswerCount = 0;
        PointTotal = 0;
        TotalScore = 0.0;
        LastStored = {};
        return;
    }
    const LoadedResults loaded = ResultsStore::LoadResults(*Players, CurrentPlayer, CurrentExercise);
    AnswerCount = loaded.AnswerCount;
    PointTotal = loaded.PointTotal;
    LastStored = {loaded.AnswerCount, loaded.PointTotal};
    TotalScore = loaded.TotalScore;
}

void TForm1::FillRanking()
{
    SaveResults();
    if (!stats_player)
        BuildRankingGrids();
    const QString core = TextKeys::Core;
    stats_player->setColumnWidth(1, 64);
    stats_player->setHorizontalHeaderLabels({Lookup(TextKeys::Text::Player, core), Lookup(TextKeys::Text::Score, core)});
    QStringList detailHeaders;
    for (const char *key : {"Exercise", "Answers", "Points", "Average", "Factor", "Bonus", "Score"})
        detailHeaders << Lookup(QLatin1String(key), core);
    stats_details->setHorizontalHeaderLabels(detailHeaders);

    QStringList players;
    for (int i = 0; i < CB_Player->count(); ++i)
        players << CB_Player->itemText(i);
    // The selected row stays between fillings; the first player's to begin with.
    int selected = stats_player->currentRow();
    if (selected < 0 || selected >= players.size())
        selected = players.isEmpty() ? -1 : 0;
    const Ranking::Table table = Ranking::ComputeRanking(*Players, players, selected);

    {
        // The row set here is the one these details are for: no second filling.
        const QSignalBlocker quiet(stats_player);
        stats_player->setRowCount(int(players.size()));
        for (int row = 0; row < players.size(); ++row) {
            stats_player->setItem(row, 0, new QTableWidgetItem(table.Players.value(row)));
            stats_player->setItem(row, 1, new QTableWidgetItem(table.Scores.value(row)));
        }
        if (selected >= 0)
            stats_player->setCurrentCell(selected, 0);
    }
    stats_details->setRowCount(ExerciseCount());
    for (int row = 0; row < table.Details.size(); ++row) {
        const Ranking::DetailRow &d = table.Details[row];
        const QString cells[7] = {d.Exercise, d.Answers, d.Points, d.Average, d.Factor, d.Bonus, d.Score};
        for (int column = 0; column < 7; ++column)
            stats_details->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
}

void TForm1::M_showStatsClick()
{
    FillRanking();
    ShowPage(PageStats);
}

void TForm1::stats_playerClick()
{
    FillRanking();
}

void TForm1::ShowPlayerStatus()
{
    const Ranking::PlayerStatus status =
        Ranking::PlayerStatusTexts(CurrentPlayer, CurrentExercise != nullptr, PointTotal, TotalScore, CurrentLanguage);
    // The name stands right-aligned over its panel, whose caption stands at the
    // left: a long name is cut short of the caption.
    constexpr int CaptionGap = 4;
    L_cPlayer->ShowElided(status.Player,
                          L_cPlayer->x() + L_cPlayer->width() - P_cPlayer->CaptionRight() - CaptionGap);
    L_cPoints->setText(status.Points);
}

// --- Languages

void TForm1::BuildLanguageMenu(const QString &wantedCode)
{
    const QDir folder = QFileInfo(ProgramPath).dir();
    const QStringList candidates = ProgramFiles::LanguageFiles(ProgramPath);
    QAction *chosen = nullptr;
    for (const QString &candidate : candidates) {
        const IniFile file(folder.filePath(candidate));
        const QString name = file.ReadString(TextKeys::Lang, QStringLiteral("Name"), QString());
        const QString id = file.ReadString(TextKeys::Lang, QStringLiteral("ID"), QString());
        if (name.isEmpty())
            continue;
        QAction *item = M_Language->addAction(name);
        item->setData(id);
        item->setStatusTip(id);
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, item] { Guarded([this, item] { LanguageItemClick(item); }); });
        if (id == wantedCode)
            chosen = item;
    }
    if (!chosen && !M_Language->actions().isEmpty())
        chosen = M_Language->actions().first();
    if (chosen)
        LanguageItemClick(chosen);
    else
        BuildExerciseMenu();
    if (ExerciseCount() > 0)
        UpdateMenuStates();
}

void TForm1::LanguageItemClick(QAction *item)
{
    for (QAction *other : M_Language->actions())
        other->setChecked(false);
    item->setChecked(true);
    CurrentLanguageCode = item->data().toString();

    // The new file becomes current before the code is stored, so that a player
    // file that cannot be written still leaves the chosen language in use.
    CurrentLanguage.Close();
    CurrentLanguage.Open(ProgramFiles::ReplaceExtension(ProgramPath, QStringLiteral(".lng.")) + CurrentLanguageCode);
    QString notStored;
    try {
        PlayerFile::SetLanguageCode(*Players, CurrentLanguageCode);
    } catch (const IniFileError &error) {
        notStored = error.Message();
    }
    ApplyLanguageTexts();
    if (!CurrentPlayer.isEmpty()) {
        FillRanking();
        ShowPage(PageStats);
    } else {
        ShowPage(PagePlayer);
    }
    // The status bar's texts come from the language file too, and its captions
    // have just changed width.
    ShowPlayerStatus();
    if (!notStored.isEmpty()) {
        const QString message =
            Lookup(TextKeys::Text::LanguageNotSaved, TextKeys::Core) + QLatin1Char('\r') + notStored;
        ShowOverWindow([this, message] { ShowMessageDialog(message, MessageError); });
    }
}

void TForm1::ApplyLanguageTexts()
{
    if (IniFile *file = CurrentLanguage.File()) {
        const QStringList keys = file->ReadSection(TextKeys::Core);
        for (const QString &key : keys) {
            QObject *component = Component(key);
            if (!component)
                continue;
            const QString value = file->ReadString(TextKeys::Core, key, QString());
            QString broken = value;
            broken.replace(u'_', QLatin1String("\n\r"));
            if (auto *menu = qobject_cast<QMenu *>(component))
                menu->setTitle(value);
            else if (auto *action = qobject_cast<QAction *>(component))
                action->setText(value);
            else if (auto *label = qobject_cast<RxLabel *>(component)) {
                label->setText(DisplayText(broken));
                if (label->property("autoSize").toBool())
                    label->adjustSize();
            }
            else if (auto *speedButton = qobject_cast<SpeedButton *>(component))
                speedButton->setText(value);
            else if (auto *panel = qobject_cast<Panel *>(component))
                panel->SetCaption(DisplayText(broken));
            else if (auto *button = qobject_cast<QPushButton *>(component))
                button->setText(value);
        }
    }
    Title->SetSubtitle(Lookup(TextKeys::Text::Subtitle, TextKeys::Core));
    BuildExerciseMenu();
}

// --- Keys

QChar TForm1::AnswerLetter(const QString &entry) const
{
    const QString letter = Lookup(entry, QStringLiteral("Key"));
    if (letter.isEmpty())
        return QChar();
    return TextCodec::AsciiUpper(letter.left(1)).at(0);
}

bool TForm1::FormKeyUp(int key, Qt::KeyboardModifiers modifiers)
{
    const bool nothingHeld = !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
                             && QGuiApplication::mouseButtons() == Qt::NoButton;
    const QString page = VisiblePage();
    auto matches = [&](const char *entry) {
        const QChar letter = AnswerLetter(QLatin1String(entry));
        return nothingHeld && !letter.isNull() && key == letter.unicode();
    };
    if (page == PageEx && CurrentExercise) {
        const quint8 kind = CurrentExercise->GetAnswerKind();
        if (kind == AnswerColour && matches("w")) {
            EvaluateAnswer(QStringLiteral("W"));
            return true;
        }
        if (kind == AnswerColour && matches("b")) {
            EvaluateAnswer(QStringLiteral("B"));
            return true;
        }
        if (kind == AnswerYesNo && matches("y")) {
            EvaluateAnswer(QStringLiteral("Y"));
            return true;
        }
        if (kind == AnswerYesNo && matches("n")) {
            EvaluateAnswer(QStringLiteral("N"));
            return true;
        }
    }
    if ((page == PageCorr || page == PageErr) && nothingHeld) {
        B_Continue1Click();
        return true;
    }
    return false;
}

void TForm1::KeyWentDown(const QKeyEvent &event)
{
    // A held key repeats as release/press pairs. X11 gives both halves of a
    // pair one timestamp but Qt does not always flag them as repeats; a repeat
    // belongs to the stroke that is already under way.
    const bool repeat = event.isAutoRepeat()
                        || (event.timestamp() != 0 && event.key() == LastKeyUp
                            && event.timestamp() == LastKeyUpTime);
    if (!repeat)
        KeysDown.insert(event.key(), PageChanges);
}

bool TForm1::KeyCameUp(const QKeyEvent &event)
{
    if (event.isAutoRepeat())
        return false;
    LastKeyUp = event.key();
    LastKeyUpTime = event.timestamp();
    // The first release ends the stroke, whether or not a repeat press follows:
    // a held key acts once. A press seen on another page, or in another
    // window (a message box closed with Enter), leaves nothing to end here.
    const auto down = KeysDown.constFind(event.key());
    const bool began = down != KeysDown.cend() && *down == PageChanges;
    KeysDown.remove(event.key());
    return began;
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->isWidgetType() || static_cast<QWidget *>(watched)->window() != this)
        return QMainWindow::eventFilter(watched, event);
    // A page that is not shown keeps its controls, and the focus can come back
    // to one of them (the menu bar hands back the focus it took). Such a
    // control never acts on a key.
    const auto hidden = [&] { return !static_cast<QWidget *>(watched)->isVisibleTo(this); };
    switch (event->type()) {
    case QEvent::KeyPress:
        KeyWentDown(*static_cast<QKeyEvent *>(event));
        if (hidden()) {
            FocusVisiblePage();
            return true;
        }
        break;
    case QEvent::KeyRelease: {
        // Key preview: the window sees every released key before the focused control.
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        if (KeyCameUp(*keyEvent)) {
            bool handled = false;
            Guarded([&] { handled = FormKeyUp(keyEvent->key(), keyEvent->modifiers()); });
            if (handled)
                return true;
        }
        if (hidden())
            return true;
        break;
    }
    case QEvent::ShortcutOverride:
        // Left unclaimed, so that the menus' shortcuts still work.
        if (hidden()) {
            event->ignore();
            return true;
        }
        break;
    case QEvent::InputMethod:
        if (hidden())
            return true;
        break;
    case QEvent::MouseButtonPress:
        MousePressPageChanges = PageChanges;
        break;
    case QEvent::MouseButtonDblClick:
        // The second press of a double-click whose first click changed the
        // page: Continue (or an answer) now sits under the pointer, and the
        // player has not seen the page it belongs to.
        if (MousePressPageChanges != PageChanges)
            return true;
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}
