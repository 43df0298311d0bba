#include "mainwindow.h"
#include "mainwindowpages.h"

#include "diagram.h"
#include "exercisefile.h"
#include "messagedialog.h"
#include "rankingmodel.h"
#include "textkeys.h"
#include "widgets.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QSvgRenderer>
#include <QTableWidget>

using namespace MainWindowPages;

namespace {

// The page area and the status bar fill the client area exactly: 358 + 18 = 376. A change to one
// height has to be matched in the others.
constexpr int ClientWidth = 539;
constexpr int ClientHeight = 376;
constexpr int PageHeight = 358;
constexpr int StatusBarHeight = 18;

// Draws an SVG resource once into a pixmap of the given size. The drawing is stretched to fill it,
// so a size of other proportions than the picture's would distort it.
QPixmap RenderPicture(const QString &resource, QSize size)
{
    QPixmap pixmap(size);
    // A new pixmap starts with undefined contents; without this fill, whatever the picture leaves
    // uncovered would show as noise.
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

// The parent owns the label, so callers may drop the returned pointer when the text is never
// changed from here on. Labels whose text comes later are made with the empty default caption and
// kept in a member.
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
    // The 1 by 1 size is only a start, which adjustSize replaces. Wrapping has to be off before
    // that, or the text could be folded into several lines instead of widening the label.
    RxLabel *label = MakeLabel(parent, name, QRect(place, QSize(1, 1)), font, Qt::AlignLeft | Qt::AlignTop, caption);
    label->setWordWrap(false);
    label->adjustSize();
    // A dynamic property marks the label as one whose size follows its text. Nothing resizes it by
    // itself: after a later change of caption, adjustSize has to be called again.
    label->setProperty("autoSize", true);
    return label;
}

// A flat-coloured helper for the player page: only the caption colour is changed, on a copy of the
// button's own palette, so the other colours stay as they were.
SpeedButton *MakeSpeedButton(QWidget *parent, const char *name, QRect place, const QString &caption, const QFont &font)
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

// Makes one of the buttons that answer a question. Unlike the player page's buttons it is set not
// to be transparent. An empty picture name means a button with a caption only, as for Btn_Answer.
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

// Covers the whole page with the picture and moves it below its sibling widgets, so that the
// page's controls stay visible whatever order they are made in.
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
    // A child widget normally lets its parent show through; the black Window colour below is
    // painted only because the panel fills its own background.
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, Qt::black);
    panel->setPalette(p);
    *image = new QLabel(panel);
    (*image)->setObjectName(QLatin1String(imageName));
    (*image)->setGeometry(5, 5, Diagram::Extent, Diagram::Extent);
    // The panel is returned and the image label handed out through the last argument, since the
    // caller keeps both. The label belongs to the panel, and the panel to the page.
    return panel;
}

