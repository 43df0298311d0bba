#pragma once

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QToolButton>

// The kinds of controls the main window is made of. The language files set
// captions by kind: page labels and panels turn "_" into a line break, speed
// buttons and push buttons take the text as it stands.

// A transparent label on a page, white text, optionally word-wrapped and with
// a shadow behind the text.
class RxLabel : public QLabel
{
    Q_OBJECT
public:
    explicit RxLabel(QWidget *parent = nullptr);
    void SetShadow(const QColor &colour) { ShadowColour = colour; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor ShadowColour;
};

// A flat button that draws only its caption (and picture) over the page.
class SpeedButton : public QToolButton
{
    Q_OBJECT
public:
    explicit SpeedButton(QWidget *parent = nullptr);
    // A transparent button draws a glassy plate over the page; an opaque one
    // looks like an ordinary push button.
    void SetTransparent(bool transparent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool Transparent = true;
};

// A lowered panel of the status bar with a left-aligned caption; a click on it
// emits clicked().
class Panel : public QFrame
{
    Q_OBJECT
public:
    explicit Panel(QWidget *parent = nullptr);
    QString Caption() const { return CaptionText; }
    void SetCaption(const QString &caption);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString CaptionText;
};

// A plain label that emits clicked() on a mouse click.
class ClickLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};
