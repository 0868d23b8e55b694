#include "app/error_box.h"

#include <QMessageBox>

#include <algorithm>

namespace {

// A box as tall as the text hides its own button below the screen; so the
// text is cut to what a box of ordinary size holds.
QString shortened(const QString &text)
{
    constexpr qsizetype kMaxCharacters = 600;
    constexpr int kMaxLines = 15;
    qsizetype end = std::min(text.size(), kMaxCharacters);
    for (qsizetype i = 0, lines = 1; i < end; ++i) {
        if (text[i] == u'\n' && ++lines > kMaxLines)
            end = i;
    }
    if (end == text.size())
        return text;
    if (text[end - 1].isHighSurrogate())
        --end;
    return text.left(end) + u'\u2026';
}

} // namespace

void showErrorBox(QWidget *window, const QString &text)
{
    auto *box = new QMessageBox(QMessageBox::Critical, window->windowTitle(), shortened(text), QMessageBox::Ok,
                                window);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
