#pragma once

#include <memory>

#include <QDateTime>

#include "lxgui/lxcustomdialog.h"

class OutputVisitDataDlgForm;

// "Export Visit Data": the range of days whose visits the visitor page exports. Save keeps both days (each
// at 00:00:00 local time) and accepts only when the begin day is earlier than the end day; the caller reads
// them with GetTimeRange after an accepted exec().
class OutputVisitDataDlg : public LXGUI::LXCustomDialog
{
    Q_OBJECT
public:
    explicit OutputVisitDataDlg(QWidget* parent = nullptr);
    ~OutputVisitDataDlg() override;

    void GetTimeRange(QDateTime& begin, QDateTime& end) const;

    OutputVisitDataDlgForm* Form() const { return m_pUi.get(); }

public slots:
    void OnBtnAddClicked();

private:
    std::unique_ptr<OutputVisitDataDlgForm> m_pUi;
    QDateTime m_begin;
    QDateTime m_end;
};
