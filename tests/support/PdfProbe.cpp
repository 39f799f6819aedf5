/*
 * Runs poppler's command-line tools as child processes and parses what they write to standard
 * output. text and info read the output of pdftotext and pdfinfo, words parses the bounding-box
 * output of pdftotext, and pageImage has pdftoppm write one page into a temporary folder. Every
 * call starts a new process and waits up to a minute for it.
 */
#include "support/PdfProbe.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocumentFragment>

namespace {
QString run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    // A tool that cannot start gives empty output, so info then finds no key and pageCount gives 0
    // through toInt.
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A point is 1/72 inch, so 72 pt give 25.4 mm: a word at xMin 72 starts 25.4 mm from the left
// edge.
constexpr double kMmPerPoint = 25.4 / 72.0;
}

namespace pdfprobe {

QString text(const QString& pdf, int page)
{
    QStringList args = {"-layout", "-enc", "UTF-8"};
    if (page > 0)
        args << "-f" << QString::number(page) << "-l" << QString::number(page);
    return run("pdftotext", args << pdf << "-");
}

int pageCount(const QString& pdf)
{
    return info(pdf, "Pages").toInt();
}

QString info(const QString& pdf, const QString& key)
{
    const QStringList lines = run("pdfinfo", {"-enc", "UTF-8", pdf}).split(u'\n');
    for (const QString& line : lines) {
        // The colon is part of the match, so the key "Page" does not take the "Pages:" line.
        if (line.startsWith(key + ":"))
            return line.mid(key.size() + 1).trimmed();
    }
    return {};
}

QList<Word> words(const QString& pdf)
{
    const QString html = run("pdftotext", {"-bbox", "-enc", "UTF-8", pdf, "-"});
    // One alternative matches each page start and the other each word with its box. Matches come
    // in document order, so counting page tags gives each word its 1-based page.
    static const QRegularExpression tag(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    QList<Word> result;
    int page = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith("<page")) {
            ++page;
            continue;
        }
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        // Word texts are HTML-escaped in this output; fromHtml turns entities such as &amp; back
        // into characters.
        result.append({page, QTextDocumentFragment::fromHtml(m.captured(5)).toPlainText(),
                       QRectF(topLeft * kMmPerPoint, bottomRight * kMmPerPoint)});
    }
    return result;
}

QImage pageImage(const QString& pdf, int page, int dpi)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath("page");
    run("pdftoppm",
        {"-png", "-r", QString::number(dpi), "-f", QString::number(page), "-l", QString::number(page), "-singlefile",
         pdf, prefix});
    // With -singlefile, pdftoppm adds no page number to the name, so the file is the prefix plus
    // .png. It is loaded before the temporary folder is removed.
    return QImage(prefix + ".png");
}

}
