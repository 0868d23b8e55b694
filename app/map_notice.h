#pragma once

#include "app/notice_policy.h"

#include <QFrame>
#include <QTimer>

class QLabel;
class QPushButton;
class QToolButton;

// One line of news over the top edge of the map area: plain text, a close
// button and, when the program can do something about it, "Reintentar". The map
// keeps working under it: the notice takes no focus as it appears, and its
// buttons take it from Tab alone.
class MapNotice final : public QFrame
{
    Q_OBJECT

public:
    // Lies over parent's top edge and follows its width; starts hidden.
    explicit MapNotice(QWidget *parent);

    // How long a passing notice stays: kPassingMs unless set otherwise.
    static constexpr int kPassingMs = 6000;
    int passingMs() const { return passing_.interval(); }
    void setPassingMs(int ms) { passing_.setInterval(ms); }

    // Shows news as its kind and what is shown allow (see NoticePolicy): a
    // passing one for passingMs.
    void offer(const QString &text, NoticeKind kind, bool once = false);
    // The map is on screen: news of trouble on the way to it goes.
    void mapShown();
    // News of that kind is out of date.
    void withdraw(NoticeKind kind);
    QString text() const;
    bool offersRetry() const;
    // Hidden with the focus on a button, it leaves the focus in the map.
    void setVisible(bool visible) override;

signals:
    void retryClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Shows what the policy says is shown, or hides.
    void present();
    void place();
    void colourCloseButton();

    NoticePolicy policy_;
    QLabel *text_;
    QPushButton *retry_;
    QToolButton *close_;
    QTimer passing_;
};
