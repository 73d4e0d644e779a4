#pragma once

#include <cstdint>

#include <QHash>
#include <QList>
#include <QWidget>

class QComboBox;
class QGridLayout;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QSpinBox;
class QStackedWidget;
class QToolTipSlider;
struct IvsRuleCaps;

// The "Parameters Configuration" page of the rule dialog: for the bound rule it shows only the rows its
// type has (page 0 for general rules, page 1 for traffic rules), fills the choice lists from the device's
// capability entry for the type, loads the values from the rule's record and writes them back on
// SaveRuleParam alone. The form is built in code ("RuleParamForm").
class QRuleParamConfigWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QRuleParamConfigWidget(QWidget* parent = nullptr);
    ~QRuleParamConfigWidget() override;

    void SetConfigType(int type);
    // The scene's capability record (IvsSceneCaps); not owned.
    void SetRuleParamCaps(const void* sceneCaps);
    // capsIndex: the type's entry in the scene's supported rules; ruleRecord: the address of the type record.
    void SetRuleParam(int capsIndex, qlonglong ruleType, qlonglong ruleRecord);

    void ShowRuleParam();
    void ShowRuleParamValues();
    bool HasRuleParam() const;
    bool CheckRuleParam();
    void SaveRuleParam();

    // Checked items' data texts into 128-byte slots (at most capacity); the count written.
    static int GetCheckedNames(QListWidget* list, char* names, int capacity, int nameSize);
    // Checked items' codes, 8-bit each (at most capacity); the count written.
    static int GetCheckedValues(QListWidget* list, uint8_t* codes, int capacity);
    // Checks exactly the items named among the first count names; count 0 or less changes nothing.
    static void SetCheckedNames(QListWidget* list, const char* names, int count, int nameSize);
    static void SetCheckedValues(QListWidget* list, const uint8_t* codes, int count);

signals:
    void RuleParamChanged(qlonglong nRuleTypeID, QString strParamName, int nCurParamValue);

public slots:
    void on_m_listObjectTypeWidget_itemClicked(QListWidgetItem* item);
    void on_m_listActionWidget_itemClicked(QListWidgetItem* item);
    void on_m_listDetectTypeWidget_itemClicked(QListWidgetItem* item);
    void on_m_listFaceTypeWidget_itemClicked(QListWidgetItem* item);
    void on_m_listTriggerModeWidget_itemClicked(QListWidgetItem* item);

