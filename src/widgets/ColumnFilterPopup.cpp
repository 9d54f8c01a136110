/*
 * Lists a column's texts as tickable rows and reports the user's choice on OK or Enter. Row 0 of
 * the list is the tick-all row and the texts start at row 1, which the loops here rely on. The
 * ticks in the list are the state itself: chosen() and allChosen() read them on demand. A listener
 * to accepted() has to read them during the signal, since the popup closes right after it and
 * deletes itself.
 */
#include "ColumnFilterPopup.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace widgets {

namespace {

// Holds the real text of a row, so a blank one comes back from chosen() as an empty string and not
// as the caption shown for it.
const int kTextRole = Qt::UserRole + 1;

} // namespace

QString ColumnFilterPopup::blankCaption() { return tr("(Vazios)"); }

ColumnFilterPopup::ColumnFilterPopup(const QStringList& texts, const QStringList& chosen, QWidget* parent)
    : QFrame(parent, Qt::Popup), m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("columnFilter"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    m_list->setObjectName(QStringLiteral("filterValues"));
    auto* all = new QListWidgetItem(tr("(Todos)"), m_list);
    all->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    for (const QString& t : texts) {
        auto* item = new QListWidgetItem(t.isEmpty() ? blankCaption() : t, m_list);
        item->setData(kTextRole, t);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(chosen.contains(t) ? Qt::Checked : Qt::Unchecked);
    }
    // Set before itemChanged is connected, so filling the list does not run onItemChanged. With no
    // texts allChosen() is true and row 0 starts ticked.
    all->setCheckState(allChosen() ? Qt::Checked : Qt::Unchecked);
    connect(m_list, &QListWidget::itemChanged, this, &ColumnFilterPopup::onItemChanged);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Cancelar"));
    connect(buttons, &QDialogButtonBox::accepted, this, &ColumnFilterPopup::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    m_list->setCurrentRow(0);
    m_list->setFocus();
}

QStringList ColumnFilterPopup::chosen() const
{
    QStringList out;
    for (int i = 1; i < m_list->count(); ++i)
        if (m_list->item(i)->checkState() == Qt::Checked)
            out << m_list->item(i)->data(kTextRole).toString();
    return out;
}

bool ColumnFilterPopup::allChosen() const
{
    for (int i = 1; i < m_list->count(); ++i)
        if (m_list->item(i)->checkState() != Qt::Checked)
            return false;
    return true;
}

void ColumnFilterPopup::onItemChanged(QListWidgetItem* item)
{
    if (m_updating)
        return;
    // setCheckState below emits itemChanged again. Without the flag, ticking row 0 would re-enter
    // at row 1, find row 2 still unticked and clear row 0.
    m_updating = true;
    if (m_list->row(item) == 0) {
        for (int i = 1; i < m_list->count(); ++i)
            m_list->item(i)->setCheckState(item->checkState());
    } else {
        m_list->item(0)->setCheckState(allChosen() ? Qt::Checked : Qt::Unchecked);
    }
    m_updating = false;
}

void ColumnFilterPopup::accept()
{
    emit accepted();
    close();
}

void ColumnFilterPopup::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    // Esc reaches QWidget's handler, which closes a popup window; accepted() is then not emitted.
    QFrame::keyPressEvent(event);
}

} // namespace widgets
