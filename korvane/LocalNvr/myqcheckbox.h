#pragma once

#include "lxgui/lxcheckbox.h"

// A channel's check box in a channel list; it reports its changes with the channel number it was made for.
class MyQCheckBox : public LXGUI::LXCheckBox
{
    Q_OBJECT
public:
    explicit MyQCheckBox(int iChannel, QWidget* parent = nullptr);

    int GetChannel() const { return m_iChannel; }
    // Text and tool tip, so a long name can still be read.
    void SetText(const QString& name);
    QString GetText() const;

signals:
    void OnSignalCheckBoxClicked(int state, int index);

public slots:
    void OnCheckBoxClicked(int state);

private:
    int m_iChannel;
};