// Both verdict pages use this, so the button stands at the same place after a right and a wrong
// answer.
QPushButton *MakeContinueButton(QWidget *page, const char *name)
{
    auto *button = new QPushButton(QStringLiteral("Continue"), page);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(448, 316, 79, 30);
    button->setFont(ArialPixels(11, true));
    // Neither a click nor the Tab key moves the keyboard focus to the button.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

// Works in two passes: first every menu and entry is made, then the entries are connected. The
// handlers are reached through lambdas that capture the window, which drop the checked flag that
// triggered carries.
void TForm1::BuildMenus()
{
    // Takes the member pointer by reference so that it can fill it in. The name goes to the menu
    // and also to its action, since the action is the object that stands in the menu bar.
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

    // Stays without entries here, as does the language menu below; only the fixed entries of the
    // other menus are made in this method.
    addMenu(M_Exercises, "M_Exercises", QStringLiteral("&Exercises"));

    addMenu(M_Options, "M_Options", QStringLiteral("O&ptions"));
    M_showChessBoard = AddMenuItem(M_Options, "M_showChessBoard", QStringLiteral("&show Chess Board"));
    // Checkable comes first, because a check mark means nothing on an action that cannot be
    // checked.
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

    Connect(M_switchPlayer, &QAction::triggered, [this] { M_switchPlayerClick(); });
    Connect(M_Quit, &QAction::triggered, [this] { M_QuitClick(); });
    Connect(M_showStats, &QAction::triggered, [this] { M_showStatsClick(); });
    Connect(M_Print, &QAction::triggered, [this] { M_PrintClick(); });
    // Connected to triggered and not to toggled: triggered comes from the user's choice, while
    // setChecked in code changes the mark without running the handler.
    Connect(M_showChessBoard, &QAction::triggered, [this] { M_showChessBoardClick(); });
    Connect(M_starteditor, &QAction::triggered, [this] { M_starteditorClick(); });
    Connect(M_HomePage, &QAction::triggered, [this] { M_HomePageClick(); });
    Connect(M_OnlineRanking, &QAction::triggered, [this] { M_OnlineRankingClick(); });
    Connect(M_OnlineExercises, &QAction::triggered, [this] { M_OnlineExercisesClick(); });
    Connect(M_Updates, &QAction::triggered, [this] { M_UpdatesClick(); });
    Connect(M_Submit, &QAction::triggered, [this] { M_SubmitClick(); });
    Connect(M_Reference, &QAction::triggered, [this] { M_ReferenceClick(); });
    Connect(M_About, &QAction::triggered, [this] { M_AboutClick(); });
    Connect(M_Help1, &QAction::triggered, [this] { M_Help1Click(); });
}

// The menu becomes the action's parent and deletes it; the members that keep these pointers do not
// own them.
QAction *TForm1::AddMenuItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

// The order matters: the stack and its pages, then the picture book, then the backgrounds, then
// the controls on top of them, and last the status bar. The notification of page changes is
// connected only when everything stands.
void TForm1::BuildPages()
{
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    // The size is fixed, so the coordinates used by the builders hold without any layout.
    client->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(client);

    nb1 = new QStackedWidget(client);
    nb1->setObjectName(QStringLiteral("nb1"));
    nb1->setGeometry(0, 0, ClientWidth, PageHeight);
    // Child widgets inherit this palette, so page texts that set no colour of their own come out
    // white on the dark picture. The status bar is not a child of the stack and keeps its normal
    // colours.
    QPalette white = nb1->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    nb1->setPalette(white);

    // The pages in their fixed order; the visible one is chosen by name.
    QWidget *pages[6];
    // These strings have to equal the Page constants in the header, or ShowPage could not find a
    // page. The position in the array counts too: the background names and the builder calls below
    // use the same indexes.
    const char *names[6] = {"Ex", "Corr", "Err", "Player", "Stats", "im"};
    for (int i = 0; i < 6; ++i) {
        pages[i] = new QWidget(nb1);
        pages[i]->setObjectName(QLatin1String(names[i]));
        nb1->addWidget(pages[i]);
    }

    // Has to exist before the first Picture is made, since each of them gets it as a constructor
    // argument.
    Pictures = new PictureBook(this);
    // Five pages share the background and the question cycle shows it over and
    // over, so it is kept rendered once it has been shown. The title picture is
    // seldom seen after the login and is drawn each time instead.
    const char *backgroundNames[6] = {"bg_ex", "bg_corr", "bg_err", "bg_player", "bg_stats", "bg_im"};
    // Index 3 is the Player page, the one that carries the title picture with its translated
    // subtitle. The other five get the plain background.
    for (int i = 0; i < 6; ++i) {
        if (i == 3) {
            Title = new TitlePicture(Pictures, QStringLiteral(":/images/title.svg"), pages[i]);
            Title->SetSubtitle(CurrentLanguage.Core(TextKeys::Text::Subtitle));
            PlaceBackground(Title, backgroundNames[i]);
        } else {
            auto *background
                = new Picture(Pictures, QStringLiteral(":/images/background.svg"), PictureBook::KeepRendered, pages[i]);
            PlaceBackground(background, backgroundNames[i]);
        }
    }

    // The indexes follow the names array: 0 is Ex, 1 and 2 are Corr and Err, 3 is Player, 4 is
    // Stats and 5 is im. Moving a name there without moving its call here would put controls on
    // the wrong page.
    BuildExercisePage(pages[0]);
    BuildVerdictPages(pages[1], pages[2]);
    BuildPlayerPage(pages[3]);
    BuildStatsPage(pages[4]);
    BuildReferencePage(pages[5]);

    // A sibling of the stack, placed directly below it at y = 358, so it stays in view whichever
    // page is shown.
    auto *bar = new QWidget(client);
    bar->setObjectName(QStringLiteral("Panel1"));
    bar->setGeometry(0, PageHeight, ClientWidth, StatusBarHeight);
    BuildStatusBar(bar);

    // Set before the connection is made, so nb1PageChanged does not run while the window is still
    // being built.
    nb1->setCurrentIndex(0);
    Connect(nb1, &QStackedWidget::currentChanged, [this] { nb1PageChanged(); });
}

// Lays out the question texts, the stopwatch and every kind of answer control. The labels are left
// empty here, and the answer controls all start hidden, because which of them are wanted depends
// on the question.
void TForm1::BuildExercisePage(QWidget *page)
{
    const Qt::Alignment topLeft = Qt::AlignLeft | Qt::AlignTop;
    // The text boxes overlap a little: qtitle reaches down to 36 + 85 = 121 while qdesc starts at
    // 108. Where they meet, the label made later lies on top.
    ename = MakeLabel(page, "ename", QRect(20, 16, 505, 21), ArialPixels(16, true), topLeft);
    qtitle = MakeLabel(page, "qtitle", QRect(20, 36, 509, 85), ArialPixels(29, true), topLeft);
    qdesc = MakeLabel(page, "qdesc", QRect(20, 108, 413, 113), ArialPixels(13), topLeft);
    q = MakeLabel(page, "q", QRect(8, 200, 417, 69), ArialPixels(60, true), Qt::AlignHCenter | Qt::AlignTop);

    auto *stopwatch = new Picture(Pictures, QStringLiteral(":/images/stopwatch.svg"), PictureBook::KeepRendered, page);
    stopwatch->setObjectName(QStringLiteral("AnimatedImage1"));
    stopwatch->setGeometry(448, 152, 76, 100);
    // The box from 456 to 513 across and 228 to 249 down lies inside the stopwatch picture, which
    // covers 448 to 524 and 152 to 252. It is made after the picture so that the digits are drawn
    // over it.
    time = MakeLabel(page, "time", QRect(456, 228, 57, 21), ArialPixels(12), Qt::AlignCenter);
    time->setWordWrap(false);

    // White and Black, Yes and No, and the Ok button share one corner of the page. White covers
    // 436 to 527 across and Yes 448 to 527 at the same height, so only one group can sensibly be
    // visible at a time.
    Btn_White = MakeAnswerButton(page, "Btn_White", QRect(436, 276, 91, 30), QStringLiteral("White"),
                                 QStringLiteral(":/images/btn-white.svg"));
    Btn_Black = MakeAnswerButton(page, "Btn_Black", QRect(436, 316, 91, 30), QStringLiteral("Black"),
                                 QStringLiteral(":/images/btn-black.svg"));
    Btn_Yes = MakeAnswerButton(page, "Btn_Yes", QRect(448, 276, 79, 30), QStringLiteral("Yes"),
                               QStringLiteral(":/images/btn-yes.svg"));
    Btn_No = MakeAnswerButton(page, "Btn_No", QRect(448, 316, 79, 30), QStringLiteral("No"),
                              QStringLiteral(":/images/btn-no.svg"));
    // Stands midway between the two button rows, level with the edit field below; together they
    // serve the questions answered by typing.
    Btn_Answer = MakeAnswerButton(page, "Btn_Answer", QRect(448, 292, 79, 30), QStringLiteral("Ok"), QString());

    T_Answer = new QLineEdit(page);
    T_Answer->setObjectName(QStringLiteral("T_Answer"));
    T_Answer->setGeometry(16, 292, 409, 29);
    T_Answer->setFont(ArialPixels(18));
    QPalette answerColours = T_Answer->palette();
    answerColours.setColor(QPalette::Base, Qt::black);
    answerColours.setColor(QPalette::Text, Qt::white);
    T_Answer->setPalette(answerColours);

    // All answers end in EvaluateAnswer. The four fixed buttons pass a letter turned into text by
    // AnswerLetter::Given, while Ok passes the typed text just as it stands in the field.
    Connect(Btn_White, &QToolButton::clicked, [this] { EvaluateAnswer(AnswerLetter::Given(AnswerLetter::White)); });
    Connect(Btn_Black, &QToolButton::clicked, [this] { EvaluateAnswer(AnswerLetter::Given(AnswerLetter::Black)); });
    Connect(Btn_Yes, &QToolButton::clicked, [this] { EvaluateAnswer(AnswerLetter::Given(AnswerLetter::Yes)); });
    Connect(Btn_No, &QToolButton::clicked, [this] { EvaluateAnswer(AnswerLetter::Given(AnswerLetter::No)); });
    Connect(Btn_Answer, &QToolButton::clicked, [this] { EvaluateAnswer(T_Answer->text()); });

    // The casts give the buttons and the edit field one common type, without which the list could
    // not be deduced for the loop.
    for (QWidget *control :
         {static_cast<QWidget *>(Btn_White), static_cast<QWidget *>(Btn_Black), static_cast<QWidget *>(Btn_Yes),
          static_cast<QWidget *>(Btn_No), static_cast<QWidget *>(Btn_Answer), static_cast<QWidget *>(T_Answer)})
        control->hide();
}

// The two pages are built alike, with a board on the left and a stopwatch and result texts on the
// right, but each has its own controls. Whoever updates a board or time has to address the one on
// the page that is shown.
void TForm1::BuildVerdictPages(QWidget *correct, QWidget *wrong)
{
    const QFont big = ArialPixels(29, true);
    const QFont normal = ArialPixels(13);
    const QFont bold = ArialPixels(13, true);

    MakeLabel(correct, "L_corrAnswer", QRect(8, 12, 521, 41), big, Qt::AlignHCenter | Qt::AlignTop,
              QStringLiteral("Your answer was correct"));
    // Makes the panel and sets cb2 in the same call; cb2 is the label that takes the diagram
    // image.
    Panel4 = MakeBoardPanel(correct, "Panel4", QPoint(8, 68), "cb2", &cb2);
    auto *watch2 = new Picture(Pictures, QStringLiteral(":/images/stopwatch.svg"), PictureBook::KeepRendered, correct);
    watch2->setObjectName(QStringLiteral("AnimatedImage2"));
    watch2->setGeometry(324, 72, 77, 95);
    // On the stopwatch's display plate, as on the exercise page.
    time2 = MakeLabel(correct, "time2", QRect(332, 144, 59, 20), ArialPixels(12), Qt::AlignCenter);
    time2->setWordWrap(false);
    MakeAutoLabel(correct, "L_elTime", QPoint(300, 180), normal, QStringLiteral("Elapsed time:"));
    // The value sits between two fixed captions: its box runs from 388 to 429 and the word for
    // seconds starts at 432. A longer number would be cut off at 41 pixels.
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
    // Left empty here, to be filled with the right answer. It does not wrap, so only what fits in
    // 137 pixels of the large font is seen.
    L_cAnswer = MakeLabel(wrong, "L_cAnswer", QRect(304, 200, 137, 29), ArialPixels(24, true),
                          Qt::AlignHCenter | Qt::AlignTop);
    L_cAnswer->setWordWrap(false);
    // The number is part of the caption and is not taken from the scoring.
    MakeAutoLabel(wrong, "L_lost", QPoint(304, 240), normal, QStringLiteral("You lost 5 points."));
    B_Continue2 = MakeContinueButton(wrong, "B_Continue2");

    Connect(B_Continue1, &QPushButton::clicked, [this] { B_Continue1Click(); });
    // Both Continue buttons run B_Continue1Click. The handler named B_Continue2Click belongs to
    // the Start button of the player page.
    Connect(B_Continue2, &QPushButton::clicked, [this] { B_Continue1Click(); });
}

// The controls form one row at y = 316, from 4 to 537 of the 539 pixels available, so widening one
// of them means moving those to its right. The player list is left empty here; FillPlayerList
// fills it.
void TForm1::BuildPlayerPage(QWidget *page)
{
    QFont selectFont = DialogFont();
    selectFont.setPixelSize(24);
    selectFont.setBold(true);
    RxLabel *select = MakeLabel(page, "L_PlayerSelect", QRect(4, 276, 477, 29), selectFont,
                                Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Login: Select Player"));
    select->SetShadow(QColor(192, 192, 192));

    const QFont buttonFont = ArialPixels(11);
    B_addPlayer
        = MakeSpeedButton(page, "B_addPlayer", QRect(4, 316, 101, 37), QStringLiteral("Add Player"), buttonFont);
    B_removePlayer = MakeSpeedButton(page, "B_removePlayer", QRect(108, 316, 101, 37), QStringLiteral("Remove Player"),
                                     buttonFont);
    B_changePwd
        = MakeSpeedButton(page, "B_changePwd", QRect(212, 316, 101, 37), QStringLiteral("Change Password"), buttonFont);
    CB_Player = new QComboBox(page);
    CB_Player->setObjectName(QStringLiteral("CB_Player"));
    CB_Player->setGeometry(316, 316, 113, 32);
    CB_Player->setFont(ArialPixels(21));
    // With typing ruled out, the current text is one of the listed names, and an index below zero
    // is the sign that no player is chosen. The button handlers test for that.
    CB_Player->setEditable(false);
    B_Start
        = MakeSpeedButton(page, "B_Start", QRect(436, 316, 101, 37), QStringLiteral("Start"), ArialPixels(11, true));

    Connect(B_addPlayer, &QToolButton::clicked, [this] { B_addPlayerClick(); });
    Connect(B_removePlayer, &QToolButton::clicked, [this] { B_removePlayerClick(); });
    Connect(B_changePwd, &QToolButton::clicked, [this] { B_changePwdClick(); });
    // Start logs the chosen player in; the handler's name does not say so.
    Connect(B_Start, &QToolButton::clicked, [this] { B_Continue2Click(); });
}

// Only the heading is made here. The page is remembered because BuildRankingGrids later needs it
// as the parent of the grids.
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
    auto setUp = [this](QTableView *grid, const char *name, QRect place, int columnWidth) {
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
    };
    // A ranking of many players gets no item per cell: the view paints what
    // it shows from the model.
    stats_player = new QTableView(StatsPage);
    StatsPlayers = new RankingModel(stats_player);
    stats_player->setModel(StatsPlayers);
    setUp(stats_player, "stats_player", QRect(16, 52, 173, 289), 100);
    stats_player->setSelectionBehavior(QAbstractItemView::SelectRows);
    stats_player->setSelectionMode(QAbstractItemView::SingleSelection);
    stats_details = new QTableWidget(0, 7, StatsPage);
    setUp(stats_details, "stats_details", QRect(200, 52, 325, 289), 64);
    stats_details->setSelectionMode(QAbstractItemView::SingleSelection);
    // The details describe the selected player however the row moves: by
    // click, drag or key. The row that a filling selects has its details already.
    Connect(stats_player->selectionModel(), &QItemSelectionModel::currentRowChanged,
            [this](const QModelIndex &current, const QModelIndex &) {
                if (current.isValid() && current.row() != StatsPlayers->DetailsRow())
                    stats_playerClick();
            });
    if (nb1->currentWidget() == StatsPage)
        FocusVisiblePage();
}

void TForm1::BuildReferencePage(QWidget *page)
{
    // The texts stand in TextKeys with the other captions; language files may replace them.
    auto caption = [](const char *name) {
        // Looks the caption up by component name in a plain search. An unknown name yields an
        // empty label and no error, so the names used below must match the table exactly.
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
    // An ordinary label dressed as a link: underlined, with a hand cursor, and with its click
    // leading to L_IMClick, which opens the reference address.
    RxLabel *link = MakeLabel(page, "L_IM", QRect(364, 336, 167, 14), ArialPixels(11), Qt::AlignRight | Qt::AlignTop,
                              caption("L_IM"));
    QFont underlined = link->font();
    underlined.setUnderline(true);
    link->setFont(underlined);
    link->setCursor(Qt::PointingHandCursor);
    Connect(link, &RxLabel::clicked, [this] { L_IMClick(); });
    // A seldom seen page: its portrait costs no memory while it is hidden.
    auto *portrait = new Picture(Pictures, QStringLiteral(":/images/portrait.svg"), PictureBook::DrawEachTime, page);
    // Ends at 12 + 75 = 87, left of the first text, which starts at 96.
    portrait->setObjectName(QStringLiteral("Image1"));
    portrait->setGeometry(12, 60, 75, 100);
}

// Makes two panels of 144 pixels side by side, each with a fixed caption at the left and a label
// for the changing value at the right. The values are set by ShowPlayerStatus.
void TForm1::BuildStatusBar(QWidget *bar)
{
    const QFont bold = ArialPixels(11, true);
    P_cPlayer = new Panel(bar);
    P_cPlayer->setObjectName(QStringLiteral("P_cPlayer"));
    P_cPlayer->setGeometry(0, 0, 144, StatusBarHeight);
    P_cPlayer->SetCaption(QStringLiteral(" Current Player: "));
    L_cPlayer = new ClickLabel(P_cPlayer);
    L_cPlayer->setObjectName(QStringLiteral("L_cPlayer"));
    // The label covers the whole inside of the panel, less 2 pixels at the right edge, and so lies
    // over the caption too. ShowPlayerStatus shortens long names to keep the two apart.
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

    // Panel and label are both connected because the label covers nearly all of its panel: a click
    // may land on either, and both have to do the same.
    Connect(P_cPlayer, &Panel::clicked, [this] { M_switchPlayerClick(); });
    Connect(L_cPlayer, &ClickLabel::clicked, [this] { M_switchPlayerClick(); });
    Connect(P_cPoints, &Panel::clicked, [this] { M_showStatsClick(); });
    Connect(L_cPoints, &ClickLabel::clicked, [this] { M_showStatsClick(); });
}
