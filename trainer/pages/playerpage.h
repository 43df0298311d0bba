#pragma once

#include <QStringList>
#include <QWidget>

class Language;
class QComboBox;
class PictureBook;
class SpeedButton;
class TitlePicture;

// The player page ("Player"): the title picture with its subtitle, the list
// of players to log in with, and the buttons that add, remove, change the
// password of and log in the chosen player. Each button's click is a signal.
class PlayerPage : public QWidget
{
    Q_OBJECT
public:
    // Makes the page in parent (a page stack) with an empty player list.
    PlayerPage(PictureBook *pictures, QWidget *parent);

    // Gives the page's controls the captions of language
    // (MainWindowPages::ApplyCaptions), and the title picture its subtitle.
    void ApplyTexts(const Language &language);

    // Sets the subtitle of the title picture.
    void SetSubtitle(const QString &subtitle);
    // Lists players, in their order, and chooses the first (none when empty).
    void SetPlayers(const QStringList &players);
    // The players listed, in their order.
    QStringList Players() const;
    // Chooses the last listed player whose name equals name, letter case
    // ignored; none when no one does.
    void ChoosePlayer(const QString &name);
    // Whether a player is chosen, and which.
    bool PlayerChosen() const;
    QString ChosenPlayer() const;

signals:
    void AddClicked();
    void RemoveClicked();
    void ChangePasswordClicked();
    void StartClicked();

private:
    friend class TrainerProbe;

    TitlePicture *Title = nullptr;
    SpeedButton *B_addPlayer = nullptr;
    SpeedButton *B_removePlayer = nullptr;
    SpeedButton *B_changePwd = nullptr;
    QComboBox *CB_Player = nullptr;
    SpeedButton *B_Start = nullptr;
};
