#pragma once

#include <QFrame>

class QLabel;
class QPushButton;
class QToolButton;

// One line of news over the top edge of the map area: plain text, a close
// button and, when the program can do something about it, "Reintentar". The map
// keeps working under it, and it never takes the focus.
class MapNotice final : public QFrame
{
    Q_OBJECT

public:
    // Lies over parent's top edge and follows its width; starts hidden.
    explicit MapNotice(QWidget *parent);

    // Shows text in place of whatever the notice said before.
    void showNotice(const QString &text, bool offerRetry);
    QString text() const;
    bool offersRetry() const;

signals:
    void retryClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QLabel *text_;
    QPushButton *retry_;
    QToolButton *close_;
};
