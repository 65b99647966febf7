#pragma once
// The messages one logging category writes while an instance lives; the others go on to
// the handler that was installed before.

#include <QLoggingCategory>
#include <QString>

#include <string>
#include <utility>
#include <vector>

namespace vlxtest {

class CategoryLog {
public:
    explicit CategoryLog(std::string category)
    {
        s_category = std::move(category);
        s_messages.clear();
        s_previous = qInstallMessageHandler(&CategoryLog::Collect);
    }
    ~CategoryLog()
    {
        qInstallMessageHandler(s_previous);
        s_messages.clear();
    }
    CategoryLog(const CategoryLog&) = delete;
    CategoryLog& operator=(const CategoryLog&) = delete;

    const std::vector<std::string>& Messages() const { return s_messages; }

private:
    static void Collect(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (context.category && s_category == context.category) s_messages.push_back(text.toStdString());
        else if (s_previous) s_previous(type, context, text);
    }
    static inline std::string s_category;
    static inline std::vector<std::string> s_messages;
    static inline QtMessageHandler s_previous = nullptr;
};

} // namespace vlxtest
