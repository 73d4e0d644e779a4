#pragma once

#include "lxgui/lxcombobox.h"

class QListWidget;
class QColorLabel;

// The record-type list: a combo whose drop-down is a list of check rows (all records, general, alarm, motion
// detect, intelligent, card) so that any combination can be picked; closed, it shows a one-line summary.
// The choice is the record-type mask of QueryCondtion_t.
class QStreamComboBox : public LXGUI::LXComboBox
{
    Q_OBJECT
public:
    explicit QStreamComboBox(QWidget* parent = nullptr);

    int GetRecordType() const { return m_recordType; }
    // 143 (all records) for true, 128 (card records only) for false; the summary follows, no signal.
    void SetAllRecordType(bool all);

    void showPopup() override;
    void hidePopup() override;

    // The check row of a mask value while the drop-down is open; null otherwise.
    QColorLabel* RowLabel(int maskValue) const;

signals:
    // After every row click: whether card records are part of the choice.
    void sgnCheckClicked(bool bCard);

protected slots:
    void OnChecked(bool bChecked);
    void OnBeginOper();
    void OnFinishOper();

private:
    QColorLabel* LabelAt(int row) const;

    QListWidget* m_listWidget = nullptr;
    int m_recordType;
};
