/*
 * Draws and names the marks of the due states. lookOf gives each marked state a symbol colour and
 * a row tint, and drawSymbol paints a small transparent pixmap for each state. tint, symbol,
 * meaning and legend pass these on to the delegates and to the line under the list. Failed and
 * Overdue share their colours, so only the shape tells them apart. NotDue has no look, no symbol
 * and no meaning, which leaves such rows unmarked.
 */
#include "masterdata/ui/DueMarks.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace duemarks {

namespace {
// Side length, in pixels, of each drawn symbol.
constexpr int kSymbolSize = 14;
// The states the legend lists, in this order; NotDue is left out since it has no mark.
constexpr DueState kMarked[] = {DueState::Failed, DueState::Overdue, DueState::DueSoon, DueState::NoDate};

struct Look
{
    QColor strong; // the symbol
    QColor tint;   // the row
};

Look lookOf(DueState state)
{
    switch (state) {
    // Falls through to Overdue's colours.
    case DueState::Failed: // as urgent as an overdue test
    case DueState::Overdue:
        return {QColor(0xc6, 0x28, 0x28), QColor(0xff, 0xd6, 0xd6)};
    case DueState::DueSoon:
        return {QColor(0xef, 0x8f, 0x00), QColor(0xff, 0xe9, 0xb8)};
    case DueState::NoDate:
        return {QColor(0x75, 0x75, 0x75), QColor(0xe4, 0xe4, 0xe4)};
    case DueState::NotDue:
        break;
    }
    // NotDue gets default-constructed, invalid colours.
    return {};
}

// Failed a filled square with a cross, overdue a filled circle with "!", due soon a triangle, no
// date a hollow circle with a dash.
QPixmap drawSymbol(DueState state)
{
    QPixmap pixmap(kSymbolSize, kSymbolSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = lookOf(state).strong;
    // Inset one pixel on each side, giving a 12 by 12 box at (1, 1), so the 1.5-wide pen is not
    // clipped at the pixmap's edge.
    const QRectF box(1, 1, kSymbolSize - 2, kSymbolSize - 2);
    painter.setPen(QPen(colour, 1.5));
    switch (state) {
    case DueState::Failed:
        painter.setBrush(colour);
        painter.drawRect(box);
        painter.setPen(QPen(Qt::white, 2));
        // Two white diagonals, inset 3 pixels from the corners, form the cross.
        painter.drawLine(box.topLeft() + QPointF(3, 3), box.bottomRight() - QPointF(3, 3));
        painter.drawLine(box.topRight() + QPointF(-3, 3), box.bottomLeft() + QPointF(3, -3));
        break;
    case DueState::Overdue:
        painter.setBrush(colour);
        painter.drawEllipse(box);
        painter.setPen(QPen(Qt::white, 2));
        // The stroke runs from 3 below the top to 5 above the bottom, and the dot sits 2.5 above
        // the bottom, leaving a gap between them.
        painter.drawLine(QPointF(box.center().x(), box.top() + 3), QPointF(box.center().x(), box.bottom() - 5));
        painter.drawPoint(QPointF(box.center().x(), box.bottom() - 2.5));
        break;
    case DueState::DueSoon: {
        QPainterPath triangle;
        triangle.moveTo(box.center().x(), box.top());
        triangle.lineTo(box.bottomRight());
        triangle.lineTo(box.bottomLeft());
        triangle.closeSubpath();
        painter.setBrush(colour);
        painter.drawPath(triangle);
        break;
    }
    case DueState::NoDate:
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(box);
        // The dash stops 3.5 pixels short of each side, inside the circle's outline.
        painter.drawLine(QPointF(box.left() + 3.5, box.center().y()), QPointF(box.right() - 3.5, box.center().y()));
        break;
    case DueState::NotDue:
        break;
    }
    return pixmap;
}
}

QColor tint(DueState state)
{
    return lookOf(state).tint;
}

QIcon symbol(DueState state)
{
    // Checked here because drawSymbol would give a blank transparent pixmap, not a null icon.
    if (state == DueState::NotDue)
        return {};
    return QIcon(drawSymbol(state));
}

QString meaning(DueState state)
{
    switch (state) {
    case DueState::Failed:
        return "Prüfung nicht bestanden";
    case DueState::Overdue:
        return "Prüfung überfällig";
    case DueState::DueSoon:
        // The day count comes from kDueWarningDays, so the text follows that constant.
        return QString("Prüfung fällig in den nächsten %1 Tagen").arg(kDueWarningDays);
    case DueState::NoDate:
        return "ohne Prüfdatum";
    case DueState::NotDue:
        break;
    }
    return {};
}

QWidget* legend(QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setObjectName("dueLegend");
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel("Nächste Prüfung:", line));
    for (DueState state : kMarked) {
        auto* symbolLabel = new QLabel(line);
        symbolLabel->setPixmap(drawSymbol(state));
        auto* text = new QLabel(meaning(state), line);
        // Without autoFillBackground, the Window colour set below would not be painted behind the
        // text.
        text->setAutoFillBackground(true);
        QPalette palette = text->palette();
        palette.setColor(QPalette::Window, tint(state));
        text->setPalette(palette);
        // Eight pixels separate each state's symbol and text from the state before.
        row->addSpacing(8);
        row->addWidget(symbolLabel);
        row->addWidget(text);
    }
    row->addStretch();
    return line;
}

}
