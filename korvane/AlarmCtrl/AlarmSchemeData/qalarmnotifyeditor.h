#pragma once

#include <QWidget>

struct AlarmSchemeBase_t;

// The notification page of a scheme: alarm sound, e-map flashing and e-mail, three on/off switches. It holds
// no scheme of its own; the owner loads the switches and reads them back. Switching mail on while the mail
// settings cannot send offers the system configuration and keeps mail on only if they can afterwards.
class QAlarmNotifyEditor : public QWidget
{
    Q_OBJECT
public:
    explicit QAlarmNotifyEditor(QWidget* parent = nullptr);
    ~QAlarmNotifyEditor() override;

    void SetSchemeBase(const AlarmSchemeBase_t* base);
    // Writes the three switches back, hidden ones included. Always 0.
    int GetSchemeBase(AlarmSchemeBase_t* base) const;
    // An alarm host's schemes have no e-map flashing and no mail: their rows are hidden.
    void SetAlarmHostMode(bool alarmHost);

    // Whether the mail settings can send: mail on and a first receiver that is not empty.
    static bool IsMailReady();

public slots:
    void OnOpenEmail();

private:
    struct Form;

    Form* m_ui;
};
