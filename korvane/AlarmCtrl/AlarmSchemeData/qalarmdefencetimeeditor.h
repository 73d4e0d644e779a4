#pragma once

#include <QList>
#include <QMap>
#include <QWidget>

#include "AlarmCtrl/AlarmSchemeData/alarmscheme.h"

class QAlarmDayEditor;
class QAlarmDayItem;
class QPushButton;

// The week plan of a scheme: seven day rows (editor0 Sunday ... editor6 Saturday) under one hour scale. A lock
// button in front of each row links rows, so that a drag on a locked row edits every locked row alike, all or
// nothing; a row's time-section dialog copies its periods to other days through this editor.
class QAlarmDefenceTimeEditor : public QWidget
{
    Q_OBJECT
public:
    explicit QAlarmDefenceTimeEditor(QWidget* parent = nullptr);
    ~QAlarmDefenceTimeEditor() override;

    // Seven lists, index 0 Sunday; a null array does nothing.
    void SetDefenceTime(const AlarmDefenceTime_t* lstDefenceTime);
    // Writes the seven lists back; -1 for a null array.
    int GetDefenceTime(AlarmDefenceTime_t* lstDefenceTime);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void OnCopySettingToOthers(int dayMask, AlarmDefenceTime_t lstTime);
    void OnEditStart(QAlarmDayEditor* editor);
    void OnEditing(QAlarmDayEditor* editor);
    void OnEditReady(QAlarmDayEditor* editor);
    void OnBtnClicked();

private:
    struct Form;

    void SetupUi();
    void PlaceDayItem();
    QAlarmDayEditor* DayRow(int day) const;
    bool IsLocked(QAlarmDayEditor* editor) const;
    QList<QAlarmDayEditor*> LockedRows() const;

    Form* m_ui = nullptr;
    QAlarmDayItem* m_pDayItem = nullptr;
    QMap<QAlarmDayEditor*, QPushButton*> m_mapLockButtons;
};
