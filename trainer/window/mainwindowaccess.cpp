// The main window for screen readers: what the tell keys say, and the texts
// that tell assistive tools the question and the verdict.
#include "mainwindow.h"

#include "clock.h"
#include "exercisepage.h"
#include "pagecontrols.h"
#include "positiontext.h"
#include "speechmode.h"
#include "speechwords.h"
#include "spokentext.h"
#include "statusbar.h"
#include "tellkeys.h"
#include "textkeys.h"
#include "trainersession.h"
#include "verdictpage.h"

using namespace MainWindowPages;

QString TForm1::PositionInWords(const QString &board, int order) const
{
    return PositionText::Describe(board, SpeechWords::PositionWords(Texts()), PositionText::Order(order));
}

void TForm1::DescribeQuestion(const TMOXQuestion &question)
{
    Ex->DescribeQuestion(SpokenText::Question(Texts(), question.Question), Texts().Core(TextKeys::Text::YourAnswer));
}

void TForm1::DescribeVerdict(VerdictPage *page, const QString &board)
{
    page->DescribeVerdict(Texts().Core(TextKeys::Text::PositionName),
                          PositionInWords(board, int(PositionText::Order::ByPieces)));
}

bool TForm1::TellKeyUp(int key, Qt::KeyboardModifiers modifiers)
{
    using TellKeys::Tell;
    const Tell tell = TellKeys::ForKey(Texts(), key, modifiers);
    if (tell == Tell::None)
        return false;
    const TMOXQuestion &question = Session->Question();
    const QString page = VisiblePage();
    QString said;
    switch (tell) {
    case Tell::PositionByPieces:
    case Tell::PositionByRanks:
    case Tell::PositionByFiles: {
        if (question.Question.isEmpty() && question.Board.isEmpty()) {
            said = Texts().Core(TextKeys::Text::NoQuestionYet);
            break;
        }
        const PositionText::Order order = tell == Tell::PositionByPieces ? PositionText::Order::ByPieces
            : tell == Tell::PositionByRanks                              ? PositionText::Order::ByRanks
                                                                         : PositionText::Order::ByFiles;
        said = PositionInWords(question.Board, int(order));
        break;
    }
    case Tell::Seconds: {
        const bool verdict = page == PageCorr || page == PageErr;
        const qint64 seconds = verdict ? Tells.LastAnswerSeconds()
            : Speech->ClockHeld()      ? 0
                                       : Session->SecondsAt(Clock::TickCount());
        said = Texts().Core(TextKeys::Text::ElapsedSeconds).arg(seconds);
        break;
    }
    case Tell::Score:
        said = Panel1->Said();
        break;
    case Tell::None:
        break;
    }
    Tells.Announce(said);
    // A player who listens to the trainer's own voice hears it too.
    Speech->Tell(said);
    return true;
}
