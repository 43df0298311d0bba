#include "mainwindow.h"

#include "aboutdialog.h"
#include "clock.h"
#include "exercisepage.h"
#include "fileversion.h"
#include "helpwindow.h"
#include "inifile.h"
#include "installsettings.h"
#include "loadedexercise.h"
#include "pagecontrols.h"
#include "playerpage.h"
#include "playerfile.h"
#include "programfiles.h"
#include "qttranslations.h"
#include "answerkey.h"
#include "questiondisplay.h"
#include "registry.h"
#include "speechmode.h"
#include "textkeys.h"
#include "textcodec.h"
#include "trainersession.h"
#include "trainerhistory.h"
#include "verdictpage.h"
#include "widgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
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
    BuildMenus();
    BuildPages();
    Speech
        = new SpeechMode(M_Options, M_showChessBoard, Ex->QuestionLabel(), Ex->AnswerButton(), CurrentLanguage, this);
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
    // The menu bar hands the focus back to the control that had it, which may
    // stand on a page no longer shown: a screen reader would read it out.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && nb1->isAncestorOf(now) && !now->isVisibleTo(this))
            QTimer::singleShot(0, this, [this] { FocusVisiblePage(); });
    });
    CurrentLanguage.InstallAsChessWordSource();
    FormCreate();
}

TForm1::~TForm1()
{
    qApp->removeEventFilter(this);
    // The history writes what is left through the session's player file.
    delete History;
    History = nullptr;
    Session.reset();
    CloseAllHelp();
}

void TForm1::FormCreate()
{
    Clock::SeedRandomFromClock();

    DataFolder = DocumentsFolder();
    Session = std::make_unique<TrainerSession>(
        std::make_unique<IniFile>(ProgramFiles::ChoosePlayerFile(ProgramPath, DataFolder)));
    History = new TrainerHistory({this, &CurrentLanguage, [this] { return &Session->PlayerFile(); },
                                  [this] { return Session->Player(); }, [this] { return Session->Exercise(); }},
                                 M_Player, M_Options);
    // The history records each answer as the session counts it.
    Connect(Session.get(), &TrainerSession::Answered, [this](const TrainerSession::AnswerRecord &record) {
        if (History)
            History->Answered(*Session->Exercise(), record.Question, record.Given, record.Seconds, record.Correct,
                              record.Points);
    });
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
    ++PageChanges;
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
        ReportFileError(error.Message());
    }
}

void TForm1::ReportFileError(const QString &message)
{
    ShowOverWindow([this, message] { QMessageBox::critical(this, QApplication::applicationDisplayName(), message); });
}

void TForm1::AnswerSaved(const QString &failure)
{
    if (!failure.isEmpty()) {
        // One box for a row of failures: a full disk fails every answer.
        if (Saving != AnswerSaving::Failing)
            ReportFileError(failure);
        Saving = AnswerSaving::Failing;
        SaveFailure = failure;
    } else {
        Saving = Saving == AnswerSaving::Failing ? AnswerSaving::WorkingAgain : AnswerSaving::Working;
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
    Ex->ClearAnswer();
    History->BeforeQuestion(Session->Exercise());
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
    Speech->UpdateMenuStates(&Session->PlayerFile(), Session->Player());
    const auto readyVerdictPage = [this](const TrainerSession::Verdict &verdict) {
        Corr->ShowSeconds(verdict.Seconds);
        Err->ShowSeconds(verdict.Seconds);
        if (verdict.Correct)
            Corr->ShowVerdict(verdict.Question.Board, verdict.Seconds, verdict.Points);
        else {
            const QString shown = DisplayText(Expand(Lookup(verdict.Question.Answer, TextKeys::Common)));
            Err->ShowVerdict(verdict.Question.Board, shown);
            Err->ShowRightMove(verdict.RightMoveOtherwiseWritten
                                   ? CurrentLanguage.Core(TextKeys::Text::RightMoveWritten).arg(shown)
                                   : QString());
        }
        LastAnswerSeconds = verdict.Seconds;
        DescribeVerdict(verdict.Correct ? Corr : Err, verdict.Question.Board);
        // Nothing slow follows the page change, so the event loop paints it at
        // once without a forced repaint (which would paint the page twice).
        ShowPage(verdict.Correct ? PageCorr : PageErr);
    };
    QString notSaved;
    const TrainerSession::Verdict verdict = Session->Answer(answer, Clock::TickCount(), &notSaved, readyVerdictPage);
    AnswerSaved(notSaved);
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
    M_Exercises->clear(); // deletes the items the menu owns
    for (int i = 0; i < ExerciseCount(); ++i) {
        TExercise *exercise = ExerciseAt(i);
        QString caption = CurrentLanguage.Exercise(*exercise, ExerciseText::MenuCaption);
        // The loaded exercise's own caption is a text of the trainer's, the
        // file dialog's title.
        if (dynamic_cast<TExerciseLoad *>(exercise) && caption == exercise->GetMenuCaption())
            caption = CurrentLanguage.Core(TextKeys::Text::LoadFromFile);
        QAction *item = M_Exercises->addAction(caption);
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
        const QString path = ChooseExerciseFile ? ChooseExerciseFile(DataFolder) : ExerciseFileDialog(DataFolder);
        if (path.isEmpty())
            return;
        if (!loaded->LoadFromFile(path)) {
            QMessageBox::warning(this, QApplication::applicationDisplayName(),
                                 CurrentLanguage.Core(TextKeys::Text::ErrorInExerciseFile));
            return;
        }
        // The author's name, as the file gives it: a language file has no
        // entry for it.
        title = loaded->GetName();
    }
    Session->ChooseExercise(chosen);
    if (title.isNull())
        title = CurrentLanguage.Exercise(*chosen, ExerciseText::Name);
    Ex->ShowExercise(title, CurrentLanguage.Exercise(*chosen, ExerciseText::Headline),
                     CurrentLanguage.Exercise(*chosen, ExerciseText::Description), chosen->GetAnswerKind());
    AskQuestion();
}

QString TForm1::ExamplesFolder() const
{
    return QFileInfo(ProgramPath).absoluteDir().filePath(QStringLiteral("examples"));
}

QString TForm1::ExerciseFileDialog(const QString &startFolder)
{
    QFileDialog dialog(this, CurrentLanguage.Core(TextKeys::Text::LoadFromFile), startFolder,
                       CurrentLanguage.Core(TextKeys::Text::ExerciseFiles) + QStringLiteral(" (*.vnx)"));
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
        M_Exercises->menuAction()->setEnabled(false);
        M_Submit->setEnabled(false);
    }
    if (VisiblePage() == PagePlayer)
        M_switchPlayer->setEnabled(false);
    if (VisiblePage() == PageStats)
        M_showStats->setEnabled(false);
    M_judgeMove->setEnabled(!Session->Player().isEmpty());
    M_judgeMove->setChecked(Session->JudgesMove());
    Speech->UpdateMenuStates(&Session->PlayerFile(), Session->Player());
}

