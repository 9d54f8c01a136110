/*
 * Paints the button by hand, first the frame, then the picture, then the caption. The constructors
 * set the size, font and palette, and paintEvent reads them back. The caption's place follows from
 * the icon rectangle, so a change of icon size moves the text as well.
 */
#include "ToolBarButton.h"

#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace framework {

ToolBarButton::ToolBarButton(QWidget* parent) : QToolButton(parent)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus); // as a speed button: a click leaves the focus where the user typed
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(13, 13));
    setFixedSize(kWidth, kHeight);
    QFont f = font();
    f.setBold(true);
    // A size in pixels does not grow with the screen's font DPI, so the caption keeps fitting the
    // fixed height.
    f.setPixelSize(10);
    setFont(f);
    QPalette pal = palette();
    // setColor without a group writes all colour groups, so the disabled grey must be set after
    // these two lines or it would be overwritten.
    pal.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    pal.setColor(QPalette::WindowText, QColor(0, 0, 128));
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 128, 128));
    setPalette(pal);
}

ToolBarButton::ToolBarButton(const QString& objectName, Glyph glyph, QWidget* parent) : ToolBarButton(parent)
{
    setObjectName(objectName);
    setIcon(toolBarGlyph(glyph));
}

QSize ToolBarButton::sizeHint() const { return {kWidth, kHeight}; }

QSize ToolBarButton::minimumSizeHint() const { return sizeHint(); }

void ToolBarButton::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionToolButton opt;
    initStyleOption(&opt);

    // the frame of a flat button: only while the mouse is over it or it is pressed
    const bool hot = isEnabled() && (opt.state & QStyle::State_MouseOver);
    const bool down = isDown() || isChecked();
    if (hot || down) {
        QStyleOption frame;
        frame.initFrom(this);
        frame.state |= down ? QStyle::State_Sunken : QStyle::State_Raised;
        p.drawPrimitive(QStyle::PE_PanelButtonTool, frame);
    }

    const int shift = down ? 1 : 0;
    const QSize glyph = iconSize();
    // At rest, a 13-pixel icon in a 65-pixel button starts at x = (65 - 13) / 2 = 26 and covers
    // rows 1 to 13. The caption then starts at row 14 and has 26 - 13 - 1 = 12 rows for its
    // 10-pixel font.
    const QRect glyphRect(QPoint((width() - glyph.width()) / 2 + shift, 1 + shift), glyph);
    icon().paint(&p, glyphRect, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);

    const QRect textRect(shift, glyphRect.bottom() + 1 + shift, width(), height() - glyphRect.bottom() - 1);
    p.setFont(font());
    if (isEnabled()) {
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic, text());
    } else {
        // the engraved grey of a disabled caption
        p.setPen(Qt::white);
        // The white copy, one pixel right and down, goes first so that the grey text covers it and
        // only a light edge shows.
        p.drawText(textRect.translated(1, 1), Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic, text());
        p.setPen(palette().color(QPalette::Disabled, QPalette::ButtonText));
        p.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic, text());
    }
}

} // namespace framework
