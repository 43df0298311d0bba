#include "mainwindow.h"

#include "aboutdialog.h"
#include "clock.h"
#include "exercisepage.h"
#include "fileversion.h"
#include "helpwindow.h"
#include "inifile.h"
#include "installsettings.h"
#include "keystrokes.h"
#include "loadedexercise.h"
#include "pagecontrols.h"
#include "playerpage.h"
#include "rankingpage.h"
#include "referencepage.h"
#include "playerfile.h"
#include "programfiles.h"
#include "qttranslations.h"
#include "answerkey.h"
#include "questiondisplay.h"
#include "registry.h"
#include "speechmode.h"
#include "statusbar.h"
#include "textkeys.h"
#include "pagetexts.h"
#include "trainersession.h"
#include "trainerhistory.h"
#include "verdictpage.h"
#include "widgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLayout>
#include <QMenu>
#include <QMessageBox>
#include <QStackedWidget>
#include <QTimer>

#include <utility>

using namespace QuestionCycle;

using namespace MainWindowPages;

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
    // The session first: the pages show its language's texts from the start.
    const QString dataFolder = DocumentsFolder();
    Session = std::make_unique<TrainerSession>(
        std::make_unique<IniFile>(ProgramFiles::ChoosePlayerFile(ProgramPath, dataFolder)), dataFolder);
    BuildMenus();
    BuildPages();
    Speech = new SpeechMode(Menus.M_Options, Menus.M_showChessBoard, Ex->QuestionLabel(), Ex->AnswerButton(), Texts(),
                            this);
    Connect(Speech, &SpeechController::ClockStarts, [this](qint64 at) {
        Session->StartClock(at);
        Ex->ShowSeconds(Session->SecondsAt(Clock::TickCount()));
    });
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(419, 283);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    Connect(Timer1, &QTimer::timeout, [this] { Timer1Timer(); });
    Timer1->start();

    qApp->installEventFilter(this);
    // Installed after the window's own filter, so that it sees each event
    // first: a release that FormKeyUp takes goes no further.
    Keys = std::make_unique<KeyStrokes>(this, [this](int key, Qt::KeyboardModifiers modifiers) {
        bool handled = false;
        Guarded([&] { handled = FormKeyUp(key, modifiers); });
        return handled;
    });
    // The menu bar hands the focus back to the control that had it, which may
    // stand on a page no longer shown: a screen reader would read it out.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && nb1->isAncestorOf(now) && !now->isVisibleTo(this))
            QTimer::singleShot(0, this, [this] { FocusVisiblePage(); });
    });
    FormCreate();
}

TForm1::~TForm1()
{
    qApp->removeEventFilter(this);
    Keys.reset();
    // The history writes what is left through the session's player file.
    delete History;
    History = nullptr;
    Session.reset();
    CloseAllHelp();
}

void TForm1::FormCreate()
{
    Clock::SeedRandomFromClock();

    // The history's menu items take their texts with the window's
    // (ApplyLanguageTexts), and the player list follows a removal once the
    // history has let go of the player's answers.
    Connect(Session.get(), &TrainerSession::LanguageChanged,
            [this](const QString &code, const QString &notStored) { LanguageChanged(code, notStored); });
    History = new TrainerHistory(*Session, this, Menus.M_Player, Menus.M_Options);
    Connect(Session.get(), &TrainerSession::PlayerAdded, [this](const QString &player) { ShowPlayers(player); });
    Connect(Session.get(), &TrainerSession::PlayerRemoved, [this] { FillPlayerList(); });
    Connect(Session.get(), &TrainerSession::AnswersNotSaved,
            [this](const QString &message) { ReportFileError(message); });
    // A player file that is there but cannot be read is never written: one
    // box says so, and the trainer goes on without it.
    if (const QString unreadable = Session->PlayerFile().ReadError(); !unreadable.isEmpty()) {
        const QString message = unreadable + QStringLiteral("\n\nNothing is saved to it until it can be read.");
        ShowOverWindow(
            [this, message] { QMessageBox::critical(this, QApplication::applicationDisplayName(), message); });
    }

    BuildLanguageMenu(PlayerFile::LanguageCode(Session->PlayerFile()));

    FillPlayerList();
    Guarded([this] { M_switchPlayerClick(); });
    Timer1Timer();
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
    if (Keys)
        Keys->PageChanged();
    if (Speech)
        Speech->Stop();
    UpdateMenuStates();
    FocusVisiblePage(true);
}