void TForm1::M_showChessBoardClick()
{
    // The action has already turned its check mark over.
    const bool shown = M_showChessBoard->isChecked();
    Corr->SetBoardShown(shown);
    Err->SetBoardShown(shown);
}

void TForm1::M_judgeMoveClick()
{
    // The check mark shows what is stored, also when the write fails.
    const bool on = M_judgeMove->isChecked();
    M_judgeMove->setChecked(Session->JudgesMove());
    Session->SetJudgesMove(on);
    M_judgeMove->setChecked(Session->JudgesMove());
}

void TForm1::M_AboutClick()
{
    TAboutDlg about(CurrentLanguage, GetFileVersionText(ProgramPath), this);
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
        QAction *item = M_Language->addAction(language.Name);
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
    for (QAction *other : M_Language->actions())
        other->setChecked(false);
    item->setChecked(true);
    CurrentLanguageCode = item->data().toString();

    // The new file becomes current before the code is stored, so that a player
    // file that cannot be written still leaves the chosen language in use.
    CurrentLanguage.Close();
    CurrentLanguage.Open(Languages::FilePath(ProgramPath, CurrentLanguageCode));
    // The standard dialogs (file, print, message box buttons) follow.
    QtTranslations::Use(CurrentLanguageCode);
    QString notStored;
    try {
        PlayerFile::SetLanguageCode(Session->PlayerFile(), CurrentLanguageCode);
    } catch (const IniFileError &error) {
        notStored = error.Message();
    }
    ApplyLanguageTexts();
    Speech->LanguageChanged(CurrentLanguageCode);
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
        const QString message = CurrentLanguage.Core(TextKeys::Text::LanguageNotSaved) + QLatin1Char('\r') + notStored;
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
            } else if (auto *speedButton = qobject_cast<SpeedButton *>(component))
                speedButton->setText(value);
            else if (auto *panel = qobject_cast<Panel *>(component))
                panel->SetCaption(DisplayText(broken));
            else if (auto *button = qobject_cast<QPushButton *>(component))
                button->setText(value);
        }
    }
    Player->SetSubtitle(CurrentLanguage.Core(TextKeys::Text::Subtitle));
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
        const QString answer = AnswerForKey(CurrentLanguage, Session->Exercise()->GetAnswerKind(), key);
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

void TForm1::KeyWentDown(const QKeyEvent &event)
{
    // A held key repeats as release/press pairs. X11 gives both halves of a
    // pair one timestamp but Qt does not always flag them as repeats; a repeat
    // belongs to the stroke that is already under way.
    const bool repeat = event.isAutoRepeat()
        || (event.timestamp() != 0 && event.key() == LastKeyUp && event.timestamp() == LastKeyUpTime);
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

void TForm1::M_PrintClick()
{
    RankingPrinter::PrintOfflineRanking(
        this, Session->PlayerFile(), Player->Players(), CurrentLanguage, [this] { Session->Save(); }, PrintInteraction);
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
        ShowMessageDialog(CurrentLanguage.Core(TextKeys::Text::HelpFileMissing).arg(path), MessageError);
        return nullptr;
    }
    auto help = std::make_unique<HelpWindow>(this);
    if (!help->Open(path)) {
        ShowMessageDialog(CurrentLanguage.Core(TextKeys::Text::HelpFileUnreadable).arg(path), MessageError);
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
