#pragma once

#include <QColor>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QProxyStyle>
#include <QToolButton>

class QPainter;
class QSvgRenderer;

// The kinds of controls the main window is made of. The language files set
// captions by kind: page labels and panels turn "_" into a line break, speed
// buttons and push buttons take the text as it stands.

// The trainer's face, Arial, at a height in pixels.
QFont ArialPixels(int pixels, bool bold = false);

// A transparent label on a page, white text, optionally word-wrapped and with
// a shadow behind the text.
class RxLabel : public QLabel
{
    Q_OBJECT
public:
    // The smallest character height ShowFitted() goes down to.
    static constexpr int SmallestFittedPixels = 8;

    explicit RxLabel(QWidget *parent = nullptr);
    void SetShadow(const QColor &colour) { ShadowColour = colour; }
    // Shows text in font (whose size is given in pixels) or, when the whole
    // text does not fit the label's contents at that size (wrapped as the label
    // wraps, aligned as it aligns), at the largest smaller pixel size at which
    // it fits. A text that fits at no size down to SmallestFittedPixels is
    // shown at that size. The label's size is taken as it is now.
    void ShowFitted(const QString &text, const QFont &font);

signals:
    // A left click on the label (a link); on a label that takes the focus,
    // Space or Enter too.
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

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
    // Where the caption ends: the x coordinate, in the panel, just right of its
    // widest line.
    int CaptionRight() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QRect CaptionArea() const;

    QString CaptionText;
};

// A plain label that emits clicked() on a mouse click.
class ClickLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;
    // Shows text, cut at its end with an ellipsis when it is wider than width
    // pixels in the label's font; the cut text has the whole one as tool tip.
    void ShowElided(const QString &text, int width);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// The window's pictures, read from the resources when first painted. A picture
// is either kept rendered at the size it is shown (pages that are shown again
// and again, and whatever repaints often) or drawn from its SVG at each paint
// (a picture seldom shown, which should cost no memory while it is not).
class PictureBook : public QObject
{
    Q_OBJECT
public:
    enum Use { KeepRendered, DrawEachTime };

    using QObject::QObject;
    void Paint(QPainter &painter, const QString &resource, QSize size, qreal pixelRatio, Use use);

private:
    QSvgRenderer *Renderer(const QString &resource);

    QHash<QString, QSvgRenderer *> Renderers;
    QHash<QString, QPixmap> Rendered; // by resource, size and pixel ratio
};

// A picture from a PictureBook at the widget's size.
class Picture : public QWidget
{
    Q_OBJECT
public:
    Picture(PictureBook *book, const QString &resource, PictureBook::Use use, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PictureBook *Book;
    QString PictureResource;
    PictureBook::Use PictureUse;
};

// The title picture with its subtitle drawn over it, so that the subtitle can
// follow the language. The subtitle stands on the picture's text line below
// the name, placed for the picture shown at the size of its design (539 x 358);
// a subtitle too wide for the room left of the knight is set in a smaller
// size (never below 10 pixels, where it may then run into the knight).
class TitlePicture : public Picture
{
    Q_OBJECT
public:
    TitlePicture(PictureBook *book, const QString &resource, QWidget *parent);
    QString Subtitle() const { return SubtitleText; }
    // Sets the subtitle and repaints the picture when it changed.
    void SetSubtitle(const QString &subtitle);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont SubtitleFont() const;

    QString SubtitleText;
};

// The platform's style, except that the menu bar's overflow button draws its
// own arrows: the stock picture would load every image reader at start-up.
class TrainerStyle : public QProxyStyle
{
    Q_OBJECT
public:
    QIcon standardIcon(StandardPixmap pixmap, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
