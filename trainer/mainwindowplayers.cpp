// The main window's players and results: accounts, login, results, ranking
// and the status bar.
#include "mainwindow.h"
#include "mainwindowpages.h"

#include "accounts.h"
#include "messagedialog.h"
#include "playerdialogs.h"
#include "playerfile.h"
#include "ranking.h"
#include "rankingmodel.h"
#include "registry.h"
#include "trainerhistory.h"
#include "textcodec.h"
#include "textkeys.h"
#include "trainersession.h"
#include "widgets.h"

#include <QComboBox>
#include <QTableWidget>

using namespace MainWindowPages;

// --- Players and results

MessageResult TForm1::ShowMessageDialog(const QString &text, MessageKind kind)
{
    // The leading colons are needed: inside the class the plain name finds this method itself,
    // which takes other arguments than the free function.
    return ::ShowMessageDialog(this, CurrentLanguage, text, kind);
}

// Reads the names afresh from the player file. The previous choice is lost: the first player is
// selected, or none when the list is empty, so a caller that wants another one has to select it
// afterwards.
void TForm1::FillPlayerList()
{
    CB_Player->clear();
    CB_Player->addItems(PlayerFile::Players(Session->PlayerFile()));
    CB_Player->setCurrentIndex(CB_Player->count() > 0 ? 0 : -1);
}

// A refused entry ends the method before anything is written or the list is refilled. Otherwise
// the list is read again and the dialog's name is looked up in it.
void TForm1::B_addPlayerClick()
{
    TAddPlayerDlg dialog(CurrentLanguage, this);
    if (dialog.exec() == QDialog::Accepted) {
        QStringList listed;
        for (int i = 0; i < CB_Player->count(); ++i)
            listed << CB_Player->itemText(i);
        // The result is the key of a message and not its text, hence the lookup in
        // CurrentLanguage; an empty key means the entry is accepted.
        const QString refusal
            = Accounts::ValidateNewPlayer(dialog.UserName(), dialog.NewPassword1(), dialog.NewPassword2(), listed);
        if (!refusal.isEmpty()) {
            ShowMessageDialog(CurrentLanguage.Core(refusal), MessageError);
            return;
        }
        // No password is stored as an empty hash, not as the hash of an empty text.
        // B_changePwdClick relies on this to tell whether there is an old password to ask for.
        const QString password = dialog.NewPassword1();
        PlayerFile::AddPlayer(Session->PlayerFile(), dialog.UserName(),
                              password.isEmpty() ? QString() : Accounts::PasswordHash(password));
    }
    FillPlayerList();
    // Names are compared without regard to ASCII case. With no match the index stays -1 and no
    // player is selected.
    int chosen = -1;
    for (int i = 0; i < CB_Player->count(); ++i) {
        if (TextCodec::AsciiEqualsIgnoreCase(CB_Player->itemText(i), dialog.UserName()))
            chosen = i;
    }
    CB_Player->setCurrentIndex(chosen);
}

