#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QString>
#include <QtGlobal>

// Sets an input as a user would leave it: text, list entry, track bar
// position, or "1" and "0" for a box.
inline void setInput(QWidget *input, const QString &value)
{
    if (auto *edit = qobject_cast<QLineEdit *>(input))
        edit->setText(value);
    else if (auto *list = qobject_cast<QComboBox *>(input))
        list->setCurrentIndex(list->findText(value));
    else if (auto *slider = qobject_cast<QSlider *>(input))
        slider->setValue(value.toInt());
    else if (auto *box = qobject_cast<QCheckBox *>(input))
        box->setChecked(value == QLatin1String("1"));
    else
        qFatal("no way to set %s", qPrintable(input->objectName()));
}
