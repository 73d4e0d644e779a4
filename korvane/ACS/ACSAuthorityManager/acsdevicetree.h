#pragma once

#include <QDialog>

namespace Facetta {
class VoComboBox;
}
namespace MeridComponent {
class GroupTreeCtrl;
}

// The drop-down of the door and device picker: a frameless popup whose header combo box lies over the
// picker's own, so that a second press on the same spot closes it, above the device tree.
class AcsDeviceTree : public QDialog
{
    Q_OBJECT
public:
    explicit AcsDeviceTree(QWidget* parent = nullptr);

    MeridComponent::GroupTreeCtrl* GetTreeCtrl() const { return m_tree; }
    Facetta::VoComboBox* HeaderCombo() const { return m_header; }
    void ShowPopup();
    void HidePopup();
    bool IsPopupShown() const { return m_shown; }
    void SetComboText(const QString& text);

public slots:
    void OnSelectCmbController();

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    Facetta::VoComboBox* m_header = nullptr;
    MeridComponent::GroupTreeCtrl* m_tree = nullptr;
    bool m_shown = false;
};
