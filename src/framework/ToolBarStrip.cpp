/*
 * Builds the strip from three stacked bands whose fixed heights add up to its own. The button row
 * ends in a stretch that takes the spare width and keeps the buttons packed to the left. Both ways
 * of adding a widget place it ahead of that stretch and make the row widget its parent, which then
 * owns it.
 */
#include "ToolBarStrip.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace framework {

namespace {

void paintWhite(QWidget* w)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, Qt::white);
    w->setPalette(pal);
    // A plain child widget does not fill its background by default, so the white palette alone
    // would not show.
    w->setAutoFillBackground(true);
}

} // namespace

ToolBarStrip::ToolBarStrip(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Panel_ToolBar"));
    setFixedHeight(kHeight);
    paintWhite(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("Panel_TopToolBar"));
    top->setFixedHeight(5);
    paintWhite(top);
    column->addWidget(top);

    m_toolBar = new QWidget(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    // 37 - 5 - 3 leaves 29 pixels, so the three bands fill the strip exactly.
    m_toolBar->setFixedHeight(kHeight - 5 - 3); // 26-pixel buttons with a pixel or two around them
    paintWhite(m_toolBar);
    m_row = new QHBoxLayout(m_toolBar);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    m_row->addStretch(1);
    column->addWidget(m_toolBar);

    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel_Panel"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setFixedHeight(3);
    column->addWidget(bevel);
}

ToolBarButton* ToolBarStrip::addButton(const QString& objectName, Glyph glyph)
{
    auto* b = new ToolBarButton(objectName, glyph, m_toolBar);
    addWidget(b);
    return b;
}

ToolBarSeparator* ToolBarStrip::addSeparator(const QString& objectName, int width, bool divider)
{
    auto* s = new ToolBarSeparator(objectName, width, divider, m_toolBar);
    addWidget(s);
    return s;
}

void ToolBarStrip::addWidget(QWidget* widget)
{
    widget->setParent(m_toolBar);
    // The last item is the stretch, so count() - 1 is the place just before it: 0 in an empty row,
    // 2 when two widgets are there.
    m_row->insertWidget(m_row->count() - 1, widget, 0, Qt::AlignVCenter);
}

void ToolBarStrip::insertWidget(QWidget* before, QWidget* widget)
{
    // indexOf gives -1 for a widget outside this row, which is handled like a null before.
    // Otherwise the new widget takes that index and the later ones, stretch included, move one
    // place on.
    const int at = before ? m_row->indexOf(before) : -1;
    if (at < 0) {
        addWidget(widget);
        return;
    }
    widget->setParent(m_toolBar);
    m_row->insertWidget(at, widget, 0, Qt::AlignVCenter);
}

} // namespace framework
