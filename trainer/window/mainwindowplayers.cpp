// The main window's players and results: accounts, login, results, ranking
// and the status bar.
#include "mainwindow.h"

#include "accounts.h"
#include "messagedialog.h"
#include "playerdialogs.h"
#include "pagecontrols.h"
#include "playerfile.h"
#include "playerpage.h"
#include "ranking.h"
#include "rankingpage.h"
#include "textkeys.h"
#include "statusbar.h"
#include "trainersession.h"

using namespace MainWindowPages;

// --- Players and results

MessageResult TForm1::ShowMessageDialog(const QString &text, MessageKind kind)
{
    return ::ShowMessageDialog(this, Texts(), text, kind);
}

void TForm1::FillPlayerList()
{
    Player->SetPlayers(PlayerFile::Players(Session->PlayerFile()));
}

void TForm1::ShowPlayers(const QString &chosen)
{
    FillPlayerList();
    Player->ChoosePlayer(chosen);
}

void TForm1::B_addPlayerClick()
{
    TAddPlayerDlg dialog(Texts(), this);
    if (dialog.exec() != QDialog::Accepted) {
        // The list is read anew all the same.
        ShowPlayers(dialog.UserName());
        return;
    }
    const QString refusal = Accounts::ValidateNewPlayer(dialog.UserName(), dialog.NewPassword1(), dialog.NewPassword2(),
                                                        Player->Players());
    if (!refusal.isEmpty()) {
        ShowMessageDialog(Texts().Core(refusal), MessageError);
        return;
    }
    // The list follows in PlayerAdded.
    Session->AddPlayer(dialog.UserName(), dialog.NewPassword1());
}

bool TForm1::AskPassword(const QString &player, TPasswordDlg::Purpose purpose)
{
    if (!Session->NeedsPassword(player))
        return true;
    TPasswordDlg dialog(Texts(), purpose, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (Session->PasswordAccepted(player, dialog.Text()))
        return true;
    ShowMessageDialog(Texts().Core(TextKeys::Text::WrongPassword), MessageError);
    return false;
}

void TForm1::B_Continue2Click()
{
    if (!Player->PlayerChosen())
        return;
    const QString player = Player->ChosenPlayer();
    if (!AskPassword(player, TPasswordDlg::Login))
        return;
    Session->Login(player);
    ShowPage(PageStats);
    ShowPlayerStatus();
    FillRanking();
}

void TForm1::B_removePlayerClick()
{
    if (!Player->PlayerChosen())
        return;
    const QString player = Player->ChosenPlayer();
    if (!AskPassword(player, TPasswordDlg::Remove))
        return;
    const QString question = Texts().Core(TextKeys::Text::ReallyDeletePlayer) + QLatin1Char('\r') + player;
    // The list follows a removal in PlayerRemoved, and is read anew all the same.
    if (ShowMessageDialog(question, MessageConfirmation) == MessageResultYes)
        Session->RemovePlayer(player);
    else
        FillPlayerList();
}

void TForm1::B_changePwdClick()
{
    if (!Player->PlayerChosen())
        return;
    const QString player = Player->ChosenPlayer();
    const QString stored = PlayerFile::PasswordHash(Session->PlayerFile(), player);
    TPasswordChg dialog(Texts(), this);
    if (stored.isEmpty())
        dialog.DisableOldPassword();
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString refusal = Accounts::CheckPasswordChange(stored, dialog.OldPassword(), dialog.NewPassword1(),
                                                          dialog.NewPassword2(), Accounts::RecoveryPhraseDigest());
    if (!refusal.isEmpty()) {
        ShowMessageDialog(Texts().Core(refusal), MessageError);
        return;
    }
    Session->SetPassword(player, dialog.NewPassword1());
    ShowMessageDialog(Texts().Core(dialog.NewPassword1().isEmpty() ? TextKeys::Text::PasswordRemoved
                                                                   : TextKeys::Text::PasswordChanged),
                      MessageInformation);
}

void TForm1::FillRanking()
{
    Session->Save();
    Stats->FillRanking(Texts(), Session->PlayerFile(), Player->Players());
}

void TForm1::M_showStatsClick()
{
    FillRanking();
    ShowPage(PageStats);
}

void TForm1::stats_playerClick()
{
    // Only the details follow the row: the other players' scores stay as the
    // page was filled, and the selected player's own row is brought up to date
    // with its details.
    QString player;
    if (!Stats->SelectedPlayer(&player)) {
        FillRanking();
        return;
    }
    Stats->ShowSelectedDetails(Ranking::ComputeDetails(Session->PlayerFile(), player, Texts().NumberLocale()));
}

void TForm1::ShowPlayerStatus()
{
    const Ranking::PlayerStatus status
        = Ranking::PlayerStatusTexts(Session->Player(), Session->Exercise() != nullptr, Session->PointTotal(),
                                     Session->TotalScore(), Texts(), Texts().NumberLocale());
    Panel1->ShowStatus(status.Player, status.Points);
    if (Session->Saves().Now() == AnswerSaving::State::Failing)
        Panel1->ShowSaving(Texts().Core(TextKeys::Text::AnswersNotSaved), Session->Saves().Failure());
    else if (Session->Saves().Now() == AnswerSaving::State::WorkingAgain)
        Panel1->ShowSaving(Texts().Core(TextKeys::Text::SavingWorksAgain), QString());
    else
        Panel1->ShowSaving(QString(), QString());
}
