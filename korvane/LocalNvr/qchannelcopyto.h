#pragma once

#include <vector>

#include <QFrame>
#include <QString>

class QChannelListWidget;
namespace LXGUI {
class LXCheckBox;
class LXPushButton;
}
namespace Facetta {
class LXImpPushButton;
}

// A popup above the button it opens from, in which the operator ticks the channels that receive a copy.
// OK reports the ticked channels in list order; the popup deletes itself when it closes.
class QChannelCopyTo : public QFrame
{
    Q_OBJECT
public:
    explicit QChannelCopyTo(QWidget* parent);
    ~QChannelCopyTo() override;

    void SetChannels(const std::vector<int>& channels, const std::vector<QString>& names);

signals:
    // The vector lives only while the signal is delivered: receivers are bound directly.
    void OnSignalOkClicked(std::vector<int>& vecChIndex);

public slots:
    void OnOk();
    void OnCancel();
    void OnSelectAllClicked(int iState);
    void OnCheckBoxClicked(int state);

private:
    void SetupUi();
    void InitUi();

    LXGUI::LXCheckBox* m_chkSelAll = nullptr;
    QChannelListWidget* m_channelListWidget = nullptr;
    Facetta::LXImpPushButton* m_btnOK = nullptr;
    LXGUI::LXPushButton* m_btnCancel = nullptr;
};
