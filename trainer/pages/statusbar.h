#pragma once

#include <QWidget>

class ClickLabel;
class Language;
class Panel;
class QLabel;

// The status bar ("Panel1") below the pages: the current player and the
// points, each a panel with its caption at the left and its value at the
// right. A click on the player's panel or its value is PlayerClicked, on the
// points' panel or value PointsClicked; each of panel and value tells its own
// click, so that a click on a value may tell twice. The rest of the bar tells
// how saving goes when it does not go as usual.
class StatusBar : public QWidget
{
    Q_OBJECT
public:
    explicit StatusBar(QWidget *parent);

    // Gives the bar's panels the captions of language
    // (MainWindowPages::ApplyCaptions); ShowStatus fits the player's name to them.
    void ApplyTexts(const Language &language);

    // Shows the player's name, cut short of its panel's caption when it is too
    // long, and the points text.
    void ShowStatus(const QString &player, const QString &points);
    // Shows how saving goes in the rest of the bar, with detail as its tool
    // tip; empty texts clear it.
    void ShowSaving(const QString &text, const QString &detail);
    // The bar as a screen reader says it: "Current Player: Anna. Points: 25 (120 total)",
    // with the whole name and the captions the language gave.
    QString Said() const;

signals:
    void PlayerClicked();
    void PointsClicked();

private:
    friend class TrainerProbe;

    // A panel of the bar at left, with its caption, and the label that shows
    // its value over it.
    Panel *MakePanel(const char *name, int left, const QString &caption);
    ClickLabel *MakeValueLabel(Panel *panel, const char *name);

    Panel *P_cPlayer = nullptr;
    Panel *P_cPoints = nullptr;
    ClickLabel *L_cPlayer = nullptr;
    ClickLabel *L_cPoints = nullptr;
    QLabel *L_saving = nullptr;
    QString ShownPlayer;
};
