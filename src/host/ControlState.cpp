#include "ControlState.h"

#include "widgets/DBCheckBox.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/DBRadioGroup.h"
#include "widgets/DateEdit.h"
#include "widgets/NumEdit.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>

namespace host {

namespace {

enum class Kind { ReadOnlyEdit, Enablable, Other };

// The classes of the module that derive from QLineEdit but stand for other kinds are tested before
// the plain line edit.
Kind kindOf(QWidget* w)
{
    if (qobject_cast<widgets::NumEdit*>(w) || qobject_cast<widgets::DateEdit*>(w))
        return Kind::Enablable;
    if (qobject_cast<widgets::DBEdit*>(w) || qobject_cast<QLineEdit*>(w))
        return Kind::ReadOnlyEdit;
    if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPushButton*>(w)
        || qobject_cast<QToolButton*>(w) || qobject_cast<widgets::DBRadioGroup*>(w) || qobject_cast<QCheckBox*>(w)
        || qobject_cast<widgets::DBLookupComboBox*>(w) || qobject_cast<widgets::DBGrid*>(w))
        return Kind::Enablable;
    return Kind::Other;
}

// Widgets whose children are parts of one control rather than controls of the screen.
bool isCompound(QWidget* w)
{
    // A plain QComboBox or spin box is Other, so it is not set itself; stopping here also keeps
    // its inner QLineEdit from turning read-only. For a QTabBar it spares the scroll buttons,
    // which are QToolButtons.
    return kindOf(w) != Kind::Other || qobject_cast<QTabBar*>(w) || qobject_cast<QAbstractSpinBox*>(w)
           || qobject_cast<QComboBox*>(w);
}

bool hasChildWidgets(const QWidget* w)
{
    for (const QObject* o : w->children())
        if (o->isWidgetType())
            return true;
    return false;
}

// A box the user cannot write in does not look like one he can: it takes the colour of the
// panel behind it, and its own again when it opens.
constexpr const char* kFundoAntes = "tavroFundoAntesDeTravar";
void mostraSomenteLeitura(QWidget* edit, bool somenteLeitura)
{
    QPalette cores = edit->palette();
    const QVariant antes = edit->property(kFundoAntes);
    if (somenteLeitura) {
        if (!antes.isValid())
            edit->setProperty(kFundoAntes, cores.color(QPalette::Base));
        cores.setColor(QPalette::Base, cores.color(QPalette::Window));
    } else {
        if (!antes.isValid())
            return;
        cores.setColor(QPalette::Base, antes.value<QColor>());
        edit->setProperty(kFundoAntes, QVariant());
    }
    edit->setPalette(cores);
}

} // namespace

void HabilitaControles(QWidget* container, bool enable)
{
    if (!container)
        return;
    for (QObject* o : container->children()) {
        auto* child = qobject_cast<QWidget*>(o);
        if (!child || child->isWindow())
            continue;
        if (!isCompound(child) && hasChildWidgets(child))
            HabilitaControles(child, enable);
        switch (kindOf(child)) {
        case Kind::ReadOnlyEdit:
            static_cast<QLineEdit*>(child)->setReadOnly(!enable);
            mostraSomenteLeitura(child, !enable);
            break;
        case Kind::Enablable:
            child->setEnabled(enable);
            break;
        case Kind::Other:
            break;
        }
    }
}

} // namespace host
