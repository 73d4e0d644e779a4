#pragma once

#include "lxgui/lxdialog.h"

#include <QMap>

class QPushButton;

namespace LXGUI {

// An LXDialog with a row of standard buttons under its central area. Pressing a button only emits its
// signal; the subclass's handlers decide whether the dialog closes.
class LXCustomDialog : public LXDialog
{
    Q_OBJECT
public:
    enum StandardButton {
        NoButton = 0,
        Ok = 0x400,
        Other = 0x2000, // the third button ("NextStep", "Save", "Continuousadd"...; text set by the caller)
        Cancel = 0x400000,
    };

    explicit LXCustomDialog(int buttons = Ok | Cancel, QWidget* parent = nullptr, int flags = NoDialogFlag);

    QWidget* GetCentralWidget() const override;
    void SetButtonText(int button, const QString& text);
    void SetButtonEnable(int button, bool enable);
    void SetButtonVisible(int button, bool visible);
    // The push button of a standard button, or null when the dialog was built without it.
    QPushButton* GetButton(int button) const;

signals:
    void SignalOkButtonClicked();
    void SignalCancelButtonClicked();
    void SignalOtherButtonClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* m_content = nullptr;
    QMap<int, QPushButton*> m_buttons;
};

} // namespace LXGUI
