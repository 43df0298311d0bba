#include "widgets.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStyle>
#include <QStylePainter>
#include <QSvgRenderer>

#include <algorithm>

QFont ArialPixels(int pixels, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

RxLabel::RxLabel(QWidget *parent)
    : QLabel(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
}

void RxLabel::ShowFitted(const QString &text, const QFont &font)
{
    setText(text);
    const QRect room = contentsRect();
    // The same layout QLabel and paintEvent() draw with.
    const int flags = int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    QFont fitted = font;
    int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    fitted.setPixelSize(pixels);
    auto fits = [&] { return room.contains(QFontMetrics(fitted).boundingRect(room, flags, text)); };
    while (pixels > SmallestFittedPixels && !fits())
        fitted.setPixelSize(--pixels);
    setFont(fitted);
}

void RxLabel::paintEvent(QPaintEvent *event)
{
    if (!ShadowColour.isValid()) {
        QLabel::paintEvent(event);
        // A link with the keyboard focus is framed around its text.
        if (hasFocus()) {
            QPainter painter(this);
            painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
            const QRect text = QStyle::alignedRect(layoutDirection(), alignment(), sizeHint(), contentsRect());
            painter.drawRect(text.intersected(rect()).adjusted(0, 0, -1, -1));
        }
        return;
    }
    QPainter painter(this);
    painter.setFont(font());
    const int flags = int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    painter.setPen(ShadowColour);
    painter.drawText(rect().translated(2, 2), flags, text());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), flags, text());
}

SpeedButton::SpeedButton(QWidget *parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    // Reached with Tab and pressed with Space, as every button; a click leaves the focus where it is.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

void SpeedButton::SetTransparent(bool transparent)
{
    Transparent = transparent;
    setAutoRaise(transparent);
    update();
}

void SpeedButton::paintEvent(QPaintEvent *event)
{
    if (!Transparent) {
        QToolButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool down = isDown();
    const bool hover = underMouse() && isEnabled();
    // A faint glassy plate keeps the caption readable on any background; the
    // button with the keyboard focus has a bright edge.
    painter.setPen(QPen(QColor(255, 255, 255, hasFocus() ? 255 : (hover ? 170 : 90)), hasFocus() ? 2 : 1));
    painter.setBrush(QColor(255, 255, 255, down ? 70 : (hover ? 45 : 18)));
    painter.drawRoundedRect(frame, 4, 4);

    QRect content = rect().adjusted(4, 2, -4, -2);
    if (down)
        content.translate(1, 1);
    const QIcon buttonIcon = icon();
    const QString caption
        = text().replace(QLatin1String("&&"), QLatin1String("\x01")).remove(u'&').replace(u'\x01', u'&');
    const QFontMetrics metrics(font());
    const int iconSide = buttonIcon.isNull() ? 0 : iconSize().width();
    const int gap = iconSide > 0 && !caption.isEmpty() ? 5 : 0;
    // A caption too wide for one line wraps; each line is centred in the space left.
    const int room = content.width() - iconSide - gap;
    const int textWidth = std::min(metrics.horizontalAdvance(caption), room);
    int left = content.left() + (content.width() - iconSide - gap - textWidth) / 2;
    if (iconSide > 0) {
        const int top = content.top() + (content.height() - iconSide) / 2;
        buttonIcon.paint(&painter, QRect(left, top, iconSide, iconSide));
        left += iconSide + gap;
    }
    painter.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : QColor(200, 200, 200));
    painter.drawText(QRect(left, content.top(), textWidth, content.height()),
                     Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap, caption);
}

Panel::Panel(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
}

void Panel::SetCaption(const QString &caption)
{
    CaptionText = caption;
    update();
}

QRect Panel::CaptionArea() const
{
    return contentsRect().adjusted(1, 0, 0, 0);
}

int Panel::CaptionRight() const
{
    const QRect area = CaptionArea();
    const QRect caption = fontMetrics().boundingRect(area, Qt::AlignLeft | Qt::AlignVCenter, CaptionText);
    return area.left() + caption.width();
}

void Panel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(CaptionArea(), Qt::AlignLeft | Qt::AlignVCenter, CaptionText);
}

void Panel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QFrame::mouseReleaseEvent(event);
}

void ClickLabel::ShowElided(const QString &text, int width)
{
    const QString shown = fontMetrics().elidedText(text, Qt::ElideRight, std::max(width, 0));
    setText(shown);
    setToolTip(shown == text ? QString() : text);
}

void RxLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

void RxLabel::keyPressEvent(QKeyEvent *event)
{
    // A label that takes the focus is a link: Space or Enter follows it, on
    // the press, so that a key that came down elsewhere (Enter in a menu) never does.
    const int key = event->key();
    if (focusPolicy() != Qt::NoFocus && event->modifiers() == Qt::NoModifier && !event->isAutoRepeat()
        && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

QSvgRenderer *PictureBook::Renderer(const QString &resource)
{
    QSvgRenderer *&renderer = Renderers[resource];
    if (!renderer)
        renderer = new QSvgRenderer(resource, this);
    return renderer;
}

void PictureBook::Paint(QPainter &painter, const QString &resource, QSize size, qreal pixelRatio, Use use)
{
    painter.setRenderHint(QPainter::Antialiasing);
    if (use == DrawEachTime) {
        // The painter is clipped to the region being updated, so a small
        // update rasterises only that part.
        Renderer(resource)->render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
        return;
    }
    const QString key
        = QStringLiteral("%1 %2x%3 %4").arg(resource).arg(size.width()).arg(size.height()).arg(pixelRatio);
    QPixmap &pixmap = Rendered[key];
    if (pixmap.isNull()) {
        pixmap = QPixmap(size * pixelRatio);
        pixmap.setDevicePixelRatio(pixelRatio);
        pixmap.fill(Qt::transparent);
        QPainter onPixmap(&pixmap);
        onPixmap.setRenderHint(QPainter::Antialiasing);
        // Read for this rendering only: the kept pixmap is all that is needed later.
        QSvgRenderer(resource).render(&onPixmap, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    painter.drawPixmap(0, 0, pixmap);
}

Picture::Picture(PictureBook *book, const QString &resource, PictureBook::Use use, QWidget *parent)
    : QWidget(parent)
    , Book(book)
    , PictureResource(resource)
    , PictureUse(use)
{
}

void Picture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Book->Paint(painter, PictureResource, size(), devicePixelRatioF(), PictureUse);
}

namespace {

// Where the picture's design puts the subtitle: the left end of its baseline,
// and the room from there to the knight's muzzle.
constexpr QPointF SubtitleOrigin(48, 166);
constexpr int SubtitleRoom = 296;
constexpr int SubtitlePixels = 20;
constexpr int SmallestSubtitlePixels = 10;

QFont SubtitleFace(int pixels)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    return font;
}

} // namespace

TitlePicture::TitlePicture(PictureBook *book, const QString &resource, QWidget *parent)
    : Picture(book, resource, PictureBook::DrawEachTime, parent)
{
}

void TitlePicture::SetSubtitle(const QString &subtitle)
{
    if (subtitle == SubtitleText)
        return;
    SubtitleText = subtitle;
    update();
}

QFont TitlePicture::SubtitleFont() const
{
    int pixels = SubtitlePixels;
    while (pixels > SmallestSubtitlePixels
           && QFontMetrics(SubtitleFace(pixels)).horizontalAdvance(SubtitleText) > SubtitleRoom)
        --pixels;
    return SubtitleFace(pixels);
}

void TitlePicture::paintEvent(QPaintEvent *event)
{
    Picture::paintEvent(event);
    if (SubtitleText.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(SubtitleFont());
    painter.setPen(QColor(0xbf, 0xe0, 0xdd));
    painter.drawText(SubtitleOrigin, SubtitleText);
}

QIcon TrainerStyle::standardIcon(StandardPixmap pixmap, const QStyleOption *option, const QWidget *widget) const
{
    if (pixmap != SP_ToolBarHorizontalExtensionButton && pixmap != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(pixmap, option, widget);
    // Two chevrons, pointing right (horizontal bar) or down (vertical bar).
    QPixmap arrows(16, 16);
    arrows.fill(Qt::transparent);
    QPainter painter(&arrows);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(widget ? widget->palette().color(QPalette::ButtonText) : QColor(Qt::black), 1.5);
    painter.setPen(pen);
    const bool down = pixmap == SP_ToolBarVerticalExtensionButton;
    for (int offset : {3, 8}) {
        const QPolygonF chevron({QPointF(offset, 4), QPointF(offset + 4, 8), QPointF(offset, 12)});
        painter.drawPolyline(down ? QTransform(0, 1, 1, 0, 0, 0).map(chevron) : chevron);
    }
    return QIcon(arrows);
}
