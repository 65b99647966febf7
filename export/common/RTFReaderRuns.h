#pragma once
// The PDF output of the object RTF reader: the text as runs of one formatting each.

#include "export/common/RTFReader.h"

#include <string>
#include <vector>

struct TextRun {
    int32_t font = 0;   // index into the reader's Fonts()
    int32_t size = 0;   // points; 0 until the text sets \fs
    int32_t colour = 0; // RTF colour number, an index into Colours() (may lie beyond it)
    int32_t bold = 0;
    int32_t italic = 0;
    int32_t underline = 0;
    int32_t strike = 0;
    // UTF-8, with "(", ")" and "\" already escaped by a backslash for a PDF string.
    std::string text;
};

class RTFRunReader : public RTFReader {
public:
    RTFRunReader() = default;

    const std::vector<TextRun>& Runs() const { return m_runs; }

protected:
    void FormatChanging() override { Flush(); }
    void Bold(bool on) override { m_run.bold = on; }
    void Italic(bool on) override { m_run.italic = on; }
    void Underline(bool on) override { m_run.underline = on; }
    void Strike(bool on) override { m_run.strike = on; }
    void Colour(int32_t index) override { m_run.colour = index; }
    void FontSize(int32_t points) override { m_run.size = points; }
    void Font(size_t index) override { m_run.font = static_cast<int32_t>(index); }
    void Text(std::string_view utf8) override;
    // One run is one line of a laid-out text: paragraph ends carry nothing.
    void ParagraphEnd() override {}
    void Finish() override { Flush(); }

private:
    // Moves the current run's text, if any, to the list; its formatting stays.
    void Flush();

    TextRun m_run;
    std::vector<TextRun> m_runs;
};
