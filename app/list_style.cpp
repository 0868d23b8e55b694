#include "app/list_style.h"

#include <QStyleOptionComplex>

namespace {

// In device-independent pixels, as the layout's widths are.
constexpr int kButtonWidth = 11;
constexpr int kFrameWidth = 1;

} // namespace

QRect ListStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                                const QWidget *widget) const
{
    if (control != CC_ComboBox || (sub != SC_ComboBoxArrow && sub != SC_ComboBoxEditField))
        return QProxyStyle::subControlRect(control, option, sub, widget);
    const QRect box = option->rect;
    const QRect button(box.right() + 1 - kButtonWidth, box.top(), kButtonWidth, box.height());
    const QRect field(box.left() + kFrameWidth, box.top() + kFrameWidth, button.left() - box.left() - kFrameWidth,
                      box.height() - 2 * kFrameWidth);
    return visualRect(option->direction, box, sub == SC_ComboBoxArrow ? button : field);
}
