/*
 * Fills the body of an LXDialog with a stretching content widget above a row of buttons chosen by
 * a bit mask. The constructor stores the buttons it creates in a map keyed by their code, and the
 * setters, the signal wiring and the Escape handling look them up there. A button left out of the
 * mask is therefore absent from the map, and calls about it do nothing.
 */
#include "lxgui/lxcustomdialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace LXGUI {

LXCustomDialog::LXCustomDialog(int buttons, QWidget* parent, int flags)
    : LXDialog(parent, flags)
{
    setObjectName(QStringLiteral("LXCustomDialog"));
    // The layout goes on BodyWidget(), because GetCentralWidget() returns m_content here, which is
    // still null at this point.
    auto* layout = new QVBoxLayout(BodyWidget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_content = new QWidget(BodyWidget());
    m_content->setObjectName(QStringLiteral("LXCustomDialogCentralWidget"));
    layout->addWidget(m_content, 1);

    auto* bar = new QWidget(BodyWidget());
    bar->setObjectName(QStringLiteral("LXCustomDialogButtonBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 12, 12);
    row->addStretch(1);
    struct ButtonKind
    {
        int code;
        QString text;
        const char* name;
    };
    // Order on screen: the third button, then OK, then Cancel.
    const ButtonKind kinds[] = {
        {Other, tr("Apply"), "LXCustomDialogOtherButton"},
        {Ok, tr("OK"), "LXCustomDialogOkButton"},
        {Cancel, tr("Cancel"), "LXCustomDialogCancelButton"},
    };
    // The mask is tested bit by bit: Ok | Cancel is 0x400400, so Other is skipped and two buttons
    // are made.
    for (const ButtonKind& kind : kinds) {
        if (!(buttons & kind.code))
            continue;
        auto* button = new QPushButton(kind.text, bar);
        button->setObjectName(QLatin1String(kind.name));
        button->setProperty("lxButtonCode", kind.code);
        button->setMinimumWidth(80);
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter would press the
        // focused one; this leaves Enter to OK.
        button->setAutoDefault(false);
        row->addWidget(button);
        m_buttons.insert(kind.code, button);
    }
    if (QPushButton* ok = m_buttons.value(Ok))
        ok->setDefault(true);
    if (QPushButton* b = m_buttons.value(Ok))
        connect(b, &QPushButton::clicked, this, &LXCustomDialog::SignalOkButtonClicked);
    if (QPushButton* b = m_buttons.value(Cancel))
        connect(b, &QPushButton::clicked, this, &LXCustomDialog::SignalCancelButtonClicked);
    if (QPushButton* b = m_buttons.value(Other))
        connect(b, &QPushButton::clicked, this, &LXCustomDialog::SignalOtherButtonClicked);
    // With no buttons the bar is hidden, so its margins take no space.
    bar->setVisible(!m_buttons.isEmpty());
    layout->addWidget(bar);
}

QWidget* LXCustomDialog::GetCentralWidget() const
{
    return m_content;
}

QPushButton* LXCustomDialog::GetButton(int button) const
{
    return m_buttons.value(button);
}

void LXCustomDialog::SetButtonText(int button, const QString& text)
{
    if (QPushButton* b = GetButton(button))
        b->setText(text);
}

void LXCustomDialog::SetButtonEnable(int button, bool enable)
{
    if (QPushButton* b = GetButton(button))
        b->setEnabled(enable);
}

void LXCustomDialog::SetButtonVisible(int button, bool visible)
{
    if (QPushButton* b = GetButton(button))
        b->setVisible(visible);
}

void LXCustomDialog::keyPressEvent(QKeyEvent* event)
{
    // Without a close button, Escape means what Cancel means, when there is one.
    if (event->key() == Qt::Key_Escape && !(DialogFlags() & CloseButton)) {
        QPushButton* cancel = GetButton(Cancel);
        if (cancel && cancel->isVisible() && cancel->isEnabled())
            cancel->click();
        // The key is consumed even when Cancel is missing, hidden or disabled, so it does not go
        // on to the base classes.
        event->accept();
        return;
    }
    LXDialog::keyPressEvent(event);
}

} // namespace LXGUI
