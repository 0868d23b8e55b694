#include "app/settings_panel.h"

#include "ui_settings_panel.h"

#include "app/anchors.h"
#include "app/list_accessible.h"
#include "app/list_style.h"
#include "page/map_view.h"

#include <QMetaProperty>

#include <algorithm>
#include <type_traits>

SettingsPanel::SettingsPanel(QWidget *parent) : QFrame(parent), ui_(std::make_unique<Ui::SettingsPanel>())
{
    ui_->setupUi(this);
    for (std::size_t i = 0; i < kMapInputs.size(); ++i) {
        inputs_[i] = findChild<QWidget *>(QLatin1String(kMapInputs[i].widget));
        Q_ASSERT_X(inputs_[i], kMapInputs[i].widget, "an input the layout lacks");
        // Each input's value is its widget's user property: a box's text, a
        // list's word, a slider's position, a check box's tick. Looked up
        // once: settings() reads them at every press.
        values_[i] = inputs_[i]->metaObject()->userProperty();
    }
    new Anchors(this);
    auto *lists = new ListStyle;
    lists->setParent(this);
    for (QComboBox *list : findChildren<QComboBox *>())
        list->setStyle(lists);
    makeListsAccessible(*this);
    // Labels take the width of their caption, so no font cuts one short.
    for (QLabel *label : findChildren<QLabel *>())
        label->resize(label->sizeHint().width(), label->height());
    // Only what the user does to an input: these signals never come from the
    // program's own writes.
    const auto edited = [this] { ++edits_; };
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        connect(edit, &QLineEdit::textEdited, this, edited);
    for (QComboBox *list : findChildren<QComboBox *>())
        connect(list, &QComboBox::activated, this, edited);
    for (QCheckBox *check : findChildren<QCheckBox *>())
        connect(check, &QCheckBox::clicked, this, edited);
    for (QSlider *slider : findChildren<QSlider *>())
        connect(slider, &QSlider::actionTriggered, this, edited);
}

SettingsPanel::~SettingsPanel() = default;

MapSettings SettingsPanel::settings() const
{
    MapSettings s;
    for (std::size_t i = 0; i < kMapInputs.size(); ++i) {
        const QVariant value = values_[i].read(inputs_[i]);
        std::visit([&](auto field) { s.*field = value.value<std::remove_reference_t<decltype(s.*field)>>(); },
                   kMapInputs[i].field);
    }
    return s;
}

void SettingsPanel::writeView(const MapView &view)
{
    box(Coordinate::Latitude)->setText(view.latitude);
    box(Coordinate::Longitude)->setText(view.longitude);
    QSlider *zoom = ui_->tbZoom;
    zoom->setValue(qRound(std::clamp(view.zoom, double(zoom->minimum()), double(zoom->maximum()))));
    const int type = ui_->cbTypMap->findText(view.mapType);
    if (type >= 0)
        ui_->cbTypMap->setCurrentIndex(type);
}

QString SettingsPanel::caption(Coordinate which) const
{
    const QList<QLabel *> labels = findChildren<QLabel *>();
    const auto named = std::find_if(labels.begin(), labels.end(),
                                    [box = box(which)](const QLabel *label) { return label->buddy() == box; });
    return named != labels.end() ? (*named)->text() : QString();
}

void SettingsPanel::focusCoordinate(Coordinate which)
{
    box(which)->setFocus();
}

QPlainTextEdit &SettingsPanel::pageTextBox() const
{
    return *ui_->Memo1;
}

// DoWeb takes the latitude first and the longitude second; kMapInputs names
// their boxes.
QLineEdit *SettingsPanel::box(Coordinate which) const
{
    return static_cast<QLineEdit *>(inputs_[which == Coordinate::Latitude ? 0 : 1]);
}
