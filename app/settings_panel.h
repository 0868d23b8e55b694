#pragma once

#include "page/map_command.h"

#include <QFrame>
#include <QMetaProperty>

#include <memory>

struct MapView;
class QLineEdit;
class QPlainTextEdit;

namespace Ui {
class SettingsPanel;
}

// The settings panel: the 24 inputs a map is built from, at their presets,
// and the two buttons, which it reports as requests. It keeps nothing between
// runs.
class SettingsPanel final : public QFrame
{
    Q_OBJECT

public:
    explicit SettingsPanel(QWidget *parent = nullptr);
    ~SettingsPanel() override;
    Q_DISABLE_COPY_MOVE(SettingsPanel)

    // The inputs as they stand, for DoWeb.
    MapSettings settings() const;
    // Writes a view's centre, zoom and map type; nothing else changes.
    void writeView(const MapView &view);
    // The caption of the box a coordinate is typed in.
    QString caption(Coordinate which) const;
    void focusCoordinate(Coordinate which);
    // The window's hidden text box for the page text, which the layout places here.
    QPlainTextEdit &pageTextBox() const;
    // A mark of the inputs as the user has left them so far; changedSince
    // tells whether the user has changed any input since. What the program
    // writes (a view taken) is no change of the user's.
    int editMark() const { return edits_; }
    bool changedSince(int mark) const { return edits_ != mark; }

signals:
    // "Generar Mapa", or Return in a coordinate box.
    void generateRequested();
    // "Alternar visibilidad SV".
    void toggleRequested();

private:
    QLineEdit *box(Coordinate which) const;

    std::unique_ptr<Ui::SettingsPanel> ui_;
    // The widgets of kMapInputs, in its order, and the property that holds each one's value.
    std::array<QWidget *, kMapInputs.size()> inputs_{};
    std::array<QMetaProperty, kMapInputs.size()> values_{};
    int edits_ = 0;
};
