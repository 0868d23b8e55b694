#pragma once

#include <QProxyStyle>

// The application's style with a drop-down button just wide enough for its
// arrow: the panel's lists keep the widths of a layout made for a narrower
// button than today's styles draw, and their longest values need the room.
class ListStyle final : public QProxyStyle
{
public:
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                         const QWidget *widget) const override;
};
