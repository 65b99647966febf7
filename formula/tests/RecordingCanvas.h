/*
 * Lets drawing code be checked without a screen: sizes follow from fixed numbers, and texts and
 * polylines are kept in two lists, each in call order, for a test to inspect.
 */
#pragma once
// A canvas with fixed metrics (every character 5 wide, lines 20 high) that records what is
// drawn on it.

#include "formula/FormulaCanvas.h"

#include <string>
#include <vector>

namespace formula::testing {

class RecordingCanvas : public FormulaCanvas {
public:
    struct TextCall {
        plat::Rect rect;
        std::string text;
        uint32_t color;
    };

    int32_t TextWidth(std::string_view text) override { return int32_t(text.size()) * 5; }
    int32_t CharWidth(unsigned char) override { return 5; }
    int32_t FontLineHeight() override { return 20; }
    void DrawText(const plat::Rect& rect, std::string_view text, uint32_t textColor, uint32_t) override
    {
        // The text is copied because a string_view does not own its characters, which may be gone
        // after the call.
        m_texts.push_back({rect, std::string(text), textColor});
    }
    void Polyline(const plat::Point* points, int count) override { m_lines.emplace_back(points, points + count); }

    // Returns the first match, or null. The pointer goes stale when a later DrawText makes m_texts
    // grow.
    const TextCall* FindText(const std::string& text) const
    {
        for (const TextCall& call : m_texts)
            if (call.text == text) return &call;
        return nullptr;
    }

    std::vector<TextCall> m_texts;
    std::vector<std::vector<plat::Point>> m_lines;
};

} // namespace formula::testing
