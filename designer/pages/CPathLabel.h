#pragma once
// A label that shows a folder path on one line, eliding the middle of a path too long for
// it, and reports a click.

#include <QWidget>

#include <functional>

class CPathLabel : public QWidget {
public:
    explicit CPathLabel(QWidget* parent = nullptr);

    void SetPath(const QString& path);
    QString Path() const { return m_path; }
    // The text as painted at the label's current width.
    QString ShownText() const;
    // Called on a left click.
    std::function<void()> m_onClick;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_path;
};