// Gives one try per call. A player without a password passes at once, a cancelled dialog fails
// silently, and a wrong password fails with a message.
bool TForm1::AskPassword(const QString &player, TPasswordDlg::Purpose purpose)
{
    if (!Session->NeedsPassword(player))
        return true;
    TPasswordDlg dialog(CurrentLanguage, purpose, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (Session->PasswordAccepted(player, dialog.Text()))
        return true;
    ShowMessageDialog(CurrentLanguage.Core(TextKeys::Text::WrongPassword), MessageError);
    return false;
}

// Login comes first, because the status bar and the ranking both read the session. The page is
// shown before it is filled, so at the first login the grids are made on a visible page.
void TForm1::B_Continue2Click()
{
    if (CB_Player->currentIndex() < 0)
        return;
    const QString player = CB_Player->currentText();
    if (!AskPassword(player, TPasswordDlg::Login))
        return;
    Session->Login(player);
    ShowPage(PageStats);
    ShowPlayerStatus();
    FillRanking();
}

// Asks for the password first and for confirmation second, and changes nothing until both are
// passed. The history is told as well, so that it learns of the removal along with the file.
void TForm1::B_removePlayerClick()
{
    if (CB_Player->currentIndex() < 0)
        return;
    const QString player = CB_Player->currentText();
    if (!AskPassword(player, TPasswordDlg::Remove))
        return;
    const QString question = CurrentLanguage.Core(TextKeys::Text::ReallyDeletePlayer) + QLatin1Char('\r') + player;
    if (ShowMessageDialog(question, MessageConfirmation) == MessageResultYes) {
        PlayerFile::RemovePlayer(Session->PlayerFile(), player);
        History->PlayerRemoved(player);
    }
    // Also reached when the question is answered with no; the selection then goes back to the
    // first player.
    FillPlayerList();
}

void TForm1::B_changePwdClick()
{
    if (CB_Player->currentIndex() < 0)
        return;
    const QString player = CB_Player->currentText();
    const QString stored = PlayerFile::PasswordHash(Session->PlayerFile(), player);
    TPasswordChg dialog(CurrentLanguage, this);
    // An empty hash means the player has no password yet, so there is no old one to type.
    if (stored.isEmpty())
        dialog.DisableOldPassword();
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString refusal = Accounts::CheckPasswordChange(stored, dialog.OldPassword(), dialog.NewPassword1(),
                                                          dialog.NewPassword2(), Accounts::RecoveryPhraseDigest());
    if (!refusal.isEmpty()) {
        ShowMessageDialog(CurrentLanguage.Core(refusal), MessageError);
        return;
    }
    // Leaving the new password empty is the way to remove it: an empty hash is stored and the
    // message says so.
    if (!dialog.NewPassword1().isEmpty()) {
        PlayerFile::SetPasswordHash(Session->PlayerFile(), player, Accounts::PasswordHash(dialog.NewPassword1()));
        ShowMessageDialog(CurrentLanguage.Core(TextKeys::Text::PasswordChanged), MessageInformation);
    } else {
        PlayerFile::SetPasswordHash(Session->PlayerFile(), player, QString());
        ShowMessageDialog(CurrentLanguage.Core(TextKeys::Text::PasswordRemoved), MessageInformation);
    }
}

void TForm1::FillRanking()
{
    Session->Save();
    if (!stats_player)
        BuildRankingGrids();
    stats_player->setColumnWidth(1, 64);
    StatsPlayers->SetHeaders(CurrentLanguage.Core(TextKeys::Text::Player), CurrentLanguage.Core(TextKeys::Text::Score));
    QStringList detailHeaders;
    for (const QString &key :
         {TextKeys::Text::Exercise, TextKeys::Text::Answers, TextKeys::Text::Points, TextKeys::Text::Average,
          TextKeys::Text::Factor, TextKeys::Text::Bonus, TextKeys::Text::Score})
        detailHeaders << CurrentLanguage.Core(key);
    stats_details->setHorizontalHeaderLabels(detailHeaders);

    QStringList players;
    for (int i = 0; i < CB_Player->count(); ++i)
        players << CB_Player->itemText(i);
    // The selected row stays between fillings; the first player's to begin with.
    int selected = stats_player->currentIndex().row();
    if (selected < 0 || selected >= players.size())
        selected = players.isEmpty() ? -1 : 0;
    const Ranking::Table table = Ranking::ComputeRanking(Session->PlayerFile(), players, selected);

    // The row set here is the one these details are for: no second filling.
    StatsPlayers->SetRows(table.Players, table.Scores, selected);
    if (selected >= 0)
        stats_player->setCurrentIndex(StatsPlayers->index(selected, 0));
    FillDetails(table.Details);
}

// The row count comes from the number of exercises and not from the list given; the list fills the
// rows from the top in its own order.
void TForm1::FillDetails(const QList<Ranking::DetailRow> &details)
{
    stats_details->setRowCount(ExerciseCount());
    for (int row = 0; row < details.size(); ++row) {
        const Ranking::DetailRow &d = details[row];
        const QString cells[7] = {d.Exercise, d.Answers, d.Points, d.Average, d.Factor, d.Bonus, d.Score};
        for (int column = 0; column < 7; ++column)
            stats_details->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
}

// Fills before showing, so the page appears with its contents ready.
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
    const int row = stats_player->currentIndex().row();
    if (row < 0 || row >= StatsPlayers->rowCount()) {
        FillRanking();
        return;
    }
    const Ranking::PlayerDetails details = Ranking::ComputeDetails(Session->PlayerFile(), StatsPlayers->Player(row));
    StatsPlayers->SetDetails(row, details.Score);
    FillDetails(details.Details);
}

void TForm1::ShowPlayerStatus()
{
    // The session may have no exercise open; only that fact is passed on, and the texts are worded
    // to suit in the current language.
    const Ranking::PlayerStatus status
        = Ranking::PlayerStatusTexts(Session->Player(), Session->Exercise() != nullptr, Session->PointTotal(),
                                     Session->TotalScore(), CurrentLanguage);
    // The name stands right-aligned over its panel, whose caption stands at the
    // left: a long name is cut short of the caption.
    constexpr int CaptionGap = 4;
    // The room for the name runs from the caption's right end to the label's right edge, less the
    // gap. If the label ended at 140 and the caption at 90, 140 - 90 - 4 = 46 pixels would remain.
    // Both are measured within the panel, the label's parent.
    L_cPlayer->ShowElided(status.Player, L_cPlayer->x() + L_cPlayer->width() - P_cPlayer->CaptionRight() - CaptionGap);
    L_cPoints->setText(status.Points);
}
