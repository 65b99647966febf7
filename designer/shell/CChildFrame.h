#pragma once
// The child frame of one open form: a sub-window of the main frame holding its own main
// window, so its bars dock, around the form view; a hidden filler control takes the view's
// place in fill mode. It owns its document and view.

#include "designer/shell/CommandTarget.h"

#include <QMdiSubWindow>
#include <memory>

class QMainWindow;
class CVellumixDoc;
class CVellumixDocTemplate;
class CVellumixView;
class CVlxFillerCtrl;

class CChildFrame : public QMdiSubWindow, public CommandTarget {
public:
    CChildFrame(std::unique_ptr<CVellumixDoc> document, CVellumixDocTemplate& docTemplate);
    ~CChildFrame() override;

    CVellumixDoc* Document() const { return m_document.get(); }
    CVellumixView* View() const { return m_view.get(); }
    CVlxFillerCtrl* FillerControl() const { return m_filler.get(); }
    QMainWindow* Inner() const { return m_inner; }
    int Mode() const { return m_mode; }

    void OnInitialUpdate();
    void OnActivated();
    void SetZoom(double zoom);

    // The route inside the frame: view, document, frame.
    bool RouteHandles(unsigned command) const;
    bool RouteCommand(unsigned command);

    bool HandlesCommand(unsigned command) const override;
    void OnCommand(unsigned command) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void UpdateTitle();

    std::unique_ptr<CVellumixDoc> m_document;
    CVellumixDocTemplate& m_template;
    QMainWindow* m_inner = nullptr;
    std::unique_ptr<CVellumixView> m_view;
    std::unique_ptr<CVlxFillerCtrl> m_filler;
    int m_mode = 1; // 1 design, 2 fill
};
