#pragma once

#include "lxgui/lxcombobox.h"

class QListWidget;
class QColorLabel;

// The record-type chooser of a wall window's playback: the drop-down lists check rows (all records, general,
// alarm, motion detect) so that several types can be picked at once; closed, the box shows one summary text.
// The choice is a mask: 1 general, 2 alarm, 4 motion detection.
class VideoWallStreamComboBox : public LXGUI::LXComboBox
{
    Q_OBJECT
public:
    enum RecordTypeBit { General = 1, Alarm = 2, MotionDetect = 4, AllRecords = 7 };

    explicit VideoWallStreamComboBox(QWidget* parent = nullptr);

    int GetRecordTypeMask() const { return m_recordTypeMask; }

    void showPopup() override;
    void hidePopup() override;

    // The check row of a list row while the drop-down is open; null otherwise.
    QColorLabel* RowLabel(int row) const;

protected slots:
    void OnChecked(bool bChecked);
    void OnBeginOper();
    void OnFinishOper();

private:
    QListWidget* m_listWidget = nullptr;
    int m_recordTypeMask = AllRecords;
};
