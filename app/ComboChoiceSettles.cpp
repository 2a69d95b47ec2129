#include "ComboChoiceSettles.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>

namespace {

// The keys with which a closed combo box steps its current item.
bool stepsItem(const QKeyEvent *key, bool editable)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
        return false;
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        // An item's first letters choose it in a closed list; an editable one takes them as text.
        return !editable && !key->text().isEmpty() && key->text().at(0).isPrint() && !key->text().at(0).isSpace();
    }
}

} // namespace

ComboChoiceSettles::ComboChoiceSettles(QObject *parent) : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

ComboChoiceSettles::~ComboChoiceSettles()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool ComboChoiceSettles::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *combo = qobject_cast<QComboBox *>(watched);
    if (!combo || !combo->isEnabled() || combo->count() == 0 || combo->view()->isVisible())
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (!stepsItem(key, combo->isEditable()))
        return false;
    combo->showPopup();
    // Moves the list's highlight as the key would have moved the item; nothing is chosen yet.
    if (combo->view()->isVisible() && !key->text().isEmpty() && key->text().at(0).isPrint())
        combo->view()->keyboardSearch(key->text());
    return true;
}
