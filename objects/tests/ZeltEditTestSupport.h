#pragma once
// What the paragraph-model window tests share: models built from text and formats, a host
// window, a notify window that records what it is told, and an editor open over a model.

#include "common/TextEditorMessages.h"
#include "platform/tests/NotificationRecorder.h"
#include "objects/text/CZeltEdit.h"
#include "objects/text/TextModelLayout.h"

#include "platform/ui/Caret.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace formtest {

inline RunFormat Format(int points, int weight = 400, uint32_t colour = 0, const char* face = "Arial")
{
    RunFormat format;
    std::strncpy(format.face, face, sizeof format.face - 1);
    format.points = points;
    format.weight = weight;
    format.colour = colour;
    return format;
}

struct RunSpec {
    int32_t end; // runs follow each other from 0
    RunFormat format;
};

// A model of paragraphs, each with its runs (one run in `fallback` when none is given).
inline TextParagraph* BuildModel(const std::vector<std::pair<std::string, std::vector<RunSpec>>>& paragraphs,
                                 const RunFormat& fallback = Format(10))
{
    TextParagraph* model = nullptr;
    TextParagraph* last = nullptr;
    for (const auto& [text, runs] : paragraphs) {
        TextParagraph* paragraph = textmodel::NewParagraph();
        paragraph->text = text;
        std::vector<RunSpec> specs = runs;
        if (specs.empty()) specs.push_back({static_cast<int32_t>(text.size()), fallback});
        TextRun* previousRun = nullptr;
        int32_t start = 0;
        for (const RunSpec& spec : specs) {
            TextRun* run = previousRun ? new TextRun : paragraph->firstRun;
            run->start = start;
            run->end = spec.end;
            run->format = spec.format;
            run->previous = previousRun;
            if (previousRun) previousRun->next = run;
            previousRun = run;
            start = spec.end;
        }
        paragraph->previous = last;
        (last ? last->next : model) = paragraph;
        last = paragraph;
    }
    return model;
}

// Paragraph texts joined by line feeds.
inline std::string TextOf(const TextParagraph* model)
{
    std::string text;
    for (const TextParagraph* p = model; p; p = p->next) text += (p == model ? "" : "\n") + p->text;
    return text;
}

struct RunView {
    int32_t start, end, points, weight;
    bool operator==(const RunView&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const RunView& r)
{
    return out << "[" << r.start << "," << r.end << " " << r.points << "pt w" << r.weight << "]";
}

inline std::vector<RunView> RunsOf(const TextParagraph* paragraph)
{
    std::vector<RunView> runs;
    for (const TextRun* run = paragraph ? paragraph->firstRun : nullptr; run; run = run->next)
        runs.push_back({run->start, run->end, run->format.points, run->format.weight});
    return runs;
}

// A shown top-level window to parent the editor.
class Host : public plat::Window {
public:
    Host()
    {
        Create("host", plat::WS_OVERLAPPED, plat::Rect(0, 0, 400, 200), nullptr);
        plat::ShowWindow(GetSafeHwnd(), plat::SW_SHOW);
    }
};

using Received = Notification<std::string>;

// Records the notifications of the paragraph-model window, with TEN_FACE's name.
class Recorder : public NotificationRecorder<std::string> {
public:
    Recorder()
        : NotificationRecorder([](UINT message, plat::WPARAM, plat::LPARAM lParam, std::string& face) {
              if (message < TEN_FACE || message > TEN_CLOSED) return false;
              if (message == TEN_FACE && lParam) face = reinterpret_cast<const char*>(lParam);
              return true;
          })
    {
    }
};

// Settings of a 300 x 100 pixel object at 96 dpi (one pixel: 1270 / 96 units), text at
// the top left, each run in its own format, Arial 10 pt by default.
inline TextLayoutSettings EditorSettings()
{
    TextLayoutSettings settings;
    settings.multipleParagraphs = 1;
    settings.multiLine = 1;
    settings.characterFormatting = 1;
    settings.horizontalAlignment = 1;
    settings.verticalAlignment = 1;
    settings.defaultFormat = Format(10);
    settings.frame = {0, 0, 3969, 1323};
    return settings;
}

// An editor open over a model the test owns.
class ZeltEditFixture : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (editor.GetSafeHwnd()) editor.DestroyWindow();
        CZeltEdit::FreeModel(&owned);
    }
    void Open(TextParagraph* model, const TextLayoutSettings& settings = EditorSettings(),
              plat::Size pixels = {300, 100})
    {
        CZeltEdit::FreeModel(&owned);
        owned = model;
        ASSERT_TRUE(CZeltEdit::BeginEditing(&owned, settings, recorder.GetSafeHwnd()));
        ASSERT_TRUE(editor.CreateEditor(plat::Rect(0, 0, pixels.cx, pixels.cy), host.GetSafeHwnd(), 1));
        editor.PlaceCaret(State().model, 0);
        recorder.received.clear();
    }
    static ZeltEditState& State() { return CZeltEdit::State(); }
    TextParagraph* Paragraph(int index) { return textmodel::ParagraphAt(State().model, index); }
    std::string Text() const { return TextOf(CZeltEdit::State().model); }
    void Caret(int paragraph, int32_t offset) { editor.PlaceCaret(Paragraph(paragraph), offset); }
    int CaretParagraph() const
    {
        return textmodel::ParagraphIndex(CZeltEdit::State().model, CZeltEdit::State().caretParagraph);
    }
    // Characters as WM_CHAR messages, one per code point.
    void Type(const std::u32string& text)
    {
        for (const char32_t c : text) editor.SendMessage(plat::WM_CHAR, c);
    }
    // A key press and release through the widget, as the user makes it.
    void Key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* widget = editor.GetWidget();
        QKeyEvent press(QEvent::KeyPress, qtKey, modifiers);
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers);
        QApplication::sendEvent(widget, &release);
    }
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        QWidget* widget = editor.GetWidget();
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
    void Select(int anchorParagraph, int32_t anchorOffset, int endParagraph, int32_t endOffset)
    {
        ZeltEditState& s = State();
        s.anchorParagraph = anchorParagraph;
        s.anchorOffset = anchorOffset;
        s.endParagraph = endParagraph;
        s.endOffset = endOffset;
        s.selection = true;
    }

    Host host;
    Recorder recorder;
    CZeltEdit editor;
    TextParagraph* owned = nullptr;
};

} // namespace formtest
