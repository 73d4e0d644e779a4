#pragma once

#include <QString>

#include "View/Common/qskincombox.h"

class QListWidget;
class QTypeLabel;

// The event filter of the log search: a drop-down list of the event types of one log category (logins and
// logouts, operator actions or alarm kinds), each row with a check box, headed by an "All" row. The picks
// are one 64-bit mask, a bit per event type; closed, the filter reads a summary of the picks.
class QDecrInfoComboBox : public QSkinCombox
{
    Q_OBJECT
public:
    // The categories' all-masks: what the "All" row of each stands for.
    static constexpr qint64 kSystemAllMask = 0x3;
    // Operator actions: codes 3 to 20, and the door and map codes 32 to 36.
    static constexpr qint64 kOperateAllMask = 0xf800ffffc;
    static constexpr qint64 kAlarmAllMask = 0xffff00000;

    explicit QDecrInfoComboBox(QWidget* parent = nullptr);

    // Takes a category's all-mask: the mask becomes it and the category follows it. Any other value is
    // stored as the mask and leaves the category as it was.
    void SetLogTypeMask(qint64 mask);
    qint64 GetTypeMask() const { return m_typeMask; }
    int LogCategory() const { return m_logCategory; }
    // Collapses the list into its summary.
    void UpdateShowText();
    void BuildCheckRows(qint64 mask);

    void showPopup() override;
    void hidePopup() override;

    QListWidget* List() const { return m_list; }
    // The all-mask of a category (0 system, 1 operate, 2 alarm); 0 for any other.
    static qint64 AllMaskOf(int category);

public slots:
    void OnBeginOper();
    void OnChecked(bool bChecked);

private:
    qint64 AllMask() const { return AllMaskOf(m_logCategory); }
    void AddRow(const QString& text, qint64 value, bool ticked);
    QTypeLabel* RowLabel(int row) const;

    qint64 m_typeMask = kSystemAllMask;
    int m_logCategory = 0;
    QListWidget* m_list = nullptr;
    // The last summary shown, kept from one closing to the next.
    static QString s_showText;
};
