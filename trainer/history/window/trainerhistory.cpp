#include "trainerhistory.h"

#include "generatedexercises.h"
#include "historytexts.h"
#include "inifile.h"
#include "loadedexercise.h"
#include "language.h"
#include "playerfile.h"
#include "progresspage.h"
#include "registry.h"
#include "trainersession.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include <utility>

namespace {

// A menu caption as it reads: "&&" is an ampersand, any other & marks the
// shortcut letter after it.
QString WithoutShortcutMark(const QString &caption)
{
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        text += caption[i];
    }
    return text;
}

} // namespace

TrainerHistory::TrainerHistory(TrainerSession &session, QWidget *parent, QMenu *gameMenu, QMenu *optionsMenu)
    : QObject(parent)
    , Session(session)
    , Parent(parent)
{
    M_progress = new QAction(HistoryTexts::DefaultMenuProgress, gameMenu);
    M_progress->setObjectName(HistoryTexts::MenuProgress);
    // After "print offline ranking", in the group of the ranking items.
    const QList<QAction *> items = gameMenu->actions();
    QAction *before = nullptr;
    for (qsizetype i = 0; i + 1 < items.size(); ++i) {
        if (items[i]->objectName() == QLatin1String("M_Print"))
            before = items[i + 1];
    }
    gameMenu->insertAction(before, M_progress);
    connect(M_progress, &QAction::triggered, this, [this] { ShowProgress(); });

    M_practiceWeakSpots = new QAction(HistoryTexts::DefaultMenuPracticeWeakSpots, optionsMenu);
    M_practiceWeakSpots->setObjectName(HistoryTexts::MenuPracticeWeakSpots);
    M_practiceWeakSpots->setCheckable(true);
    optionsMenu->addAction(M_practiceWeakSpots);
    connect(M_practiceWeakSpots, &QAction::triggered, this, [this](bool on) { PracticeToggled(on); });
    connect(optionsMenu, &QMenu::aboutToShow, this, [this] { UpdatePracticeItem(); });
    UpdatePracticeItem();

    connect(&Session, &TrainerSession::QuestionComing, this, [this](TExercise *exercise) { BeforeQuestion(exercise); });
    connect(&Session, &TrainerSession::Answered, this, [this](const AnswerRecord &answer) { Answered(answer); });
    connect(&Session, &TrainerSession::PlayerRemoved, this, [this](const QString &player) { PlayerRemoved(player); });
}

TrainerHistory::~TrainerHistory()
{
    Flush();
}

ProgressPage *TrainerHistory::Page() const
{
    return OpenPage;
}

QString TrainerHistory::Text(const QString &key) const
{
    QString text = Session.CurrentLanguage().Lookup(key, HistoryTexts::Section);
    if (text == key && key == HistoryTexts::MenuProgress)
        return HistoryTexts::DefaultMenuProgress;
    if (text == key && key == HistoryTexts::MenuPracticeWeakSpots)
        return HistoryTexts::DefaultMenuPracticeWeakSpots;
    return text;
}

void TrainerHistory::ApplyLanguage()
{
    M_progress->setText(Text(HistoryTexts::MenuProgress));
    M_practiceWeakSpots->setText(Text(HistoryTexts::MenuPracticeWeakSpots));
}

HistoryStore *TrainerHistory::Store()
{
    if (!Pending.isEmpty())
        Flush();
    if (History.IsOpen())
        return &History;
    // Opened anew at each use until it opens: a full disk is freed, a file
    // gets its rights, a link in its place is taken away.
    const IniFile &players = Session.PlayerFile();
    const QString path = QFileInfo(players.FileName()).dir().filePath(HistoryStore::FileName());
    if (!History.Open(path, players.FileName())) {
        Unusable(History.Error());
        return nullptr;
    }
    return &History;
}

void TrainerHistory::Unusable(const QString &why)
{
    History.Close();
    CacheValid = false;
    if (Warned)
        return;
    Warned = true;
    const QString message = Text(HistoryTexts::Unusable).arg(QDir::toNativeSeparators(History.Path()), why);
    if (Warn)
        Warn(message);
    else
        QMessageBox::warning(Parent, QApplication::applicationDisplayName(), message);
}

