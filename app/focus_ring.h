#pragma once

#include <QWidget>

// A ring drawn around the inside of a widget's edge while the widget has the
// keyboard focus, for a widget that shows none of its own (the map's surface).
// It lies over the widget as its child and takes no input.
class FocusRing final : public QWidget
{
    Q_OBJECT

public:
    explicit FocusRing(QWidget *around);

    // The ring's width, in device-independent pixels: an outer band in the
    // palette's highlight and an inner line in its highlighted text, so that it
    // reads on light and dark maps alike.
    static constexpr int kBand = 2;
    static constexpr int kLine = 1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void follow();
};
