// The scrapbook as a user meets it on a first start: a designer started on a fresh profile
// of its own (nothing in the settings, an empty home with its documents folder), the bar's
// buttons, its name dialogs answered, and a scrap dragged onto the form. Base is the
// suite's fixture: DesignerAppFixture or one made from it.
#pragma once

#include "designer/shell/CScrapbookBar.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/view/scrap/ObjectDropSource.h"
#include "platform/ui/SystemInfo.h"
#include "services/scrapbook/CNameDlg.h"

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QToolBar>
#include <QWindow>

#include <cstdlib>
#include <string>

template <class Base = DesignerAppFixture>
class ScrapbookProfile : public Base {
protected:
    static void SetUpTestSuite()
    {
        vlxtest::IsolateUserSettings();
        s_home = new std::string(vlxtest::MakeTempDir());
        QDir(QString::fromStdString(*s_home)).mkpath(QStringLiteral("Documents"));
        setenv("HOME", s_home->c_str(), 1);
        setenv("XDG_CONFIG_HOME", (*s_home + "/.config").c_str(), 1);
        QCoreApplication::setApplicationName(QStringLiteral("Vellumix"));
        Base::StartApp();
    }
    static void TearDownTestSuite()
    {
        Base::TearDownTestSuite();
        delete s_home;
        s_home = nullptr;
    }

    static CScrapbookBar* Bar() { return Base::Main()->ScrapbookBar(); }
    static QDockWidget* Dock() { return qobject_cast<QDockWidget*>(Bar()->GetWidget()->parentWidget()); }
    static QAction* Button(unsigned command)
    {
        for (QAction* action : Bar()->ToolBar()->actions())
            if (action->data().toUInt() == command) return action;
        return nullptr;
    }
    // Answers the scrapbook and scrap name dialogs with name, as a user typing it and OK.
    static void AnswerNames(const std::string& name)
    {
        plat::SetModalHook([name](const plat::ModalRequest& request) -> int {
            if (request.kind != "CScrapLibNameDlg" && request.kind != "CScrapNameDlg") return plat::IDCANCEL;
            auto* dialog = static_cast<CNameDlg*>(request.dialog);
            if (dialog->Confirm(name, nullptr) != CNameDlg::Outcome::Accept) return plat::IDCANCEL;
            dialog->m_name = name;
            return plat::IDOK;
        });
    }
    // Drags the scrap shown first in the scrapbook window onto the form and lets go at
    // release (view client pixels); whether the form took the drop.
    bool DropFirstScrapAt(QPoint release)
    {
        QWindow* window = Base::Main()->windowHandle();
        if (!window) return false;
        const QPoint inWindow = this->View()->GetWidget()->mapTo(Base::Main(), release);
        bool dropped = false;
        plat::SetModalHook([&](const plat::ModalRequest& request) -> int {
            if (request.kind != "object-drag") return plat::IDCANCEL;
            auto* data = const_cast<QMimeData*>(static_cast<ObjectDragRequest*>(request.dialog)->data);
            const Qt::DropActions allowed = Qt::CopyAction | Qt::MoveAction;
            // The window system carries the drag over the form and lets go there.
            QDragEnterEvent enter(inWindow - QPoint(40, 40), allowed, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(window, &enter);
            QDragMoveEvent move(inWindow, allowed, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(window, &move);
            QDropEvent drop(inWindow, allowed, data, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(window, &drop);
            dropped = drop.isAccepted();
            return dropped ? Qt::CopyAction : Qt::IgnoreAction;
        });
        // Pressed on the first scrap and moved beyond the system's drag distance.
        const plat::HWND scraps = Bar()->ScrapWindow().GetSafeHwnd();
        const auto beyond = static_cast<uint16_t>(40 + plat::GetSystemMetrics(plat::SM_CXDRAG) + 10);
        plat::SendMessage(scraps, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, plat::MAKELPARAM(40, 40));
        plat::SendMessage(scraps, plat::WM_MOUSEMOVE, plat::MK_LBUTTON, plat::MAKELPARAM(beyond, 40));
        plat::SendMessage(scraps, plat::WM_LBUTTONUP, 0, plat::MAKELPARAM(beyond, 40));
        Base::Settle();
        vlxtest::InstallDefaultAnswers();
        return dropped;
    }

    static inline std::string* s_home = nullptr;
};
