/*
 * A label that lists device findings under a fixed first line. It starts hidden, wraps its lines,
 * lets the mouse select its plain text, and shows itself only when there are findings.
 */
#include "protocol/ui/FindingsLabel.h"

#include "protocol/DeviceCheck.h"

FindingsLabel::FindingsLabel(QWidget* parent)
    : QLabel(parent)
{
    setObjectName("findingsLabel");
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setStyleSheet(QStringLiteral("QLabel { color: #8a1c00; }"));
    hide();
}

void FindingsLabel::showFindings(const QList<DeviceFinding>& findings, bool withTest)
{
    QStringList lines = {QStringLiteral("auffällig:")};
    // withTest picks testFindingLine for each entry over the bare findingText.
    for (const DeviceFinding& f : findings)
        lines << (withTest ? testFindingLine(f) : findingText(f.finding));
    setText(lines.join(u'\n'));
    // With no findings the label still receives the heading text but stays hidden.
    setVisible(!findings.isEmpty());
}
