// The words poppler finds on printed pages, with their places, for tests that check where
// values landed on paper.
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include <string>
#include <vector>

namespace vlxtest {

struct PdfWord {
    std::string text;
    double xMin = 0;
    double xMax = 0;
    double yMin = 0;
    double height = 0;
    int page = 0; // from 1
};

// Every word of the PDF file in reading order (pdftotext -bbox); none when it cannot be read.
inline std::vector<PdfWord> PdfWordsOf(const std::string& pdf)
{
    QProcess process;
    process.start("pdftotext", {"-bbox", QString::fromStdString(pdf), "-"});
    if (!process.waitForFinished(60000)) return {};
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression pattern(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<PdfWord> words;
    int page = 0;
    for (auto match = pattern.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        if (found.captured(0).startsWith("<page")) {
            ++page;
            continue;
        }
        const double yMin = found.captured(2).toDouble();
        words.push_back({found.captured(5).toStdString(), found.captured(1).toDouble(), found.captured(3).toDouble(),
                         yMin, found.captured(4).toDouble() - yMin, page});
    }
    return words;
}

// The first word with the text, or null.
inline const PdfWord* FindWord(const std::vector<PdfWord>& words, const std::string& text)
{
    for (const PdfWord& word : words)
        if (word.text == text) return &word;
    return nullptr;
}

} // namespace vlxtest
