/*
 * Draws the toolbar pictures as vector shapes in code, with no image files. toolBarGlyph hands out
 * one cached icon per glyph, whose deferred callback runs drawGlyph, which picks the function for
 * that picture. Each function sets the pen and brush it needs, so none depends on what was drawn
 * before. Coordinates stay below 16, and many end in .5 so that a one-pixel pen covers whole
 * pixels and stays sharp under antialiasing.
 */
#include "ToolBarGlyphs.h"

#include "widgets/DeferredIcon.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace framework {

namespace {

const QColor kNavy(0, 0, 128);
const QColor kPaper(255, 255, 255);
const QColor kInk(60, 60, 60);

void sair(QPainter& p)
{
    // a door ajar with an arrow leaving it
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(181, 121, 66));
    p.drawRect(QRectF(2.5, 1.5, 7, 13));
    p.setBrush(QColor(120, 72, 30));
    // Painted after the frame so that the open leaf covers its left part.
    p.drawPolygon(QPolygonF({QPointF(2.5, 1.5), QPointF(6.5, 3.5), QPointF(6.5, 15.5), QPointF(2.5, 14.5)}));
    p.setPen(QPen(QColor(0, 128, 0), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(8, 8), QPointF(14.5, 8));
    // A polyline is not filled, so the brown brush still set does not colour the arrowhead.
    p.drawPolyline(QPolygonF({QPointF(12, 5.5), QPointF(14.5, 8), QPointF(12, 10.5)}));
}

// Base sheet with a folded corner, shared by novo, altera and pesquisa. It leaves its own pen and
// paper brush set, so callers choose theirs afterwards.
void page(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawPolygon(QPolygonF({QPointF(2.5, 1.5), QPointF(9.5, 1.5), QPointF(12.5, 4.5), QPointF(12.5, 14.5),
                             QPointF(2.5, 14.5)}));
    p.drawPolyline(QPolygonF({QPointF(9.5, 1.5), QPointF(9.5, 4.5), QPointF(12.5, 4.5)}));
}

void novo(QPainter& p)
{
    page(p);
    // The plus is centred on (11.5, 11.75) with arms of 3.75. Flat caps end exactly at the end
    // points; round ones would add 1.1 and push the lower arm to 16.6.
    p.setPen(QPen(QColor(0, 140, 0), 2.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(11.5, 8), QPointF(11.5, 15.5));
    p.drawLine(QPointF(7.75, 11.75), QPointF(15.25, 11.75));
}

void altera(QPainter& p)
{
    page(p);
    // a pencil across the page
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(240, 190, 40));
    p.drawPolygon(QPolygonF({QPointF(13.5, 3.5), QPointF(15.5, 5.5), QPointF(7.5, 13.5), QPointF(5.5, 11.5)}));
    p.setBrush(kInk);
    // The tip shares the edge from (5.5, 11.5) to (7.5, 13.5) with the pencil's body, so moving
    // one polygon means moving the other.
    p.drawPolygon(QPolygonF({QPointF(5.5, 11.5), QPointF(7.5, 13.5), QPointF(4.5, 14.5)}));
}

void exclui(QPainter& p)
{
    // Round caps add half the pen width, so the cross spans 2 to 14 rather than 3.5 to 12.5.
    p.setPen(QPen(QColor(200, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

void lupa(QPainter& p)
{
    p.setPen(QPen(kInk, 1.6));
    p.setBrush(QColor(200, 230, 255));
    p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
    p.setPen(QPen(kNavy, 3, Qt::SolidLine, Qt::RoundCap));
    // The handle starts just outside the lens: on the diagonal the rim lies at 6.5 + 4.5 × 0.707,
    // about 9.7.
    p.drawLine(QPointF(10, 10), QPointF(14, 14));
}

void pesquisa(QPainter& p)
{
    page(p);
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(200, 230, 255));
    p.drawEllipse(QPointF(8, 8), 3, 3);
    p.setPen(QPen(kNavy, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10.2, 10.2), QPointF(14, 14));
}

void filtro(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(60, 120, 220));
    p.drawPolygon(QPolygonF({QPointF(1.5, 2.5), QPointF(14.5, 2.5), QPointF(9.5, 8.5), QPointF(9.5, 14.5),
                             QPointF(6.5, 12.5), QPointF(6.5, 8.5)}));
}

void imprime(QPainter& p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(170, 170, 170));
    p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1, 1);
    p.setBrush(kPaper);
    // The printed sheet comes after the grey body and hides its lower edge between 10.5 and 12.5,
    // so it seems to come out of the printer.
    p.drawRect(QRectF(4.5, 10.5, 7, 4));
    p.setPen(QPen(QColor(0, 160, 0), 1));
    p.drawPoint(QPointF(12.5, 8.5));
}

void grava(QPainter& p)
{
    // a diskette
    p.setPen(QPen(kInk, 1));
    p.setBrush(kNavy);
    p.drawPolygon(QPolygonF({QPointF(1.5, 1.5), QPointF(12.5, 1.5), QPointF(14.5, 3.5), QPointF(14.5, 14.5),
                             QPointF(1.5, 14.5)}));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(210, 210, 210));
    p.drawRect(QRectF(3.5, 9.5, 9, 5));
}

void exporta(QPainter& p)
{
    // a sheet of cells with an arrow leaving it
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(QRectF(1.5, 1.5, 10, 13));
    p.setPen(QPen(QColor(0, 120, 60), 1));
    // The lines run from 2 to 11, inside the sheet's border at 1.5 and 11.5, so the green does not
    // cross the outline.
    for (qreal y : {5.5, 8.5, 11.5})
        p.drawLine(QPointF(2, y), QPointF(11, y));
    p.drawLine(QPointF(5.5, 2), QPointF(5.5, 14));
    p.setPen(QPen(QColor(0, 128, 0), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(8.5, 10), QPointF(14.5, 10));
    p.drawPolyline(QPolygonF({QPointF(12, 7.5), QPointF(14.5, 10), QPointF(12, 12.5)}));
}

void drawGlyph(QPainter& p, Glyph glyph)
{
    p.setRenderHint(QPainter::Antialiasing);
    // There is no default branch: a value without a case draws nothing, and a new glyph needs its
    // own line here.
    switch (glyph) {
    case Glyph::Sair: sair(p); break;
    case Glyph::Novo: novo(p); break;
    case Glyph::Altera: altera(p); break;
    case Glyph::Exclui: exclui(p); break;
    case Glyph::Localiza: lupa(p); break;
    case Glyph::Pesquisa: pesquisa(p); break;
    case Glyph::Filtro: filtro(p); break;
    case Glyph::Imprime: imprime(p); break;
    case Glyph::Grava: grava(p); break;
    case Glyph::Exporta: exporta(p); break;
    }
}

} // namespace

// Every screen's toolbar shows the same few glyphs: each is drawn once and shared, and only when a
// button that shows it is first painted. The glyphs go with the library's other statics (a pointer
// kept past a dlclose would be memory nobody can free).
QIcon toolBarGlyph(Glyph glyph)
{
    static QHash<int, QIcon> drawn;
    auto it = drawn.constFind(int(glyph));
    // The callback captures glyph by value because it runs at first paint, long after this call
    // has returned.
    if (it == drawn.constEnd())
        it = drawn.insert(int(glyph), widgets::deferredDrawing([glyph](QPainter& p) { drawGlyph(p, glyph); }));
    return *it;
}

} // namespace framework
