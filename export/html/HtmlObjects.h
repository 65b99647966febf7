#pragma once
// The parts of one exported object as HTML: boxes for shadow, background and border, a
// label's text, a picture and the form controls. Each is an absolutely placed element in
// inches; everything taken from the document is escaped.

#include "export/common/ExportObjDataDriver.h"

#include <cstdint>
#include <string>

namespace html {

class HtmlDocument;

class HtmlObjects {
public:
    HtmlObjects(HtmlDocument& document, const CExportObjDataDriver& data) : m_document(document), m_data(data) {}

    void ExportShadowDiv();
    void ExportBackgroundDiv();
    void ExportBorderDiv();
    void ExportFrameDiv();
    // A label's text. When its RTF cannot be read the RTF itself is shown, and false comes
    // back with the reader's reason and byte offset.
    bool ExportTextDiv(std::string* error = nullptr, int64_t* offset = nullptr);
    void ExportImageDiv();
    void ExportCheckBoxInput();
    void ExportEditInput();
    void ExportSelect();

private:
    struct Box {
        double left, top, width, height;
    };

    bool HasBackground() const;
    int32_t DrawnSides() const;
    // The width the boxes grow by for the border (units).
    double FrameWidth(bool forShadow) const;
    Box BorderBox() const;
    Box MarginBox() const;
    std::string SideText() const;
    std::string BorderText(int32_t colour) const;
    // dir: the DIV's dir attribute's value; empty for none.
    void WriteDiv(const std::string& style, const std::string& content, const std::string& dir = {});

    HtmlDocument& m_document;
    const CExportObjDataDriver& m_data;
};

// "position:absolute; left:...; top:...; width:...; height:...; " in inches.
std::string PositionText(double left, double top, double width, double height);

} // namespace html
