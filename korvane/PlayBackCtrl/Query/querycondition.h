#pragma once

#include <cstdint>
#include <string>

#include <QWidget>

#include "PlayBackCtrl/Query/querycondtion.h"

class QAbstractButton;
class QLabel;
class QToolButton;
class QStreamComboBox;
class SearchingButton;

namespace LXGUI {
class LXComboBox;
class LXDateTimeCalendar;
class LXLineEdit;
class LXRadioButton;
}
namespace Facetta {
class LXImpPushButton;
}

// The condition form of the device record search: record or picture search, record types, stream, time span
// and card number; it checks the input and hands out one QueryCondtion_t. Whoever starts the query puts the
// form into its searching state once the query was accepted, and back to idle when it is over.
class QueryCondition : public QWidget
{
    Q_OBJECT
public:
    explicit QueryCondition(QWidget* parent = nullptr);
    ~QueryCondition() override;

    // Runs the form's query from code, as the Search button does.
    void StartQuery();
    int32_t GetRecordType() const;
    LXGUI::LXDateTimeCalendar* GetQueryTimeCtrl() const { return m_queryTime; }
    // The picture search is offered exactly when disabled is false (a saved view searches records only).
    void SetPictureQueryDisabled(bool disabled);
    // Searching: the animated busy button and Cancel Search instead of Search, the record/picture switch locked.
    void ShowSearchingState();
    // True while the picture side of the form is chosen.
    bool IsPictureQuery() const;
    // The button that cancels a running search; the owner cancels the component's query on it.
    QAbstractButton* GetCancleSearchButton() const;

signals:
    void SignalQueryRecord(QueryCondtion_t queryCondition);
    // 0 when the record side is shown, 1 for the picture side.
    void SignalQueryType(int iType);

public slots:
    // Back to idle: Search shown, busy and cancel buttons hidden, the switch unlocked.
    void OnCancleSearch();
    void OnShowRecordQueryCondition();

private slots:
    void OnShowPictureQueryCondition();
    void OnQuery();
    void OnEnableCardQuery(bool bEnable);

private:
    void SetupUi();
    bool CheckQueryCondition();
    void Refuse(const char* message);

    LXGUI::LXRadioButton* m_btnRecord = nullptr;
    LXGUI::LXRadioButton* m_btnPicture = nullptr;
    QLabel* m_lblRecordType = nullptr;
    QStreamComboBox* m_cbxRecordType = nullptr;
    QLabel* m_lblStreamType = nullptr;
    LXGUI::LXComboBox* m_cbxStreamType = nullptr;
    QLabel* m_lblQueryTime = nullptr;
    LXGUI::LXDateTimeCalendar* m_queryTime = nullptr;
    QToolButton* m_cardToolButton = nullptr;
    LXGUI::LXLineEdit* m_cardID = nullptr;
    Facetta::LXImpPushButton* m_btnSearch = nullptr;
    SearchingButton* m_btnSearching = nullptr;
    Facetta::LXImpPushButton* m_btnCancleSearch = nullptr;

    // The values read by the last check; a condition is always built right after they were refreshed.
    int32_t m_recordType = 0;
    int32_t m_streamType = 1;
    uint64_t m_beginTime = 0;
    uint64_t m_endTime = 0;
    std::string m_cardNo;
};