private:
    // Form (qruleparamconfigwidget_form.cpp).
    void SetupUi();
    void SetupNormalPage();
    void SetupTrafficPage();
    void SetupRanges();
    void FillFixedChoices();
    void SetAllRowsVisible(bool visible);
    void SetRowVisible(QGridLayout* grid, int row, bool visible);
    // Whether the rule's rows include this editor (kept apart from widget visibility, which also follows
    // the dialog's tabs).
    bool IsRowShown(const QWidget* editor) const;
    void SetNormalRowVisible(int row, bool visible);
    void SetTrafficRowVisible(int row, bool visible);
    void SetSpinRange(QSpinBox* spin, QLabel* unit, int minimum, int maximum);

    // Rows and lists by type (qruleparamconfigwidget_rows.cpp).
    const IvsRuleCaps* CurrentRuleCaps() const;
    void FillObjectTypes(const IvsRuleCaps& caps);
    void FillActions(const IvsRuleCaps& caps);
    void FillDetectTypes(const IvsRuleCaps& caps, int ruleType);
    void FillFaceTypes(const IvsRuleCaps& caps);
    void ShowListRow(int row, QListWidget* list);
    void ShowNormalRows(int ruleType, const IvsRuleCaps& caps);
    bool ShowTrafficRows(int ruleType);
    static void KeepOneChecked(QListWidget* list, QListWidgetItem* item);
    void KeepWithinRecord(QListWidget* list, QListWidgetItem* item);

    // Values between the record and the controls (qruleparamconfigwidget_values.cpp).
    void LoadValues(int ruleType, uint8_t* record);
    void SaveValues(int ruleType, uint8_t* record);
    void RememberLoaded(const QWidget* editor, int32_t stored);
    int32_t Written(const QWidget* editor, int32_t entered) const;
    bool KeepsStoredChoices(const QListWidget* list) const;
    // How many of a list's choices the bound rule's record holds; 0 where it keeps none of them.
    int RecordCapacity(const QListWidget* list) const;

    QWidget* m_form = nullptr;
    bool m_hasRuleParam = true;
    // ShowRuleParam found the rule's capability entry; without one nothing is loaded or written.
    bool m_hasCapsEntry = false;
    int m_configType = 1;
    const void* m_sceneCaps = nullptr;
    int m_capsIndex = 0;
    qlonglong m_ruleType = 0;
    qlonglong m_ruleRecord = 0;
    // The editors of the rows ShowRuleParam showed.
    QHash<const QWidget*, bool> m_rowShown;
    // What each single-value editor loaded: the record's value and what the editor then showed.
    struct LoadedValue
    {
        int32_t stored;
        int shown;
    };
    QHash<const QWidget*, LoadedValue> m_loadedValues;
    // The rows each choice list had checked after loading.
    QHash<const QListWidget*, QList<int>> m_loadedChoices;
    // Set while LoadValues checks the record's choices.
    bool m_loadingChoices = false;

    QGridLayout* m_formLayout = nullptr;
    QStackedWidget* m_stackedRuleParamWidget = nullptr;
    QWidget* m_normalParamPage = nullptr;
    QWidget* m_trafficEventParampage = nullptr;
    QGridLayout* m_normalGrid = nullptr;
    QGridLayout* m_trafficGrid = nullptr;

    QLabel* m_labObjectType = nullptr;
    QListWidget* m_listObjectTypeWidget = nullptr;
    QLabel* m_labActionList = nullptr;
    QListWidget* m_listActionWidget = nullptr;
    QLabel* m_labDetectType = nullptr;
    QListWidget* m_listDetectTypeWidget = nullptr;
    QLabel* m_labFaceType = nullptr;
    QListWidget* m_listFaceTypeWidget = nullptr;
    QLabel* m_labTriggerMode = nullptr;
    QListWidget* m_listTriggerModeWidget = nullptr;
    QLabel* m_labTriggerPos = nullptr;
    QComboBox* m_cmbTriggerPos = nullptr;
    QLabel* m_labLineDirection = nullptr;
    QComboBox* m_cmbLineDirection = nullptr;
    QLabel* m_labRegionDirection = nullptr;
    QComboBox* m_cmbRegionDirection = nullptr;
    QLabel* m_labDetectMode = nullptr;
    QComboBox* m_cmbDetectMode = nullptr;
    QLabel* m_labBedSide = nullptr;
    QComboBox* m_cmbBedSide = nullptr;
    QLabel* m_labMinTarget = nullptr;
    QSpinBox* m_spMinTarget = nullptr;
    QLabel* m_labMaxTarget = nullptr;
    QSpinBox* m_spMaxTarget = nullptr;
    QLabel* m_labDecibel = nullptr;
    QSpinBox* m_spDecibel = nullptr;
    QLabel* m_labDB = nullptr;
    QLabel* m_labMinDuration = nullptr;
    QSpinBox* m_spMinDuration = nullptr;
    QLabel* m_labMDSecond = nullptr;
    QLabel* m_labReportInterval = nullptr;
    QSpinBox* m_spReportInterval = nullptr;
    QLabel* m_labRISecond = nullptr;
    QLabel* m_labSensitivity = nullptr;
    QLabel* m_labSLow = nullptr;
    QToolTipSlider* m_hsdSensitivity = nullptr;
    QLabel* m_labSHight = nullptr;

    QLabel* m_labLaneNum = nullptr;
    QSpinBox* m_spLaneNum = nullptr;
    QLabel* m_labSpeedLowerLimit = nullptr;
    QSpinBox* m_spSpeedLowerLimit = nullptr;
    QLabel* m_labSLLUnit = nullptr;
    QLabel* m_labSpeedUpperLimit = nullptr;
    QSpinBox* m_spSpeedUpperLimit = nullptr;
    QLabel* m_labSULUnit = nullptr;
    QLabel* m_labJamLineMargin = nullptr;
    QSpinBox* m_spJamLineMargin = nullptr;
    QLabel* m_labJLMUnit = nullptr;
    QLabel* m_labDelayTime = nullptr;
    QSpinBox* m_spDelayTime = nullptr;
    QLabel* m_labDTSecond = nullptr;
    QLabel* m_labTrafficReportInterval = nullptr;
    QSpinBox* m_spTrafficReportInterval = nullptr;
    QLabel* m_labTRISecond = nullptr;
    QLabel* m_labParkingAllowedTime = nullptr;
    QSpinBox* m_spParkingAllowedTime = nullptr;
    QLabel* m_labPATSecond = nullptr;
    QLabel* m_labTrafficMinDuration = nullptr;
    QSpinBox* m_spTrafficMinDuration = nullptr;
    QLabel* m_labTMDSecond = nullptr;
};
