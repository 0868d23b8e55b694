#pragma once

#include <QLoggingCategory>
#include <QMessageLogContext>
#include <QStringList>

#include <cstring>

// Catches what the program writes about the page (its "project1.page" lines,
// off by default and turned on meanwhile unless asked not to) while it lives,
// instead of standard error; every other message goes on.
class PageLines final
{
public:
    enum class Rules { TurnOn, AsTheyAre };

    explicit PageLines(Rules rules = Rules::TurnOn)
    {
        caught().clear();
        previous() = qInstallMessageHandler(&PageLines::handle);
        if (rules == Rules::TurnOn)
            previousFilter() = QLoggingCategory::installFilter(&PageLines::filter);
        turnedOn_ = rules == Rules::TurnOn;
    }
    ~PageLines()
    {
        if (turnedOn_)
            QLoggingCategory::installFilter(previousFilter());
        qInstallMessageHandler(previous());
    }
    PageLines(const PageLines &) = delete;
    PageLines &operator=(const PageLines &) = delete;

    QStringList lines() const { return caught(); }

private:
    bool turnedOn_;

    static QStringList &caught()
    {
        static QStringList lines;
        return lines;
    }
    static QtMessageHandler &previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static QLoggingCategory::CategoryFilter &previousFilter()
    {
        static QLoggingCategory::CategoryFilter filter = nullptr;
        return filter;
    }
    static void filter(QLoggingCategory *category)
    {
        if (previousFilter())
            previousFilter()(category);
        if (std::strcmp(category->categoryName(), "project1.page") == 0)
            category->setEnabled(QtInfoMsg, true);
    }
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (context.category && std::strcmp(context.category, "project1.page") == 0)
            caught().append(message);
        else if (previous())
            previous()(type, context, message);
    }
};
