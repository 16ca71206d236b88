#pragma once
// Reading a PDF back with the poppler tools: its text with positions, its information, and its
// pages as images.
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <vector>

// Runs a tool and returns what it wrote on its standard output.
inline QString RunTool(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

struct PdfWord {
    QString text;
    double xMin, yMin;
    int page;
};

// The words of a PDF with their positions in points from the page's top left corner.
inline std::vector<PdfWord> PdfWords(const QString& pdf)
{
    const QString html = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    std::vector<PdfWord> words;
    int page = -1;
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re"));
    for (const QString& line : html.split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("<page ")))
            ++page;
        const auto m = word.match(line);
        if (m.hasMatch())
            words.push_back({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble(), page});
    }
    return words;
}

// Page `page` (from 1) rendered in grey at `dpi` dots per inch.
inline QImage PdfPageImage(const QString& pdf, int page, int dpi)
{
    QProcess process;
    process.start(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(dpi),
                                               QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                               QString::number(page), pdf});
    process.waitForFinished(60000);
    return QImage::fromData(process.readAllStandardOutput());
}