void TrainerHistory::BeforeQuestion(TExercise *exercise)
{
    auto *generated = dynamic_cast<TGeneratedExercise *>(exercise);
    if (!generated)
        return;
    const QString player = Session.Player();
    if (player.isEmpty() || !PlayerFile::PracticeWeakSpots(Session.PlayerFile(), player)) {
        generated->ClearSquareWeights();
        return;
    }
    const QString id = TrainerSession::ExerciseIdentifier(*exercise);
    if (!CacheValid || CachedPlayer != player || CachedExercise != id) {
        Cached = WeakSquares::Board();
        // The sums the file keeps, not every answer: the first question
        // of a long history waits no longer than a short one's.
        if (HistoryStore *store = Store()) {
            for (const WeakSquares::Group &group : store->Figures(player, id, true).SquareGroups)
                Cached.Add(group);
        }
        CachedPlayer = player;
        CachedExercise = id;
        CacheValid = true;
    }
    generated->SetSquareWeights(WeakSquares::DrawWeights(Cached));
}

void TrainerHistory::Answered(const AnswerRecord &answer)
{
    if (answer.Player.isEmpty())
        return;
    if (CacheValid && CachedPlayer == answer.Player && CachedExercise == answer.Exercise)
        Cached.Add(answer);
    Pending << answer;
    if (Pending.size() == 1)
        QTimer::singleShot(0, this, [this] { Flush(); });
}

void TrainerHistory::Flush()
{
    if (Pending.isEmpty())
        return;
    const QList<AnswerRecord> answers = std::exchange(Pending, {});
    HistoryStore *store = Store();
    if (!store)
        return;
    // Answers that fail are not kept for later: the next answer tries again.
    const bool written = answers.size() == 1 ? store->Record(answers.front()) : store->RecordAll(answers);
    if (!written)
        Unusable(store->Error());
    else
        Warned = false;
}

void TrainerHistory::PlayerRemoved(const QString &player)
{
    if (CachedPlayer.compare(player, Qt::CaseInsensitive) == 0)
        CacheValid = false;
    HistoryStore *store = Store();
    if (store && !store->RemovePlayer(player))
        Unusable(store->Error());
}

void TrainerHistory::ShowProgress()
{
    if (OpenPage)
        OpenPage->close();
    const QString player = Session.Player();
    if (player.isEmpty()) {
        QMessageBox::information(Parent, QApplication::applicationDisplayName(), Text(HistoryTexts::NoPlayer));
        return;
    }
    HistoryStore *store = Store();
    const Language &texts = Session.CurrentLanguage();
    const QList<ProgressPage::Choice> choices
        = store ? Choices(store->Exercises(player), &texts) : QList<ProgressPage::Choice>();
    TExercise *current = Session.Exercise();
    OpenPage = new ProgressPage(store, texts, player, choices,
                                current ? TrainerSession::ExerciseIdentifier(*current) : QString(), Parent);
    OpenPage->setAttribute(Qt::WA_DeleteOnClose);
    OpenPage->setWindowFlag(Qt::Window);
    OpenPage->show();
}

QList<ProgressPage::Choice> TrainerHistory::Choices(const QStringList &identifiers, const Language *texts)
{
    QList<ProgressPage::Choice> choices;
    for (const QString &id : identifiers) {
        QString shown = PlayerFile::IdentifierOfKeyStem(id);
        for (int i = 0; i < ExerciseCount(); ++i) {
            // The loaded exercise's answers are kept under the file's own
            // identifier, never under its menu item.
            const TExercise *exercise = ExerciseAt(i);
            if (exercise->GetName() != id || dynamic_cast<const TExerciseLoad *>(exercise))
                continue;
            const QString caption
                = texts ? texts->Exercise(*exercise, ExerciseText::MenuCaption) : exercise->GetMenuCaption();
            shown = WithoutShortcutMark(caption);
        }
        choices << ProgressPage::Choice{id, shown};
    }
    return choices;
}

void TrainerHistory::UpdatePracticeItem()
{
    const QString player = Session.Player();
    M_practiceWeakSpots->setEnabled(!player.isEmpty());
    M_practiceWeakSpots->setChecked(!player.isEmpty() && PlayerFile::PracticeWeakSpots(Session.PlayerFile(), player));
}

void TrainerHistory::PracticeToggled(bool on)
{
    if (Session.Player().isEmpty()) {
        UpdatePracticeItem();
        return;
    }
    try {
        Session.SetPracticeWeakSpots(on);
    } catch (const IniFileError &error) {
        const QString message = error.Message();
        if (Warn)
            Warn(message);
        else
            QMessageBox::warning(Parent, QApplication::applicationDisplayName(), message);
    }
    UpdatePracticeItem();
}
