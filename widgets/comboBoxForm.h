// What the forms of the fixed-choice combo boxes share: each fills the box itself, with its
// choices translated in the context of the box's class.
#pragma once

#include <initializer_list>

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtCore/QStringList>
#include <QtWidgets/QComboBox>

namespace comboBoxForm {

// Names a box that has no name yet, then fills it through the form's own retranslation.
template <class Form>
void setUp(Form &form, QComboBox *comboBox, const char *defaultName)
{
    if (comboBox->objectName().isEmpty())
        comboBox->setObjectName(QString::fromUtf8(defaultName));

    form.retranslateUi(comboBox);
    QMetaObject::connectSlotsByName(comboBox);
}

// Replaces the box's entries with the choices, in this order, translated in `context`.
inline void fillChoices(QComboBox *comboBox, const char *context, std::initializer_list<const char *> choices)
{
    comboBox->clear();
    QStringList texts;
    for (const char *choice : choices)
        texts << QCoreApplication::translate(context, choice, nullptr);
    comboBox->insertItems(0, texts);
}

} // namespace comboBoxForm