void TForm1::FocusVisiblePage(bool pageChanged)
{
    QWidget *page = nb1->currentWidget();
    QWidget *focused = focusWidget();
    // Hiding the old page has moved the focus along the chain, maybe onto
    // any control of the new one; the new page starts at its first.
    if (!pageChanged && focused && focused->focusPolicy() != Qt::NoFocus && page->isAncestorOf(focused)
        && focused->isVisibleTo(this))
        return;
    // The focus chain runs through the whole window and back to the page.
    for (QWidget *control = page->nextInFocusChain(); control != page; control = control->nextInFocusChain()) {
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
    return Texts().Lookup(key, section);
}

QString TForm1::Expand(const QString &text) const
{
    return Texts().Expand(text);
}

QObject *TForm1::Component(const QString &name) const
{
    return MainWindowPages::Named(*this, name);
}

void TForm1::Guarded(const std::function<void()> &operation)
{
    try {
        operation();
    } catch (const IniFileError &error) {
        ReportFileError(error.Message());
    }
}

void TForm1::ReportFileError(const QString &message)
{
    ShowOverWindow([this, message] { QMessageBox::critical(this, QApplication::applicationDisplayName(), message); });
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
    Ex->ClearAnswer();
    ShowQuestion(Session->NextQuestion());
    const qint64 asked = Clock::TickCount();
    Ex->ShowSeconds(0);
    ShowPage(PageEx);
    // A question read aloud with eyes closed starts its clock when the reading ends.
    Speech->QuestionAsked(Session->Question().Question);
    if (!Speech->ClockHeld())
        Session->StartClock(asked);
    nb1->repaint();
    Ex->FocusTypedAnswer();
}

void TForm1::ShowQuestion(const TMOXQuestion &question)
{
    Session->SetQuestion(question);
    Ex->ShowQuestionText(Expand(question.Question));
    DescribeQuestion(question);
}

void TForm1::Timer1Timer()
{
    if (Speech->ClockHeld())
        return;
    Ex->ShowSeconds(Session->SecondsAt(Clock::TickCount()));
}

void TForm1::EvaluateAnswer(const QString &answer)
{
    // The answer is on disk before its verdict shows: the verdict's page is
    // filled in and made the current one while the save runs, which paints
    // nothing until the event loop runs again, after the save. A file that
    // cannot be written is reported, and the verdict still shows.
    Speech->AnswerGiven();
    // The page change below refreshes the menus while the save runs; reading
    // aloud reads its settings from the player file only for a player or file
    // it has not seen, so it sees the current ones now, before the save.
    Speech->UpdateMenuStates(*Session);
    const auto readyVerdictPage = [this](const TrainerSession::Verdict &verdict) {
        Corr->ShowSeconds(verdict.Seconds);
        Err->ShowSeconds(verdict.Seconds);
        if (verdict.Correct)
            Corr->ShowVerdict(verdict.Question.Board, verdict.Seconds, verdict.Points);
        else {
            const QString shown = DisplayText(Expand(Lookup(verdict.Question.Answer, TextKeys::Common)));
            Err->ShowVerdict(verdict.Question.Board, shown);
            Err->ShowRightMove(verdict.RightMoveOtherwiseWritten
                                   ? Texts().Core(TextKeys::Text::RightMoveWritten).arg(shown)
                                   : QString());
        }
        Tells.AnswerShown(verdict.Seconds);
        DescribeVerdict(verdict.Correct ? Corr : Err, verdict.Question.Board);
        // Nothing slow follows the page change, so the event loop paints it at
        // once without a forced repaint (which would paint the page twice).
        ShowPage(verdict.Correct ? PageCorr : PageErr);
    };
    QString notSaved;
    // A failed save is shown in AnswersNotSaved, and lasts in the status bar.
    const TrainerSession::Verdict verdict = Session->Answer(answer, Clock::TickCount(), &notSaved, readyVerdictPage);
    Speech->VerdictShown(verdict.Correct, verdict.Correct ? verdict.Points : 0, verdict.Question.Answer);
    ShowPlayerStatus();
}

void TForm1::B_Continue1Click()
{
    AskQuestion();
}

// --- Exercises

void TForm1::BuildExerciseMenu()
{
    Menus.M_Exercises->clear(); // deletes the items the menu owns
    for (int i = 0; i < ExerciseCount(); ++i) {
        TExercise *exercise = ExerciseAt(i);
        QString caption = Texts().Exercise(*exercise, ExerciseText::MenuCaption);
        // The loaded exercise's own caption is a text of the trainer's, the
        // file dialog's title.
        if (dynamic_cast<TExerciseLoad *>(exercise) && caption == exercise->GetMenuCaption())
            caption = Texts().Core(TextKeys::Text::LoadFromFile);
        QAction *item = Menus.M_Exercises->addAction(caption);
        item->setData(i);
        Connect(item, &QAction::triggered, [this, i] { ExerciseItemClick(i); });
    }
}

void TForm1::ExerciseItemClick(int position)
{
    Session->Save();
    TExercise *chosen = ExerciseAt(position);
    QString title;
    if (auto *loaded = dynamic_cast<TExerciseLoad *>(chosen)) {
        // Until a file is accepted nothing changes, so the question on screen
        // can still be answered after a cancel or a refusal.
        const QString path = ChooseExerciseFile ? ChooseExerciseFile(Session->DataFolder())
                                                : ExerciseFileDialog(Session->DataFolder());
        if (path.isEmpty())
            return;
        if (!loaded->LoadFromFile(path)) {
            QMessageBox::warning(this, QApplication::applicationDisplayName(),
                                 Texts().Core(TextKeys::Text::ErrorInExerciseFile));
            return;
        }
        // The author's name, as the file gives it: a language file has no
        // entry for it.
        title = loaded->GetName();
    }
    Session->ChooseExercise(chosen);
    if (title.isNull())
        title = Texts().Exercise(*chosen, ExerciseText::Name);
    Ex->ShowExercise(title, Texts().Exercise(*chosen, ExerciseText::Headline),
                     Texts().Exercise(*chosen, ExerciseText::Description), chosen->GetAnswerKind());
    AskQuestion();
}

QString TForm1::ExamplesFolder() const
{
    return QFileInfo(ProgramPath).absoluteDir().filePath(QStringLiteral("examples"));
}

QString TForm1::ExerciseFileDialog(const QString &startFolder)
{
    QFileDialog dialog(this, Texts().Core(TextKeys::Text::LoadFromFile), startFolder,
                       Texts().Core(TextKeys::Text::ExerciseFiles) + QStringLiteral(" (*.vnx)"));
    // The side bar is a feature of Qt's own dialog.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("vnx"));
    QList<QUrl> places{QUrl::fromLocalFile(startFolder)};
    if (QFileInfo(ExamplesFolder()).isDir())
        places.append(QUrl::fromLocalFile(ExamplesFolder()));
    dialog.setSidebarUrls(places);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
}

void TForm1::UpdateMenuStates()
{
    const auto actions = findChildren<QAction *>();
    for (QAction *action : actions)
        action->setEnabled(true);
    for (QMenu *menu : findChildren<QMenu *>())
        menu->menuAction()->setEnabled(true);
    if (Session->Player().isEmpty()) {
        Menus.M_Exercises->menuAction()->setEnabled(false);
        Menus.M_Submit->setEnabled(false);
    }
    if (VisiblePage() == PagePlayer)
        Menus.M_switchPlayer->setEnabled(false);
    if (VisiblePage() == PageStats)
        Menus.M_showStats->setEnabled(false);
    Menus.M_judgeMove->setEnabled(!Session->Player().isEmpty());
    Menus.M_judgeMove->setChecked(Session->JudgesMove());
    Speech->UpdateMenuStates(*Session);
}

void TForm1::M_showChessBoardClick()
{
    // The action has already turned its check mark over.
    const bool shown = Menus.M_showChessBoard->isChecked();
    Corr->SetBoardShown(shown);
    Err->SetBoardShown(shown);
}

void TForm1::M_judgeMoveClick()
{
    // The check mark shows what is stored, also when the write fails.
    const bool on = Menus.M_judgeMove->isChecked();
    Menus.M_judgeMove->setChecked(Session->JudgesMove());
    Session->SetJudgesMove(on);
    Menus.M_judgeMove->setChecked(Session->JudgesMove());
}

void TForm1::M_AboutClick()
{
    TAboutDlg about(Texts(), GetFileVersionText(ProgramPath), this);
    about.exec();
}

// --- Players

void TForm1::M_switchPlayerClick()
{
    Session->Logout();
    ShowPlayerStatus();
    ShowPage(PagePlayer);
}

void TForm1::M_QuitClick()
{
    close();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    Speech->Stop();
    // Closing is never refused; a results file that cannot be written is reported first.
    Guarded([this] { Session->Save(); });
    event->accept();
}

// --- Languages

void TForm1::BuildLanguageMenu(const QString &wantedCode)
{
    const QList<LanguageEntry> offered = Languages::Offered(ProgramPath);
    QList<QAction *> items;
    for (const LanguageEntry &language : offered) {
        QAction *item = Menus.M_Language->addAction(language.Name);
        items.append(item);
        item->setData(language.Code);
        item->setStatusTip(language.Code);
        item->setCheckable(true);
        Connect(item, &QAction::triggered, [this, item] { LanguageItemClick(item); });
    }
    const qsizetype chosen = Languages::Choose(offered, wantedCode);
    if (chosen >= 0)
        LanguageItemClick(items.at(chosen));
    else
        BuildExerciseMenu();
    if (ExerciseCount() > 0)
        UpdateMenuStates();
}

void TForm1::LanguageItemClick(QAction *item)
{
    for (QAction *other : Menus.M_Language->actions())
        other->setChecked(false);
    item->setChecked(true);
    const QString code = item->data().toString();
    // The window follows in LanguageChanged.
    Session->SetLanguage(code, Languages::FilePath(ProgramPath, code));
}

QString TForm1::LanguageCode() const
{
    return Session->LanguageCode();
}

const Language &TForm1::Texts() const
{
    return Session->CurrentLanguage();
}

void TForm1::LanguageChanged(const QString &code, const QString &notStored)
{
    // The standard dialogs (file, print, message box buttons) follow.
    QtTranslations::Use(code);
    ApplyLanguageTexts();
    Speech->LanguageChanged(code);
    if (!Session->Player().isEmpty()) {
        FillRanking();
        ShowPage(PageStats);
    } else {
        ShowPage(PagePlayer);
    }
    // The status bar's texts come from the language file too, and its captions
    // have just changed width.
    ShowPlayerStatus();
    // At start-up the box about the unreadable player file says it already.
    if (!notStored.isEmpty() && (isVisible() || Session->PlayerFile().ReadError().isEmpty())) {
        const QString message = Texts().Core(TextKeys::Text::LanguageNotSaved) + QLatin1Char('\r') + notStored;
        ShowOverWindow([this, message] { ShowMessageDialog(message, MessageError); });
    }
}

void TForm1::ApplyLanguageTexts()
{
    Menus.ApplyTexts(Texts());
    Ex->ApplyTexts(Texts());
    Corr->ApplyTexts(Texts());
    Err->ApplyTexts(Texts());
    Player->ApplyTexts(Texts());
    Stats->ApplyTexts(Texts());
    Im->ApplyTexts(Texts());
    Panel1->ApplyTexts(Texts());
    if (History)
        History->ApplyLanguage();
    BuildExerciseMenu();
}

// --- Keys

bool TForm1::FormKeyUp(int key, Qt::KeyboardModifiers modifiers)
{
    const bool nothingHeld = !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        && QGuiApplication::mouseButtons() == Qt::NoButton;
    // The tell keys work on every page, and a verdict page does not take them to continue.
    if (TellKeyUp(key, modifiers))
        return true;
    const QString page = VisiblePage();
    if (page == PageEx && Session->Exercise() && nothingHeld) {
        if (Speech->KeyReleased(key, Session->Exercise()->GetAnswerKind(), Ex->TypedAnswer().isEmpty()))
            return true;
        const QString answer = AnswerForKey(Texts(), Session->Exercise()->GetAnswerKind(), key);
        if (!answer.isEmpty()) {
            EvaluateAnswer(answer);
            return true;
        }
    }
    if ((page == PageCorr || page == PageErr) && nothingHeld) {
        B_Continue1Click();
        return true;
    }
    return false;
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
        if (hidden()) {
            FocusVisiblePage();
            return true;
        }
        break;
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
        if (hidden())
            return true;
        break;
    case QEvent::ShortcutOverride:
        // Left unclaimed, so that the menus' shortcuts still work.
        if (hidden()) {
            event->ignore();
            return true;
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::M_PrintClick()
{
    RankingPrinter::PrintOfflineRanking(
        this, Session->PlayerFile(), Player->Players(), Texts(), [this] { Session->Save(); }, PrintInteraction);
}

// --- Help

QString TForm1::HelpFilePath() const
{
    return QFileInfo(ProgramPath).dir().filePath(QStringLiteral("mox.qch"));
}

HelpWindow *TForm1::OpenHelp()
{
    if (Help)
        return Help;
    const QString path = QDir::toNativeSeparators(QFileInfo(HelpFilePath()).absoluteFilePath());
    if (!QFileInfo(path).isFile()) {
        ShowMessageDialog(Texts().Core(TextKeys::Text::HelpFileMissing).arg(path), MessageError);
        return nullptr;
    }
    auto help = std::make_unique<HelpWindow>(this);
    if (!help->Open(path)) {
        // Gone before the message's event loop runs: given one, the help
        // engine starts reading threads of its own, which the help library
        // can crash in when they read a collection it could not fill.
        help.reset();
        ShowMessageDialog(Texts().Core(TextKeys::Text::HelpFileUnreadable).arg(path), MessageError);
        return nullptr;
    }
    CentreOnScreen(help.get());
    Help = help.release();
    return Help;
}

void TForm1::ShowHelpTopic(const QString &topic)
{
    HelpWindow *help = OpenHelp();
    if (!help)
        return;
    help->ShowTopic(topic);
    help->show();
    help->raise();
    help->activateWindow();
}

void TForm1::CloseAllHelp()
{
    delete std::exchange(Help, nullptr);
}

void TForm1::M_Help1Click()
{
    HelpWindow *help = OpenHelp();
    if (!help)
        return;
    const QString topic = LanguageCode() + QStringLiteral("_start.html");
    ShowHelpTopic(help->HasTopic(topic) ? topic : QStringLiteral("en_start.html"));
}
