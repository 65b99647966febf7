#pragma once
// The borderless picture window shown while the designer starts: the picture "IDB_SPLASH"
// of the program and, in a strip near its bottom, the progress text. It closes 6 seconds
// after start-up, once a form opened at start is shown, on the first key or click once the
// main frame exists, when a box or dialog that needs an answer comes up, when start-up
// fails, or at exit. At most one exists.

#include <QImage>
#include <QWidget>
#include <string>
#include <vector>

class CSplashWnd : public QWidget {
public:
    // Allows creation; the application enables it before it asks for the splash.
    static void EnableSplashScreen(bool enable);
    // Creates and shows the splash when enabled and none exists; fontFace may be empty.
    static void ShowSplashScreen(const std::string& fontFace);
    static CSplashWnd* Instance();
    static bool IsShown() { return Instance() != nullptr; }
    // Shows a progress text; does nothing without a splash.
    static void ShowProgressText(const std::string& text);
    // Starts the timer that closes the splash.
    static void StartCloseTimer(int milliseconds);
    // From now on a key or click closes the splash (a click on the splash itself is consumed).
    static void AcceptInput();
    // Puts the splash back above the windows shown after it. Where no window manager keeps
    // it on top, the main frame would hide it while it still takes the first key or click.
    static void KeepOnTop();
    static void HideSplashScreen();
    // The progress texts shown in this run, oldest first.
    static const std::vector<std::string>& ShownTexts();

    const QImage& Picture() const { return m_picture; }
    const std::string& CurrentText() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CSplashWnd(QImage picture, const std::string& fontFace);
    ~CSplashWnd() override;

    QImage m_picture;
    QFont m_textFont;
    std::string m_text;
    bool m_ignoreInput = true;
    // The modal runs it gives way to.
    int m_modalObserver = 0;
};
