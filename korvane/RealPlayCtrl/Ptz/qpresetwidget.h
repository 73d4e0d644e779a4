#pragma once

#include "View/Common/qdlgskin.h"

class QComboBox;
class PixmapButtonEx;
class QPresetDlg;

// The compact preset panel: a preset box with "Location to" and "Set". The PTZ panel keeps it hidden; it
// owns the preset dialog, whose widgets the command object uses.
class QPresetWidget : public QDlgSkin
{
    Q_OBJECT
public:
    explicit QPresetWidget(QWidget* parent);

    QComboBox* PresetBox() const { return m_box; }
    PixmapButtonEx* LocateButton() const { return m_locate; }
    PixmapButtonEx* SetButton() const { return m_set; }
    QPresetDlg* PresetDlg() const { return m_dialog; }

private slots:
    void OnShowPresetDlg();

private:
    QComboBox* m_box = nullptr;
    PixmapButtonEx* m_locate = nullptr;
    PixmapButtonEx* m_set = nullptr;
    QPresetDlg* m_dialog = nullptr;
};
