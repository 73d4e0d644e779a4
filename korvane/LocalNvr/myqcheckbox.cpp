/*
 * Passes the box's state changes on together with its channel number.
 */
#include "LocalNvr/myqcheckbox.h"

MyQCheckBox::MyQCheckBox(int iChannel, QWidget* parent)
    : LXGUI::LXCheckBox(parent)
    , m_iChannel(iChannel)
{
    setFocusPolicy(Qt::NoFocus);
    // stateChanged also fires when code changes the state, not only on a click.
    connect(this, &QCheckBox::stateChanged, this, &MyQCheckBox::OnCheckBoxClicked);
}

void MyQCheckBox::SetText(const QString& name)
{
    setText(name);
    setToolTip(name);
}

QString MyQCheckBox::GetText() const
{
    return text();
}

void MyQCheckBox::OnCheckBoxClicked(int state)
{
    emit OnSignalCheckBoxClicked(state, m_iChannel);
}
