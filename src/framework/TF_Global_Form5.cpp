/*
 * Stacks a toolbar strip over an empty client area and leaves size and position to the first show.
 * The constructor only proposes a size, so a derived constructor can still resize the dialog or
 * call setSizeable before showEvent reads both. Language changes reach retranslateUi through
 * changeEvent.
 */
#include "TF_Global_Form5.h"

#include "ScreenPlacement.h"

#include <QEvent>
#include <QShowEvent>
#include <QVBoxLayout>

namespace framework {

TF_Global_Form5::TF_Global_Form5(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("F_Global_Form5"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_strip = new ToolBarStrip(this);
    column->addWidget(m_strip);
    m_strip->addSeparator(QStringLiteral("Panel_Separator_1"), 1, false);
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("ClientArea"));
    column->addWidget(m_client, 1);
    // a placeholder that every derived dialog replaces
    setWindowTitle(tr("<Inserir um Título>"));
    resize(398, 210);
}

TF_Global_Form5::~TF_Global_Form5() = default;

void TF_Global_Form5::retranslateUi() {}

void TF_Global_Form5::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

void TF_Global_Form5::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Skipping them leaves the dialog where the user moved it.
    if (!event->spontaneous()) {
        if (!m_sizeable)
            setFixedSize(size());
        centreOnScreen(this);
    }
    QDialog::showEvent(event);
}

} // namespace framework
